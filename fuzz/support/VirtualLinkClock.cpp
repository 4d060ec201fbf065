#include "fuzz/support/VirtualLinkClock.h"

#include <cerrno>
#include <chrono>
#include <memory>
#include <mutex>

#include <QEvent>
#include <QObject>

#include "platform/threads/PostFromWorker.h"

// The worker posts its wake-ups with `m_mutex` held, and the owner's thread
// takes it before a wake-up reaches `waker` (and so before Qt deletes it):
// Qt's event queue orders the two threads with locks of its own, which a
// thread checker cannot see in an uninstrumented Qt. They are posted as the
// worker posts its own events (PostFromWorker), whose frame names the moves
// of Qt's event list in the checker's reports.
class VirtualLinkClock::WakeGate : public QObject {
public:
  explicit WakeGate(std::mutex& mutex) : m_mutex(mutex) {}

  bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override {
    std::scoped_lock lock(m_mutex);
    return false;
  }

private:
  std::mutex& m_mutex;
};

VirtualLinkClock::VirtualLinkClock(QObject* waker, Look look)
    : m_waker(waker), m_look(look), m_gate(std::make_unique<WakeGate>(m_mutex)) {
  m_waker->installEventFilter(m_gate.get());
}

VirtualLinkClock::~VirtualLinkClock() = default;

VirtualLinkClock::Clock::time_point VirtualLinkClock::Now() {
  std::scoped_lock lock(m_mutex);
  return m_now;
}

int VirtualLinkClock::Wait(std::span<pollfd> fds, int timeoutMs) {
  std::unique_lock lock(m_mutex);
  const Clock::time_point deadline = m_now + std::chrono::milliseconds(timeoutMs);
  std::vector<pollfd> parked(fds.begin(), fds.end());
  parked.push_back({m_moved.Fd(), POLLIN, 0});
  for (;;) {
    const int ready = m_look(fds.data(), fds.size(), 0);
    if (ready != 0) {
      return ready;
    }
    if (m_now >= deadline) {
      return 0;
    }
    m_parked = true;
    m_deadline = deadline;
    m_parkedFds = parked;
    PostFromWorker(m_waker, new QEvent(QEvent::User));
    lock.unlock();
    m_look(parked.data(), parked.size(), -1);
    lock.lock();
    // Taken under the lock: while the worker counts as parked, a move that
    // woke it still shows as a ready descriptor.
    m_moved.Consume();
    m_parked = false;
  }
}

bool VirtualLinkClock::AnyReady(std::span<pollfd> fds) const {
  for (pollfd& fd : fds) {
    fd.revents = 0;
  }
  // A signal (libFuzzer's time-out alarm) may interrupt the look: a
  // descriptor ready then is not seen, and taking the worker for settled
  // would move the time past what it is about to do.
  int ready = 0;
  do {
    ready = m_look(fds.data(), fds.size(), 0);
  } while (ready < 0 && errno == EINTR);
  return ready > 0;
}

bool VirtualLinkClock::Settled() {
  std::scoped_lock lock(m_mutex);
  return m_parked && !AnyReady(m_parkedFds);
}

std::optional<VirtualLinkClock::Clock::time_point> VirtualLinkClock::Deadline() {
  std::scoped_lock lock(m_mutex);
  return m_parked ? std::optional(m_deadline) : std::nullopt;
}

void VirtualLinkClock::AdvanceTo(Clock::time_point time) {
  std::scoped_lock lock(m_mutex);
  if (time <= m_now) {
    return;
  }
  m_now = time;
  if (m_parked && m_now >= m_deadline) {
    m_moved.Signal();
  }
}
