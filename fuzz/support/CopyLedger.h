#pragma once

#include <chrono>
#include <cstddef>
#include <optional>
#include <span>
#include <vector>

/// The copies a link worker wrote in a fuzz run, in the order written (the
/// copies of its frames and its barriers), with what the scripted unit did
/// with each, and what that lets the run ask of the requests the unit
/// holds. A copy's time-out is known from below only: its floor, the least
/// time-out its frame was given while it was owed (the link raises it by the
/// reply times it measures). The link counts a copy's
/// time-out from when the unit can answer it: when it was written, or when
/// the copy before it was answered or passed its time-out, if later. So every
/// time here is one the link's cannot come before, and a check built on them
/// never holds the link to more than its rule. The fuzz target's thread.
class CopyLedger {
public:
  using Clock = std::chrono::steady_clock;

  /// A copy written; `frame` is the fuzz run's number of the frame, none
  /// for a barrier. `sure`: as in Finished, for the replies before it.
  std::size_t Write(std::optional<std::size_t> frame, Clock::time_point at, int floorMs, bool sure);
  /// The copy never reached the unit.
  void RequestLost(std::size_t copy) { m_copies[copy].reached = false; }
  /// The unit works on the copy for `lateness` once it starts on it.
  void SetLateness(std::size_t copy, std::chrono::milliseconds lateness) { m_copies[copy].lateness = lateness; }
  /// The unit answers the copy with a reply of another command's code.
  void SetOtherCode(std::size_t copy) { m_copies[copy].otherCode = true; }
  /// The copies of `frame` wait no longer than `floorMs` from now on.
  void LowerFloor(std::size_t frame, int floorMs);
  /// The unit was done with the copy at `at`: its reply went out, or it
  /// lost it (`replied` false). `sure`: nothing the unit sent before could
  /// be taken for that reply's place, so the link settles the copy when the
  /// reply comes.
  void Finished(std::size_t copy, Clock::time_point at, bool replied, bool sure);
  /// A reply of the unit's may have settled a copy written so far before
  /// the reply to it: from here on those copies bound nothing after them.
  /// Taken for one of them, it shows the copies before that one done by
  /// the unit's order: every copy written so far is in doubt.
  void Unsettle();
  /// The link took `frame` as answered by the reply to `copy` (none: to
  /// another frame's copy or a barrier): the copies written up to its last
  /// one, the unit may still hold some, are settled or in doubt. Those
  /// written after `copy` up to the frame's last are in doubt: the link
  /// cannot tell whether that reply answered them, and their replies may
  /// pass for a later frame's answer.
  void FrameAnswered(std::size_t frame, std::optional<std::size_t> copy);
  /// The link took `frame` as answered by a reply not its own copy's: by
  /// the unit's order it takes every copy written before the frame's first
  /// for done, while the unit may not have answered some yet, or the link
  /// not yet read their replies. Those are in doubt: their replies may pass
  /// for a later frame's answer.
  void PassedOver(std::size_t frame);
  /// Whether the link has the copy in doubt.
  bool InDoubt(std::size_t copy) const { return m_copies[copy].doubtful; }
  /// Whether a reply to the copy at `at` comes when the link could already
  /// take the copy for lost (unanswered for twice its time-out): the reply
  /// may then pass for the answer to a later copy its code can answer.
  bool PastItsLoss(std::size_t copy, Clock::time_point at) const { return at >= LostBound(copy, at); }
  /// Whether the unit answered the copy past its loss.
  bool AnsweredPastItsLoss(std::size_t copy) const {
    return m_copies[copy].replied && PastItsLoss(copy, *m_copies[copy].replied);
  }

  /// Whether the unit has been done with every copy it received within
  /// twice the copy's time-out, as the link counts it, up to `now`; once
  /// not, never again. `held`: the copies the unit holds.
  bool WithinTwiceTimeouts(std::span<const std::size_t> held, Clock::time_point now);
  /// How many copies of `held` the link may no longer count as held at
  /// `now`: taken for lost (unanswered for twice a time-out), in doubt, or
  /// settled.
  int Uncounted(std::span<const std::size_t> held, Clock::time_point now) const;
  /// Whether every copy reached the unit and was answered, once and with
  /// its own code, within its floor from when the unit started on it.
  bool EachAnsweredWithinTimeout() const;
  /// Whether the unit sent a reply to a copy of the same frame before `copy`.
  bool AnsweredBefore(std::size_t copy) const;
  /// Whether the unit ever answered a copy of a frame written again before
  /// that answer: a unit slower than twice the copy's time-out as the link
  /// counts it, which then works on copies the link has in doubt.
  bool AnsweredAfterResend() const { return m_answeredAfterResend; }
  bool OtherCode(std::size_t copy) const { return m_copies[copy].otherCode; }
  /// The frame a copy is of; none for a barrier.
  std::optional<std::size_t> FrameOf(std::size_t copy) const { return m_copies[copy].frame; }
  /// The copies written so far.
  std::size_t Size() const { return m_copies.size(); }

private:
  struct Copy {
    std::optional<std::size_t> frame;
    Clock::time_point written;
    int floorMs = 0;
    std::chrono::milliseconds lateness{0};
    bool reached = true;
    bool otherCode = false;
    bool doubtful = false;
    std::optional<Clock::time_point> finished;
    std::optional<Clock::time_point> replied;  ///< its (first) reply went out
    /// Whether the link settles it when its reply comes, and counts the next
    /// copy from then or from its time-out.
    bool bounds = true;
  };

  /// The earliest the link counts the copy's time-out from, at `now`.
  Clock::time_point StartBound(std::size_t copy, Clock::time_point now) const;
  /// The earliest the link can take the copy for lost, at `now`.
  Clock::time_point LostBound(std::size_t copy, Clock::time_point now) const;

  std::vector<Copy> m_copies;
  /// Copies before this one were judged within twice their time-outs.
  std::size_t m_judged = 0;
  bool m_within = true;
  /// Copies before this one may be settled or in doubt.
  std::size_t m_settledBefore = 0;
  bool m_answeredAfterResend = false;
};
