#include "link/OwedCopies.h"

#include <algorithm>

void OwedCopies::Written(std::uint64_t request, std::uint8_t command, std::uint8_t replyCode, int baseMs, bool resend,
                         TimePoint now) {
  if (resend) {
    for (Copy& copy : m_copies) {
      copy.resent = copy.resent || copy.request == request;
    }
  }
  m_copies.push_back({.request = request,
                      .command = command,
                      .replyCode = replyCode,
                      .baseMs = baseMs,
                      .written = now,
                      .started = std::nullopt,
                      .lifetime = std::nullopt,
                      .resent = resend});
  StartFront(now);
}

std::optional<OwedCopies::Answer> OwedCopies::Answered(std::uint8_t replyCode, TimePoint now) {
  const auto found =
      std::find_if(m_copies.begin(), m_copies.end(), [&](const Copy& copy) { return copy.replyCode == replyCode; });
  if (found == m_copies.end()) {
    return std::nullopt;
  }
  const bool atFront = found == m_copies.begin();
  const Copy copy = *found;
  m_copies.erase(m_copies.begin(), found + 1);
  StartFront(now);
  Answer answer{.request = copy.request,
                .command = copy.command,
                .replyTime = std::nullopt, .resent = copy.resent, .baseMs = copy.baseMs};
  if (atFront && copy.started) {
    answer.replyTime = std::chrono::duration_cast<Duration>(now - *copy.started);
  }
  return answer;
}

void OwedCopies::LeaveOver(std::uint64_t request, Duration lifetime, TimePoint now) {
  for (Copy& copy : m_copies) {
    if (copy.request == request && !copy.lifetime) {
      copy.lifetime = lifetime;
    }
  }
  DropExpired(now);
}

void OwedCopies::DropExpired(TimePoint now) {
  while (!m_copies.empty()) {
    const Copy& front = m_copies.front();
    if (!front.lifetime || !front.started || *front.started + *front.lifetime > now) {
      return;
    }
    m_copies.pop_front();
    StartFront(now);
  }
}

std::optional<OwedCopies::TimePoint> OwedCopies::NextExpiry() const {
  if (m_copies.empty() || !m_copies.front().lifetime || !m_copies.front().started) {
    return std::nullopt;
  }
  return *m_copies.front().started + *m_copies.front().lifetime;
}

int OwedCopies::CopiesOf(std::uint64_t request) const {
  return static_cast<int>(
      std::count_if(m_copies.begin(), m_copies.end(), [&](const Copy& copy) { return copy.request == request; }));
}

int OwedCopies::CopiesAnsweredWith(std::uint8_t replyCode) const {
  return static_cast<int>(
      std::count_if(m_copies.begin(), m_copies.end(), [&](const Copy& copy) { return copy.replyCode == replyCode; }));
}

bool OwedCopies::OwedBefore(std::uint64_t request, std::uint8_t replyCode) const {
  return std::any_of(m_copies.begin(), m_copies.end(),
                     [&](const Copy& copy) { return copy.request < request && copy.replyCode == replyCode; });
}

bool OwedCopies::AnyOwedBefore(std::uint64_t request) const {
  return !m_copies.empty() && m_copies.front().request < request;
}

void OwedCopies::StartFront(TimePoint now) {
  if (!m_copies.empty() && !m_copies.front().started) {
    m_copies.front().started = std::max(now, m_copies.front().written);
  }
}
