#pragma once

#include <chrono>
#include <cstdint>
#include <memory>

#include <QObject>

#include "fuzz/support/VirtualLinkClock.h"
#include "link/LinkProfile.h"
#include "link/LinkWorker.h"

/// A link worker on a clock the test moves (VirtualLinkClock): its reply
/// time-outs pass only when the test moves the time, so a test counts in
/// the worker's own time-outs however long a busy machine keeps its
/// threads from running. Replies, hand-overs and writes go as on any
/// worker; only the time waits for the test. Owns the worker; GUI thread.
class DrivenLinkWorker {
public:
  using Clock = VirtualLinkClock::Clock;

  /// The worker's arguments, as LinkWorker takes them.
  DrivenLinkWorker(LinkProfile profile, QObject* owner, std::uint64_t generation, LinkLogSink log = {});
  DrivenLinkWorker(const DrivenLinkWorker&) = delete;
  DrivenLinkWorker& operator=(const DrivenLinkWorker&) = delete;

  LinkWorker& Worker() { return *m_worker; }

  /// Processes the GUI thread's events until the worker waits for the time
  /// with nothing on its link to read (it has done all it can before the
  /// time moves), and once more for what it posted before it waited. False
  /// when it has not after a limit no busy machine comes near (it ended, or
  /// a write of its is held).
  bool Settle();
  /// Once the worker settled, moves the time to its next time-out; without
  /// settling again, so that a write it does then may be held.
  bool MoveToTimeOut();
  /// MoveToTimeOut, then Settle.
  bool PassTimeOut();
  /// The time on the worker's clock since it was made.
  std::chrono::milliseconds Elapsed();

private:
  /// Takes the clock's wake-ups: they only end a wait for events.
  QObject m_waker;
  VirtualLinkClock* m_clock = nullptr;  // owned by the worker
  std::unique_ptr<LinkWorker> m_worker;
  Clock::time_point m_start;
};
