#pragma once

#include <chrono>
#include <cstdint>
#include <random>

/// The simulator's random draws (which replies are lost, how late a jittery
/// unit is), reproducible from a seed on every run of the same build. A
/// value; the simulator keeps one under its lock.
class SimRandom {
 public:
  explicit SimRandom(std::uint32_t seed = 1) : m_engine(seed) {}

  /// True for `percent` (0-100) of the draws, in steps of a millionth of a percent.
  bool Chance(double percent);
  /// A time between `min` and `max`, both included, in whole milliseconds;
  /// `min` when `max` is not above it.
  std::chrono::milliseconds Between(std::chrono::milliseconds min, std::chrono::milliseconds max);

 private:
  std::mt19937 m_engine;
};
