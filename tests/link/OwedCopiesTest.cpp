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

OwedCopies::Written CopyOf(std::uint64_t request, std::uint8_t command, bool resend = false,
                           std::optional<ReplyName> name = std::nullopt,
                           std::optional<OwedCopies::Duration> lossHorizon = std::nullopt) {
  return {.request = request,
          .command = command,
          .replyCode = ReplyCodeOf(command),
          .name = std::move(name),
          .baseMs = 1000,
          .resend = resend,
          .lossHorizon = lossHorizon};
}

/// A preset block read of `block`, named as its reply names it.
std::optional<ReplyName> BlockName(std::uint8_t block) { return ReplyNameOf(CMD_READ_PRESET_BLOCK, Bytes{block}); }

TEST(OwedCopies, aReplyAnswersTheOldestCopyOfItsCodeAndTheCopiesBeforeItAreLost) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(2, CMD_LEVELS), kStart + 10ms);
  owed.Write(CopyOf(3, CMD_LEVELS), kStart + 20ms);

  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_LEVELS, {}, kStart + 50ms);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->request, 2u);
  EXPECT_EQ(answer->command, CMD_LEVELS);
  EXPECT_FALSE(answer->replyTime) << "the unit was still on the copy before it when it was written";
  EXPECT_EQ(owed.CopiesAnsweredWith(CMD_ACK), 0) << "the acknowledgement before it was lost";
  EXPECT_EQ(owed.CopiesAnsweredWith(CMD_LEVELS), 1);
  EXPECT_FALSE(owed.Answered(CMD_ACK, {}, kStart + 60ms)) << "a reply that matches no copy answers nothing";
}

TEST(OwedCopies, aReplyThatNamesItsRequestAnswersOnlyACopyOfThatRequest) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_READ_PRESET_BLOCK, false, BlockName(3)), kStart);
  owed.Write(CopyOf(2, CMD_READ_PRESET_BLOCK, false, BlockName(4)), kStart + 10ms);
  EXPECT_FALSE(owed.OwedBefore(2, CMD_READ_PRESET_BLOCK, BlockName(4))) << "its reply names it apart";
  EXPECT_TRUE(owed.OwedBefore(2, CMD_READ_PRESET_BLOCK, BlockName(3))) << "the same block read again";

  const std::optional<OwedCopies::Answer> block4 = owed.Answered(CMD_READ_PRESET_BLOCK, Bytes{4, 0x55}, kStart + 50ms);
  ASSERT_TRUE(block4);
  EXPECT_EQ(block4->request, 2u);
  EXPECT_FALSE(owed.Answered(CMD_READ_PRESET_BLOCK, Bytes{3, 0x55}, kStart + 60ms))
      << "a repeat of block 3 was taken for the read of block 4";

  owed.Write(CopyOf(3, CMD_READ_PRESET_BLOCK, false, BlockName(5)), kStart + 70ms);
  EXPECT_FALSE(owed.Answered(CMD_READ_PRESET_BLOCK, Bytes{4, 0x55}, kStart + 80ms));
  EXPECT_EQ(owed.CopiesOf(3), 1) << "a reply naming another block takes nothing away";
  EXPECT_TRUE(owed.Answered(CMD_READ_PRESET_BLOCK, Bytes{}, kStart + 90ms))
      << "a reply too short to name a block still answers by its code";
}

TEST(OwedCopies, aReplyTimeCountsFromWhenTheUnitStartedOnTheCopy) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(2, CMD_READ_FIR_BLOCK), kStart + 5ms);
  ASSERT_TRUE(owed.Answered(CMD_ACK, {}, kStart + 300ms));

  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_READ_FIR_BLOCK, {}, kStart + 1000ms);
  ASSERT_TRUE(answer && answer->replyTime);
  EXPECT_EQ(*answer->replyTime, 700ms);
  EXPECT_FALSE(answer->resent);
}

TEST(OwedCopies, theOtherCopiesOfAnAnsweredRequestAreLeftOverUntilTheirLifetimeFromTheirStart) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_READ_FIR_BLOCK), kStart);
  owed.Write(CopyOf(1, CMD_READ_FIR_BLOCK, true), kStart + 1000ms);
  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_READ_FIR_BLOCK, {}, kStart + 1500ms);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->resent);
  owed.LeaveOver(1, 2000ms, std::nullopt, kStart + 1500ms);

  EXPECT_TRUE(owed.OwedBefore(2, CMD_READ_FIR_BLOCK, std::nullopt))
      << "the next read would be taken for the resend's answer";
  EXPECT_FALSE(owed.OwedBefore(2, CMD_ACK, std::nullopt));
  EXPECT_EQ(owed.NextExpiry(), std::optional(kStart + 3500ms)) << "counted from the answer before it";
  owed.DropExpired(kStart + 3499ms);
  EXPECT_EQ(owed.CopiesOf(1), 1);
  owed.DropExpired(kStart + 3500ms);
  EXPECT_EQ(owed.CopiesOf(1), 0);
  EXPECT_FALSE(owed.OwedBefore(2, CMD_READ_FIR_BLOCK, std::nullopt));
}

TEST(OwedCopies, aCopyPastItsLossHorizonIsLostAndTheReplyAfterItAnswersTheResend) {
  // The unit is known to answer an edit within 1000 ms: the first copy got
  // no answer by then, so the answer that follows the resend is the resend's.
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN, false, std::nullopt, 1000ms), kStart);
  owed.Write(CopyOf(1, CMD_GAIN, true, std::nullopt, 1000ms), kStart + 1000ms);
  EXPECT_EQ(owed.NextExpiry(), std::optional(kStart + 1000ms));
  owed.DropExpired(kStart + 1000ms);
  EXPECT_EQ(owed.CopiesOf(1), 1) << "the first copy is lost";

  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_ACK, {}, kStart + 1040ms);
  ASSERT_TRUE(answer && answer->replyTime);
  EXPECT_EQ(*answer->replyTime, 40ms) << "counted from when the unit started on the resend";
  EXPECT_TRUE(owed.Empty()) << "nothing is left over to hold the next edit back";
}

TEST(OwedCopies, aCopyBehindALeftOverCopyThatExpiresUnansweredIsCountedFromWhenTheUnitWasFreeOfItsRequest) {
  // The first copy's answer was lost and the resend answered at once, though
  // the link took it for the first copy's: the resend is left over and never
  // answered. The level request written meanwhile was worked on from then.
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_CURRENT_PRESET), kStart);
  owed.Write(CopyOf(1, CMD_CURRENT_PRESET, true), kStart + 300ms);
  ASSERT_TRUE(owed.Answered(CMD_CURRENT_PRESET, {}, kStart + 300ms));
  owed.LeaveOver(1, 450ms, std::nullopt, kStart + 300ms);
  owed.Write(CopyOf(2, CMD_LEVELS), kStart + 300ms);
  owed.DropExpired(kStart + 750ms);
  ASSERT_EQ(owed.CopiesOf(1), 0);

  const std::optional<OwedCopies::Answer> answer = owed.Answered(CMD_LEVELS, {}, kStart + 954ms);
  ASSERT_TRUE(answer && answer->replyTime);
  EXPECT_EQ(*answer->replyTime, 654ms) << "the unit's time was taken short by the left-over copy's lifetime";
}

TEST(OwedCopies, aReplyTooSoonForTheLeftOverCopyItMatchesRepeatsAnEarlierAnswer) {
  // The first copy was answered 1500 ms after the unit started on it, past
  // its resend: the resend is left over, and the unit takes about as long on
  // it. An answer 40 ms later repeats the first; one 1400 ms later is the
  // resend's.
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(1, CMD_GAIN, true), kStart + 1000ms);
  ASSERT_TRUE(owed.Answered(CMD_ACK, {}, kStart + 1500ms));
  owed.LeaveOver(1, 2000ms, 1250ms, kStart + 1500ms);

  EXPECT_FALSE(owed.Answered(CMD_ACK, {}, kStart + 1540ms)) << "a repeat was taken for the resend's answer";
  EXPECT_EQ(owed.CopiesOf(1), 1);
  const std::optional<OwedCopies::Answer> resend = owed.Answered(CMD_ACK, {}, kStart + 2900ms);
  ASSERT_TRUE(resend);
  EXPECT_EQ(resend->request, 1u);
  EXPECT_TRUE(owed.Empty());
}

}  // namespace
