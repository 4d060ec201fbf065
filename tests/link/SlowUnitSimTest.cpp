#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <QByteArray>
#include <QStringList>

#include <gtest/gtest.h>

#include "platform/threads/TTimer.h"
#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

// The editor's session against a simulated unit that works on one frame at
// a time, as its processor does, slow at one kind of frame by a share of
// the linked time-out (1000 ms): it stays linked, every exchange completes
// with the window equal to the unit, and no request waits at the unit in
// more than two copies. A unit slower than twice that time-out gets its
// first frames of that kind written again, as a silent unit would, and
// holds three at most until its answers raise the time-out. The figures in the link's own time-outs are pinned
// on a driven clock (LinkWorkerUnitModelTest); these rows run the same unit
// over the real transports.

namespace {

using namespace std::chrono_literals;

enum class SlowKind { Level, FirBlock, ImageBlock, Name, Ack };

struct SlowUnitRow {
  SlowKind kind;
  int latenessMs;
  ExchangeLink link;
};

std::string NameOf(const SlowUnitRow& row) {
  static const char* const kKinds[] = {"Level", "FirBlock", "ImageBlock", "Name", "Ack"};
  return std::string(kKinds[static_cast<int>(row.kind)]) + "_" + std::to_string(row.latenessMs) + "ms_" +
         (row.link == ExchangeLink::Pty ? "Pty" : "Tcp");
}

void PrintTo(const SlowUnitRow& row, std::ostream* out) { *out << NameOf(row); }

std::string RowName(const ::testing::TestParamInfo<SlowUnitRow>& info) { return NameOf(info.param); }

class SlowUnitSimTest : public UnitExchangeFixture, public ::testing::WithParamInterface<SlowUnitRow> {
protected:
  SlowUnitSimTest() { unitOneFrameAtATime = true; }

  void TearDown() override {
    poll.SetEnabled(false);
    UnitExchangeFixture::TearDown();
  }

  /// The level meters' 300 ms poll, as the main window's `tmInLevelDet`.
  void StartPolls() {
    poll.SetInterval(300);
    poll.OnTimer = [this](TObject*) { session.PollLevels(); };
    poll.SetEnabled(true);
  }

  TTimer poll;
};

TEST_P(SlowUnitSimTest, StaysLinkedAndEveryExchangeCompletesWithTheWindowEqualToTheUnit) {
  const SlowUnitRow row = GetParam();
  const std::chrono::milliseconds late(row.latenessMs);
  switch (row.kind) {
    case SlowKind::FirBlock:
      sim->SetLateness(CMD_READ_FIR_BLOCK, late);
      break;
    case SlowKind::ImageBlock:
      sim->SetLateness(CMD_READ_IMAGE_BLOCK, late);
      break;
    case SlowKind::Name:
      sim->SetLateness(CMD_READ_PRESET_NAME, late);
      break;
    case SlowKind::Level:
    case SlowKind::Ack:
      break;
  }
  const bool beyondTwice = late > 2000ms;
  const auto learnt = [&] {
    if (beyondTwice) {
      EXPECT_LE(sim->MostRepliesHeld(), 3u) << "more than three requests waited at the unit while the link learnt it";
      sim->ResetMostRepliesHeld();
    }
  };
  Connect(row.link);
  ASSERT_TRUE(ModelEqualsUnit()) << Describe();
  ASSERT_TRUE(FirEqualsUnit());
  learnt();

  if (row.kind == SlowKind::Level) {
    sim->SetLateness(CMD_LEVELS, late);
    StartPolls();
    int shown = window.Count("Levels");
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.Count("Levels") >= shown + 3 || Disconnected(); }, kLimit));
    learnt();
    shown = window.Count("Levels");
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.Count("Levels") >= shown + 3 || Disconnected(); }, kLimit));
    poll.SetEnabled(false);  // as the store stops the live display
  } else if (row.kind == SlowKind::Ack) {
    sim->SetLateness(CMD_PRESET_NAME, late);
    sim->SetLateness(CMD_STORE_PRESET, late);
  }

  sim->ClearReceivedFrames();
  const auto ok = std::chrono::steady_clock::now();
  exchange.StorePreset(4, QByteArray("Slow unit", 9));
  ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(ExchangePhase::Store) || Disconnected(); }, kLimit))
      << Describe();
  ASSERT_TRUE(PhaseDone(ExchangePhase::Store)) << "the link ended";
  ExpectCompleted(ExchangePhase::Store);
  for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
    if (frame.frame.code == CMD_PRESET_NAME) {
      // Two of the unit's reply times and a tick, with one time-out to
      // spare for a loaded machine.
      EXPECT_LE(frame.at - ok, 2 * late + 300ms + 1000ms) << "the name waited behind copies the unit did not need";
      break;
    }
  }
  EXPECT_FALSE(Disconnected());
  EXPECT_LE(sim->MostRepliesHeld(), 2u) << "more than two requests waited at the unit";
}

INSTANTIATE_TEST_SUITE_P(
    Lateness, SlowUnitSimTest,
    ::testing::Values(SlowUnitRow{SlowKind::Level, 500, ExchangeLink::Tcp}, SlowUnitRow{SlowKind::Level, 1100, ExchangeLink::Pty},
                      SlowUnitRow{SlowKind::Level, 1500, ExchangeLink::Tcp}, SlowUnitRow{SlowKind::Level, 1900, ExchangeLink::Pty},
                      SlowUnitRow{SlowKind::Level, 2500, ExchangeLink::Tcp}, SlowUnitRow{SlowKind::Level, 2500, ExchangeLink::Pty},
                      SlowUnitRow{SlowKind::FirBlock, 1200, ExchangeLink::Pty}, SlowUnitRow{SlowKind::FirBlock, 2100, ExchangeLink::Tcp},
                      SlowUnitRow{SlowKind::ImageBlock, 1200, ExchangeLink::Tcp}, SlowUnitRow{SlowKind::Name, 1100, ExchangeLink::Pty},
                      SlowUnitRow{SlowKind::Ack, 1500, ExchangeLink::Tcp}, SlowUnitRow{SlowKind::Ack, 2500, ExchangeLink::Pty}),
    RowName);

}  // namespace
