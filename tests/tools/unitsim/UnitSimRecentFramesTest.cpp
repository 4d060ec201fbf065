#include <cstdint>
#include <vector>

#include <gtest/gtest.h>

#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;

std::vector<std::uint8_t> Codes(const std::vector<SimReceivedFrame>& frames) {
  std::vector<std::uint8_t> codes;
  for (const SimReceivedFrame& received : frames) {
    codes.push_back(received.frame.code);
  }
  return codes;
}

// What a failing test shows of the unit's side: the frames the record of a
// test forgot stay among the recent ones, and only the last of them stay.
TEST(UnitSimRecentFrames, keepTheFramesTheRecordForgotUpToTheLastOnes) {
  UnitSimOptions options;
  options.pty = true;
  UnitSim sim(options);
  ASSERT_TRUE(sim.Start()) << sim.LastError();
  SimTestClient client;
  ASSERT_TRUE(client.OpenPty(sim.PtyPath()));

  ASSERT_TRUE(client.Exchange(SimCode::kHello));
  sim.ClearReceivedFrames();
  ASSERT_TRUE(client.Exchange(SimCode::kIdentity));
  sim.TakeReceivedFrames();
  EXPECT_EQ(Codes(sim.RecentFrames()), (std::vector<std::uint8_t>{SimCode::kHello, SimCode::kIdentity}));

  // Unanswered, so that nothing piles up on the way back.
  SimFault silent;
  silent.noReply = true;
  sim.AddFault(silent);
  for (std::size_t i = 0; i < UnitSim::kRecentFrames; ++i) {
    ASSERT_TRUE(client.Send(SimCode::kLevels));
  }
  ASSERT_TRUE(sim.WaitUntil([&] { return sim.ReceivedCount() == UnitSim::kRecentFrames; }, 20s));
  const std::vector<std::uint8_t> recent = Codes(sim.RecentFrames());
  ASSERT_EQ(recent.size(), UnitSim::kRecentFrames);
  EXPECT_EQ(recent.front(), SimCode::kLevels) << "the oldest frames gave way";
}

}  // namespace
