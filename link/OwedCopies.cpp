#include "link/OwedCopies.h"

#include <algorithm>

void OwedCopies::Write(const Written& copy, TimePoint now) {
  if (copy.resend) {
    for (Copy& owed : m_copies) {
      owed.resent = owed.resent || owed.what.request == copy.request;
    }
  }
  m_copies.push_back({.what = copy,
                      .written = now,
                      .started = std::nullopt,
                      .lifetime = std::nullopt,
                      .earliest = std::nullopt,
                      .resent = copy.resend});
  StartFront(now);
}

std::optional<OwedCopies::Answer> OwedCopies::Answered(std::uint8_t replyCode, std::span<const std::uint8_t> payload,
                                                       TimePoint now) {
  const auto found = std::find_if(m_copies.begin(), m_copies.end(), [&](const Copy& copy) {
    return copy.what.replyCode == replyCode && (!copy.what.name || copy.what.name->NamedBy(payload));
  });
  // A reply sooner than the unit can answer the copy it matches repeats an
  // earlier answer of that code.
  if (found == m_copies.end() || (found->started && found->earliest && now < *found->started + *found->earliest)) {
    return std::nullopt;
  }
  const bool atFront = found == m_copies.begin();
  const Copy copy = *found;
  m_copies.erase(m_copies.begin(), found + 1);
  StartFront(now);
  Answer answer{.request = copy.what.request,
                .command = copy.what.command,
                .replyTime = std::nullopt,
                .resent = copy.resent,
                .baseMs = copy.what.baseMs};
  if (atFront && copy.started) {
    answer.replyTime = std::chrono::duration_cast<Duration>(now - *copy.started);
  }
  return answer;
}

void OwedCopies::LeaveOver(std::uint64_t request, Duration lifetime, std::optional<Duration> earliest,
                           TimePoint now) {
  for (Copy& copy : m_copies) {
    if (copy.what.request == request && !copy.lifetime) {
      copy.lifetime = lifetime;
      copy.earliest = earliest;
    }
  }
  DropExpired(now);
}

void OwedCopies::DropExpired(TimePoint now) {
  while (!m_copies.empty()) {
    const Copy& front = m_copies.front();
    const std::optional<TimePoint> dropAt = DropTime(front);
    if (!dropAt || *dropAt > now) {
      return;
    }
    // A left-over copy that was never answered most likely never held the
    // unit (its request's answer was the one taken for the first copy's):
    // the copy behind it is counted from when the unit was free of the
    // request, so its reply time is not taken short. A copy lost past its
    // horizon held the unit for all the unit knows.
    const bool leftOver = front.lifetime && *front.started + *front.lifetime == *dropAt;
    const TimePoint freeAt = leftOver ? *front.started : now;
    m_copies.pop_front();
    StartFront(freeAt);
  }
}

std::optional<OwedCopies::TimePoint> OwedCopies::NextExpiry() const {
  return m_copies.empty() ? std::nullopt : DropTime(m_copies.front());
}

int OwedCopies::CopiesOf(std::uint64_t request) const {
  return static_cast<int>(std::count_if(m_copies.begin(), m_copies.end(),
                                        [&](const Copy& copy) { return copy.what.request == request; }));
}

int OwedCopies::CopiesAnsweredWith(std::uint8_t replyCode) const {
  return static_cast<int>(std::count_if(m_copies.begin(), m_copies.end(),
                                        [&](const Copy& copy) { return copy.what.replyCode == replyCode; }));
}

bool OwedCopies::OwedBefore(std::uint64_t request, std::uint8_t replyCode,
                            const std::optional<ReplyName>& name) const {
  // Two requests whose replies name them apart can be owed together.
  return std::any_of(m_copies.begin(), m_copies.end(), [&](const Copy& copy) {
    return copy.what.request < request && copy.what.replyCode == replyCode &&
           (!name || !copy.what.name || *copy.what.name == *name);
  });
}

bool OwedCopies::AnyOwedBefore(std::uint64_t request) const {
  return !m_copies.empty() && m_copies.front().what.request < request;
}

void OwedCopies::StartFront(TimePoint now) {
  if (!m_copies.empty() && !m_copies.front().started) {
    m_copies.front().started = std::max(now, m_copies.front().written);
  }
}

std::optional<OwedCopies::TimePoint> OwedCopies::DropTime(const Copy& copy) {
  if (!copy.started) {
    return std::nullopt;
  }
  std::optional<Duration> after = copy.lifetime;
  if (copy.what.lossHorizon) {
    after = after ? std::min(*after, *copy.what.lossHorizon) : copy.what.lossHorizon;
  }
  return after ? std::optional(*copy.started + *after) : std::nullopt;
}
