/*
 * Works out which reply bytes identify the request a reply answers, and checks a reply's payload
 * against them.
 */
#include "protocol/ReplyName.h"

#include <algorithm>

#include "protocol/CommandCodes.h"

bool ReplyName::NamedBy(std::span<const std::uint8_t> payload) const {
  // A payload too short to hold the name passes, so only a reply long enough to carry different
  // bytes is rejected.
  return !Fits(payload) || std::equal(bytes.begin(), bytes.end(), payload.begin() + static_cast<std::ptrdiff_t>(offset));
}

std::optional<ReplyName> ReplyNameOf(std::uint8_t code, std::span<const std::uint8_t> payload) {
  switch (code) {
    case CMD_READ_FIR_BLOCK:
      // Asked for as preset, block low, block high; answered as preset, block high, block low.
      if (payload.size() < 3) {
        return std::nullopt;
      }
      // A request 5, 0x10, 0x02 expects a reply carrying 0x02, 0x10 from byte 1.
      return ReplyName{1, {payload[2], payload[1]}};
    case CMD_READ_IMAGE_BLOCK:
    case CMD_READ_PRESET_NAME:
    case CMD_READ_PRESET_BLOCK:
    case CMD_DOWNLOAD:
      if (payload.empty()) {
        return std::nullopt;
      }
      // These reads are named by their first request byte, expected back at reply byte 0.
      return ReplyName{0, {payload[0]}};
    default:
      return std::nullopt;
  }
}
