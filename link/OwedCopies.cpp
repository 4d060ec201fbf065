#include "link/OwedCopies.h"

#include <algorithm>

namespace {

/// Whether one reply could answer both copies: the same reply code, and
/// names that do not tell them apart.
bool Confusable(const OwedCopies::Copy& owed, std::uint8_t replyCode, const std::optional<ReplyName>& name) {
  return owed.replyCode == replyCode && (!owed.name || !name || *owed.name == *name);
}

}  // namespace

bool OwedCopies::Admits(std::uint8_t replyCode, const std::optional<ReplyName>& name) const {
  return Size() < kMostOwed &&
         std::none_of(m_copies.begin(), m_copies.end(),
                      [&](const Owed& owed) { return Confusable(owed.copy, replyCode, name); });
}

void OwedCopies::Write(const Copy& copy, TimePoint now) {
  m_copies.push_back({copy, m_copies.empty() ? std::optional(now) : std::nullopt});
}

std::optional<OwedCopies::Answer> OwedCopies::Answered(std::uint8_t replyCode, std::span<const std::uint8_t> payload,
                                                       TimePoint now) {
  const auto found = std::find_if(m_copies.begin(), m_copies.end(), [&](const Owed& owed) {
    return owed.copy.replyCode == replyCode && (!owed.copy.name || owed.copy.name->NamedBy(payload));
  });
  if (found == m_copies.end()) {
    return std::nullopt;
  }
  Answer answer{found->copy.request, found->copy.command, std::nullopt};
  if (found == m_copies.begin() && found->started) {
    answer.replyTime = std::chrono::duration_cast<Duration>(now - *found->started);
  }
  m_copies.erase(m_copies.begin(), found + 1);
  if (!m_copies.empty()) {
    m_copies.front().started = now;
  }
  return answer;
}

std::optional<OwedCopies::TimePoint> OwedCopies::FrontStarted() const {
  return m_copies.empty() ? std::nullopt : m_copies.front().started;
}

bool OwedCopies::Holds(std::uint64_t request) const {
  return std::any_of(m_copies.begin(), m_copies.end(), [&](const Owed& owed) { return owed.copy.request == request; });
}

bool OwedCopies::AwaitsReplyCode(std::uint8_t replyCode) const {
  return std::any_of(m_copies.begin(), m_copies.end(),
                     [&](const Owed& owed) { return owed.copy.replyCode == replyCode; });
}
