#pragma once

#include <chrono>

/// The copies of level requests (`CMD_LEVELS`) a unit still owes an answer:
/// every copy written, the first and each resend, until a level reply counts
/// it off or it is taken as lost. A unit slower than the reply time-out
/// answers every copy it was sent, late; the worker asks the ledger so that
/// the unit is never sent more level requests than it can answer:
/// - a level poll goes only while no copy is owed (see LinkWorker::Hand);
/// - a level request is written again only while it is unanswered and
///   fewer than `kMostOwed` copies are owed;
/// - a level reply answers the request in flight only once the copies of
///   the requests written before it are counted off, since a unit answers in
///   the order it was asked.
/// A copy not answered within the time the link waits for any answer (its
/// `lifetime`) counts as lost, so that a lost answer holds the polls back
/// for that long only. A plain state machine; the worker guards it with its
/// queue mutex.
class LevelRequestLedger {
public:
  using Clock = std::chrono::steady_clock;

  /// The most copies the unit is left holding: a request and one resend.
  static constexpr int kMostOwed = 2;

  /// A copy of a level request was written; unanswered after `lifetime` it
  /// is lost.
  void Written(Clock::time_point now, Clock::duration lifetime);
  /// Another frame goes out: the copies owed so far are of requests written
  /// before it.
  void FrameTransmitted(Clock::time_point now);
  /// A level reply came. True when it counts off a copy of a request written
  /// before the frame in flight: then it answers no frame.
  bool CountOff(Clock::time_point now);
  /// The copies owed: written, neither answered nor lost.
  int Owed(Clock::time_point now);

private:
  void ForgetLost(Clock::time_point now);

  int m_owed = 0;
  /// Of those, the copies written before the frame in flight.
  int m_earlier = 0;
  /// When the copies owed are taken as lost.
  Clock::time_point m_lostAt;
};
