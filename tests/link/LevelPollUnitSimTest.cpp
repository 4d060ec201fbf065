#include <algorithm>
#include <chrono>
#include <cstddef>
#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>

#include "platform/threads/TTimer.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

using namespace std::chrono_literals;

/// The level meters' poll against a unit over TCP: a 300 ms timer hands the
/// session a level request without the append request, as the main window's
/// `tmInLevelDet` does.
class LevelPollUnitSimTest : public UnitExchangeFixture {
protected:
  void SetUp() override {
    UnitExchangeFixture::SetUp();
    poll.SetInterval(300);
    poll.SetEnabled(false);
    poll.OnTimer = [this](TObject*) { session.PollLevels(); };
  }

  void TearDown() override {
    poll.SetEnabled(false);
    UnitExchangeFixture::TearDown();
  }

  /// The level requests that reached the unit over TCP (the UDP copies go
  /// unanswered).
  std::size_t PollsReceived() const {
    const std::vector<SimReceivedFrame> frames = sim->ReceivedFrames();
    return static_cast<std::size_t>(std::count_if(frames.begin(), frames.end(), [](const SimReceivedFrame& frame) {
      return frame.link == SimLink::Tcp && frame.frame.code == CMD_LEVELS;
    }));
  }

  int MeterUpdates() const { return window.Count("Levels"); }

  TTimer poll;
};

TEST_F(LevelPollUnitSimTest, UnitAnsweringPollsPastTheReplyTimeout_holdsAtMostTwoAndAStoreGoesOutAtOnce) {
  Connect(ExchangeLink::Tcp);
  SimFault late;
  late.code = CMD_LEVELS;
  late.delay = 2500ms;
  sim->AddFault(late);
  sim->ClearReceivedFrames();
  poll.SetEnabled(true);

  // Time for resent polls and their late answers to pile up at the unit.
  const int updates = MeterUpdates();
  ASSERT_TRUE(ProcessEventsUntil([&] { return MeterUpdates() >= updates + 4; }, kLimit)) << "the meters go on";
  EXPECT_TRUE(session.IsUnitLinked());

  poll.SetEnabled(false);  // as the store stops the live display
  const auto ok = std::chrono::steady_clock::now();
  exchange.StorePreset(4, QByteArray("Slow unit", 9));
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_PRESET_NAME) > 0; }, kLimit));
  for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
    if (frame.frame.code == CMD_PRESET_NAME) {
      EXPECT_LE(frame.at - ok, 5s) << "the name waits for at most the one poll the unit holds";
      break;
    }
  }
  ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(ExchangePhase::Store); }, kLimit)) << Describe();
  EXPECT_FALSE(window.Has("LinkBroken"));
  EXPECT_LE(sim->MostRepliesHeld(CMD_LEVELS), 2u) << "a poll and at most one resent copy of it";
}

TEST_F(LevelPollUnitSimTest, PromptUnit_pollsKeepFlowingAndEachUpdatesTheMeters) {
  Connect(ExchangeLink::Tcp);
  sim->ClearReceivedFrames();
  const int updates = MeterUpdates();
  poll.SetEnabled(true);

  EXPECT_TRUE(ProcessEventsUntil([&] { return PollsReceived() >= 12 && MeterUpdates() >= updates + 12; },
                                 kLimit));
}
