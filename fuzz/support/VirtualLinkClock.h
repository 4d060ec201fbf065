#pragma once

#include <chrono>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include <poll.h>

#include "link/LinkClock.h"
#include "platform/threads/EventFd.h"

class QObject;

/// A link worker's clock that moves only when the owner's thread moves it,
/// so a run of the worker is the same every time. The worker's Wait
/// returns at once when a descriptor is ready; otherwise the worker parks
/// until a descriptor becomes ready or the time is moved to its time-out.
/// Each time the worker parks, an event is posted to `waker` so that the
/// owner's thread, waiting for events, looks again. Wait is for the worker
/// thread, the rest (construction and destruction included) for the
/// owner's thread.
class VirtualLinkClock : public LinkClock {
public:
  using Clock = std::chrono::steady_clock;

  /// How the clock looks at descriptors: poll() itself unless a test
  /// brings one of its own.
  using Look = int (*)(pollfd* fds, nfds_t count, int timeoutMs);

  explicit VirtualLinkClock(QObject* waker, Look look = &::poll);
  ~VirtualLinkClock() override;
  VirtualLinkClock(const VirtualLinkClock&) = delete;
  VirtualLinkClock& operator=(const VirtualLinkClock&) = delete;

  int Wait(std::span<pollfd> fds, int timeoutMs) override;

  /// The time on this clock.
  Clock::time_point Now() override;
  /// The worker is parked and none of the descriptors it waits on is
  /// ready: nothing happens until the time or a descriptor moves.
  bool Settled();
  /// The time-out of the parked worker; none when it is not parked.
  std::optional<Clock::time_point> Deadline();
  /// Moves the time forward to `time`; a parked worker whose time-out it
  /// reaches wakes with it.
  void AdvanceTo(Clock::time_point time);

private:
  class WakeGate;

  /// Whether a descriptor of `fds` is ready, looked at once.
  bool AnyReady(std::span<pollfd> fds) const;

  QObject* m_waker;
  Look m_look;
  EventFd m_moved;
  std::mutex m_mutex;
  std::unique_ptr<WakeGate> m_gate;
  Clock::time_point m_now;                // guards: m_mutex
  bool m_parked = false;                  // guards: m_mutex
  Clock::time_point m_deadline;           // guards: m_mutex
  std::vector<pollfd> m_parkedFds;        // guards: m_mutex; with `m_moved`
};
