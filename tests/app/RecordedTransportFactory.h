#pragma once

#include <climits>
#include <memory>
#include <utility>

#include <QString>

#include "link/ILinkTransportFactory.h"
#include "link/LinkTransportFactory.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/link/support/LinkTrafficRecord.h"

class NetworkPort;
class UsbHidPort;

/// The real transports for a window test that waits on simulated units,
/// with no reply time-out under `floorMs`, and the traffic of their serial
/// links recorded: the fixture's TearDown prints it, with what the units
/// received, when the test has failed (`Traffic().PrintIfFailed`). GUI
/// thread.
class RecordedTransportFactory : public ILinkTransportFactory {
public:
  explicit RecordedTransportFactory(int floorMs = 0) { m_clamped.SetRange(floorMs, INT_MAX); }

  std::unique_ptr<ILinkTransport> Create(LinkKind kind, const QString& portName, int unitId,
                                         QObject& owner) override {
    return m_clamped.Create(kind, portName, unitId, owner);
  }

  /// The HID glue's port, through which USB transports write.
  void SetUsbHidPort(std::shared_ptr<UsbHidPort> port) { m_real.SetUsbHidPort(std::move(port)); }
  /// The network glue's port, through which network transports write.
  void SetNetworkPort(std::shared_ptr<NetworkPort> port) { m_real.SetNetworkPort(std::move(port)); }

  const LinkTrafficRecord& Traffic() const { return m_traffic; }

private:
  LinkTrafficRecord m_traffic;
  LinkTransportFactory m_real{m_traffic.Sink()};
  ClampedTimeoutFactory m_clamped{m_real, INT_MAX};
};
