#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

/// How long the unit takes to answer, per command code, and the reply
/// time-out a frame waits from that. A time-out never drops below the one
/// its frame was given (the base); above it, it is the smoothed reply time
/// plus four times its variation, at least half the base more, as reliable
/// transports time their resends (RFC 6298). Only answers whose copy is
/// known are measured (Karn): the link pairs each answer with one copy by
/// the unit's order. No time-out exceeds the ceiling the caller gives (the
/// link's give-up time at the base), so a unit that falls silent is still
/// given up within bounded time. Counted per command: a unit may be slow at
/// one kind of frame only (the level meters, a block read, storing a preset
/// among prompt edits). A command whose frame had to be written again
/// because the unit answered nothing for two of its time-outs backs off: its
/// next frames wait twice as long each time that happens, until an answer to
/// it is measured (Karn's backing off; the ceiling still holds). A plain
/// state machine; the worker guards it with its queue mutex.
class ReplyTimeEstimate {
public:
  using Duration = std::chrono::milliseconds;

  /// A copy of a frame of `command` answered `replyTime` after the unit
  /// started on it.
  void Sample(std::uint8_t command, Duration replyTime);
  /// A frame of `command` went unanswered for two time-outs and was written again.
  void BackOff(std::uint8_t command);
  /// How many times over the next frame of `command` waits its time-out.
  int BackoffFactor(std::uint8_t command) const;
  /// The time-out of a frame of command `command` whose own time-out
  /// is `baseMs`, at most `ceilingMs`, before any backing off.
  int TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const;
  /// How long the unit is known to take on `command` at most (its smoothed
  /// reply time and four times its variation); none before it was measured.
  std::optional<int> ExpectedMs(std::uint8_t command) const;

private:
  struct Estimate {
    double smoothedMs = 0;
    double variationMs = 0;
  };

  /// The most a time-out is backed off: four doublings.
  static constexpr int kMostBackoff = 16;

  std::map<std::uint8_t, Estimate> m_codes;
  std::map<std::uint8_t, int> m_backoff;
};
