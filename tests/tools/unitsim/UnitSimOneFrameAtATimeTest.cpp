/*
 * Tests a simulated unit that handles one frame at a time, over each front end in turn: a frame
 * waits until the unit has finished the frame before it, so a late reply delays every frame behind
 * it. The fixture starts the simulator with one link, connects a client and makes image block
 * reads late. Tests send frames back to back with SendBackToBack and read replies with Next, which
 * stamps each reply with its arrival time. Faults from ImageBlockFault hit only the second image
 * block read, so the tests can compare the blocks on either side of it.
 */
#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;
using Bytes = std::vector<std::uint8_t>;

/// How long the unit works on an image block read. Every check on time is a
/// lower bound (a reply can only come later on a loaded machine), so it
/// needs no margin.
constexpr std::chrono::milliseconds kBlockLateness{250};
/// Bound on waiting for any one reply.
constexpr std::chrono::milliseconds kOneReplyLimit{15000};

/// A unit that works on one frame at a time, reached over one front end,
/// and a client connected to it.
class OneFrameAtATimeTest : public ::testing::TestWithParam<SimLink> {
 protected:
  void SetUp() override {
    UnitSimOptions options;
    options.oneFrameAtATime = true;
    // TCP and UDP runs are skipped when RequireLoopbackOnly returns false; PTY and HID runs always
    // go on.
    if ((GetParam() == SimLink::Tcp || GetParam() == SimLink::Udp) && !RequireLoopbackOnly()) {
      GTEST_SKIP();
    }
    UseFrontEnd(options, GetParam());
    m_sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(m_sim->Start()) << m_sim->LastError();
    ASSERT_TRUE(m_client.ConnectTo(*m_sim, GetParam()));
    // This lateness applies to image block reads only, and it is set after the client has
    // connected.
    m_sim->SetLateness(SimCode::kReadImageBlock, kBlockLateness);
  }

  /// Sends the frames back to back (in one write on a byte stream) and
  /// returns the time just before.
  Clock::time_point SendBackToBack(const std::vector<std::pair<std::uint8_t, Bytes>>& frames) {
    // Taken before any byte is written, so each measured interval can only come out longer than
    // the unit's own delay.
    const auto before = Clock::now();
    // On PTY and TCP the frames are joined and written at once, so the unit gets them together;
    // UDP and HID send each frame with its own Send call.
    const bool stream = GetParam() == SimLink::Pty || GetParam() == SimLink::Tcp;
    Bytes joined;
    for (const auto& [code, payload] : frames) {
      if (stream) {
        const Bytes frame = BuildEditorFrame(1, code, payload);
        joined.insert(joined.end(), frame.begin(), frame.end());
      } else {
        EXPECT_TRUE(m_client.Send(code, payload));
      }
    }
    // For UDP and HID nothing was joined, and the empty buffer short-circuits the check so SendRaw
    // is not called.
    EXPECT_TRUE(joined.empty() || m_client.SendRaw(joined));
    return before;
  }

  static std::pair<std::uint8_t, Bytes> ImageBlock(std::uint8_t block) {
    return {SimCode::kReadImageBlock, {block}};
  }

  /// The next reply and when it came; its code and (for a block) its block
  /// number, or nullopt.
  struct Reply {
    std::uint8_t code = 0;
    int block = -1;
    Clock::time_point at;
  };
  // Waits up to kOneReplyLimit; nullopt means no reply came in that time.
  std::optional<Reply> Next() {
    const auto frame = m_client.Receive(kOneReplyLimit);
    if (!frame) {
      return std::nullopt;
    }
    Reply reply{frame->code, -1, Clock::now()};
    // Only an image block reply with a payload gives a block number; every other reply keeps -1.
    if (frame->code == SimCode::kImageBlockReply && !frame->payload.empty()) {
      reply.block = frame->payload[0];
    }
    return reply;
  }

  // With skip 1 and times 1 the fault lets the first image block read pass and hits only the
  // second, which is why block 1 is the one lost or repeated below.
  SimFault ImageBlockFault() const {
    SimFault fault;
    fault.code = SimCode::kReadImageBlock;
    fault.skip = 1;
    fault.times = 1;
    return fault;
  }

  std::unique_ptr<UnitSim> m_sim;
  SimTestClient m_client;
};

TEST_P(OneFrameAtATimeTest, FramesSentBackToBack_areAnsweredInOrderEachLateFromWhenTheUnitStartsOnIt) {
  // Image blocks 0 and 1, then a keep-alive, all sent before the unit has answered any of them.
  const auto sent = SendBackToBack({ImageBlock(0), ImageBlock(1), {SimCode::kKeepAlive, {}}});
  const auto first = Next();
  const auto second = Next();
  const auto third = Next();
  ASSERT_TRUE(first && second && third);
  EXPECT_EQ(first->block, 0);
  EXPECT_EQ(second->block, 1);
  EXPECT_GE(first->at - sent, kBlockLateness);
  // Block 1 is started only once block 0's 250 ms are over, so its reply comes at least 500 ms
  // after sending.
  EXPECT_GE(second->at - sent, 2 * kBlockLateness) << "the second block waited for the first one's work";
  EXPECT_EQ(third->code, SimCode::kAck) << "a prompt frame waits behind the late ones before it";
}

TEST_P(OneFrameAtATimeTest, LostReply_stillTakesTheUnitItsTimeAndNothingComesForIt) {
  SimFault lost = ImageBlockFault();
  // Block 1's read is still worked on for its full lateness, but no reply is sent for it.
  lost.noReply = true;
  m_sim->AddFault(lost);
  const auto sent = SendBackToBack({ImageBlock(0), ImageBlock(1), ImageBlock(2), {SimCode::kKeepAlive, {}}});
  std::vector<Reply> replies;
  for (int n = 0; n < 3; ++n) {
    const auto reply = Next();
    // Exactly three replies come: block 0, block 2 and the keep-alive's ack; nothing comes for
    // block 1.
    ASSERT_TRUE(reply) << n;
    replies.push_back(*reply);
  }
  EXPECT_EQ(replies[0].block, 0);
  EXPECT_EQ(replies[1].block, 2);
  // Three lateness periods pass in turn, for blocks 0, 1 and 2, so block 2 arrives after at least
  // 750 ms.
  EXPECT_GE(replies[1].at - sent, 3 * kBlockLateness) << "the unit worked on the block whose reply it lost";
  EXPECT_EQ(replies[2].code, SimCode::kAck);
  // The read whose reply was lost still counts as received.
  EXPECT_EQ(m_sim->ReceivedCount(SimCode::kReadImageBlock), 3u);
}

TEST_P(OneFrameAtATimeTest, LostReply_itsFrameStopsWaitingWhenTheUnitsWorkOnItIsDone) {
  // No skip here, so the very first image block read loses its reply.
  SimFault lost;
  lost.code = SimCode::kReadImageBlock;
  lost.noReply = true;
  lost.times = 1;
  m_sim->AddFault(lost);
  ASSERT_TRUE(m_client.Send(SimCode::kReadImageBlock, {0}));
  // Waiting for receipt first matters: without it, FramesWaiting could read zero before the frame
  // has even arrived.
  ASSERT_TRUE(m_sim->WaitForFrames(SimCode::kReadImageBlock, 1, kOneReplyLimit));
  ASSERT_TRUE(m_sim->WaitUntil([&] { return m_sim->FramesWaiting() == 0; }, kOneReplyLimit))
      << "nothing more is owed once its time is up";
  // Only the one read was waiting at any moment.
  EXPECT_EQ(m_sim->MostRepliesHeld(SimCode::kReadImageBlock), 1u);

  // After the reset the high mark starts from what waits now, which is nothing, so the count below
  // comes from block 1 alone.
  m_sim->ResetMostRepliesHeld();
  const auto reply = m_client.Exchange(SimCode::kReadImageBlock, {1});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->payload.at(0), 1);
  EXPECT_EQ(m_sim->MostRepliesHeld(), 1u) << "the lost one no longer counts";
}

TEST_P(OneFrameAtATimeTest, RepeatedReply_goesOutTwiceBeforeTheNextFramesReply) {
  SimFault repeated = ImageBlockFault();
  // One extra copy of block 1's reply, sent right after the first copy.
  repeated.duplicates = 1;
  m_sim->AddFault(repeated);
  const auto sent = SendBackToBack({ImageBlock(0), ImageBlock(1), ImageBlock(2)});
  std::vector<int> blocks;
  for (int n = 0; n < 4; ++n) {
    const auto reply = Next();
    ASSERT_TRUE(reply) << n;
    blocks.push_back(reply->block);
    if (n == 3) {
      // The last reply, block 2, still waits for the work on all three reads, which takes at least
      // 750 ms.
      EXPECT_GE(reply->at - sent, 3 * kBlockLateness);
    }
  }
  EXPECT_EQ(blocks, (std::vector<int>{0, 1, 1, 2}));
  // A keep-alive now gets its ack as the next reply, so no third copy of block 1 was left queued.
  const auto ack = m_client.Exchange(SimCode::kKeepAlive);
  ASSERT_TRUE(ack);
  EXPECT_EQ(ack->code, SimCode::kAck) << "nothing more for the repeated block";
}

TEST_P(OneFrameAtATimeTest, WaitingFrames_theMostAtOnceAreCountedPerCodeAndOfAnyCode) {
  // The unit is still at work on the first poll while the others arrive.
  m_sim->SetLateness(SimCode::kLevels, 60s);
  ASSERT_TRUE(m_client.Send(SimCode::kLevels));
  // Waiting for receipt makes the unit start on the first poll before the other frames arrive, so
  // they all wait behind it.
  ASSERT_TRUE(m_sim->WaitForFrames(SimCode::kLevels, 1, kOneReplyLimit));
  ASSERT_TRUE(m_client.Send(SimCode::kLevels));
  ASSERT_TRUE(m_client.Send(SimCode::kKeepAlive));
  ASSERT_TRUE(m_sim->WaitUntil([&] { return m_sim->ReceivedCount() == 3; }, kOneReplyLimit));
  EXPECT_EQ(m_sim->MostRepliesHeld(SimCode::kLevels), 2u) << "the one the unit works on and the one behind it";
  // The keep-alive would be answered promptly on its own, but it still waits behind the polls.
  EXPECT_EQ(m_sim->MostRepliesHeld(SimCode::kKeepAlive), 1u);
  EXPECT_EQ(m_sim->MostRepliesHeld(), 3u);
  // Marks are kept by the code of the frame that waits, so the Ack code, used only in replies, has
  // none.
  EXPECT_EQ(m_sim->MostRepliesHeld(SimCode::kAck), 0u);
  EXPECT_EQ(m_sim->RepliesSent(), 0u);

  // Nothing has been answered yet, so what waits equals the high marks: two polls and three frames
  // in all.
  EXPECT_EQ(m_sim->FramesWaiting(SimCode::kLevels), 2u);
  EXPECT_EQ(m_sim->FramesWaiting(), 3u);

  m_sim->ResetMostRepliesHeld();
  // The reset does not zero the mark; it sets it to the number of frames waiting at that moment.
  EXPECT_EQ(m_sim->MostRepliesHeld(), 3u) << "what waits now";
  ASSERT_TRUE(m_client.Send(SimCode::kLevels));
  ASSERT_TRUE(m_sim->WaitUntil([&] { return m_sim->ReceivedCount() == 4; }, kOneReplyLimit));
  // The third poll raises the per-code mark from 2 to 3 and the overall mark from 3 to 4.
  EXPECT_EQ(m_sim->MostRepliesHeld(SimCode::kLevels), 3u) << "counted again from what waits";
  EXPECT_EQ(m_sim->MostRepliesHeld(), 4u);
}

std::string FrontEndName(const ::testing::TestParamInfo<SimLink>& info) {
  static const char* const kNames[] = {"Pty", "Tcp", "Udp", "Hid"};
  // The param is used as an index, so kNames must follow the numeric order of SimLink's values.
  return kNames[static_cast<int>(info.param)];
}

INSTANTIATE_TEST_SUITE_P(Links, OneFrameAtATimeTest,
                         ::testing::Values(SimLink::Pty, SimLink::Tcp, SimLink::Udp, SimLink::Hid), FrontEndName);

// Runs without the fixture, on a single PTY link, so that link can be dropped and reopened
// directly.
TEST(OneFrameAtATime, LinkDropped_losesTheFramesWaitingOnIt) {
  UnitSimOptions options;
  options.pty = true;
  options.oneFrameAtATime = true;
  // Long enough that the second block still waits when the link drops.
  options.lateness.Set(SimCode::kReadImageBlock, 4 * kBlockLateness);
  UnitSim sim(options);
  ASSERT_TRUE(sim.Start()) << sim.LastError();
  {
    // The old client goes out of scope, closing its end of the PTY, before the link is dropped.
    SimTestClient old;
    ASSERT_TRUE(old.OpenPty(sim.PtyPath()));
    ASSERT_TRUE(old.Send(SimCode::kReadImageBlock, {0}));
    ASSERT_TRUE(old.Send(SimCode::kReadImageBlock, {1}));
    ASSERT_TRUE(sim.WaitForFrames(SimCode::kReadImageBlock, 2, kOneReplyLimit));
  }
  sim.DropLink(SimLink::Pty);
  ASSERT_TRUE(sim.ReopenLink(SimLink::Pty)) << sim.LastError();
  SimTestClient client;
  ASSERT_TRUE(client.OpenPty(sim.PtyPath()));
  const auto reply = client.Exchange(SimCode::kHello);
  ASSERT_TRUE(reply);
  // The first reply on the new link is the hello's own, so neither block reply was carried over to
  // it.
  EXPECT_EQ(reply->code, SimCode::kHello) << "no block reply reaches the new link";
}

}  // namespace
