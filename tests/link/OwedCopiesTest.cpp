#include "link/OwedCopies.h"

#include <chrono>
#include <cstdint>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"
#include "protocol/CommandLayout.h"

namespace {

using namespace std::chrono_literals;
using Time = OwedCopies::TimePoint;
using Bytes = std::vector<std::uint8_t>;

const Time kStart{};

/// A preset block read of `block`, named as its reply names it.
std::optional<ReplyName> BlockName(std::uint8_t block) { return ReplyNameOf(CMD_READ_PRESET_BLOCK, Bytes{block}); }

OwedCopies::Copy CopyOf(std::uint64_t request, std::uint8_t command, std::optional<ReplyName> name = std::nullopt) {
  return {.request = request,
          .command = command,
          .replyCode = ReplyCodeOf(command),
          .name = std::move(name),
          .baseMs = 1000};
}

TEST(OwedCopies, aReplyAnswersTheCopyItMatchesAndTheCopiesWrittenBeforeItWereLost) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(0, CMD_LEVELS), kStart + 10ms);

  EXPECT_FALSE(owed.Answered(CMD_CURRENT_PRESET, {}, kStart + 20ms)) << "a reply that matches no copy answers nothing";
  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_LEVELS, {}, kStart + 50ms);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->request, 0u);
  EXPECT_FALSE(answer->replyTime) << "the unit was on the copy before it when it was written";
  EXPECT_TRUE(owed.Empty()) << "the acknowledgement written before it was lost";
  EXPECT_FALSE(owed.Answered(CMD_ACK, {}, kStart + 60ms)) << "a late answer to a lost copy answers nothing";
}

TEST(OwedCopies, noTwoCopiesOwedThatOneReplyCouldAnswerAndNoMoreThanTwo) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_READ_PRESET_BLOCK, BlockName(3)), kStart);
  EXPECT_FALSE(owed.Admits(ReplyCodeOf(CMD_READ_PRESET_BLOCK), BlockName(3))) << "the same block read again";
  EXPECT_FALSE(owed.Admits(ReplyCodeOf(CMD_READ_PRESET_BLOCK), std::nullopt)) << "a reply naming nothing";
  EXPECT_TRUE(owed.Admits(ReplyCodeOf(CMD_READ_PRESET_BLOCK), BlockName(4))) << "its reply names it apart";
  EXPECT_TRUE(owed.Admits(ReplyCodeOf(CMD_GAIN), std::nullopt));
  owed.Write(CopyOf(2, CMD_GAIN), kStart + 10ms);
  EXPECT_FALSE(owed.Admits(ReplyCodeOf(CMD_DELAY), std::nullopt)) << "two acknowledgements owed together";
  EXPECT_FALSE(owed.Admits(ReplyCodeOf(CMD_LEVELS), std::nullopt)) << "a third copy at the unit";
  EXPECT_TRUE(owed.Holds(2));
  EXPECT_TRUE(owed.AwaitsReplyCode(CMD_ACK));
  EXPECT_FALSE(owed.AwaitsReplyCode(CMD_LEVELS));
}

TEST(OwedCopies, aReplyThatNamesAnotherRequestAnswersNothingAndOneTooShortToNameAnyAnswersByItsCode) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_READ_PRESET_BLOCK, BlockName(4)), kStart);
  EXPECT_FALSE(owed.Answered(CMD_READ_PRESET_BLOCK, Bytes{3, 0x55}, kStart + 10ms))
      << "a repeat of block 3 was taken for the read of block 4";
  EXPECT_TRUE(owed.Holds(1));
  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_READ_PRESET_BLOCK, Bytes{}, kStart + 20ms);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->request, 1u);
}

TEST(OwedCopies, aReplyTimeCountsFromWhenTheUnitReachedTheCopy) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(2, CMD_READ_FIR_BLOCK), kStart + 5ms);
  EXPECT_EQ(owed.FrontStarted(), std::optional(kStart));
  ASSERT_TRUE(owed.Answered(CMD_ACK, {}, kStart + 300ms));
  EXPECT_EQ(owed.FrontStarted(), std::optional(kStart + 300ms));

  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_READ_FIR_BLOCK, {}, kStart + 1000ms);
  ASSERT_TRUE(answer && answer->replyTime);
  EXPECT_EQ(*answer->replyTime, 700ms);
}

}  // namespace
