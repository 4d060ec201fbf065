#pragma once

#include <atomic>
#include <functional>

class UnitSim;
struct SimReceivedFrame;

/// The executable's watch over what its simulator receives: until `stop` is
/// set, hands every frame received to `show` (when there is one) and forgets
/// it, so that the record of a simulator that runs for hours stays empty.
/// Waits on the simulator between frames; looks at `stop` at least every
/// 200 ms. Runs on the calling thread.
void DrainReceivedFrames(UnitSim& sim, const std::atomic<bool>& stop,
                         const std::function<void(const SimReceivedFrame&)>& show);
