#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <span>
#include <vector>

#include "protocol/ReplyName.h"

/// The copies of frames written to the unit that it still owes an answer,
/// oldest first. The unit answers in the order it was asked, one frame at a
/// time, so a reply answers the first copy owed it matches (by the code its
/// command is answered with and, where the reply names its request, by that
/// name), and the copies written before that one were lost (the request or
/// its answer).
///
/// Each copy waits its own time-out from when the unit can answer it: the
/// first copy from when it was written or the copy before it was answered,
/// each later one from when the copy before it passed its time-out (or was
/// written, if later). A copy past its time-out is overdue; one unanswered
/// for twice its time-out is taken for lost, and the unit is taken to hold
/// only the copies not taken for lost: never more than two of them, never
/// two that one reply could answer. These times are not kept: they are
/// worked out again on every look from the time-outs in force then
/// (TimeoutOf), so a time-out the caller raises or lowers meanwhile moves
/// them. A copy taken for lost stays owed until a reply settles it, so that
/// its late answer is still told apart.
///
/// Where a frame was written again and a reply answers an earlier copy of
/// it, the copies up to its later one are in doubt: the reply may have been
/// theirs. The unit is not taken to hold them, and a reply matches one only
/// where it matches nothing else, settling that one alone. A barrier among
/// them that is answered after that reply shows, by the unit's order, that
/// the reply was the earlier copy's: the unit's time on it is measured then,
/// and the copies after the barrier are owed again, no longer in doubt.
///
/// A plain state machine; the link worker guards it with its queue mutex.
class OwedCopies {
public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::milliseconds;

  /// The most copies the unit is left to hold.
  static constexpr int kMostHeld = 2;
  /// The request a barrier's copy is of (the link's own, no frame handed in).
  static constexpr std::uint64_t kBarrier = 0;

  /// A copy written.
  struct Copy {
    std::uint64_t request = kBarrier;  ///< the worker's serial of the frame
    std::uint8_t command = 0;
    std::uint8_t replyCode = 0;     ///< the code its answer carries
    std::optional<ReplyName> name;  ///< what its answer carries to name it
    int baseMs = 0;                 ///< the reply time-out it was written with
  };

  /// The time-out a copy waits.
  using TimeoutOf = std::function<Duration(const Copy&)>;

  /// When the unit can answer a copy, when it is overdue, and when it is
  /// taken for lost.
  struct Timing {
    TimePoint start;
    TimePoint due;
    TimePoint lost;
  };

  /// How long the unit took on a copy, from when it started on it to its answer.
  struct Measured {
    std::uint8_t command = 0;
    int baseMs = 0;  ///< the time-out the copy was written with
    Duration replyTime{0};
  };

  /// What a reply answered.
  struct Answer {
    std::uint64_t request = kBarrier;  ///< of the copy answered
    std::uint8_t command = 0;
    /// From the copy's write to its answer, where the reply was taken for
    /// it by the unit's order (not for a copy in doubt).
    std::optional<Duration> sinceWritten;
    /// The unit's times the answer shows. The copy's own when the unit's
    /// start on it is known: it was the first owed, the unit was known to
    /// be free for it, and no other copy of its request was owed (Karn).
    /// For a barrier in doubt answered after the earlier copy of a frame
    /// around it: that copy's time, and the barrier's own from then.
    std::vector<Measured> measured;
  };

  /// Whether a copy whose answer carries `replyCode` and `name` may be
  /// written at `now`: fewer than two copies held, and no reply could
  /// answer both it and a copy held.
  bool Admits(std::uint8_t replyCode, const std::optional<ReplyName>& name, TimePoint now,
              const TimeoutOf& timeoutOf) const;
  /// A copy was written at `now`.
  void Write(const Copy& copy, TimePoint now);
  /// The first copy owed that a reply of `replyCode` with `payload` could
  /// answer, one in doubt only when no other could; none when it answers
  /// none.
  std::optional<int> Match(std::uint8_t replyCode, std::span<const std::uint8_t> payload) const;
  /// The copy at `index` was answered at `now`, the copies before it lost.
  /// The copies up to a later copy of its frame are in doubt from then on.
  /// A copy in doubt is settled alone: its answer shows nothing lost.
  Answer Settle(int index, TimePoint now);
  /// Every copy's wait is put off by `delay` (answers may have waited
  /// unread that long); the unit's start on the first is no longer known.
  void PutOff(Duration delay);

  /// The timing of each copy owed, in order.
  std::vector<Timing> Timings(const TimeoutOf& timeoutOf) const;
  /// The copies owed not taken for lost at `now`.
  int Held(TimePoint now, const TimeoutOf& timeoutOf) const;

  bool Empty() const { return m_copies.empty(); }
  int Size() const { return static_cast<int>(m_copies.size()); }
  const Copy& At(int index) const { return m_copies[static_cast<std::size_t>(index)].copy; }
  /// Whether a copy of `request` is owed.
  bool Holds(std::uint64_t request) const;
  /// The position of the last copy of `request` owed; none when none is.
  std::optional<int> LastOf(std::uint64_t request) const;
  /// Whether a copy whose answer carries `replyCode` is owed.
  bool AwaitsReplyCode(std::uint8_t replyCode) const;

private:
  /// What a barrier in doubt tells once answered: the reply before it was
  /// the answer to the earlier copy of the frame around it.
  struct Dating {
    std::uint64_t request = kBarrier;  ///< the frame
    Measured earlier;                  ///< the unit's time on its earlier copy
    TimePoint answeredAt;              ///< when that copy was answered
  };

  struct Owed {
    Copy copy;
    TimePoint written;
    /// Written before a later copy of a frame answered by an earlier one:
    /// the unit may or may not still hold it.
    bool doubtful = false;
    std::optional<Dating> dates;
  };

  /// Settles a copy in doubt alone.
  Answer SettleInDoubt(std::deque<Owed>::iterator found, TimePoint now);

  std::deque<Owed> m_copies;
  /// When the unit could start on the first copy.
  TimePoint m_frontStart;
  /// Whether the unit was known to be free for the first copy from then.
  bool m_frontStartKnown = false;
};
