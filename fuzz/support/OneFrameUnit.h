#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

class UnitWire;

/// A scripted unit that works as a real processor does: on one frame at a
/// time, in the order received, each one only once it has finished the one
/// before. What it does with each frame (its reply, how long it works on
/// it, whether the reply is lost or sent twice, whether the unit ends the
/// connection or falls silent) is decided by the caller as the frame comes
/// in; the unit carries it out on the caller's clock. The one unit of the
/// link worker's driven tests and of its fuzz target; owned by a test or a
/// fuzz run, used on its thread.
class OneFrameUnit {
public:
  using Clock = std::chrono::steady_clock;

  /// What the unit does once it has worked on a frame.
  enum class Outcome : std::uint8_t {
    Reply = 0,       ///< sends the reply
    ReplyTwice = 1,  ///< sends the reply, and again `repeatGap` later (busy meanwhile)
    Lose = 2,        ///< sends nothing
    Close = 3,       ///< ends the connection
    FallSilent = 4,  ///< answers nothing from now on, the connection open
  };

  /// A frame received, with what the unit is to do with it.
  struct Task {
    std::size_t frame = 0;  ///< the caller's name for the frame, given back in events
    std::vector<std::uint8_t> reply;
    Outcome outcome = Outcome::Reply;
    std::chrono::milliseconds lateness{0};   ///< from when the unit starts on the frame to its reply
    std::chrono::milliseconds repeatGap{0};  ///< ReplyTwice: from the reply to its repeat
  };

  /// What the unit did with a frame, when.
  struct Event {
    Outcome outcome = Outcome::Reply;
    std::size_t frame = 0;
    Clock::time_point at;
  };

  /// A reply the unit sent.
  struct SentReply {
    std::size_t frame = 0;
    std::vector<std::uint8_t> bytes;
    bool repeat = false;  ///< the second of a reply sent twice
    Clock::time_point at;
  };

  /// When the unit started on a frame.
  struct StartEvent {
    std::size_t frame = 0;
    Clock::time_point at;
  };

  explicit OneFrameUnit(std::shared_ptr<UnitWire> wire);

  /// A frame reached the unit at `now`: it waits behind the frames
  /// received before it. Nothing when the unit has closed or fallen silent.
  void Receive(Task task, Clock::time_point now);
  /// Carries out what is due by `now`, in order; the events of what was
  /// done with each frame finished.
  std::vector<Event> Advance(Clock::time_point now);
  /// When the unit next sends, closes or falls silent; none when it holds
  /// nothing.
  std::optional<Clock::time_point> NextEvent() const;
  /// The frames received and not yet answered, the one worked on included
  /// (not once answered, while its repeat is still to go).
  int Held() const;
  /// The frames it holds (Held), in the order received.
  std::vector<std::size_t> HeldFrames() const;
  /// The replies sent since the last call, in the order sent.
  std::vector<SentReply> TakeSent();
  /// The most frames it held at once since it was made or since
  /// ResetMostHeld.
  int MostHeld() const { return m_mostHeld; }
  /// Counts the most held from what it holds now.
  void ResetMostHeld() { m_mostHeld = Held(); }
  /// Each frame the unit started on, and when, in order.
  const std::vector<StartEvent>& Started() const { return m_started; }
  /// Holds no frame to work on (or never will work again).
  bool Quiet() const { return m_gone || m_inbox.empty(); }
  /// Closed the connection or fell silent.
  bool Gone() const { return m_gone; }

private:
  void Finish(Clock::time_point at);
  void Start(Clock::time_point at);
  /// Sends the front frame's reply at `at`.
  void Send(Clock::time_point at, bool repeat);

  std::shared_ptr<UnitWire> m_wire;
  std::deque<Task> m_inbox;  // the front is the frame worked on
  Clock::time_point m_startedAt;  // when the unit started on the front
  std::optional<Clock::time_point> m_repeatAt;  // the front was answered, its repeat goes then
  bool m_gone = false;
  int m_mostHeld = 0;
  std::vector<StartEvent> m_started;
  std::vector<SentReply> m_sent;
};
