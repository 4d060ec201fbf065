#include "fuzz/support/ReplyTimeBound.h"

#include <algorithm>

#include "protocol/CommandLayout.h"

namespace {

using Ms = std::chrono::milliseconds;

}  // namespace

void ReplyTimeBound::Written(std::uint8_t command, Clock::time_point at) {
  m_byCommand[command].push_back(m_copies.size());
  m_copies.push_back({command, at});
}

void ReplyTimeBound::FrameAnswered(std::size_t firstCopy, Clock::time_point at) {
  m_answeredFirstCopy = firstCopy;
  m_answeredAt = at;
}

void ReplyTimeBound::ReplySent(std::uint8_t replyCode, Clock::time_point at) {
  for (const auto& [command, copies] : m_byCommand) {
    if (ReplyCodeOf(command) != replyCode) {
      continue;
    }
    // The first copy of the command the worker may still owe: one written
    // after the first copy of the frame last taken as answered.
    const auto owed = m_answeredFirstCopy
                          ? std::upper_bound(copies.begin(), copies.end(), *m_answeredFirstCopy)
                          : copies.begin();
    if (owed == copies.end()) {
      continue;
    }
    Clock::time_point from = m_copies[*owed].at;
    if (m_answeredFirstCopy) {
      from = std::max(from, m_answeredAt);
    }
    const Ms measured = std::chrono::duration_cast<Ms>(at - from);
    Ms& longest = m_longest[command];
    longest = std::max(longest, measured);
  }
}

std::optional<Ms> ReplyTimeBound::LongestMeasured(std::uint8_t command) const {
  const auto found = m_longest.find(command);
  if (found == m_longest.end()) {
    return std::nullopt;
  }
  return found->second;
}

int ReplyTimeBound::TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const {
  const std::optional<Ms> longest = LongestMeasured(command);
  if (!longest) {
    return baseMs;
  }
  // The worker rounds its estimate up; a millisecond more covers the
  // rounding of its smoothing as well.
  const long long most = longest->count();
  const long long timeout = most + std::max<long long>((baseMs + 1) / 2, 4 * most) + 1;
  return static_cast<int>(std::max<long long>(baseMs, std::min<long long>(timeout, ceilingMs)));
}
