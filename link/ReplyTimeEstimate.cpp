/*
 * Keeps, per command code, a smoothed reply time and its variation (gains 1/8 and 1/4), which
 * TimeoutMs and ExpectedMs read. Sample also counts prompt answers per base time-out; a long
 * enough run drops every estimate last measured at that base.
 */
#include "link/ReplyTimeEstimate.h"

#include <algorithm>
#include <cmath>

void ReplyTimeEstimate::Sample(std::uint8_t command, int baseMs, Duration replyTime) {
  const double sample = static_cast<double>(replyTime.count());
  // A first sample seeds smoothed = sample and variation = half of it; a 40 ms reply gives 40 and
  // 20.
  const auto [found, first] = m_codes.try_emplace(command, Estimate{sample, sample / 2, baseMs});
  if (!first) {
    Estimate& estimate = found->second;
    // Variation is updated before smoothed because it needs the old smoothed value. From 40/20
    // with an 80 ms reply: variation 15 + 10 = 25, then smoothed 35 + 10 = 45.
    estimate.variationMs = 0.75 * estimate.variationMs + 0.25 * std::abs(estimate.smoothedMs - sample);
    estimate.smoothedMs = 0.875 * estimate.smoothedMs + 0.125 * sample;
    estimate.baseMs = baseMs;
  }
  int& run = m_promptRuns[baseMs];
  // Prompt means within half the base: at base 100 a 50 ms reply counts and a 51 ms reply ends the
  // run.
  if (2 * replyTime.count() > baseMs) {
    run = 0;
  } else if (++run == kPromptRun) {
    // The unit is prompt again at frames of this base: what it was seen to
    // take while slow no longer says how it answers now.
    std::erase_if(m_codes, [&](const auto& entry) { return entry.second.baseMs == baseMs; });
    run = 0;
  }
}

int ReplyTimeEstimate::TimeoutMs(std::uint8_t command, int baseMs, int ceilingMs) const {
  int timeout = baseMs;
  if (const auto found = m_codes.find(command); found != m_codes.end()) {
    const Estimate& estimate = found->second;
    // From the numbers above at base 100: margin max(50, 100) = 100, so the time-out is ceil(145)
    // = 145, then capped by the ceiling.
    const double margin = std::max(baseMs / 2.0, 4 * estimate.variationMs);
    timeout = std::max(timeout, static_cast<int>(std::ceil(estimate.smoothedMs + margin)));
  }
  // The outer max keeps the base even when the ceiling is below it.
  return std::max(baseMs, std::min(timeout, ceilingMs));
}

std::optional<int> ReplyTimeEstimate::ExpectedMs(std::uint8_t command) const {
  const auto found = m_codes.find(command);
  if (found == m_codes.end()) {
    return std::nullopt;
  }
  return static_cast<int>(std::ceil(found->second.smoothedMs + 4 * found->second.variationMs));
}
