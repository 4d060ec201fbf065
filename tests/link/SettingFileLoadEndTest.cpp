#include <chrono>
#include <cstddef>
#include <optional>
#include <thread>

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

/// The load over the network to a unit that works on one frame at a time,
/// as its processor does.
class SettingFileLoadInOrderTest : public UnitExchangeFixture {
protected:
  SettingFileLoadInOrderTest() { unitOneFrameAtATime = true; }
};

TEST_F(SettingFileLoadInOrderTest, AWindowThatStallsBeforeTheLoad_loadsFrameByFrameAndTheLinkStays) {
  WriteFileFor(ExchangePhase::SettingFile);
  const QStringList filesBefore = Files();
  Connect(ExchangeLink::Tcp);
  // The window's thread stalls for more than the link's give-up time at the
  // linked time-out (a slow disk, a busy machine) once the file is chosen:
  // no poll, no keep-alive, nothing handed in meanwhile.
  window.onChoose = [] { std::this_thread::sleep_for(std::chrono::milliseconds(6 * kFloorMs)); };
  sim->ResetMostRepliesHeld();

  StartPhase(ExchangePhase::SettingFile, ExchangeLink::Tcp);
  window.onChoose = nullptr;

  ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(ExchangePhase::SettingFile) || Disconnected(); }, kLimit))
      << Describe();
  EXPECT_FALSE(window.Has("LinkBroken")) << "the link was given up while the unit answered everything";
  ASSERT_TRUE(PhaseDone(ExchangePhase::SettingFile));
  ExpectCompleted(ExchangePhase::SettingFile);
  EXPECT_LE(sim->MostRepliesHeld(), 2u) << "the load reached the unit in a burst";
  ExpectNothingLeft(ExchangePhase::SettingFile, true, filesBefore);
}
