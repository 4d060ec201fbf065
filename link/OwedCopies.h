#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <optional>

/// Every copy of a frame written to the unit (the first and each resend,
/// also a frame the session hands in again) that the unit may still
/// answer, oldest first. The link has no sequence numbers; its one pairing
/// rule follows the unit, which answers in the order it was asked, one
/// frame at a time: a reply answers the oldest copy owed whose command is
/// answered with the reply's code (ReplyCodeOf), and the copies written
/// before that one are lost. A reply that matches no copy answers nothing.
/// When a reply answers one copy of a request, the request's other copies
/// are left over: the unit still works on them, one after the other, and
/// each is dropped once it has gone unanswered for its lifetime counted
/// from when the unit would have started on it (when the copy before it
/// was answered or dropped). The copy at the front is the one the unit
/// works on; a reply time is measured from when it reached the front. A
/// plain state machine; the worker guards it with its queue mutex.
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

  /// A copy of `request` (of command `command`, answered with `replyCode`)
  /// was written; `resend`: not its first copy.
  void Written(std::uint64_t request, std::uint8_t command, std::uint8_t replyCode, int baseMs, bool resend,
               TimePoint now);
  /// A reply of `replyCode` came: the copy it answers, if any.
  std::optional<Answer> Answered(std::uint8_t replyCode, TimePoint now);
  /// The copies of `request` still owed are left over, each dropped
  /// `lifetime` after the unit would have started on it.
  void LeaveOver(std::uint64_t request, Duration lifetime, TimePoint now);
  /// Drops the left-over copies whose lifetime has passed.
  void DropExpired(TimePoint now);
  /// When the next left-over copy is dropped, if one is due to be.
  std::optional<TimePoint> NextExpiry() const;

  /// No copy is owed.
  bool Empty() const { return m_copies.empty(); }
  /// Copies of `request` owed.
  int CopiesOf(std::uint64_t request) const;
  /// Copies owed that a reply of `replyCode` would answer.
  int CopiesAnsweredWith(std::uint8_t replyCode) const;
  /// Whether a copy of a request older than `request` that a reply of
  /// `replyCode` would answer is owed: written then, `request` could not
  /// be told from it by its reply.
  bool OwedBefore(std::uint64_t request, std::uint8_t replyCode) const;
  /// Whether a copy of any request older than `request` is owed: the unit
  /// has not reached `request` yet.
  bool AnyOwedBefore(std::uint64_t request) const;

private:
  struct Copy {
    std::uint64_t request = 0;
    std::uint8_t command = 0;
    std::uint8_t replyCode = 0;
    int baseMs = 0;
    TimePoint written;
    std::optional<TimePoint> started;  ///< set once it reached the front
    std::optional<Duration> lifetime;  ///< set once left over
    bool resent = false;
  };

  /// The copy now at the front starts being worked on.
  void StartFront(TimePoint now);

  std::deque<Copy> m_copies;
};
