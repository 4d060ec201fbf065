/*
 * Pins SendQueue's rules. Offer on an idle queue returns the frame to be sent at once; while a
 * reply is pending it queues the frame, in some cases replacing one queued before. Next hands out
 * queued frames front first and clears the pending reply once none remain. Clear empties the queue
 * but keeps the reply pending. FrameOf builds frames whose code, channel, band and tag bytes are
 * read back to check what stayed queued.
 */
#include "link/SendQueue.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <gtest/gtest.h>

namespace {

// Position of the tag byte in FrameOf's frame; the code is read back from position 5.
constexpr std::size_t kTagByte = 8;

// A frame with this code for a channel (and band), whose last payload byte
// (the value) tells it from others.
QueuedFrame FrameOf(std::uint8_t code, std::uint8_t tag, std::uint8_t channel = 0, std::uint8_t band = 0) {
  // Only code, channel, band and tag vary between frames; every frame starts as a non-poll
  // Exchange frame with no own time-out.
  return {.bytes = {0x10, 0x02, 0x00, 0x01, 0x04, code, channel, band, tag, 0x10, 0x03, 0x00},
          .poll = false,
          .wait = ReplyWait::Exchange,
          .ownTimeoutMs = 0};
}

// One Offer made after the first frame: its code, tag, whether it is forced to the end, and the
// channel and band it addresses.
struct Hand {
  std::uint8_t code;
  std::uint8_t tag;
  bool forceAppend;
  std::uint8_t channel = 0;
  std::uint8_t band = 0;
};

// A named case: the frames offered after the first, and the (code, tag) pairs expected in the
// queue, front first.
struct QueueCase {
  std::string name;
  std::vector<Hand> handedIn;  // after the first frame, which is sent at once
  std::vector<std::pair<std::uint8_t, std::uint8_t>> queued;  // (code, tag)
};

class SendQueueRule : public ::testing::TestWithParam<QueueCase> {};

TEST_P(SendQueueRule, QueueFrame_leavesQueueAsTheRuleSays) {
  SendQueue queue;
  // The first frame goes out at once and is never in Frames(); each later Offer is held because
  // its reply is pending, so it returns nothing.
  ASSERT_TRUE(queue.Offer(FrameOf(16, 0), true).has_value());
  for (const Hand& hand : GetParam().handedIn) {
    EXPECT_FALSE(queue.Offer(FrameOf(hand.code, hand.tag, hand.channel, hand.band), hand.forceAppend).has_value());
  }
  std::vector<std::pair<std::uint8_t, std::uint8_t>> queued;
  for (const QueuedFrame& frame : queue.Frames()) {
    queued.emplace_back(frame.bytes[5], frame.bytes[kTagByte]);
  }
  EXPECT_EQ(queued, GetParam().queued);
}

// A non-forced frame replaces the last non-forced one queued when the code and address match: 52
// by channel, 51 by channel and band, 41 by its whole payload, so the repeated 41/1 leaves one
// copy. A forced frame is appended and never replaced. A forced frame of the same code leaves the
// earlier frame replaceable, as in ReplacesLastQueuedAcrossForcedFrameOfSameCode; one of another
// code does not, as in CodeChangeBetweenAppends. Each case's name becomes its test name.
INSTANTIATE_TEST_SUITE_P(
    Cases, SendQueueRule,
    ::testing::Values(
        QueueCase{"SameCodeCollapsesToLatest", {{52, 1, false}, {52, 2, false}, {51, 3, false}, {52, 4, false}},
                  {{52, 2}, {51, 3}, {52, 4}}},
        QueueCase{"ForceAppendAlwaysAppends", {{52, 1, true}, {52, 2, true}}, {{52, 1}, {52, 2}}},
        QueueCase{"FrameAfterForcedOneDoesNotReplaceIt", {{52, 1, true}, {52, 2, false}}, {{52, 1}, {52, 2}}},
        QueueCase{"ReplacesLastQueuedAcrossForcedFrameOfSameCode",
                  {{52, 1, false}, {52, 2, true}, {52, 3, false}},
                  {{52, 3}, {52, 2}}},
        QueueCase{"NeverOverwritesFrameOfAnotherCode",
                  {{52, 1, false}, {60, 2, true}, {60, 3, false}},
                  {{52, 1}, {60, 2}, {60, 3}}},
        QueueCase{"CodeChangeBetweenAppends", {{52, 1, false}, {51, 2, true}, {52, 3, false}},
                  {{52, 1}, {51, 2}, {52, 3}}},
        QueueCase{"SameCodeForAnotherChannelIsAppended",
                  {{52, 1, false, 0}, {52, 2, false, 1}, {52, 3, false, 1}},
                  {{52, 1}, {52, 3}}},
        QueueCase{"EqualiserBandsAreAddressedByChannelAndBand",
                  {{51, 1, false, 3, 0}, {51, 2, false, 3, 1}, {51, 3, false, 4, 1}, {51, 4, false, 4, 1}},
                  {{51, 1}, {51, 2}, {51, 4}}},
        QueueCase{"RequestsDifferingInPayloadAreAppended", {{41, 1, false}, {41, 1, false}, {41, 2, false}},
                  {{41, 1}, {41, 2}}}),
    [](const ::testing::TestParamInfo<QueueCase>& info) { return info.param.name; });

TEST(SendQueue, Next_sendsQueuedFramesInOrderThenClearsPending) {
  SendQueue queue;
  ASSERT_TRUE(queue.Offer(FrameOf(16, 0), true));
  queue.Offer(FrameOf(52, 1), false);
  queue.Offer(FrameOf(51, 2), false);

  // Next returns the front frame (tag 1) and the reply stays pending, since that frame is now in
  // flight.
  const std::optional<QueuedFrame> first = queue.Next();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->bytes[kTagByte], 1);
  EXPECT_TRUE(queue.ReplyPending());
  // The frame at LastQueued (51) was not sent yet: a new 51 still replaces it.
  queue.Offer(FrameOf(51, 3), false);
  ASSERT_EQ(queue.Frames().size(), 1u);
  EXPECT_EQ(queue.Frames().front().bytes[kTagByte], 3);

  ASSERT_TRUE(queue.Next());
  // LastQueued went with the sent frame: a frame of the same code is appended.
  queue.Offer(FrameOf(51, 4), false);
  EXPECT_EQ(queue.Frames().size(), 1u);
  ASSERT_TRUE(queue.Next());
  // With the queue empty, Next returns nothing and clears the pending reply, so the queue reports
  // idle.
  EXPECT_FALSE(queue.Next());
  EXPECT_TRUE(queue.IsIdle());
  // Idle again: the next frame goes out at once.
  EXPECT_TRUE(queue.Offer(FrameOf(52, 5), false));
}

TEST(SendQueue, Clear_keepsTheReplyPending) {
  SendQueue queue;
  queue.Offer(FrameOf(16, 0), true);
  queue.Offer(FrameOf(52, 1), false);
  queue.Clear();
  EXPECT_TRUE(queue.Frames().empty());
  EXPECT_TRUE(queue.ReplyPending());
  // The reply is still pending after Clear, so this frame is queued rather than returned for
  // sending.
  EXPECT_FALSE(queue.Offer(FrameOf(52, 2), false));
  EXPECT_EQ(queue.Frames().size(), 1u);
}

}  // namespace

namespace {

TEST(SendQueueWait, howAFrameIsWaitedOnGoesWithItToTheFrontAlsoWhenItReplacesAnother) {
  SendQueue queue;
  ASSERT_TRUE(queue.Offer(FrameOf(16, 0), true).has_value());
  QueuedFrame edit = FrameOf(52, 1);
  edit.wait = ReplyWait::Linked;
  EXPECT_FALSE(queue.Offer(edit, false).has_value());
  // Same code and channel as the edit, not forced, so it replaces the edit in the queue's first
  // slot.
  QueuedFrame keepAlive = FrameOf(52, 2);  // the same gain: replaces the one before
  keepAlive.wait = ReplyWait::Own;
  keepAlive.ownTimeoutMs = 5000;
  EXPECT_FALSE(queue.Offer(keepAlive, false).has_value());
  // A forced frame queued behind the replaced edit, keeping the default Exchange wait.
  EXPECT_FALSE(queue.Offer(FrameOf(24, 3), true).has_value());

  // The replacing frame leaves with its own Own wait and 5000 ms time-out, not the Linked wait of
  // the frame it replaced.
  const std::optional<QueuedFrame> replaced = queue.Next();
  ASSERT_TRUE(replaced.has_value());
  EXPECT_EQ(replaced->bytes[kTagByte], 2);
  EXPECT_EQ(replaced->wait, ReplyWait::Own);
  EXPECT_EQ(replaced->ownTimeoutMs, 5000);
  const std::optional<QueuedFrame> step = queue.Next();
  ASSERT_TRUE(step.has_value());
  EXPECT_EQ(step->wait, ReplyWait::Exchange);
}

}  // namespace
