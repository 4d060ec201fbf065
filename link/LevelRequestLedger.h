#pragma once

#include <cstdint>
#include <vector>

/// The copies of level requests (`CMD_LEVELS`) a unit still owes an answer:
/// every copy written, the first and each resend, until a level reply counts
/// it off or it is taken as lost. A unit slower than the reply time-out
/// answers every copy it was sent, late; the worker asks the ledger so that
/// the unit is never sent more level requests than it can answer:
/// - a level poll goes only while no copy is owed (see LinkWorker::HandPoll);
/// - a level request is written again only while it is unanswered and
///   fewer than `kMostOwed` copies are owed;
/// - a level reply answers the request in flight only once the copies of
///   the requests written before it are counted off.
/// A unit answers in the order it was asked, so a level reply counts off
/// the oldest copy owed, and once a frame written after a copy is answered
/// that copy is lost. A reply that comes while a resend's own wait runs (no
/// reply time-out since it was written) is taken as the resend's answer:
/// the copies before it are lost at once, so one lost reply holds the polls
/// back for one time-out only (a unit late by between one and two
/// time-outs then has each answer taken for the next poll's, and still
/// holds no more than two). A copy unanswered for its lifetime, counted
/// in the link's own reply time-outs from its own write, is lost as well;
/// counting time-outs rather than wall-clock time keeps the ledger in step
/// with the resend rule however late the worker thread wakes. A plain state
/// machine; the worker guards it with its queue mutex.
class LevelRequestLedger {
public:
  /// The most copies the unit is left holding: a request and one resend.
  static constexpr int kMostOwed = 2;

  /// A copy of the level request `request` (the serial the worker gave the
  /// frame) was written; unanswered after `lifetime` reply time-outs it is
  /// lost.
  void Written(std::uint64_t request, int lifetime);
  /// The link waited one reply time-out without any event.
  void TimedOut();
  /// A level reply came while `inFlight` is the request in flight. True
  /// when it counts off a copy of a request written before that one: then
  /// it answers no frame.
  bool CountOff(std::uint64_t inFlight);
  /// A reply answered the frame `request`: the copies of requests written
  /// before it are lost, since a unit answers in order.
  void Answered(std::uint64_t request);
  /// The copies owed: written, neither answered nor lost.
  int Owed() const { return static_cast<int>(m_copies.size()); }

private:
  struct Copy {
    std::uint64_t request = 0;
    /// Time-outs waited since it was written.
    int waited = 0;
    int lifetime = 0;
  };

  /// Oldest first.
  std::vector<Copy> m_copies;
};
