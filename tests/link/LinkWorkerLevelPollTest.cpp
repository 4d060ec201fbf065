#include "link/LinkWorker.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkMessages.h"
#include "protocol/CommandCodes.h"
#include "tests/link/LatchedLinkIo.h"
#include "tests/link/RecordingOwner.h"
#include "tests/support/ProcessEventsUntil.h"

using namespace std::chrono_literals;

/// The level meters' poll on a worker whose replies the test sends: level
/// requests and their answers (both code 64), handed in as a poll as the
/// poll timer does, or with the append request as a setting-file load does.
class LinkWorkerLevelPollTest : public ::testing::Test {
protected:
  using Bytes = std::vector<std::uint8_t>;

  static Bytes Levels() { return {0x10, 0x02, 0x00, 0x01, 0x01, CMD_LEVELS, 0x10, 0x03, 0x00}; }
  static Bytes CurrentPreset() { return {0x10, 0x02, 0x00, 0x01, 0x01, CMD_CURRENT_PRESET, 0x10, 0x03, 0x00}; }

  void Start(std::chrono::milliseconds timeout, int retries) {
    worker.SetReplyTimeout(static_cast<int>(timeout.count()));
    worker.SetRetryCount(retries);
    ASSERT_TRUE(worker.Start(std::make_unique<LatchedLinkIo>(io)));
  }

  bool Poll() { return worker.HandPoll(Levels()); }

  bool WaitForWrites(std::size_t count) {
    return ProcessEventsUntil([&] { return io->WrittenCount() >= count; }, 5s);
  }
  bool WaitForReplies(std::size_t count) {
    return ProcessEventsUntil([&] { return owner.replies.size() >= count; }, 5s);
  }
  /// Called once the resend was written: waits until a wait of the worker
  /// that started after it has ended, with no event, by a time-out.
  bool WaitForResendWaitToEnd() {
    const std::size_t started = io->WaitsStarted();
    return ProcessEventsUntil([&] { return io->WaitsStarted() >= started + 2; }, 5s);
  }

  RecordingOwner owner;
  std::shared_ptr<LinkIoRecord> io = std::make_shared<LinkIoRecord>();
  LinkWorker worker{LinkProfile{}, &owner, 5, {}};
};

TEST_F(LinkWorkerLevelPollTest, PollWhileAPollWaits_isNotTakenAndOtherFramesGoAsBefore) {
  Start(60s, 3);
  ASSERT_TRUE(Poll());
  ASSERT_TRUE(WaitForWrites(1));
  EXPECT_FALSE(Poll()) << "one poll in flight";
  EXPECT_TRUE(worker.Hand(CurrentPreset(), true));

  io->Receive(Levels());
  ASSERT_TRUE(WaitForWrites(2));
  EXPECT_TRUE(Poll()) << "the poll was answered";
  EXPECT_FALSE(Poll()) << "one poll queued";
  io->Receive(CurrentPreset());
  ASSERT_TRUE(WaitForWrites(3));

  EXPECT_EQ(io->Written(), (std::vector<Bytes>{Levels(), CurrentPreset(), Levels()}));
  EXPECT_EQ(worker.FrameCount().handedIn, 3u);
}

TEST_F(LinkWorkerLevelPollTest, UnitThatNeverAnswers_isSentAPollAndOneResendBeforeTheLinkGivesUp) {
  Start(30ms, 3);
  ASSERT_TRUE(Poll());

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.HasError(LINK_ERROR_NO_REPLY); }, 5s))
      << "every time-out still counts";
  EXPECT_EQ(io->Written(), (std::vector<Bytes>{Levels(), Levels()}));
}

TEST_F(LinkWorkerLevelPollTest, ResendAnsweredWithinItsOwnWait_letsTheNextPollGoAtOnce) {
  Start(60s, 3);
  ASSERT_TRUE(Poll());
  ASSERT_TRUE(WaitForWrites(1));  // the copy whose answer is lost
  io->latch.Close();
  // Short waits from now on: a reply of another code ends the long one.
  worker.SetReplyTimeout(50);
  io->Receive(CurrentPreset());
  ASSERT_TRUE(ProcessEventsUntil([&] { return io->latch.IsHolding(); }, 5s))
      << "the resend, halfway written at the time-out";
  io->Receive(Levels());  // the answer is there before the resend's own wait starts
  io->latch.Open();
  worker.SetReplyTimeout(60000);

  ASSERT_TRUE(WaitForReplies(2));
  EXPECT_FALSE(owner.replies[0].answeredCode);
  EXPECT_EQ(owner.replies[1].answeredCode, std::optional<std::uint8_t>(CMD_LEVELS));
  EXPECT_TRUE(Poll()) << "the copy that was not answered is lost: nothing holds the next poll back";
  ASSERT_TRUE(WaitForWrites(3));
  EXPECT_EQ(io->Written(), (std::vector<Bytes>{Levels(), Levels(), Levels()}));
}

TEST_F(LinkWorkerLevelPollTest, LateAnswersToAResentPoll_areCountedOffBeforeTheNextPollAndAnswerNothing) {
  Start(100ms, 50);
  ASSERT_TRUE(Poll());
  ASSERT_TRUE(WaitForWrites(2));  // the poll and its resend
  ASSERT_TRUE(WaitForResendWaitToEnd());
  worker.SetReplyTimeout(60000);

  io->Receive(Levels());
  ASSERT_TRUE(WaitForReplies(1));
  EXPECT_EQ(owner.replies[0].answeredCode, std::optional<std::uint8_t>(CMD_LEVELS));
  EXPECT_FALSE(Poll()) << "the resend is still to be answered";

  // A setting-file load's level request goes whatever the unit owes.
  ASSERT_TRUE(worker.Hand(Levels(), true));
  ASSERT_TRUE(WaitForWrites(3));
  io->Receive(Levels());
  ASSERT_TRUE(WaitForReplies(2));
  EXPECT_FALSE(owner.replies[1].answeredCode) << "the resend's late answer answers no request of the load";
  EXPECT_FALSE(worker.IsIdle());
  io->Receive(Levels());
  ASSERT_TRUE(WaitForReplies(3));
  EXPECT_EQ(owner.replies[2].answeredCode, std::optional<std::uint8_t>(CMD_LEVELS));

  ASSERT_TRUE(ProcessEventsUntil([&] { return worker.IsIdle(); }, 5s));
  ASSERT_TRUE(Poll()) << "every copy answered";
  ASSERT_TRUE(WaitForWrites(4));
  EXPECT_EQ(io->Written(), (std::vector<Bytes>{Levels(), Levels(), Levels(), Levels()}));
}

TEST_F(LinkWorkerLevelPollTest, ResendNeverAnswered_holdsThePollsBackOnlyUntilItCountsAsLost) {
  Start(50ms, 20);
  ASSERT_TRUE(Poll());
  ASSERT_TRUE(WaitForWrites(2));
  ASSERT_TRUE(WaitForResendWaitToEnd());
  io->Receive(Levels());
  ASSERT_TRUE(WaitForReplies(1));
  EXPECT_FALSE(Poll());

  // Lost once the link has waited for it as many time-outs as it waits for
  // any answer: 20 resends + 1.
  std::size_t writtenBefore = 0;
  ASSERT_TRUE(ProcessEventsUntil(
      [&] {
        writtenBefore = io->WrittenCount();
        return Poll();
      },
      30s));
  EXPECT_EQ(writtenBefore, 2u) << "the answered poll was not written again meanwhile";
  ASSERT_TRUE(WaitForWrites(3));
}
