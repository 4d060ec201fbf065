#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

/// An upper bound on the reply time-out a link worker may have learnt for
/// each command in a fuzz run (its time-outs are known from below only),
/// from what the run sees: each copy written (its command, when), each
/// reply the unit sent (its code, when) and each frame the worker took as
/// answered. The worker times an answer from when it knew the unit free
/// for the copy first owed: never before that copy's write, nor before the
/// last answer it took for a frame's, by which it let go of every copy
/// written before that frame's first. So, whatever it paired with what, no
/// time it measures on a command is longer than from the later of that
/// answer and the first write of a copy of the command since that frame's
/// first copy, to a reply of the code the command is answered with. With
/// every time measured at most S, the smoothed time is at most S and its
/// variation at most S, so a time-out at the base B is at most
/// max(B, S + max(B/2, 4S)), never above the give-up time at B. The fuzz
/// target's thread.
class ReplyTimeBound {
public:
  using Clock = std::chrono::steady_clock;

  /// A copy of `command` was written at `at`; the copies are numbered from
  /// 0 in the order written.
  void Written(std::uint8_t command, Clock::time_point at);
  /// The worker took a frame as answered at `at`; `firstCopy`: the number
  /// of that frame's first copy.
  void FrameAnswered(std::size_t firstCopy, Clock::time_point at);
  /// The unit sent a reply of `replyCode` at `at`: the worker reads it then.
  void ReplySent(std::uint8_t replyCode, Clock::time_point at);

  /// The longest time the worker may have measured on `command`; none
  /// while it can have measured none.
  std::optional<std::chrono::milliseconds> LongestMeasured(std::uint8_t command) const;
  /// The longest reply time-out a copy of `command` may wait at the base
  /// `baseMs`, the worker's ceiling being `ceilingMs`.
  int TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const;

  std::uint8_t CommandOf(std::size_t copy) const { return m_copies[copy].command; }
  Clock::time_point WrittenAt(std::size_t copy) const { return m_copies[copy].at; }

private:
  struct Copy {
    std::uint8_t command = 0;
    Clock::time_point at;
  };

  std::vector<Copy> m_copies;
  /// Per command, the numbers of its copies in the order written.
  std::map<std::uint8_t, std::vector<std::size_t>> m_byCommand;
  /// The frame last taken as answered: its first copy, and when.
  std::optional<std::size_t> m_answeredFirstCopy;
  Clock::time_point m_answeredAt;
  std::map<std::uint8_t, std::chrono::milliseconds> m_longest;
};
