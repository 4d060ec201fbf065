/*
 * Sorts one phase's received frames in a single pass: each frame that did not come by UDP is
 * matched to the next handed frame in order, or else counted as a repeat, a keep-alive or a
 * barrier.
 */
#include "tools/linksoak/PaceFrames.h"

#include <algorithm>
#include <cstdint>

#include "protocol/CommandCodes.h"
#include "tools/unitsim/UnitSim.h"

PaceFrames SortPaceFrames(const std::vector<HandedFrame>& handed, const std::vector<SimReceivedFrame>& received) {
  PaceFrames frames;
  auto next = handed.begin();
  const std::vector<std::uint8_t>* last = nullptr;
  for (const SimReceivedFrame& frame : received) {
    if (frame.link == SimLink::Udp) {
      continue;
    }
    ++frames.received;
    // The search starts just past the last match, which keeps the handed order. A handed frame
    // that gets skipped is never matched afterwards, and a match must have been handed in no later
    // than it was received.
    const auto match = std::find_if(next, handed.end(), [&](const HandedFrame& h) {
      return h.at <= frame.at && h.bytes == frame.raw;
    });
    if (match != handed.end()) {
      ++frames.fromSession;
      next = match + 1;
      last = &match->bytes;
    } else if (last != nullptr && *last == frame.raw) {
      ++frames.writtenAgain;
      frames.notHandedIn.push_back(frame.at);
    } else if (frame.frame.code == CMD_KEEP_ALIVE) {
      ++frames.keepAlives;
      frames.notHandedIn.push_back(frame.at);
    } else {
      ++frames.barriers;
      frames.notHandedIn.push_back(frame.at);
    }
  }
  return frames;
}
