#pragma once

#include <chrono>
#include <cstdint>
#include <optional>

#include "link/LinkClock.h"
#include "link/SendQueue.h"
#include "protocol/ReplyName.h"

/// The frame the link worker waits on: taken from the queue, written once
/// the unit can be left another copy, and again once its last copy is shown
/// or taken for lost; and when the link gives up on it. Each frame starts
/// afresh: nothing an earlier frame met lengthens its waits. A plain value;
/// the worker guards it with its queue mutex.
struct FrameInFlight {
  using TimePoint = LinkClock::TimePoint;
  using Duration = std::chrono::milliseconds;

  QueuedFrame frame;
  std::uint64_t serial = 0;
  std::uint8_t replyCode = 0;
  std::optional<ReplyName> name;
  int copies = 0;  ///< copies written
  int spares = 0;  ///< spare resends granted while it was in flight
  /// When its wait began: the write of its first copy, or of a copy written
  /// after the unit's answers showed the one before it lost.
  std::optional<TimePoint> waitFrom;
  /// When the unit could first answer the copy that began the wait, as its
  /// time-outs count it: later than its write while copies written before
  /// it were still within their time-outs.
  TimePoint readyAt;
  /// The copies still owed when that copy was written.
  int ahead = 0;
  /// The last answer to a copy written before the frame's last: the unit was
  /// still at work on what came before the frame until then.
  std::optional<TimePoint> busyUntil;
  bool lastCopyShownLost = false;  ///< an answer to what followed its last allowed copy came
  bool answered = false;           ///< a copy was answered, or the answer given up
  bool cleared = false;            ///< the link gave up on it: nothing of it is written again

  /// Whether the link waits on its answer.
  bool Waited() const { return waitFrom && !answered && !cleared; }
  /// Its wait is put off by `delay`.
  void PutOff(Duration delay);
  /// When the link gives up on it: `waits` of its time-out from when the
  /// unit could first answer it: from the write that began the wait, later
  /// as the time-outs of the copies before it count (but by no more than
  /// the unit needs to answer the copies ahead of it and one of its own,
  /// each in the longest it was seen to take to answer a copy,
  /// `longestReply`), and later still while the unit answers what was
  /// written before it; at once once its last allowed copy was shown lost.
  /// None while the link does not wait on it.
  std::optional<TimePoint> GiveUpAt(int waits, Duration timeout, Duration longestReply) const;
};
