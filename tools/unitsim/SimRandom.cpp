#include "tools/unitsim/SimRandom.h"

#include <cmath>

bool SimRandom::Chance(double percent) {
  // Drawn with the engine's plain output and a remainder, not a library
  // distribution, so that a seed loses the same replies on every library.
  constexpr std::uint32_t kSteps = 100'000'000;
  const auto threshold = static_cast<std::uint32_t>(std::lround(percent * (kSteps / 100)));
  return m_engine() % kSteps < threshold;
}

std::chrono::milliseconds SimRandom::Between(std::chrono::milliseconds min, std::chrono::milliseconds max) {
  if (max <= min) {
    return min;
  }
  const auto span = static_cast<std::uint32_t>((max - min).count()) + 1;
  return min + std::chrono::milliseconds(m_engine() % span);
}
