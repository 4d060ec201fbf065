#include "link/LinkWorker.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkMessages.h"
#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"
#include "tests/link/DrivenLinkWorker.h"
#include "tests/link/LatchedLinkIo.h"
#include "tests/link/RecordingOwner.h"
#include "tests/support/ProcessEventsUntil.h"

using namespace std::chrono_literals;

/// The level meters' poll on a worker whose replies the test sends and
/// whose clock it moves: level requests and their answers (both code 64),
/// handed in as a poll as the poll timer does, or with the append request
/// as a setting-file load does.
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

  RecordingOwner owner;
  std::shared_ptr<LinkIoRecord> io = std::make_shared<LinkIoRecord>();
  DrivenLinkWorker driven{LinkProfile{}, &owner, 5};
  LinkWorker& worker = driven.Worker();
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
  constexpr auto kTimeout = 1s;
  constexpr int kRetries = 3;
  Start(kTimeout, kRetries);
  ASSERT_TRUE(Poll());
  ASSERT_TRUE(driven.Settle());

  // Each write with the time it went, until the link gives up.
  std::vector<std::chrono::milliseconds> writtenAt{driven.Elapsed()};
  while (!owner.HasError(LINK_ERROR_NO_REPLY)) {
    ASSERT_TRUE(driven.PassTimeOut());
    ASSERT_LE(driven.Elapsed(), 60 * kTimeout) << "never given up";
    while (writtenAt.size() < io->WrittenCount()) {
      writtenAt.push_back(driven.Elapsed());
    }
  }
  const std::chrono::milliseconds givenUpAt = driven.Elapsed();

  const Bytes identity = SerializeCommand(LCmd(1, CMD_IDENTITY), SERIALIZE_FRAME);
  EXPECT_EQ(io->Written(), (std::vector<Bytes>{Levels(), Barrier(), Levels(), identity}))
      << "a barrier behind the poll; with both unanswered the poll again, and a barrier asking something else";
  // On this clock a write takes no time; the worker rounds its waits up to whole milliseconds.
  constexpr auto kSlack = 5ms;
  const std::vector<std::chrono::milliseconds> expected{0ms, kTimeout, 2 * kTimeout, 3 * kTimeout};
  ASSERT_EQ(writtenAt.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) {
    EXPECT_GE(writtenAt[i], expected[i]) << "write " << i;
    EXPECT_LE(writtenAt[i], expected[i] + kSlack)
        << "write " << i << ": each barrier a time-out after the copy before it, the poll again once it and its "
        << "barrier passed theirs";
  }
  EXPECT_GE(givenUpAt, (kRetries + 1) * kTimeout);
  EXPECT_LE(givenUpAt, (kRetries + 1) * kTimeout + kSlack) << "the poll's whole wait from its first write";
}
