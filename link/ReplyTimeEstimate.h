#pragma once

#include <chrono>
#include <cstdint>
#include <map>

/// How long the unit takes to answer, per command code, and the reply
/// time-out a frame waits from that. A time-out never drops below the one
/// its frame was given (the base); above it, it is the smoothed reply time
/// plus four times its variation, at least half the base more, as reliable
/// transports time their resends (RFC 6298). Reply times are measured only
/// on frames written once: a reply to a resent frame cannot tell which copy
/// it answers (Karn). Such a reply, seen to come after its frame's
/// time-out, raises the time-out of its command to the reply time seen plus
/// half the base until a frame written once is answered, so that a unit
/// that is only slow stops being sent copies it would answer too. No
/// time-out exceeds the ceiling the caller gives (the link's give-up time
/// at the base), so a unit that falls silent is still given up within
/// bounded time. Counted per command: a unit may be slow at one kind of
/// frame only (the level meters, a block read, storing a preset among
/// prompt edits). A plain state machine; the worker guards it with its
/// queue mutex.
class ReplyTimeEstimate {
public:
  using Duration = std::chrono::milliseconds;

  /// A frame written once, answered `replyTime` after the unit started on it.
  void Sample(std::uint8_t command, Duration replyTime);
  /// A resent frame answered `replyTime` after the unit started on its
  /// first copy, past that copy's time-out.
  void LateReply(std::uint8_t command, Duration replyTime, int baseMs);
  /// Whether a frame written once of this command was ever answered.
  bool Measured(std::uint8_t command) const;
  /// Whether the unit's time on this command is known at all: measured, or
  /// seen on a resent frame answered past its time-out.
  bool Seen(std::uint8_t command) const;
  /// The time-out of a frame of command `command` whose own time-out
  /// is `baseMs`, at most `ceilingMs`.
  int TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const;
  /// TimeoutMs without the raise after late replies: how long the unit is
  /// known to take at most.
  int ExpectedMs(std::uint8_t command, int baseMs, int ceilingMs) const;

private:
  struct Estimate {
    bool measured = false;
    double smoothedMs = 0;
    double variationMs = 0;
    int raisedMs = 0;  ///< after a late reply to a resent frame; 0: none
  };

  std::map<std::uint8_t, Estimate> m_codes;
};
