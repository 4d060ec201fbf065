#pragma once

#include <chrono>
#include <span>

#include <poll.h>

/// How a link worker waits for its descriptors and tells the time, and so
/// the clock its reply time-outs, resends and the reply times it measures
/// are counted on. Owned by the worker's shared state; used on the worker
/// thread only.
class LinkClock {
public:
  using TimePoint = std::chrono::steady_clock::time_point;

  virtual ~LinkClock() = default;

  /// poll() on `fds` with its time-out counted on this clock: the number of
  /// descriptors ready, 0 when `timeoutMs` passed first, -1 with errno set
  /// on failure.
  virtual int Wait(std::span<pollfd> fds, int timeoutMs) = 0;
  /// The time on this clock.
  virtual TimePoint Now() = 0;

protected:
  LinkClock() = default;
  LinkClock(const LinkClock&) = default;
  LinkClock& operator=(const LinkClock&) = default;
};

/// poll() and the steady clock: the clock of every real link.
class SteadyLinkClock : public LinkClock {
public:
  int Wait(std::span<pollfd> fds, int timeoutMs) override;
  TimePoint Now() override;
};
