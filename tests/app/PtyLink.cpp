/*
 * Starts a simulated unit on its own pseudo-terminal, points the window's serial link at it, and
 * serves events until the connect read-out ends. The end is judged by the window's level-detect
 * timer being enabled. WaitReadOutMovingOn gives up only when the read-out stops moving on, never
 * on its total time.
 */
#include "tests/app/PtyLink.h"

#include <QString>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "link/LUnitSession.h"
#include "platform/threads/TTimer.h"
#include "protocol/CommandCodes.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"

std::unique_ptr<UnitSim> StartPtyUnit(const std::function<void(SimUnitState&)>& change) {
  UnitSimOptions options;
  options.pty = true;
  auto unit = std::make_unique<UnitSim>(options);
  if (change) {
    // The state is changed before Start, so the unit answers with it from its first frame.
    unit->ModifyState(change);
  }
  if (!unit->Start()) {
    ADD_FAILURE() << "the simulated unit did not start: " << unit->LastError();
    return nullptr;
  }
  return unit;
}

void OpenPtyLink(TfmMain& window, const UnitSim& unit) {
  window.Session().SetComPortName(QString::fromStdString(unit.PtyPath()));
  window.Session().OpenSerialLink();
}

bool ReadOutOver(TfmMain& window) {
  return window.Controls().Find<TTimer>(QStringLiteral("tmInLevelDet"))->Enabled();
}

bool WaitReadOutOver(TfmMain& window, std::chrono::milliseconds limit) {
  return ProcessEventsUntil([&] { return ReadOutOver(window); }, limit);
}

namespace {

/// The frames the unit received but for keep-alives, which an idle link
/// sends whether a read-out moves on or not.
std::size_t ReadOutFrames(const UnitSim& unit) { return unit.ReceivedCount() - unit.ReceivedCount(CMD_KEEP_ALIVE); }

}  // namespace

bool WaitReadOutMovingOn(TfmMain& window, const UnitSim& unit, std::chrono::milliseconds stall) {
  for (;;) {
    // Each pass waits at most `stall` for either the end or one more frame. A new frame starts a
    // fresh pass, so a read-out that keeps sending frames is waited on without a total limit.
    const std::size_t received = ReadOutFrames(unit);
    if (!ProcessEventsUntil([&] { return ReadOutOver(window) || ReadOutFrames(unit) != received; }, stall)) {
      return false;
    }
    if (ReadOutOver(window)) {
      return true;
    }
  }
}

bool LinkOverPty(TfmMain& window, const UnitSim& unit, std::chrono::milliseconds stall) {
  OpenPtyLink(window, unit);
  return WaitReadOutMovingOn(window, unit, stall);
}
