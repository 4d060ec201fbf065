#include "link/LinkWorker.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkMessages.h"
#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"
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
  /// The barrier the link writes behind an unanswered level request, and
  /// its answer.
  static Bytes Barrier() { return SerializeCommand(LCmd(1, CMD_CURRENT_PRESET), SERIALIZE_FRAME); }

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

TEST_F(LinkWorkerLevelPollTest, UnitThatNeverAnswers_getsThePollAgainAfterTwoTimeOutsAndIsGivenUpAtItsGiveUpTime) {
  Start(30ms, 3);
  ASSERT_TRUE(Poll());

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.HasError(LINK_ERROR_NO_REPLY); }, 5s));
  const Bytes identity = SerializeCommand(LCmd(1, CMD_IDENTITY), SERIALIZE_FRAME);
  EXPECT_EQ(io->Written(), (std::vector<Bytes>{Levels(), Barrier(), Levels(), identity}))
      << "a barrier behind the poll; with both unanswered the poll again, and a barrier asking something else";
}

