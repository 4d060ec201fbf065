#pragma once

#include <climits>
#include <memory>

#include <QString>

#include "link/ILinkTransportFactory.h"
#include "link/LinkTransportFactory.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/link/support/LinkTrafficRecord.h"

/// The real transports for a window test that links to a simulated unit:
/// no reply time-out under ClampedTimeoutFactory::kStallProofFloorMs, so
/// that neither a probe on a busy machine nor the GUI thread held by a
/// window's showing ends the link, and their traffic recorded for a failure
/// to print. GUI thread.
class StallProofTransportFactory : public ILinkTransportFactory {
public:
  StallProofTransportFactory() { m_clamped.SetRange(ClampedTimeoutFactory::kStallProofFloorMs, INT_MAX); }

  std::unique_ptr<ILinkTransport> Create(LinkKind kind, const QString& portName, int unitId,
                                         QObject& owner) override {
    return m_clamped.Create(kind, portName, unitId, owner);
  }

  const LinkTrafficRecord& Traffic() const { return m_traffic; }

private:
  LinkTrafficRecord m_traffic;
  LinkTransportFactory m_real{m_traffic.Sink()};
  ClampedTimeoutFactory m_clamped{m_real, INT_MAX};
};
