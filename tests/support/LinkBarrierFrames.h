#pragma once

#include <chrono>
#include <map>
#include <vector>

#include "protocol/CommandCodes.h"
#include "tools/unitsim/UnitSim.h"

/// The frames a simulated unit received, without the link's barriers. A
/// barrier is a harmless read with no payload (current preset, levels,
/// identity, preset directory) that the link writes on its own, and only
/// behind a copy that went unanswered past its time-out: so one is told
/// by reaching the unit at least `timeout` (the least reply time-out of the
/// link under test) after the frame before it on the same link. Where
/// nothing is in doubt the link writes none, and what is left are exactly
/// the frames the window sent.
inline std::vector<SimReceivedFrame> WithoutBarriers(const std::vector<SimReceivedFrame>& frames,
                                                     std::chrono::milliseconds timeout) {
  std::vector<SimReceivedFrame> kept;
  std::map<SimLink, std::chrono::steady_clock::time_point> previous;
  for (const SimReceivedFrame& received : frames) {
    const std::uint8_t code = received.frame.code;
    const bool harmless = received.frame.payload.empty() && (code == CMD_CURRENT_PRESET || code == CMD_LEVELS ||
                                                             code == CMD_IDENTITY || code == CMD_READ_PRESET_DIRECTORY);
    const auto before = previous.find(received.link);
    const bool afterATimeOut = before != previous.end() && received.at - before->second >= timeout * 9 / 10;
    previous[received.link] = received.at;
    if (!(harmless && afterATimeOut)) {
      kept.push_back(received);
    }
  }
  return kept;
}
