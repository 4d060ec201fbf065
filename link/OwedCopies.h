#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "protocol/ReplyName.h"

/// The copies of frames written to the unit that it still owes an answer,
/// oldest first: at most two, and never two that one reply could answer.
/// The unit answers in the order it was asked, one frame at a time, so a
/// reply answers the copy owed it matches (by the code its command is
/// answered with and, where the reply names its request, by that name),
/// and the copies written before that one were lost (the request or its
/// answer). The copy at the front is the one the unit works on; its reply
/// time counts from when it reached the front. A plain state machine; the
/// link worker guards it with its queue mutex.
class OwedCopies {
public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::milliseconds;

  /// The most copies the unit is left to hold.
  static constexpr int kMostOwed = 2;
  /// The request a barrier's copy is of (the link's own, no frame handed in).
  static constexpr std::uint64_t kBarrier = 0;

  /// A copy written.
  struct Copy {
    std::uint64_t request = kBarrier;  ///< the worker's serial of the frame
    std::uint8_t command = 0;
    std::uint8_t replyCode = 0;     ///< the code its answer carries
    std::optional<ReplyName> name;  ///< what its answer carries to name it
    int baseMs = 0;                 ///< the reply time-out it waits at least
  };

  /// What a reply answered.
  struct Answer {
    std::uint64_t request = kBarrier;  ///< of the copy answered
    std::uint8_t command = 0;
    /// From when the unit started on the copy to the reply; none when the
    /// copy was not at the front (the copies before it were lost).
    std::optional<Duration> replyTime;
  };

  /// Whether a copy whose answer carries `replyCode` and `name` may be
  /// written now: fewer than two copies are owed, and no reply could
  /// answer both it and a copy owed.
  bool Admits(std::uint8_t replyCode, const std::optional<ReplyName>& name) const;
  /// A copy was written at `now`.
  void Write(const Copy& copy, TimePoint now);
  /// A reply of `replyCode` with `payload` came at `now`: the copy it
  /// answers, if any.
  std::optional<Answer> Answered(std::uint8_t replyCode, std::span<const std::uint8_t> payload, TimePoint now);

  bool Empty() const { return m_copies.empty(); }
  int Size() const { return static_cast<int>(m_copies.size()); }
  /// The copy the unit works on, and since when; none when nothing is owed.
  const Copy* Front() const { return m_copies.empty() ? nullptr : &m_copies.front().copy; }
  std::optional<TimePoint> FrontStarted() const;
  /// Whether a copy of `request` is owed.
  bool Holds(std::uint64_t request) const;
  /// Whether a copy whose answer carries `replyCode` is owed.
  bool AwaitsReplyCode(std::uint8_t replyCode) const;

private:
  struct Owed {
    Copy copy;
    std::optional<TimePoint> started;  ///< set once it reached the front
  };

  std::deque<Owed> m_copies;
};
