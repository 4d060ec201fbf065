#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <ostream>
#include <vector>

#include <QByteArray>

#include <gtest/gtest.h>

#include "platform/threads/TTimer.h"
#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

using namespace std::chrono_literals;

/// The level meters' poll against a simulated unit: a 300 ms timer hands
/// the session its poll, as the main window's `tmInLevelDet` does, and each
/// tick is recorded with whether the link took the poll.
class LevelPollUnitSimTest : public UnitExchangeFixture {
protected:
  // A unit answers in the order it was asked, one frame at a time.
  LevelPollUnitSimTest() { unitOneFrameAtATime = true; }

  /// One tick of the poll timer.
  struct Tick {
    int meterUpdates = 0;  ///< level replies shown before the tick
    bool taken = false;    ///< the link took the tick's poll
  };

  void SetUp() override {
    UnitExchangeFixture::SetUp();
    poll.SetInterval(300);
    poll.SetEnabled(false);
    poll.OnTimer = [this](TObject*) { OnTick(); };
  }

  void TearDown() override {
    poll.SetEnabled(false);
    UnitExchangeFixture::TearDown();
  }

  void OnTick() {
    const int updates = MeterUpdates();
    const std::uint64_t before = FramesHandedIn();
    session.PollLevels();
    ticks.push_back({updates, FramesHandedIn() > before});
  }

  std::uint64_t FramesHandedIn() const {
    const std::optional<OpenLinkFrames> frames = session.OpenLinkFrameCount();
    return frames ? frames->count.handedIn : 0;
  }

  std::size_t PollsTaken() const {
    return static_cast<std::size_t>(std::count_if(ticks.begin(), ticks.end(), [](const Tick& t) { return t.taken; }));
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

  /// The unit gives no reply to the next level request it receives; returns
  /// once it has received that request.
  void LoseTheNextLevelReply() {
    SimFault lost;
    lost.code = CMD_LEVELS;
    lost.noReply = true;
    lost.times = 1;
    sim->AddFault(lost);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !sim->FaultsPending(); }, kLimit));
  }

  TTimer poll;
  std::vector<Tick> ticks;
  int baseUpdates = 0;
};

TEST_F(LevelPollUnitSimTest, UnitAnsweringPollsPastTheReplyTimeout_holdsAtMostTwoAndAStoreGoesOutAtOnce) {
  Connect(ExchangeLink::Tcp);
  SimFault late;
  late.code = CMD_LEVELS;
  late.delay = 2500ms;
  sim->AddFault(late);
  sim->ClearReceivedFrames();
  poll.SetEnabled(true);

  // Past twice the time-out the first poll is written again, as to a
  // silent unit, until the unit's answers raise the time-out; then it holds
  // two at most, and resent polls and their late answers never pile up.
  int updates = MeterUpdates();
  ASSERT_TRUE(ProcessEventsUntil([&] { return MeterUpdates() >= updates + 2; }, kLimit)) << "the meters go on";
  EXPECT_LE(sim->MostRepliesHeld(), 3u);
  sim->ResetMostRepliesHeld();
  updates = MeterUpdates();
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
  EXPECT_LE(sim->MostRepliesHeld(), 2u) << "the unit was left more than two requests";
}

TEST_F(LevelPollUnitSimTest, PromptUnit_isPolledOnEveryTickThatFindsTheLastPollAnswered) {
  Connect(ExchangeLink::Tcp);
  sim->ClearReceivedFrames();
  baseUpdates = MeterUpdates();
  poll.SetEnabled(true);

  ASSERT_TRUE(ProcessEventsUntil([&] { return PollsReceived() >= 12 && MeterUpdates() >= baseUpdates + 12; },
                                 kLimit));
  poll.SetEnabled(false);
  // Pinned per tick, not per second: a tick may find the last poll still
  // on its way on a loaded machine, but never one that was answered.
  int taken = 0;
  for (std::size_t i = 0; i < ticks.size(); ++i) {
    if (ticks[i].meterUpdates - baseUpdates >= taken) {
      EXPECT_TRUE(ticks[i].taken) << "tick " << i << " found every poll answered";
    }
    taken += ticks[i].taken ? 1 : 0;
  }
}

TEST_F(LevelPollUnitSimTest, PollLostAndItsResendAnsweredLate_theKeepAliveHoldsTheLinkUntilThePollsResume) {
  clamped.SetRange(kTimeoutMs, kTimeoutMs);
  Connect(ExchangeLink::Pty);
  // The first copy of a poll goes unanswered, and the copy written again
  // once the barrier behind the first showed it lost is answered only
  // after its own wait has ended.
  SimFault lost;
  lost.code = CMD_LEVELS;
  lost.noReply = true;
  lost.times = 1;
  SimFault late = lost;
  late.noReply = false;
  late.delay = std::chrono::milliseconds(kTimeoutMs + 1000);
  sim->AddFault(lost);
  sim->AddFault(late);
  poll.SetEnabled(true);
  ASSERT_TRUE(ProcessEventsUntil([&] { return !sim->FaultsPending(); }, kLimit));
  const std::size_t takenAtResend = PollsTaken();

  // The polls the timer offers meanwhile are dropped; they must not put off
  // the keep-alive, whose answer shows that nothing is owed any more, nor
  // may the link run out of time-outs before it.
  ASSERT_TRUE(ProcessEventsUntil([&] { return PollsTaken() > takenAtResend || window.Has("LinkBroken"); }, kLimit));
  EXPECT_FALSE(window.Has("LinkBroken"));
  EXPECT_GT(sim->ReceivedCount(CMD_KEEP_ALIVE), 0u);
}

/// Where the unit loses one level reply: linked and idle, or just before
/// an exchange that queues behind the poll it was not given.
struct LostLevelReplyCase {
  const char* name;
  std::optional<ExchangePhase> exchange;
};

void PrintTo(const LostLevelReplyCase& row, std::ostream* out) { *out << row.name; }

class LevelPollLostReplyTest : public LevelPollUnitSimTest,
                               public ::testing::WithParamInterface<LostLevelReplyCase> {};

TEST_P(LevelPollLostReplyTest, PollsResumeWithinTwoTimeOutsAndALoadEndsOnItsOwnLevelRequest) {
  const std::optional<ExchangePhase> phase = GetParam().exchange;
  // One reply time-out in every state, so that each row waits as long.
  clamped.SetRange(kTimeoutMs, kTimeoutMs);
  if (phase) {
    WriteFileFor(*phase);
  }
  Connect(ExchangeLink::Pty);
  poll.SetEnabled(true);
  ASSERT_NO_FATAL_FAILURE(LoseTheNextLevelReply());
  const std::size_t ticksAtLoss = ticks.size();
  const std::size_t takenAtLoss = PollsTaken();

  if (!phase) {
    // The poll is resent after one time-out and answered at once; the copy
    // the unit may still owe holds the polls back one time-out more at
    // most. Counted in ticks, with one time-out to spare for a loaded
    // machine: the exact bound is pinned on a driven clock
    // (LinkWorkerLostLevelReplyTest).
    ASSERT_TRUE(ProcessEventsUntil([&] { return PollsTaken() > takenAtLoss; }, kLimit));
    EXPECT_LE(ticks.size() - ticksAtLoss, static_cast<std::size_t>(3 * kTimeoutMs / 300 + 2))
        << "the copy left unanswered still holds the polls back";
  } else {
    poll.SetEnabled(false);
    const std::size_t levelRequests = sim->ReceivedCount(CMD_LEVELS);
    window.calls.clear();  // what the read-out showed
    StartPhase(*phase, ExchangeLink::Pty);
    ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(*phase) || Disconnected(); }, kLimit)) << Describe();
    ASSERT_TRUE(PhaseDone(*phase)) << Describe();
    if (*phase == ExchangePhase::SettingFile) {
      EXPECT_EQ(sim->ReceivedCount(CMD_LEVELS), levelRequests + 2)
          << "the lost poll's resend and the load's closing request, answered at once, and nothing more";
    }
    // Polls resume on the first tick after the exchange.
    ticks.clear();
    poll.SetEnabled(true);
    ASSERT_TRUE(ProcessEventsUntil([&] { return !ticks.empty(); }, kLimit));
    EXPECT_TRUE(ticks.front().taken) << "the copy left unanswered still holds the polls back";
  }
  EXPECT_FALSE(window.Has("LinkBroken"));
}

INSTANTIATE_TEST_SUITE_P(States, LevelPollLostReplyTest,
                         ::testing::Values(LostLevelReplyCase{"Idle", std::nullopt},
                                           LostLevelReplyCase{"Store", ExchangePhase::Store},
                                           LostLevelReplyCase{"Recall", ExchangePhase::Recall},
                                           LostLevelReplyCase{"SettingFile", ExchangePhase::SettingFile}),
                         [](const ::testing::TestParamInfo<LostLevelReplyCase>& info) { return info.param.name; });
