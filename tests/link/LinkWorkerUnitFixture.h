#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include <QObject>

#include <gtest/gtest.h>

#include "fuzz/support/NumberedFrames.h"
#include "fuzz/support/OneFrameUnit.h"
#include "fuzz/support/UnitWire.h"
#include "fuzz/support/VirtualLinkClock.h"
#include "link/LinkWorker.h"
#include "tests/link/RecordingOwner.h"

/// The link worker against a unit that answers in the order it was asked,
/// one frame at a time (OneFrameUnit: a frame's lateness counts from when
/// the unit starts on it), each answer possibly lost or repeated and each
/// request possibly lost on its way in, on a clock the test moves: every
/// figure is counted in the link's own time-outs, not in wall-clock time.
/// The frames the test hands in are numbered (NumberedFrames); the unit
/// answers each as the real unit does, naming its request where the real
/// one does, with the number of the frame it answers. GUI thread.
class LinkWorkerUnitFixture : public ::testing::Test {
protected:
  using Bytes = std::vector<std::uint8_t>;
  using Clock = VirtualLinkClock::Clock;
  using Ms = std::chrono::milliseconds;

  static constexpr int kLinkedMs = 1000;
  static constexpr int kReadMs = 5000;
  static constexpr int kStoreMs = 10000;
  static constexpr int kRecallMs = 50000;
  static constexpr int kRetries = 3;
  static constexpr Ms kLinked{kLinkedMs};
  static constexpr Ms kTick{300};
  static constexpr Ms kPrompt{40};
  /// The time a worker thread needs is none on this clock; this covers the
  /// rounding of its waits to whole milliseconds.
  static constexpr Ms kSlack{5};

  /// How long the unit works on a frame of `code` it starts on at `now`.
  using Lateness = std::function<Ms(std::uint8_t code, Clock::time_point now)>;

  /// A reply the owner got.
  struct Delivered {
    std::size_t number;  ///< of the frame the unit answered; kNoNumber for none
    std::uint8_t code;
    std::optional<std::uint8_t> answeredCode;  ///< set when it moved the queue on
    Clock::time_point at;
  };

  /// A poll the window's timer handed in and the link took.
  struct TakenPoll {
    std::size_t number;
    Clock::time_point at;
  };

  LinkWorkerUnitFixture();
  ~LinkWorkerUnitFixture() override;

  void StartWorker(Lateness lateness);
  void TearDown() override;

  /// The answers to the next `copies` copies of frame `number` the unit
  /// works on are lost.
  void LoseAnswers(std::size_t number, int copies) { m_loseAnswers[number] += copies; }
  /// The next `copies` copies of frame `number` written never reach the unit.
  void LoseRequests(std::size_t number, int copies) { m_loseRequests[number] += copies; }
  /// The answers to the next `count` barriers the unit works on are lost.
  void LoseBarrierAnswers(int count) { m_loseAnswers[kNoNumber] += count; }
  /// The next `count` barriers written never reach the unit.
  void LoseBarrierRequests(int count) { m_loseRequests[kNoNumber] += count; }
  /// The answer to the next copy of frame `number` the unit works on is
  /// sent again `gap` later.
  void RepeatAnswer(std::size_t number, Ms gap) { m_repeat[number] = gap; }
  /// The next copy of frame `number` takes the unit `lateness`.
  void MakeLate(std::size_t number, Ms lateness) { m_lateFrames[number] = lateness; }
  /// The answer to the next numbered frame of `code` the unit receives is lost.
  void LoseNextAnswerOf(std::uint8_t code) { ++m_loseNextOf[code]; }
  /// From now on the unit works on each frame for `lateness`.
  void SetLateness(Lateness lateness) { m_lateness = std::move(lateness); }
  /// From now on the unit works on each barrier for `lateness` (until
  /// then, as on any frame of its code).
  void SetBarrierLateness(Lateness lateness) { m_barrierLateness = std::move(lateness); }
  /// The window's thread takes each of the next `probes` probes the worker
  /// posts it at its time-outs only `lag` later on the link's clock, as on
  /// a busy machine; the link and the unit go on meanwhile.
  void SetWindowLag(Ms lag, int probes) {
    m_windowLag = lag;
    m_lateProbes = probes;
  }
  /// The window's thread stalls from now for `stall` (a slow disk): it
  /// takes no probe meanwhile, and the unit's answers wait unread, as where
  /// that thread reads the unit (the network, USB).
  void StallWindow(Ms stall) { m_stallUntil = clock->Now() + stall; }

  /// Hands a numbered frame in; its number, or nothing when refused.
  std::optional<std::size_t> Hand(std::uint8_t code, bool forceAppend);
  std::optional<std::size_t> Poll();

  /// Runs the link until `done` holds or `limit` of its time has passed;
  /// true when `done` held.
  bool RunUntil(const std::function<bool()>& done, Ms limit);
  void RunFor(Ms time) { RunUntil([] { return false; }, time); }

  /// When the unit started on frame `number`.
  std::optional<Clock::time_point> StartedAt(std::size_t number) const;
  /// Whether a reply moved the queue on as the answer to frame `number`.
  bool Answered(std::size_t number) const;
  /// The level replies taken as answers.
  int MeterUpdates() const;
  /// The copies of frame `number` written so far.
  int CopiesWritten(std::size_t number) const;

  RecordingOwner owner;
  /// The traffic lines of the frames written ("W 10 02 ...").
  RecordingLog log;
  /// Takes the wake-ups the clock and the wire post from the worker's
  /// thread; nothing of ours reads them (the events only end a wait for
  /// events), so they need no order with the worker's writes.
  QObject waker;
  std::shared_ptr<UnitWire> wire = std::make_shared<UnitWire>(&waker);
  VirtualLinkClock* clock = nullptr;  // owned by the worker
  std::unique_ptr<LinkWorker> worker;
  std::unique_ptr<OneFrameUnit> unit;
  std::function<void(const Delivered&)> onAnswer;
  std::vector<Bytes> written;
  std::vector<Delivered> delivered;
  std::size_t handed = 0;
  bool polling = false;
  Clock::time_point nextTick;
  std::vector<TakenPoll> pollsTaken;

private:
  class ProbeLag;

  void Settle();
  /// The unit receives a copy the worker wrote.
  void Receive(const Bytes& frame);
  /// Notes what happened at `at`, for a failed test to show.
  void Note(Clock::time_point at, std::string what);

  Clock::time_point m_startedAt;
  /// What went over the link and what the unit did, in order.
  std::vector<std::pair<Clock::time_point, std::string>> m_timeline;

  Lateness m_lateness;
  Lateness m_barrierLateness;
  std::map<std::size_t, int> m_loseAnswers;
  std::map<std::size_t, int> m_loseRequests;
  std::map<std::size_t, Ms> m_repeat;
  std::map<std::size_t, Ms> m_lateFrames;
  std::map<std::uint8_t, int> m_loseNextOf;
  Ms m_windowLag{0};
  int m_lateProbes = 0;
  Clock::time_point m_stallUntil;
  std::unique_ptr<ProbeLag> m_probeLag;
};
