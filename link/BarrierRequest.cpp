#include "link/BarrierRequest.h"

#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"

std::optional<std::vector<std::uint8_t>> BarrierRequest(
    std::uint8_t unitId, const std::function<std::optional<int>(std::uint8_t command)>& waitMs) {
  std::optional<std::uint8_t> chosen;
  std::optional<int> soonest;
  for (const std::uint8_t command : {CMD_CURRENT_PRESET, CMD_LEVELS, CMD_IDENTITY, CMD_READ_PRESET_DIRECTORY}) {
    const std::optional<int> wait = waitMs(command);
    if (wait && (!soonest || *wait < *soonest)) {
      chosen = command;
      soonest = wait;
    }
  }
  if (!chosen) {
    return std::nullopt;
  }
  return SerializeCommand(LCmd(unitId, *chosen), SERIALIZE_FRAME);
}
