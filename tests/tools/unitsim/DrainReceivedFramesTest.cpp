/*
 * Checks that DrainReceivedFrames, run on its own thread, empties the simulated unit's record of
 * received frames. When it is given a show callback, it must also pass each frame to that callback
 * once, in order. ShownFrames carries the shown codes from the drain thread to the test thread
 * under a mutex. The test runs once with a callback and once without.
 */
#include <condition_variable>
#include <mutex>
#include <thread>

#include <gtest/gtest.h>

#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/DrainReceivedFrames.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;

/// The frames a drain showed, for the test thread to wait on.
class ShownFrames {
 public:
  void Add(const SimReceivedFrame& frame) {
    std::scoped_lock lock(m_mutex);
    m_codes.push_back(frame.frame.code);
    // Notifies while still holding the lock, so a WaitFor already waiting rechecks the new size.
    m_changed.notify_all();
  }
  /// The codes shown once `count` were, or all shown within 10 s.
  std::vector<std::uint8_t> WaitFor(std::size_t count) {
    std::unique_lock lock(m_mutex);
    // The result of wait_for is not checked: on a time-out the codes shown so far are returned,
    // and the comparison with what was sent fails.
    m_changed.wait_for(lock, 10s, [&] { return m_codes.size() >= count; });
    return m_codes;
  }

 private:
  std::mutex m_mutex;
  std::condition_variable m_changed;
  std::vector<std::uint8_t> m_codes;  // guards: m_mutex
};

struct DrainCase {
  const char* name;
  bool shows;
};

void PrintTo(const DrainCase& c, std::ostream* os) { *os << c.name; }

class DrainReceivedFramesTest : public ::testing::TestWithParam<DrainCase> {};

TEST_P(DrainReceivedFramesTest, everyFrameIsShownOnceAndNoneStaysOnRecord) {
  UnitSimOptions options;
  options.pty = true;
  UnitSim sim(options);
  ASSERT_TRUE(sim.Start()) << sim.LastError();
  SimTestClient client;
  ASSERT_TRUE(client.OpenPty(sim.PtyPath()));

  ShownFrames shown;
  std::atomic<bool> stop{false};
  // In the quiet case show stays empty.
  std::function<void(const SimReceivedFrame&)> show;
  if (GetParam().shows) {
    show = [&shown](const SimReceivedFrame& frame) { shown.Add(frame); };
  }
  // Declared after shown, stop and show, so it is destroyed and joined before the state it uses
  // goes away.
  std::jthread drain([&] { DrainReceivedFrames(sim, stop, show); });

  const std::vector<std::uint8_t> sent{SimCode::kHello, SimCode::kIdentity, SimCode::kLevels};
  for (std::uint8_t code : sent) {
    ASSERT_TRUE(client.Exchange(code)) << int(code);
  }
  if (GetParam().shows) {
    EXPECT_EQ(shown.WaitFor(sent.size()), sent);
  }
  // A record of zero frames means the drain took every frame, whether it showed them or not.
  EXPECT_TRUE(sim.WaitUntil([&] { return sim.ReceivedCount() == 0; }, 10s)) << sim.ReceivedCount();
  stop = true;
}

INSTANTIATE_TEST_SUITE_P(Drain, DrainReceivedFramesTest,
                         ::testing::Values(DrainCase{"verbose", true}, DrainCase{"quiet", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
