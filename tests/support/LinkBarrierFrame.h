#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/CommandCodes.h"

/// Whether a frame the unit received is the link's barrier as it goes
/// where nothing is lost: a current-preset request with no payload, which
/// the link writes on its own before a frame whose answer a repeat of the
/// last answer could pass for (docs/reliability.md). The window itself
/// asks for the current preset only in the read-out after linking, so a
/// test that looks at the frames after it takes every such request for a
/// barrier.
inline bool IsLinkBarrier(std::uint8_t code, std::size_t payloadSize) {
  return code == CMD_CURRENT_PRESET && payloadSize == 0;
}
