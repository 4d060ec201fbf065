#include "link/ReplyTimeEstimate.h"

#include <algorithm>
#include <cmath>

void ReplyTimeEstimate::Sample(std::uint8_t command, Duration replyTime) {
  m_backoff.erase(command);
  const double sample = static_cast<double>(replyTime.count());
  const auto [found, first] = m_codes.try_emplace(command, Estimate{sample, sample / 2});
  if (first) {
    return;
  }
  Estimate& estimate = found->second;
  estimate.variationMs = 0.75 * estimate.variationMs + 0.25 * std::abs(estimate.smoothedMs - sample);
  estimate.smoothedMs = 0.875 * estimate.smoothedMs + 0.125 * sample;
}

int ReplyTimeEstimate::TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const {
  int timeout = baseMs;
  if (const auto found = m_codes.find(command); found != m_codes.end()) {
    const Estimate& estimate = found->second;
    const double margin = std::max(baseMs / 2.0, 4 * estimate.variationMs);
    timeout = std::max(timeout, static_cast<int>(std::ceil(estimate.smoothedMs + margin)));
  }
  return std::max(baseMs, std::min(timeout, ceilingMs));
}

std::optional<int> ReplyTimeEstimate::ExpectedMs(std::uint8_t command) const {
  const auto found = m_codes.find(command);
  if (found == m_codes.end()) {
    return std::nullopt;
  }
  return static_cast<int>(std::ceil(found->second.smoothedMs + 4 * found->second.variationMs));
}

void ReplyTimeEstimate::BackOff(std::uint8_t command) {
  int& factor = m_backoff.try_emplace(command, 1).first->second;
  factor = std::min(2 * factor, kMostBackoff);
}

int ReplyTimeEstimate::BackoffFactor(std::uint8_t command) const {
  const auto found = m_backoff.find(command);
  return found == m_backoff.end() ? 1 : found->second;
}
