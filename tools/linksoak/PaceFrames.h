#pragma once

#include <chrono>
#include <cstddef>
#include <vector>

#include "tools/linksoak/CountingTransportFactory.h"

struct SimReceivedFrame;

/// What the unit received during a phase of a pace run: every frame, those
/// the session handed to the link, their copies written again, and those
/// the link wrote of its own (barriers, and the keep-alives of an idle
/// link). A value.
struct PaceFrames {
  std::size_t received = 0;
  std::size_t fromSession = 0;
  std::size_t writtenAgain = 0;
  std::size_t barriers = 0;
  std::size_t keepAlives = 0;
  /// When the unit received each frame that was not the first copy of one
  /// the session handed in (copies written again, barriers, keep-alives).
  std::vector<std::chrono::steady_clock::time_point> notHandedIn;

  bool operator==(const PaceFrames&) const = default;
};

/// Sorts the frames the unit received (those that came by UDP left out:
/// the network glue's copies, which the unit does not answer) against the
/// frames the session handed in. The session's frames reach the unit in
/// the order handed in, each after it was handed in; one never written (a
/// poll dropped, a frame replaced while queued) is passed over. A repeat of
/// the last of them is a copy written again; any other frame is the link's
/// own: a keep-alive, or a barrier.
PaceFrames SortPaceFrames(const std::vector<HandedFrame>& handed, const std::vector<SimReceivedFrame>& received);
