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
/// among prompt edits). What the unit took while it was slow is forgotten
/// once it answers a run of frames of one base promptly: every command of
/// that base, asked meanwhile or not (a barrier's), waits its base again
/// until its answers say otherwise. A plain state machine; the worker
/// guards it with its queue mutex.
class ReplyTimeEstimate {
public:
  using Duration = std::chrono::milliseconds;

  /// A copy of a frame of `command`, written with the time-out `baseMs`,
  /// answered `replyTime` after the unit started on it.
  void Sample(std::uint8_t command, int baseMs, Duration replyTime);
  /// The time-out of a frame of command `command` whose own time-out
  /// is `baseMs`, at most `ceilingMs`.
  int TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const;
  /// How long the unit is known to take on `command` at most (its smoothed
  /// reply time and four times its variation); none before it was measured.
  std::optional<int> ExpectedMs(std::uint8_t command) const;

  /// How many prompt answers in a row (each within half its base) forget
  /// the estimates of that base.
  static constexpr int kPromptRun = 8;

private:
  struct Estimate {
    double smoothedMs = 0;
    double variationMs = 0;
    int baseMs = 0;  ///< of the last copy measured
  };

  std::map<std::uint8_t, Estimate> m_codes;
  /// Base -> the prompt answers at it in a row.
  std::map<int, int> m_promptRuns;
};
