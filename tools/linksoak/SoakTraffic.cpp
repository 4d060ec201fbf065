/*
 * Keeps two bounded, time-stamped streams under one mutex and merges them on demand into a
 * time-ordered text timeline. One stream holds transport log lines, which arrive through the sink
 * on any thread. The other holds non-UDP frames taken from the unit simulator, written out as hex.
 * Each stream keeps only its newest kKept entries, and Timeline copies both under the lock, then
 * sorts and formats them outside it.
 */
#include "tools/linksoak/SoakTraffic.h"

#include <algorithm>
#include <cstdio>
#include <iterator>
#include <vector>

#include <QString>

#include "tools/unitsim/UnitSim.h"

LinkLogSink SoakTraffic::Sink() {
  // The lambda captures this, so the object must outlive every transport that holds the sink; the
  // lock is needed because lines can arrive on any thread.
  return [this](const QString& line) {
    std::scoped_lock lock(m_mutex);
    Keep(m_lines, Event{Clock::now(), line.toStdString()});
  };
}

// Drops the oldest entry once the deque grows past kKept, so each stream holds at most 2000
// events.
void SoakTraffic::Keep(std::deque<Event>& events, Event event) {
  events.push_back(std::move(event));
  if (events.size() > kKept) {
    events.pop_front();
  }
}

std::size_t SoakTraffic::TakeUnitFrames(UnitSim& unit) { return KeepUnitFrames(unit.TakeReceivedFrames()); }

std::size_t SoakTraffic::KeepUnitFrames(const std::vector<SimReceivedFrame>& frames) {
  std::size_t count = 0;
  std::scoped_lock lock(m_mutex);
  for (const SimReceivedFrame& frame : frames) {
    // UDP copies are neither kept nor counted, so the returned count covers link frames only.
    if (frame.link == SimLink::Udp) {
      continue;
    }
    ++count;
    std::string text = "unit received";
    // Each byte is appended as " %02X"; hex has room for the space, two digits and the terminator.
    for (const std::uint8_t byte : frame.raw) {
      char hex[4];
      std::snprintf(hex, sizeof hex, " %02X", byte);
      text += hex;
    }
    if (frame.replyLost) {
      text += "  (its reply lost)";
    }
    Keep(m_unit, Event{frame.at, std::move(text)});
  }
  return count;
}

std::string SoakTraffic::Timeline() const { return Timeline(Clock::time_point::min(), Clock::time_point::max()); }

std::string SoakTraffic::Timeline(Clock::time_point from, Clock::time_point to) const {
  std::vector<Event> events;
  {
    std::scoped_lock lock(m_mutex);
    events.assign(m_lines.begin(), m_lines.end());
    events.insert(events.end(), m_unit.begin(), m_unit.end());
  }
  // A stable sort keeps log lines ahead of unit frames that have equal times, because the lines
  // were appended first.
  std::stable_sort(events.begin(), events.end(), [](const Event& a, const Event& b) { return a.at < b.at; });
  std::erase_if(events, [&](const Event& e) { return e.at < from || e.at > to; });
  // Only the newest kShown events in range stay: with 450 left, the first 150 are erased and 300
  // are shown.
  if (events.size() > kShown) {
    events.erase(events.begin(), events.end() - static_cast<std::ptrdiff_t>(kShown));
  }
  std::string text;
  for (const Event& event : events) {
    char time[32];
    std::snprintf(time, sizeof time, "%10.3f  ", Seconds(event.at));
    text += time + event.text + "\n";
  }
  return text;
}

// Counts from construction, so an event 1.5 s after m_start prints as "     1.500".
double SoakTraffic::Seconds(Clock::time_point at) const { return std::chrono::duration<double>(at - m_start).count(); }
