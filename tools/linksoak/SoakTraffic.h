#pragma once

#include <chrono>
#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

#include "link/LinkProfile.h"

class UnitSim;
struct SimReceivedFrame;

/// The last lines the editor's transports logged ("COM W ...", "NET R
/// ...") and the last frames the unit received, each with its time, so that
/// a link given up can be shown as it went. The sink may be called on any
/// thread; the rest on the run's thread.
class SoakTraffic {
public:
  /// How many of the last lines, and of the last frames received, are kept.
  static constexpr std::size_t kKept = 2000;

  SoakTraffic() = default;
  SoakTraffic(const SoakTraffic&) = delete;
  SoakTraffic& operator=(const SoakTraffic&) = delete;

  /// The sink to give the transports; this object must outlive them.
  LinkLogSink Sink();
  /// Takes the frames `unit` received since the last call (the simulator
  /// forgets them), marking those whose reply the unit lost; keeps and
  /// counts those of the link, not the copies the network glue also sends
  /// by UDP, which the unit does not answer.
  std::size_t TakeUnitFrames(UnitSim& unit);
  /// Keeps frames the unit received, as TakeUnitFrames does.
  std::size_t KeepUnitFrames(const std::vector<SimReceivedFrame>& frames);
  /// The last kept lines and frames merged in time order, one a line, each
  /// with its time in seconds from this object's start; only those from
  /// `from` to `to` when given, else the last kShown.
  static constexpr std::size_t kShown = 300;
  std::string Timeline() const;
  std::string Timeline(std::chrono::steady_clock::time_point from, std::chrono::steady_clock::time_point to) const;
  /// A time as the timeline shows it.
  double Seconds(std::chrono::steady_clock::time_point at) const;

private:
  using Clock = std::chrono::steady_clock;
  struct Event {
    Clock::time_point at;
    std::string text;
  };
  static void Keep(std::deque<Event>& events, Event event);

  const Clock::time_point m_start = Clock::now();
  mutable std::mutex m_mutex;
  std::deque<Event> m_lines;  // guards: m_mutex
  std::deque<Event> m_unit;   // guards: m_mutex
};
