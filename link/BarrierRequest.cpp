/*
 * Frames the free candidate read the unit is expected to answer soonest; none when every candidate
 * is taken.
 */
#include "link/BarrierRequest.h"

#include <algorithm>
#include <array>

#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"

std::optional<std::vector<std::uint8_t>> BarrierRequest(
    std::uint8_t unitId, int baseMs, const std::function<bool(std::uint8_t command)>& taken,
    const std::function<std::optional<int>(std::uint8_t command)>& expectedMs) {
  constexpr std::array<std::uint8_t, 4> kCandidates{CMD_CURRENT_PRESET, CMD_LEVELS, CMD_IDENTITY,
                                                    CMD_READ_PRESET_DIRECTORY};
  // The fastest measured time over all candidates, taken ones included; it stands in for any
  // candidate never measured.
  std::optional<int> soonestMeasured;
  for (const std::uint8_t command : kCandidates) {
    if (const std::optional<int> expected = expectedMs(command)) {
      soonestMeasured = std::min(soonestMeasured.value_or(*expected), *expected);
    }
  }
  std::optional<std::uint8_t> chosen;
  int soonest = 0;
  for (const std::uint8_t command : kCandidates) {
    if (taken(command)) {
      continue;
    }
    // E.g. baseMs 50, levels measured 30, identity 80, the rest unmeasured: unmeasured ones count
    // as 30, all but identity are raised to 50, and the strict < below keeps the current preset,
    // first in the tie.
    const int wait = std::max(baseMs, expectedMs(command).value_or(soonestMeasured.value_or(baseMs)));
    if (!chosen || wait < soonest) {
      chosen = command;
      soonest = wait;
    }
  }
  if (!chosen) {
    return std::nullopt;
  }
  return SerializeCommand(LCmd(unitId, *chosen), SERIALIZE_FRAME);
}
