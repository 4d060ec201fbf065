/*
 * Tests simulated reply loss and timing jitter on a pty unit that works on one frame at a time,
 * along with the SimRandom draws behind them. ReadBlocksFromLossyUnit sends a run of FIR block
 * reads in one write and collects replies until the simulator's counters show every frame handled.
 * It returns the blocks answered and the loss count, so runs can be compared across rates and
 * seeds.
 */
#include <algorithm>
#include <set>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/SimRandom.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;
using Clock = std::chrono::steady_clock;

constexpr int kFrames = 200;
constexpr std::chrono::milliseconds kLimit{30000};

/// Sends FIR block reads 0 .. kFrames - 1 back to back to a unit that works
/// on one frame at a time and loses `percent` of its replies; returns the
/// blocks answered, in the order the replies came, and how many the unit
/// says it lost.
std::pair<std::vector<int>, std::size_t> ReadBlocksFromLossyUnit(double percent, std::uint32_t seed) {
  UnitSimOptions options;
  options.pty = true;
  options.oneFrameAtATime = true;
  options.lostReplyPercent = percent;
  options.seed = seed;
  UnitSim sim(options);
  SimTestClient client;
  if (!sim.Start() || !client.OpenPty(sim.PtyPath())) {
    ADD_FAILURE() << sim.LastError();
    return {};
  }
  // All requests go in one write so the unit holds them queued; block numbers go low byte first.
  std::vector<std::uint8_t> joined;
  for (int block = 0; block < kFrames; ++block) {
    const auto frame = BuildEditorFrame(1, SimCode::kReadFirBlock,
                                        {0, static_cast<std::uint8_t>(block), static_cast<std::uint8_t>(block >> 8)});
    joined.insert(joined.end(), frame.begin(), frame.end());
  }
  EXPECT_TRUE(client.SendRaw(joined));
  // Read as they come, so that the replies never fill the line.
  std::vector<int> blocks;
  const auto until = Clock::now() + kLimit;
  // The loop stops only once every frame was taken in, none waits and every sent reply was read,
  // so late replies are not missed. Receives of 100 ms keep the counters rechecked.
  while (!(sim.ReceivedCount() == static_cast<std::size_t>(kFrames) && sim.FramesWaiting() == 0 &&
           blocks.size() == sim.RepliesSent())) {
    if (Clock::now() > until) {
      ADD_FAILURE() << "the unit did not end its work on the frames";
      break;
    }
    const auto reply = client.Receive(100ms);
    if (reply && reply->payload.size() >= 3) {
      // Reply bytes 1 and 2 hold the block number, high byte first.
      blocks.push_back(reply->payload[1] << 8 | reply->payload[2]);
    }
  }
  EXPECT_EQ(blocks.size() + sim.RepliesLost(), static_cast<std::size_t>(kFrames))
      << "every frame is answered or counted lost";
  const auto received = sim.ReceivedFrames();
  EXPECT_EQ(static_cast<std::size_t>(std::count_if(received.begin(), received.end(),
                                                   [](const SimReceivedFrame& f) { return f.replyLost; })),
            sim.RepliesLost())
      << "the frames received name the ones whose reply was lost";
  return {blocks, sim.RepliesLost()};
}

// A 25% loss on 200 frames averages 50 lost, and the 20 to 80 band leaves room for the draws.
// Sorted, duplicate-free blocks show that lost replies are not resent and the rest stay in order.
TEST(LossyUnit, LosesAboutTheShareAskedForAndAnswersTheRestInOrder) {
  const auto [blocks, lost] = ReadBlocksFromLossyUnit(25.0, 7);
  EXPECT_GT(lost, 20u);
  EXPECT_LT(lost, 80u);
  EXPECT_TRUE(std::is_sorted(blocks.begin(), blocks.end()));
  EXPECT_EQ(std::set<int>(blocks.begin(), blocks.end()).size(), blocks.size()) << "no block answered twice";
}

// Each run builds a fresh simulator, so equal results show the losses follow the seed.
TEST(LossyUnit, SameSeedLosesTheSameRepliesAndAnotherSeedOthers) {
  const auto first = ReadBlocksFromLossyUnit(25.0, 7);
  EXPECT_EQ(ReadBlocksFromLossyUnit(25.0, 7), first);
  EXPECT_NE(ReadBlocksFromLossyUnit(25.0, 8).first, first.first);
}

TEST(LossyUnit, NoneAndAllOfTheReplies) {
  EXPECT_EQ(ReadBlocksFromLossyUnit(0.0, 7).second, 0u);
  EXPECT_EQ(ReadBlocksFromLossyUnit(100.0, 7).second, static_cast<std::size_t>(kFrames));
}

// Each keep-alive takes at least 40 ms and they are worked one after another, so the nth of five
// queued keep-alives can arrive no earlier than n * 40 ms after sending.
TEST(JitteryUnit, EachFrameTakesAtLeastTheLeastJitterOneFrameAtATime) {
  constexpr auto kLeast = 40ms;
  UnitSimOptions options;
  options.pty = true;
  options.oneFrameAtATime = true;
  options.jitterMin = kLeast;
  options.jitterMax = 80ms;
  UnitSim sim(options);
  ASSERT_TRUE(sim.Start()) << sim.LastError();
  SimTestClient client;
  ASSERT_TRUE(client.OpenPty(sim.PtyPath()));
  std::vector<std::uint8_t> joined;
  for (int n = 0; n < 5; ++n) {
    const auto frame = BuildEditorFrame(1, SimCode::kKeepAlive, {});
    joined.insert(joined.end(), frame.begin(), frame.end());
  }
  const auto sent = Clock::now();
  ASSERT_TRUE(client.SendRaw(joined));
  for (int n = 1; n <= 5; ++n) {
    ASSERT_TRUE(client.Receive(kLimit)) << n;
    // A lower bound only: on a loaded machine a reply can only come later.
    EXPECT_GE(Clock::now() - sent, n * kLeast) << n;
  }
}

// Bounds are inclusive. Over 300 distinct millisecond values and values near both ends show the
// draws are spread, and equal bounds return that bound.
TEST(SimRandom, DrawsTimesWithinTheBoundsAndSpreadOverThem) {
  SimRandom random(3);
  std::set<long> seen;
  for (int n = 0; n < 500; ++n) {
    const auto drawn = random.Between(100ms, 1800ms);
    ASSERT_GE(drawn, 100ms);
    ASSERT_LE(drawn, 1800ms);
    seen.insert(static_cast<long>(drawn.count()));
  }
  EXPECT_GT(seen.size(), 300u);
  EXPECT_LT(*seen.begin(), 300);
  EXPECT_GT(*seen.rbegin(), 1600);
  EXPECT_EQ(random.Between(250ms, 250ms), 250ms);
}

// The same seed and the same call order give the same Chance and Between results.
TEST(SimRandom, SameSeedSameDraws) {
  SimRandom a(11);
  SimRandom b(11);
  for (int n = 0; n < 50; ++n) {
    ASSERT_EQ(a.Chance(2.5), b.Chance(2.5));
    ASSERT_EQ(a.Between(0ms, 1000ms), b.Between(0ms, 1000ms));
  }
}

}  // namespace
