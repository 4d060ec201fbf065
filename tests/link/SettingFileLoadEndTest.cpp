#include <chrono>
#include <cstddef>
#include <optional>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

/// A setting file loaded into a unit on the serial link; the load ends with
/// a level request queued behind all its commands.
class SettingFileLoadEndTest : public UnitExchangeFixture {};

TEST_F(SettingFileLoadEndTest, LevelReplyAnsweringNoRequestMidLoad_leavesTheProgressOpenUntilTheLastFrame) {
  WriteFileFor(ExchangePhase::SettingFile);
  const QStringList filesBefore = Files();
  Connect(ExchangeLink::Pty);
  // One poll, so that the unit has a level reply to give again: late, in the
  // middle of the load, where no level request is outstanding.
  ASSERT_NO_FATAL_FAILURE(PollLevelsOnce());
  SimFault stale;
  stale.code = CMD_PEQ;  // sent after far more than ten acknowledged frames
  stale.staleReplyOf = CMD_LEVELS;
  stale.times = 1;
  sim->AddFault(stale);
  const std::size_t levelRequests = sim->ReceivedCount(CMD_LEVELS);
  std::optional<bool> loadSentWhenClosed;
  window.onCloseProgress = [&] {
    if (!loadSentWhenClosed) {
      loadSentWhenClosed = sim->ReceivedCount(CMD_LEVELS) > levelRequests;
    }
  };

  StartPhase(ExchangePhase::SettingFile, ExchangeLink::Pty);

  ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(ExchangePhase::SettingFile) || Disconnected(); }, kLimit))
      << Describe();
  ASSERT_TRUE(PhaseDone(ExchangePhase::SettingFile)) << "the link ended";
  EXPECT_FALSE(sim->FaultsPending()) << "the late level reply was sent";
  ASSERT_TRUE(loadSentWhenClosed.has_value());
  EXPECT_TRUE(*loadSentWhenClosed) << "the progress closed while the load's frames were still queued";
  EXPECT_EQ(window.Count("CloseProgress"), 1);
  ExpectCompleted(ExchangePhase::SettingFile);
  window.onCloseProgress = nullptr;
  ExpectNothingLeft(ExchangePhase::SettingFile, true, filesBefore);
}
