#pragma once

#include <chrono>
#include <cstddef>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "link/LinkProfile.h"

class UnitSim;

/// The traffic of a test that talks to a simulated unit, kept so that a
/// failure can show it: the lines the transports log ("COM W ...", from the
/// GUI thread and the worker) with the time each came, and, on the same
/// clock, every frame the unit received. The transports log a frame's first
/// copy and each barrier, not a copy written again; the unit's frames show
/// each copy that reached it, resends included, also those the test had the
/// unit forget (UnitSim::RecentFrames). A stall then shows where the
/// exchange stopped and who was waiting for whom. The sink may be called on
/// any thread; the rest is for the test's thread.
class LinkTrafficRecord {
public:
  /// How many of the last events a timeline shows.
  static constexpr std::size_t kShownEvents = 200;

  LinkTrafficRecord() = default;
  LinkTrafficRecord(const LinkTrafficRecord&) = delete;
  LinkTrafficRecord& operator=(const LinkTrafficRecord&) = delete;

  /// The sink to give the transports; it records into this object, which
  /// must outlive them.
  LinkLogSink Sink();
  /// The lines logged so far, in order.
  std::vector<std::string> Lines() const;
  /// If the running test (or, called from a suite's set-up or tear-down,
  /// the suite's own code) has failed, prints the last `kShownEvents` of the
  /// logged lines and of the frames the `units` received (null ones left out),
  /// merged in time order, each with its time from this record's start; and
  /// the last lines of `calls` (what the window stand-in was asked to do)
  /// when given.
  void PrintIfFailed(const std::vector<const UnitSim*>& units,
                     const std::vector<std::string>* calls = nullptr) const;

private:
  using Clock = std::chrono::steady_clock;

  std::string Timeline(const std::vector<const UnitSim*>& units) const;

  const Clock::time_point m_start = Clock::now();
  mutable std::mutex m_mutex;
  std::vector<std::pair<Clock::time_point, std::string>> m_lines;  // guards: m_mutex
};
