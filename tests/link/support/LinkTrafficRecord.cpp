/*
 * Records the transports' log lines, each stamped on a steady clock, and on a test failure merges
 * them with the frames the simulated units received into one timeline, sorted by time. The sink
 * may run on any thread and holds the mutex only while appending. Timeline copies the lines under
 * the same lock and formats the copy outside it. PrintIfFailed prints nothing unless the test has
 * failed.
 */
#include "tests/link/support/LinkTrafficRecord.h"

#include <algorithm>
#include <cstdio>

#include <gtest/gtest.h>

#include "tools/unitsim/UnitSim.h"

namespace {

// A frame's payload beyond this many bytes is summed up by its length.
constexpr std::size_t kShownPayloadBytes = 6;
// Longer log lines are cut to this and marked with "...".
constexpr std::size_t kShownLineLength = 90;
// Only the window's last 60 calls are printed.
constexpr std::size_t kShownCalls = 60;

const char* LinkName(SimLink link) {
  switch (link) {
    case SimLink::Pty:
      return "pty";
    case SimLink::Tcp:
      return "tcp";
    case SimLink::Udp:
      return "udp";
    case SimLink::Hid:
      return "hid";
  }
  return "?";
}

/// "unit got 40 [05] id 1 by pty": the code, the first payload bytes; with
/// several units, each is named by its place in the list ("unit 2 got").
std::string Describe(const std::string& unitName, const SimReceivedFrame& received) {
  // Example: code 40 with a 1-byte payload 05, id 1, over a pty gives "unit got 40 [05] id 1 by
  // pty".
  std::string text = unitName + " got " + std::to_string(received.frame.code) + " [";
  const std::size_t shown = std::min(received.frame.payload.size(), kShownPayloadBytes);
  for (std::size_t i = 0; i < shown; ++i) {
    char hex[4];
    std::snprintf(hex, sizeof hex, i == 0 ? "%02X" : " %02X", received.frame.payload[i]);
    text += hex;
  }
  // A 10-byte payload shows its first 6 bytes followed by " ...10 bytes".
  if (shown < received.frame.payload.size()) {
    text += " ..." + std::to_string(received.frame.payload.size()) + " bytes";
  }
  return text + "] id " + std::to_string(received.frame.unitId) + " by " + LinkName(received.link);
}

}  // namespace

LinkLogSink LinkTrafficRecord::Sink() {
  return [this](const QString& line) {
    // The conversion runs before the lock is taken, so other threads' log calls wait only for the
    // append.
    std::string text = line.toStdString();
    std::scoped_lock lock(m_mutex);
    m_lines.emplace_back(Clock::now(), std::move(text));
  };
}

std::vector<std::string> LinkTrafficRecord::Lines() const {
  std::scoped_lock lock(m_mutex);
  std::vector<std::string> lines;
  lines.reserve(m_lines.size());
  for (const auto& [at, line] : m_lines) {
    lines.push_back(line);
  }
  return lines;
}

std::string LinkTrafficRecord::Timeline(const std::vector<const UnitSim*>& units) const {
  std::vector<std::pair<Clock::time_point, std::string>> events;
  {
    std::scoped_lock lock(m_mutex);
    // A copy taken under the lock, so the formatting below never holds up a logging thread.
    events = m_lines;
  }
  for (auto& [at, line] : events) {
    if (line.size() > kShownLineLength) {
      line = line.substr(0, kShownLineLength) + "...";
    }
    line = "link " + line;
  }
  // Units are numbered only when more than one is given; a null entry still takes up its place, so
  // "unit 2" stays the second in the list.
  const auto given = std::count_if(units.begin(), units.end(), [](const UnitSim* unit) { return unit != nullptr; });
  for (std::size_t i = 0; i < units.size(); ++i) {
    if (units[i] == nullptr) {
      continue;
    }
    std::string name = "unit";
    if (given > 1) {
      name.append(" ").append(std::to_string(i + 1));
    }
    for (const SimReceivedFrame& received : units[i]->RecentFrames()) {
      events.emplace_back(received.at, Describe(name, received));
    }
  }
  // A stable sort keeps equal times in insertion order: logged lines first, then the units' frames
  // in list order.
  std::stable_sort(events.begin(), events.end(),
                   [](const auto& a, const auto& b) { return a.first < b.first; });
  // With 250 events and kShownEvents at 200, the 50 earliest are dropped and counted in the header
  // line.
  const std::size_t skipped = events.size() > kShownEvents ? events.size() - kShownEvents : 0;
  std::string text;
  if (skipped > 0) {
    text.append("(").append(std::to_string(skipped)).append(" earlier events left out)\n");
  }
  for (auto event = events.begin() + static_cast<std::ptrdiff_t>(skipped); event != events.end(); ++event) {
    // Times are given relative to the record's construction, so link lines and unit frames line up
    // on one scale.
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(event->first - m_start).count();
    text += "  +" + std::to_string(ms) + " ms  " + event->second + "\n";
  }
  return text;
}

void LinkTrafficRecord::PrintIfFailed(const std::vector<const UnitSim*>& units,
                                      const std::vector<std::string>* calls) const {
  // HasFailure also covers failures raised in set-up or tear-down, so this can be called from
  // either.
  if (!::testing::Test::HasFailure()) {
    return;
  }
  std::string text =
      "Traffic (what the link logged: a frame's first copy and each barrier; every copy the unit received):\n" +
      Timeline(units);
  if (calls != nullptr) {
    // The header gives both how many calls are shown and how many there were, e.g. "last 60 of
    // 75".
    const std::size_t skipped = calls->size() > kShownCalls ? calls->size() - kShownCalls : 0;
    text += "The window's last " + std::to_string(calls->size() - skipped) + " of " +
            std::to_string(calls->size()) + " calls:\n";
    for (auto call = calls->begin() + static_cast<std::ptrdiff_t>(skipped); call != calls->end(); ++call) {
      text += "  " + *call + "\n";
    }
  }
  std::fputs(text.c_str(), stdout);
  // Flushed at once, so the timeline appears next to the test's failure output.
  std::fflush(stdout);
}
