/*
 * Checks the bookkeeping of frame copies written to a unit and still owed a reply. Each test
 * writes copies with Write at set offsets from kStart, feeds replies through Match and Settle (by
 * way of Answered), and reads back Timings, Held, Admits and the measured reply times. Every
 * copy's time-out is one second, so each expected time is a sum of those offsets. The tests cover
 * which copy a reply settles, when a copy counts as lost, when a pairing is too unsure to measure,
 * and how a barrier answered later settles that doubt.
 */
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

// A default-constructed time point; every time in these tests is written as an offset from it, so
// only the differences matter.
const Time kStart{};

/// A preset block read of `block`, named as its reply names it.
std::optional<ReplyName> BlockName(std::uint8_t block) { return ReplyNameOf(CMD_READ_PRESET_BLOCK, Bytes{block}); }

// Builds a copy for `request` whose reply code is derived from the command, so a test states only
// the request number, the command and, for block reads, the name its reply carries; baseMs is
// fixed at 1000.
OwedCopies::Copy CopyOf(std::uint64_t request, std::uint8_t command, std::optional<ReplyName> name = std::nullopt) {
  return {.request = request,
          .command = command,
          .replyCode = ReplyCodeOf(command),
          .name = std::move(name),
          .baseMs = 1000};
}

/// Every copy waits one second.
const OwedCopies::TimeoutOf kOneSecond = [](const OwedCopies::Copy&) { return OwedCopies::Duration(1000); };

/// The copy a reply answers, settled.
std::optional<OwedCopies::Answer> Answered(OwedCopies& owed, std::uint8_t replyCode, const Bytes& payload, Time at) {
  // Match gives the index of the held copy the reply answers, or nothing; only a matched index is
  // passed to Settle, so an unmatched reply leaves the copies untouched.
  const std::optional<int> index = owed.Match(replyCode, payload);
  if (!index) {
    return std::nullopt;
  }
  return owed.Settle(*index, at);
}

// Both copies go out before any answer, so a levels reply settles the second copy (request 0) and
// drops the acknowledgement ahead of it as lost; afterwards a late ACK matches nothing.
TEST(OwedCopies, aReplyAnswersTheFirstCopyItMatchesAndTheCopiesWrittenBeforeItWereLost) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(0, CMD_LEVELS), kStart + 10ms);

  // CMD_CURRENT_PRESET is used here as a reply code that neither held copy expects.
  EXPECT_FALSE(Answered(owed, CMD_CURRENT_PRESET, Bytes{}, kStart + 20ms)) << "a reply that matches no copy answers nothing";
  const std::optional<OwedCopies::Answer> answer = Answered(owed, CMD_LEVELS, Bytes{}, kStart + 50ms);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->request, 0u);
  EXPECT_TRUE(answer->measured.empty()) << "the unit was on the copy before it when it was written";
  EXPECT_TRUE(owed.Empty()) << "the acknowledgement written before it was lost";
  EXPECT_FALSE(Answered(owed, CMD_ACK, Bytes{}, kStart + 60ms)) << "a late answer to a lost copy answers nothing";
}

// With one-second time-outs: copy 0 is due at 1000 ms and lost at 2001 ms; copy 1, written at 1500
// ms after copy 0 was due, starts at 1500 ms; copy 2 starts when copy 1 is due, at 2500 ms.
TEST(OwedCopies, eachCopyWaitsFromWhenTheCopyBeforeItPassedItsTimeOutAndIsTakenForLostAfterTwo) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(0, CMD_LEVELS), kStart + 1500ms);
  owed.Write(CopyOf(2, CMD_GAIN), kStart + 1600ms);
  const std::vector<OwedCopies::Timing> timings = owed.Timings(kOneSecond);
  ASSERT_EQ(timings.size(), 3u);
  EXPECT_EQ(timings[0].due, kStart + 1000ms);
  EXPECT_EQ(timings[0].lost, kStart + 2001ms) << "lost once unanswered for longer than twice its time-out";
  EXPECT_EQ(timings[1].start, kStart + 1500ms) << "written after the copy before it passed its time-out";
  EXPECT_EQ(timings[2].start, kStart + 2500ms) << "the unit reaches it once the barrier passed its time-out";
  EXPECT_EQ(owed.Held(kStart + 2000ms, kOneSecond), 3);
  // Held drops from 3 to 2 between 2000 ms and 2001 ms because only then has copy 0 waited longer
  // than twice its time-out.
  EXPECT_EQ(owed.Held(kStart + 2001ms, kOneSecond), 2);

  // An answer shows where the unit is: the next copy starts then.
  ASSERT_TRUE(Answered(owed, CMD_ACK, Bytes{}, kStart + 1900ms));
  // The ACK at 1900 ms settles copy 0, so the next copy's start moves to the answer's time instead
  // of its write or its predecessor's due time.
  EXPECT_EQ(owed.Timings(kOneSecond).front().start, kStart + 1900ms);
  // From 1900 ms, the level request would be lost after 3900 ms; at exactly 3900 ms both remaining
  // copies still count as held.
  EXPECT_EQ(owed.Held(kStart + 3900ms, kOneSecond), 2) << "the late answer shows the unit still holds what followed";
}

// Admits refuses a new copy when one reply could answer it and a held copy alike, or when two
// copies are already held; a lost copy stops counting against either rule.
TEST(OwedCopies, noTwoCopiesHeldThatOneReplyCouldAnswerAndNoMoreThanTwo) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_READ_PRESET_BLOCK, BlockName(3)), kStart);
  // Checks at 10 ms by default, long before the block read's 2001 ms loss time.
  const auto admits = [&](std::uint8_t command, std::optional<ReplyName> name, Time at = kStart + 10ms) {
    return owed.Admits(ReplyCodeOf(command), name, at, kOneSecond);
  };
  EXPECT_FALSE(admits(CMD_READ_PRESET_BLOCK, BlockName(3))) << "the same block read again";
  EXPECT_FALSE(admits(CMD_READ_PRESET_BLOCK, std::nullopt)) << "a reply naming nothing";
  EXPECT_TRUE(admits(CMD_READ_PRESET_BLOCK, BlockName(4))) << "its reply names it apart";
  EXPECT_TRUE(admits(CMD_GAIN, std::nullopt));
  owed.Write(CopyOf(2, CMD_GAIN), kStart + 10ms);
  EXPECT_FALSE(admits(CMD_DELAY, std::nullopt)) << "two acknowledgements owed together";
  EXPECT_FALSE(admits(CMD_LEVELS, std::nullopt)) << "a third copy at the unit";
  // At 2001 ms the read of block 3 has waited over twice its one-second time-out, so it no longer
  // blocks a second read of the same block.
  EXPECT_TRUE(admits(CMD_READ_PRESET_BLOCK, BlockName(3), kStart + 2001ms))
      << "the read unanswered for two time-outs is taken for lost";
  EXPECT_TRUE(owed.Holds(2));
  // LastOf gives the index of the last copy held for request 2; the block read sits at index 0, so
  // the GAIN copy is at 1.
  EXPECT_EQ(owed.LastOf(2), std::optional(1));
  EXPECT_TRUE(owed.AwaitsReplyCode(CMD_ACK));
  EXPECT_FALSE(owed.AwaitsReplyCode(CMD_LEVELS));
}

// A payload that names a different block does not match the read of block 4, while an empty
// payload names nothing and is matched by its reply code alone.
TEST(OwedCopies, aReplyThatNamesAnotherRequestAnswersNothingAndOneTooShortToNameAnyAnswersByItsCode) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_READ_PRESET_BLOCK, BlockName(4)), kStart);
  EXPECT_FALSE(Answered(owed, CMD_READ_PRESET_BLOCK, Bytes{3, 0x55}, kStart + 10ms))
      << "a repeat of block 3 was taken for the read of block 4";
  EXPECT_TRUE(owed.Holds(1));
  const std::optional<OwedCopies::Answer> answer = Answered(owed, CMD_READ_PRESET_BLOCK, Bytes{}, kStart + 20ms);
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->request, 1u);
}

// The ACK at 300 ms shows the unit moving on to the FIR read then, so its answer at 1000 ms is
// measured as 700 ms and not 995 ms from its write.
TEST(OwedCopies, aReplyTimeCountsFromWhenTheUnitReachedTheCopyAndOnlyWhereThePairingIsSure) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(2, CMD_READ_FIR_BLOCK), kStart + 5ms);
  ASSERT_TRUE(Answered(owed, CMD_ACK, Bytes{}, kStart + 300ms));
  const std::optional<OwedCopies::Answer> answer = Answered(owed, CMD_READ_FIR_BLOCK, Bytes{}, kStart + 1000ms);
  ASSERT_TRUE(answer && answer->measured.size() == 1);
  EXPECT_EQ(answer->measured.front().replyTime, 700ms);

  // Two copies of one frame owed: the answer may be to either.
  owed.Write(CopyOf(3, CMD_GAIN), kStart + 2000ms);
  // Request 3 is written twice around a level request, so the ACK at 4100 ms could answer either
  // copy of it.
  owed.Write(CopyOf(0, CMD_LEVELS), kStart + 3000ms);
  owed.Write(CopyOf(3, CMD_GAIN), kStart + 4000ms);
  const std::optional<OwedCopies::Answer> either = Answered(owed, CMD_ACK, Bytes{}, kStart + 4100ms);
  ASSERT_TRUE(either);
  EXPECT_TRUE(either->measured.empty()) << "a reply time taken from a copy written again";
  EXPECT_EQ(owed.Held(kStart + 4100ms, kOneSecond), 0)
      << "the copy written again and the level request before it are in doubt: this may have been their answer";
  // Held counts 0 copies, yet the level copy can still be matched, at index 0.
  EXPECT_EQ(owed.Match(CMD_LEVELS, {}), std::optional(0)) << "a late answer in doubt is still told apart";
  owed.Write(CopyOf(5, CMD_DELAY), kStart + 4200ms);
  // Once the DELAY copy is written, an ACK matches it at index 2, ahead of the earlier GAIN copy
  // whose pairing is in doubt.
  EXPECT_EQ(owed.Match(CMD_ACK, {}), std::optional(2)) << "a copy not in doubt goes first";

  // A wait put off says nothing of when the unit reached the copy.
  OwedCopies restarted;
  restarted.Write(CopyOf(4, CMD_GAIN), kStart);
  // Pushing the wait back by 2000 ms moves the due time from 1000 ms to 3000 ms, and an answer
  // after such a delay yields no reply time.
  restarted.PutOff(2000ms);
  EXPECT_EQ(restarted.Timings(kOneSecond).front().due, kStart + 3000ms);
  const std::optional<OwedCopies::Answer> afterStall = Answered(restarted, CMD_ACK, Bytes{}, kStart + 2100ms);
  ASSERT_TRUE(afterStall);
  EXPECT_TRUE(afterStall->measured.empty());
}

// The barrier between the two copies of request 1 was taken for lost; a second ACK settles the
// copy written again without a measurement, and the barrier's reply code is still expected.
TEST(OwedCopies, anAnswerToACopyInDoubtSettlesThatCopyAloneForItMayBeARepeat) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(OwedCopies::kBarrier, CMD_LEVELS), kStart + 1000ms);
  owed.Write(CopyOf(1, CMD_GAIN), kStart + 2000ms);
  ASSERT_TRUE(Answered(owed, CMD_ACK, Bytes{}, kStart + 2100ms));

  // The acknowledgement sent twice: the repeat passes for the copy written again.
  const std::optional<OwedCopies::Answer> repeat = Answered(owed, CMD_ACK, Bytes{}, kStart + 2200ms);
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->request, 1u);
  EXPECT_TRUE(repeat->measured.empty());
  EXPECT_TRUE(owed.AwaitsReplyCode(ReplyCodeOf(CMD_LEVELS)))
      << "the barrier was taken for lost: its answer, still to come, would pass for a later barrier's";

  // A sure answer to a later copy shows the one in doubt lost.
  owed.Write(CopyOf(5, CMD_DELAY), kStart + 2300ms);
  // The DELAY copy's sure answer at 2400 ms also drops the earlier in-doubt copy, leaving nothing
  // held.
  const std::optional<OwedCopies::Answer> next = Answered(owed, CMD_ACK, Bytes{}, kStart + 2400ms);
  ASSERT_TRUE(next);
  EXPECT_EQ(next->request, 5u);
  EXPECT_TRUE(owed.Empty());
}

// The copy in doubt is settled alone, so the identity copy written at 3000 ms is measured from
// that write: answered at 3300 ms, it gives 300 ms, not 1200 ms counted from 2100 ms.
TEST(OwedCopies, aCopyWrittenBehindOneInDoubtIsMeasuredFromItsWrite) {
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(1, CMD_GAIN), kStart + 2000ms);
  ASSERT_TRUE(Answered(owed, CMD_ACK, Bytes{}, kStart + 2100ms));
  // The unit was free from 2100 ms on; the next frame came only at 3000 ms,
  // and the copy in doubt before it was settled alone.
  owed.Write(CopyOf(2, CMD_IDENTITY), kStart + 3000ms);
  const std::optional<OwedCopies::Answer> repeat = Answered(owed, CMD_ACK, Bytes{}, kStart + 3050ms);
  ASSERT_TRUE(repeat);
  EXPECT_EQ(repeat->request, 1u);
  const std::optional<OwedCopies::Answer> identity = Answered(owed, ReplyCodeOf(CMD_IDENTITY), Bytes{}, kStart + 3300ms);
  ASSERT_TRUE(identity && identity->measured.size() == 1);
  EXPECT_EQ(identity->measured.front().replyTime, 300ms) << "measured from before the copy was written";
}

// Copy 1 was written again at 2001 ms, just as the first was taken for lost. The ACK at 2900 ms
// could belong to either copy until the barrier's reply at 5800 ms shows it came before the
// barrier.
TEST(OwedCopies, aBarrierBetweenTwoCopiesAnsweredAfterTheFirstShowsWhoseAnswerItWas) {
  // A unit slower than twice the time-out: the frame went again behind its
  // barrier, and the reply to the first copy came while both were owed.
  OwedCopies owed;
  owed.Write(CopyOf(1, CMD_GAIN), kStart);
  owed.Write(CopyOf(OwedCopies::kBarrier, CMD_CURRENT_PRESET), kStart + 1000ms);
  owed.Write(CopyOf(1, CMD_GAIN), kStart + 2001ms);
  const std::optional<OwedCopies::Answer> answer = Answered(owed, CMD_ACK, Bytes{}, kStart + 2900ms);
  ASSERT_TRUE(answer);
  EXPECT_TRUE(answer->measured.empty()) << "either copy's, for all the link knows yet";
  EXPECT_EQ(owed.Held(kStart + 2900ms, kOneSecond), 0);

  const std::optional<OwedCopies::Answer> barrier = Answered(owed, CMD_CURRENT_PRESET, Bytes{}, kStart + 5800ms);
  ASSERT_TRUE(barrier);
  ASSERT_EQ(barrier->measured.size(), 2u) << "the barrier answered after it: the reply was the first copy's";
  EXPECT_EQ(barrier->measured[0].command, CMD_GAIN);
  // 0 ms to 2900 ms for the first GAIN copy, then 2900 ms to 5800 ms for the barrier.
  EXPECT_EQ(barrier->measured[0].replyTime, 2900ms);
  EXPECT_EQ(barrier->measured[1].command, CMD_CURRENT_PRESET);
  EXPECT_EQ(barrier->measured[1].replyTime, 2900ms) << "the unit took the barrier on once it had answered the copy";
  EXPECT_EQ(owed.Held(kStart + 5800ms, kOneSecond), 1) << "the copy written again is still at the unit";
  // The copy written again now counts from 5800 ms, when the unit finished the barrier.
  EXPECT_EQ(owed.Timings(kOneSecond).front().start, kStart + 5800ms);
  owed.Write(CopyOf(2, CMD_DELAY), kStart + 5900ms);
  const std::optional<OwedCopies::Answer> again = Answered(owed, CMD_ACK, Bytes{}, kStart + 8700ms);
  ASSERT_TRUE(again);
  // The ACK at 8700 ms settles request 1's second copy, not the DELAY copy written at 5900 ms;
  // measured from 5800 ms it gives 2900 ms.
  EXPECT_EQ(again->request, 1u) << "the second copy's answer is not taken for the next frame's";
  ASSERT_EQ(again->measured.size(), 1u);
  EXPECT_EQ(again->measured.front().replyTime, 2900ms);
}

}  // namespace
