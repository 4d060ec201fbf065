#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

/// Which reply time-out a frame waits.
enum class ReplyWait : std::uint8_t {
  Exchange = 0,  ///< the time-out an exchange set for its steps (handed in with the append request)
  Linked = 1,    ///< the linked time-out: the link's own frames (polls, edits)
  Own = 2,       ///< a time-out of its own (the keep-alive)
};

/// A frame handed to a transport, with how its answer is waited for.
struct QueuedFrame {
  std::vector<std::uint8_t> bytes;
  bool poll = false;  ///< the level meters' poll
  ReplyWait wait = ReplyWait::Exchange;
  int ownTimeoutMs = 0;  ///< with ReplyWait::Own
};

/// The send rule of a transport: one frame in flight, frames handed in
/// while its reply is pending wait in order, and a frame handed in without
/// the append request replaces the last frame queued that way when both
/// set the same parameter: the same command code (frame byte 5) and the
/// same addressing bytes (ParameterAddressBytes), so a burst of one control
/// collapses to its latest value while an edit of another channel or band
/// is never lost. A plain state machine; the transport guards it with its
/// queue mutex.
class SendQueue {
public:
  using Frame = std::vector<std::uint8_t>;

  /// Hands a frame in. With no reply pending the frame is to be sent now:
  /// it is returned and the reply counts as pending. Otherwise the frame is
  /// queued (or replaces the frame at `LastQueued`) and nothing is returned.
  std::optional<QueuedFrame> Offer(QueuedFrame frame, bool forceAppend);
  /// After a reply was delivered: the next frame to send, taken off the
  /// queue (the reply stays pending), or nothing when the queue is empty
  /// (no reply is pending any more).
  std::optional<QueuedFrame> Next();
  /// Empties the queue; a pending reply stays pending.
  void Clear();

  bool ReplyPending() const { return m_replyPending; }
  /// No reply pending and nothing queued.
  bool IsIdle() const { return !m_replyPending && m_frames.empty(); }
  const std::deque<QueuedFrame>& Frames() const { return m_frames; }
  /// Command code of the last frame handed in.
  std::uint8_t LastCode() const { return m_lastCode; }

  /// The command code of a frame (byte 5), 0 for a frame too short to hold one.
  static std::uint8_t CodeOf(const Frame& frame);
  /// Both frames set the same parameter of the unit (see above).
  static bool SameParameter(const Frame& a, const Frame& b);

private:
  std::deque<QueuedFrame> m_frames;
  std::optional<std::size_t> m_lastQueued;  ///< index into m_frames
  std::uint8_t m_lastCode = 0;
  bool m_replyPending = false;
};
