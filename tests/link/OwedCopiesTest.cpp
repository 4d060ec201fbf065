#include "link/OwedCopies.h"

#include <chrono>
#include <optional>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"

namespace {

using namespace std::chrono_literals;
using Time = OwedCopies::TimePoint;

const Time kStart{};

TEST(OwedCopies, aReplyAnswersTheOldestCopyOfItsCodeAndTheCopiesBeforeItAreLost) {
  OwedCopies owed;
  owed.Written(1, CMD_GAIN, CMD_ACK, 1000, false, kStart);
  owed.Written(2, CMD_LEVELS, CMD_LEVELS, 1000, false, kStart + 10ms);
  owed.Written(3, CMD_LEVELS, CMD_LEVELS, 1000, false, kStart + 20ms);

  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_LEVELS, kStart + 50ms);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->request, 2u);
  EXPECT_EQ(answer->command, CMD_LEVELS);
  EXPECT_FALSE(answer->replyTime) << "the unit was still on the copy before it when it was written";
  EXPECT_EQ(owed.CopiesAnsweredWith(CMD_ACK), 0) << "the acknowledgement before it was lost";
  EXPECT_EQ(owed.CopiesAnsweredWith(CMD_LEVELS), 1);
  EXPECT_FALSE(owed.Answered(CMD_ACK, kStart + 60ms)) << "a reply that matches no copy answers nothing";
}

TEST(OwedCopies, aReplyTimeCountsFromWhenTheUnitStartedOnTheCopy) {
  OwedCopies owed;
  owed.Written(1, CMD_GAIN, CMD_ACK, 1000, false, kStart);
  owed.Written(2, CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, 1000, false, kStart + 5ms);
  ASSERT_TRUE(owed.Answered(CMD_ACK, kStart + 300ms));

  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_READ_FIR_BLOCK, kStart + 1000ms);
  ASSERT_TRUE(answer && answer->replyTime);
  EXPECT_EQ(*answer->replyTime, 700ms);
  EXPECT_FALSE(answer->resent);
}

TEST(OwedCopies, theOtherCopiesOfAnAnsweredRequestAreLeftOverUntilTheirLifetimeFromTheirStart) {
  OwedCopies owed;
  owed.Written(1, CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, 1000, false, kStart);
  owed.Written(1, CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, 1000, true, kStart + 1000ms);
  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_READ_FIR_BLOCK, kStart + 1500ms);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->resent);
  owed.LeaveOver(1, 2000ms, kStart + 1500ms);

  EXPECT_TRUE(owed.OwedBefore(2, CMD_READ_FIR_BLOCK)) << "the next read would be taken for the resend's answer";
  EXPECT_FALSE(owed.OwedBefore(2, CMD_ACK));
  EXPECT_EQ(owed.NextExpiry(), std::optional(kStart + 3500ms)) << "counted from the answer before it";
  owed.DropExpired(kStart + 3499ms);
  EXPECT_EQ(owed.CopiesOf(1), 1);
  owed.DropExpired(kStart + 3500ms);
  EXPECT_EQ(owed.CopiesOf(1), 0);
  EXPECT_FALSE(owed.OwedBefore(2, CMD_READ_FIR_BLOCK));
}

}  // namespace
