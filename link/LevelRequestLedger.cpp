#include "link/LevelRequestLedger.h"

#include <algorithm>

void LevelRequestLedger::Written(std::uint64_t request, int lifetime) {
  m_copies.push_back({.request = request, .waited = 0, .lifetime = std::max(lifetime, 1)});
}

void LevelRequestLedger::TimedOut() {
  for (Copy& copy : m_copies) {
    ++copy.waited;
  }
  std::erase_if(m_copies, [](const Copy& copy) { return copy.waited >= copy.lifetime; });
}

bool LevelRequestLedger::CountOff(std::uint64_t inFlight) {
  if (m_copies.empty()) {
    return false;  // a reply nobody is owed: it may answer the frame in flight
  }
  const Copy newest = m_copies.back();
  const bool resend = std::count_if(m_copies.begin(), m_copies.end(), [&](const Copy& copy) {
                        return copy.request == newest.request;
                      }) > 1;
  if (resend && newest.waited == 0) {
    // A resend answered within its own wait: every copy written before it
    // was lost.
    m_copies.clear();
    return newest.request != inFlight;
  }
  const Copy oldest = m_copies.front();
  m_copies.erase(m_copies.begin());
  return oldest.request != inFlight;
}

void LevelRequestLedger::Answered(std::uint64_t request) {
  std::erase_if(m_copies, [&](const Copy& copy) { return copy.request < request; });
}
