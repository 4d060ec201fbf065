#pragma once

#include "tests/app/RecordedTransportFactory.h"
#include "tests/link/support/ClampedTimeoutFactory.h"

/// The recorded real transports for a window test that shares a linked
/// window: no reply time-out under ClampedTimeoutFactory::kStallProofFloorMs,
/// so that neither a probe on a busy machine nor the GUI thread held by a
/// window's showing ends the link. GUI thread.
class StallProofTransportFactory : public RecordedTransportFactory {
public:
  StallProofTransportFactory() : RecordedTransportFactory(ClampedTimeoutFactory::kStallProofFloorMs) {}
};
