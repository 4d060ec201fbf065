#include "link/ReplyTimeEstimate.h"

#include <algorithm>
#include <cmath>

void ReplyTimeEstimate::Sample(std::uint8_t command, Duration replyTime) {
  Estimate& estimate = m_codes[command];
  const double sample = static_cast<double>(replyTime.count());
  if (!estimate.measured) {
    estimate.measured = true;
    estimate.smoothedMs = sample;
    estimate.variationMs = sample / 2;
  } else {
    estimate.variationMs = 0.75 * estimate.variationMs + 0.25 * std::abs(estimate.smoothedMs - sample);
    estimate.smoothedMs = 0.875 * estimate.smoothedMs + 0.125 * sample;
  }
  estimate.raisedMs = 0;
}

void ReplyTimeEstimate::LateReply(std::uint8_t command, Duration replyTime, int baseMs) {
  Estimate& estimate = m_codes[command];
  estimate.raisedMs = std::max(estimate.raisedMs, static_cast<int>(replyTime.count()) + baseMs / 2);
}

bool ReplyTimeEstimate::Measured(std::uint8_t command) const {
  const auto found = m_codes.find(command);
  return found != m_codes.end() && found->second.measured;
}

bool ReplyTimeEstimate::Seen(std::uint8_t command) const {
  const auto found = m_codes.find(command);
  return found != m_codes.end() && (found->second.measured || found->second.raisedMs > 0);
}

int ReplyTimeEstimate::ExpectedMs(std::uint8_t command, int baseMs, int ceilingMs) const {
  const auto found = m_codes.find(command);
  int timeout = baseMs;
  if (found != m_codes.end() && found->second.measured) {
    const Estimate& estimate = found->second;
    const double margin = std::max(baseMs / 2.0, 4 * estimate.variationMs);
    timeout = std::max(timeout, static_cast<int>(std::ceil(estimate.smoothedMs + margin)));
  }
  return std::max(baseMs, std::min(timeout, ceilingMs));
}

int ReplyTimeEstimate::TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const {
  const auto found = m_codes.find(command);
  const int raised = found != m_codes.end() ? found->second.raisedMs : 0;
  return std::max(ExpectedMs(command, baseMs, ceilingMs), std::min(raised, ceilingMs));
}
