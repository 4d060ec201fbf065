#include "fuzz/support/CopyLedger.h"

#include <algorithm>

namespace {

using Ms = std::chrono::milliseconds;

}  // namespace

std::size_t CopyLedger::Write(std::optional<std::size_t> frame, Clock::time_point at, int floorMs, bool sure) {
  Copy copy;
  copy.frame = frame;
  copy.written = at;
  copy.floorMs = floorMs;
  copy.bounds = sure;
  m_copies.push_back(copy);
  return m_copies.size() - 1;
}

void CopyLedger::LowerFloor(std::size_t frame, int floorMs) {
  for (Copy& copy : m_copies) {
    if (copy.frame == frame) {
      copy.floorMs = std::min(copy.floorMs, floorMs);
    }
  }
}

void CopyLedger::Finished(std::size_t copy, Clock::time_point at, bool replied, bool sure) {
  Copy& finished = m_copies[copy];
  finished.finished = at;
  if (replied) {
    finished.replied = at;
    m_answeredAfterResend =
        m_answeredAfterResend ||
        (finished.frame && std::any_of(m_copies.begin() + static_cast<std::ptrdiff_t>(copy) + 1, m_copies.end(),
                                       [&](const Copy& later) { return later.frame == finished.frame; }));
  }
  finished.bounds = finished.bounds && sure;
}

void CopyLedger::Unsettle() {
  for (Copy& copy : m_copies) {
    copy.bounds = false;
    copy.doubtful = true;
  }
}

void CopyLedger::FrameAnswered(std::size_t frame, std::optional<std::size_t> copy) {
  std::size_t first = m_copies.size();
  std::size_t end = m_settledBefore;
  for (std::size_t i = m_copies.size(); i > m_settledBefore; --i) {
    if (m_copies[i - 1].frame == frame) {
      first = i - 1;
      end = std::max(end, i);
    }
  }
  m_settledBefore = end;
  // Answered by a reply not its copy's: which copy the link settled is not
  // known, so every one after its first may be in doubt.
  const std::size_t answered = copy && m_copies[*copy].frame == frame ? *copy : first;
  for (std::size_t i = answered + 1; i < m_settledBefore; ++i) {
    m_copies[i].doubtful = true;
  }
}

void CopyLedger::PassedOver(std::size_t frame) {
  for (Copy& copy : m_copies) {
    if (copy.frame == frame) {
      return;
    }
    copy.doubtful = true;
  }
}

CopyLedger::Clock::time_point CopyLedger::StartBound(std::size_t copy, Clock::time_point now) const {
  // Back to the first copy whose start is known without the one before it:
  // the first written, one after a copy whose reply settles it, one after a
  // copy that bounds nothing. Each copy after that one starts no earlier
  // than the time-out of the copy before it passed (or, while the unit may
  // still answer that one, than now).
  std::size_t first = copy;
  while (first > 0) {
    const Copy& before = m_copies[first - 1];
    if (!before.bounds || before.replied) {
      break;
    }
    --first;
  }
  Clock::time_point start = m_copies[first].written;
  if (first > 0) {
    const Copy& before = m_copies[first - 1];
    if (before.bounds && before.replied) {
      start = std::max(start, *before.replied);
    }
  }
  for (std::size_t i = first + 1; i <= copy; ++i) {
    const Copy& before = m_copies[i - 1];
    Clock::time_point due = start + Ms(before.floorMs);
    if (before.reached && !before.finished) {
      due = std::min(due, now);
    }
    start = std::max(m_copies[i].written, due);
  }
  return start;
}

CopyLedger::Clock::time_point CopyLedger::LostBound(std::size_t copy, Clock::time_point now) const {
  return StartBound(copy, now) + 2 * Ms(m_copies[copy].floorMs) + Ms(1);
}

bool CopyLedger::WithinTwiceTimeouts(std::span<const std::size_t> held, Clock::time_point now) {
  while (m_within && m_judged < m_copies.size()) {
    const Copy& copy = m_copies[m_judged];
    if (copy.reached && !copy.finished) {
      break;
    }
    if (copy.reached && *copy.finished >= LostBound(m_judged, now)) {
      m_within = false;
    }
    ++m_judged;
  }
  for (const std::size_t copy : held) {
    if (m_within && now >= LostBound(copy, now)) {
      m_within = false;
    }
  }
  return m_within;
}

int CopyLedger::Uncounted(std::span<const std::size_t> held, Clock::time_point now) const {
  return static_cast<int>(std::count_if(held.begin(), held.end(), [&](std::size_t copy) {
    const Copy& owed = m_copies[copy];
    return copy < m_settledBefore || now >= owed.written + 2 * Ms(owed.floorMs) + Ms(1);
  }));
}

bool CopyLedger::EachAnsweredWithinTimeout() const {
  return std::all_of(m_copies.begin(), m_copies.end(), [](const Copy& copy) {
    return copy.reached && copy.replied && !copy.otherCode && copy.lateness < Ms(copy.floorMs);
  });
}

bool CopyLedger::AnsweredBefore(std::size_t copy) const {
  const std::optional<std::size_t> frame = m_copies[copy].frame;
  return frame && std::any_of(m_copies.begin(), m_copies.begin() + static_cast<std::ptrdiff_t>(copy),
                              [&](const Copy& before) { return before.frame == frame && before.replied; });
}
