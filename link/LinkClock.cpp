/*
 * Real links wait with poll() and tell time by std::chrono::steady_clock.
 */
#include "link/LinkClock.h"

int SteadyLinkClock::Wait(std::span<pollfd> fds, int timeoutMs) {
  return ::poll(fds.data(), fds.size(), timeoutMs);
}

LinkClock::TimePoint SteadyLinkClock::Now() { return std::chrono::steady_clock::now(); }
