#include "link/FrameInFlight.h"

#include <algorithm>

void FrameInFlight::PutOff(Duration delay) {
  if (waitFrom) {
    *waitFrom += delay;
  }
  readyAt += delay;
  if (busyUntil) {
    *busyUntil += delay;
  }
}

std::optional<FrameInFlight::TimePoint> FrameInFlight::GiveUpAt(int waits, Duration timeout,
                                                                Duration longestReply) const {
  if (!Waited()) {
    return std::nullopt;
  }
  if (lastCopyShownLost) {
    return *waitFrom;
  }
  // The unit answers in order: before the frame it answers the copies owed
  // ahead of it and finishes one of the frame's own whose answer was lost,
  // each in no longer than it was ever seen to take, unless its answers
  // show it still at work on them.
  TimePoint from = std::min(readyAt, *waitFrom + (ahead + 1) * longestReply);
  if (busyUntil) {
    from = std::max(from, *busyUntil);
  }
  return from + waits * timeout;
}
