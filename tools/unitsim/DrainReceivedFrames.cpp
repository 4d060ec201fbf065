/*
 * Loops until stop is set, waiting up to 200 ms at a time and handing each received frame to the
 * optional callback, so frames are never left to pile up.
 */
#include "tools/unitsim/DrainReceivedFrames.h"

#include <chrono>

#include "tools/unitsim/UnitSim.h"

void DrainReceivedFrames(UnitSim& sim, const std::atomic<bool>& stop,
                         const std::function<void(const SimReceivedFrame&)>& show) {
  while (!stop) {
    sim.WaitUntil([&] { return stop || sim.ReceivedCount() > 0; }, std::chrono::milliseconds(200));
    for (const SimReceivedFrame& frame : sim.TakeReceivedFrames()) {
      if (show) {
        show(frame);
      }
    }
  }
}
