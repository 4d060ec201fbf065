#include "fuzz/support/VirtualLinkClock.h"

#include <atomic>
#include <span>
#include <cerrno>
#include <chrono>
#include <thread>

#include <poll.h>

#include <QObject>

#include <gtest/gtest.h>

#include "platform/threads/EventFd.h"
#include "tests/support/ProcessEventsUntil.h"

namespace {

using namespace std::chrono_literals;

/// Looks the clock makes that a signal interrupts before they see anything.
std::atomic<int> g_interruptedLooks{0};

/// The clock's look for this test: the parked worker wakes only when the
/// clock moves (its last descriptor), so that a descriptor can be ready
/// while the worker still counts as parked; a quick look may be
/// interrupted.
int LookOfTheTest(pollfd* fds, nfds_t count, int timeoutMs) {
  if (timeoutMs < 0) {
    return ::poll(fds + count - 1, 1, -1);
  }
  if (g_interruptedLooks > 0) {
    --g_interruptedLooks;
    errno = EINTR;
    return -1;
  }
  return ::poll(fds, count, timeoutMs);
}

TEST(VirtualLinkClock, aLookInterruptedByASignalIsMadeAgainSoAReadyDescriptorIsNotMissed) {
  QObject waker;
  VirtualLinkClock clock(&waker, &LookOfTheTest);
  EventFd data;
  std::thread worker([&] {
    pollfd fds[1] = {{data.Fd(), POLLIN, 0}};
    clock.Wait(fds, 1000);
  });
  // However the test ends, the worker sees its descriptor ready and returns.
  struct Release {
    ~Release() {
      data.Signal();
      clock.AdvanceTo(clock.Now() + 1h);
      worker.join();
    }
    EventFd& data;
    VirtualLinkClock& clock;
    std::thread& worker;
  } release{data, clock, worker};
  ASSERT_TRUE(ProcessEventsUntil([&] { return clock.Deadline().has_value(); }, 10s)) << "the worker never parked";

  data.Signal();
  g_interruptedLooks = 1;
  EXPECT_FALSE(clock.Settled()) << "the interrupted look was taken for nothing ready";
  EXPECT_EQ(g_interruptedLooks, 0);
}

}  // namespace
