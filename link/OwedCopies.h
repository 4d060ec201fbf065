#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>
#include <span>

#include "protocol/ReplyName.h"

/// Every copy of a frame written to the unit (the first and each resend,
/// also a frame the session hands in again) that the unit may still
/// answer, oldest first. The link has no sequence numbers; its one pairing
/// rule follows the unit, which answers in the order it was asked, one
/// frame at a time: a reply answers the oldest copy owed whose command is
/// answered with the reply's code (ReplyCodeOf) and, where the reply names
/// the request it answers (ReplyName), whose request it names; the copies
/// written before that one are lost. A reply that matches no copy answers
/// nothing, and so does one that comes sooner after the unit would have
/// started on the copy it matches than the unit ever answers (a repeat of
/// an earlier answer). A copy that has had the time the unit is known to
/// take (its loss horizon) since the unit would have started on it, and got
/// no answer, is lost too. When a reply answers one copy of a request, the
/// request's other copies are left over: the unit still works on them, one
/// after the other, and each is dropped once it has gone unanswered for its
/// lifetime counted from when the unit would have started on it (when the
/// copy before it was answered or dropped). The copy at the front is the
/// one the unit works on; a reply time is measured from when it reached the
/// front. A plain state machine; the worker guards it with its queue mutex.
class OwedCopies {
public:
  using TimePoint = std::chrono::steady_clock::time_point;
  using Duration = std::chrono::milliseconds;

  /// What a reply answered.
  struct Answer {
    std::uint64_t request = 0;  ///< the serial the worker gave the frame
    std::uint8_t command = 0;   ///< its command code
    /// From when the unit started on the copy to the reply; none when the
    /// copy was not at the front (copies before it were lost).
    std::optional<Duration> replyTime;
    bool resent = false;  ///< the request was written more than once
    int baseMs = 0;       ///< the reply time-out the frame was written with
  };

  /// A copy written.
  struct Written {
    std::uint64_t request = 0;        ///< the serial the worker gave the frame
    std::uint8_t command = 0;
    std::uint8_t replyCode = 0;       ///< the code its reply carries
    std::optional<ReplyName> name;    ///< what its reply carries to name it
    int baseMs = 0;                   ///< the reply time-out it was written with
    bool resend = false;              ///< not the request's first copy
    /// From when the unit starts on it, how long before it counts as lost;
    /// none: not before it is answered or left over.
    std::optional<Duration> lossHorizon;
  };

  /// A copy was written at `now`.
  void Write(const Written& copy, TimePoint now);
  /// A reply of `replyCode` with `payload` came: the copy it answers, if any.
  std::optional<Answer> Answered(std::uint8_t replyCode, std::span<const std::uint8_t> payload, TimePoint now);
  /// The copies of `request` still owed are left over, each dropped
  /// `lifetime` after the unit would have started on it. With `earliest`,
  /// the unit cannot answer such a copy sooner than that after it started
  /// on it (it takes about as long on every copy of a request).
  void LeaveOver(std::uint64_t request, Duration lifetime, std::optional<Duration> earliest, TimePoint now);
  /// Drops the left-over copies whose lifetime has passed and the copies
  /// past their loss horizon.
  void DropExpired(TimePoint now);
  /// When the next copy is dropped, if one is due to be.
  std::optional<TimePoint> NextExpiry() const;

  /// No copy is owed.
  bool Empty() const { return m_copies.empty(); }
  /// Copies of `request` owed.
  int CopiesOf(std::uint64_t request) const;
  /// Copies owed that a reply of `replyCode` would answer.
  int CopiesAnsweredWith(std::uint8_t replyCode) const;
  /// Whether a copy of a request older than `request` that a reply of
  /// `replyCode` naming `name` would answer is owed: written then,
  /// `request` could not be told from it by its reply.
  bool OwedBefore(std::uint64_t request, std::uint8_t replyCode, const std::optional<ReplyName>& name) const;
  /// Whether a copy of any request older than `request` is owed: the unit
  /// has not reached `request` yet.
  bool AnyOwedBefore(std::uint64_t request) const;

private:
  struct Copy {
    Written what;
    TimePoint written;
    std::optional<TimePoint> started;  ///< set once it reached the front
    std::optional<Duration> lifetime;  ///< set once left over
    /// A left-over copy's: how long after the unit started on it its answer
    /// can come at the soonest.
    std::optional<Duration> earliest;
    bool resent = false;
  };

  /// The copy now at the front starts being worked on.
  void StartFront(TimePoint now);
  /// When the copy at the front is dropped, if it is due to be.
  static std::optional<TimePoint> DropTime(const Copy& copy);

  std::deque<Copy> m_copies;
};
