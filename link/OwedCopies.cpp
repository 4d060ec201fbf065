#include "link/OwedCopies.h"

#include <algorithm>

namespace {

/// Whether one reply could answer both copies: the same reply code, and
/// names that do not tell them apart.
bool Confusable(const OwedCopies::Copy& owed, std::uint8_t replyCode, const std::optional<ReplyName>& name) {
  return owed.replyCode == replyCode && (!owed.name || !name || *owed.name == *name);
}

}  // namespace

bool OwedCopies::Admits(std::uint8_t replyCode, const std::optional<ReplyName>& name, TimePoint now,
                        const TimeoutOf& timeoutOf) const {
  const std::vector<Timing> timings = Timings(timeoutOf);
  int held = 0;
  for (std::size_t i = 0; i < m_copies.size(); ++i) {
    if (now >= timings[i].lost) {
      continue;
    }
    if (++held >= kMostHeld || Confusable(m_copies[i].copy, replyCode, name)) {
      return false;
    }
  }
  return true;
}

void OwedCopies::Write(const Copy& copy, TimePoint now) {
  if (m_copies.empty()) {
    m_frontStart = now;
    m_frontStartKnown = true;
  }
  m_copies.push_back({copy, now, false, std::nullopt});
}

std::optional<int> OwedCopies::Match(std::uint8_t replyCode, std::span<const std::uint8_t> payload) const {
  std::optional<int> doubtful;
  for (std::size_t i = 0; i < m_copies.size(); ++i) {
    const Owed& owed = m_copies[i];
    if (owed.copy.replyCode != replyCode || (owed.copy.name && !owed.copy.name->NamedBy(payload))) {
      continue;
    }
    if (!owed.doubtful) {
      return static_cast<int>(i);
    }
    doubtful = doubtful.value_or(static_cast<int>(i));
  }
  return doubtful;
}

OwedCopies::Answer OwedCopies::Settle(int index, TimePoint now) {
  const auto found = m_copies.begin() + index;
  if (found->doubtful) {
    return SettleInDoubt(found, now);
  }
  const std::uint64_t request = found->copy.request;
  Answer answer{request, found->copy.command, std::chrono::duration_cast<Duration>(now - found->written), {}};
  const bool alone = std::count_if(m_copies.begin(), m_copies.end(),
                                   [&](const Owed& owed) { return owed.copy.request == request; }) == 1;
  const bool startKnown = index == 0 && m_frontStartKnown;
  // The unit started on the copy once it was free and the copy had come:
  // one written behind copies in doubt since settled came after the unit
  // was free.
  const TimePoint started = std::max(m_frontStart, found->written);
  const Measured measured{found->copy.command, found->copy.baseMs,
                          std::chrono::duration_cast<Duration>(now - started)};
  if (startKnown && (alone || request == kBarrier)) {
    answer.measured.push_back(measured);
  }
  m_copies.erase(m_copies.begin(), found + 1);
  // A copy of the same frame written again after two time-outs of silence
  // may be what this reply answered, the copies before it lost; or the
  // unit, slower than that, still holds it and what was written between.
  // Those copies are in doubt: the unit is not taken to hold them, but a
  // late answer of theirs is still told apart.
  if (request != kBarrier) {
    const auto last = std::find_if(m_copies.rbegin(), m_copies.rend(),
                                   [&](const Owed& owed) { return owed.copy.request == request; });
    std::for_each(m_copies.begin(), last.base(), [](Owed& owed) { owed.doubtful = true; });
    // A barrier written between the two copies and answered after this
    // reply will show, by the unit's order, that the reply was this copy's.
    const auto barrier = std::find_if(m_copies.begin(), last.base(),
                                      [](const Owed& owed) { return owed.copy.request == kBarrier; });
    if (startKnown && barrier != last.base()) {
      barrier->dates = Dating{request, measured, now};
    }
  }
  // The unit is done with everything before the next copy: it reaches it now.
  m_frontStart = now;
  m_frontStartKnown = true;
  return answer;
}

OwedCopies::Answer OwedCopies::SettleInDoubt(std::deque<Owed>::iterator found, TimePoint now) {
  // A repeat, or a late answer to an earlier copy, may pass for it: it
  // tells nothing of the copies before it, whose answers may still come
  // and must not pass for a later copy's.
  Answer answer{found->copy.request, found->copy.command, std::nullopt, {}};
  const int baseMs = found->copy.baseMs;
  const TimePoint written = found->written;
  const std::optional<Dating> dates = found->dates;
  const bool front = found == m_copies.begin();
  const auto next = m_copies.erase(found);
  if (!dates) {
    return answer;
  }
  // The barrier between two copies of a frame, answered after the reply
  // that answered the earlier one: that reply was the earlier copy's, the
  // unit took the barrier on from then, and it still holds the copies
  // written after the barrier.
  answer.measured.push_back(dates->earlier);
  answer.measured.push_back(
      {answer.command, baseMs, std::chrono::duration_cast<Duration>(now - std::max(dates->answeredAt, written))});
  const auto last = std::find_if(m_copies.rbegin(), m_copies.rend(),
                                 [&](const Owed& owed) { return owed.copy.request == dates->request; });
  if (last.base() > next) {
    std::for_each(next, last.base(), [](Owed& owed) { owed.doubtful = false; });
  }
  if (front) {
    m_frontStart = now;
    m_frontStartKnown = true;
  }
  return answer;
}

void OwedCopies::PutOff(Duration delay) {
  m_frontStart += delay;
  m_frontStartKnown = false;
}

std::vector<OwedCopies::Timing> OwedCopies::Timings(const TimeoutOf& timeoutOf) const {
  std::vector<Timing> timings;
  timings.reserve(m_copies.size());
  std::optional<TimePoint> dueBefore;
  for (const Owed& owed : m_copies) {
    if (owed.doubtful) {
      // Waits for nothing: neither within its time-out nor held.
      timings.push_back({m_frontStart, TimePoint::min(), TimePoint::min()});
      continue;
    }
    const TimePoint start = std::max(dueBefore.value_or(m_frontStart), owed.written);
    const Duration timeout = timeoutOf(owed.copy);
    // Taken for lost once unanswered for longer than twice its time-out.
    timings.push_back({start, start + timeout, start + 2 * timeout + Duration(1)});
    dueBefore = timings.back().due;
  }
  return timings;
}

int OwedCopies::Held(TimePoint now, const TimeoutOf& timeoutOf) const {
  const std::vector<Timing> timings = Timings(timeoutOf);
  return static_cast<int>(std::count_if(timings.begin(), timings.end(), [&](const Timing& t) { return now < t.lost; }));
}

bool OwedCopies::Holds(std::uint64_t request) const { return LastOf(request).has_value(); }

std::optional<int> OwedCopies::LastOf(std::uint64_t request) const {
  for (int i = Size() - 1; i >= 0; --i) {
    if (m_copies[static_cast<std::size_t>(i)].copy.request == request) {
      return i;
    }
  }
  return std::nullopt;
}

bool OwedCopies::AwaitsReplyCode(std::uint8_t replyCode) const {
  return std::any_of(m_copies.begin(), m_copies.end(),
                     [&](const Owed& owed) { return owed.copy.replyCode == replyCode; });
}
