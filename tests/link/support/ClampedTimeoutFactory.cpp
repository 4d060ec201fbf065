/*
 * Wraps each transport the inner factory creates so that every reply time-out it is given is
 * clamped into the factory's current floor and limit; all other calls pass through unchanged.
 */
#include "tests/link/support/ClampedTimeoutFactory.h"

#include <algorithm>
#include <utility>

#include "link/ForwardingLinkTransport.h"

namespace {

/// Passes every call to the real transport, the time-out clamped.
class ClampedTimeoutTransport : public ForwardingLinkTransport {
public:
  ClampedTimeoutTransport(std::unique_ptr<ILinkTransport> inner, int floorMs, int limitMs)
      : ForwardingLinkTransport(std::move(inner)), m_floorMs(floorMs), m_limitMs(limitMs) {}

  void SetTimeout(int milliseconds) override {
    // With limit 2500 and floor 1000, a 50000 ms wait becomes 2500 and a 100 ms probe wait becomes
    // 1000; std::clamp needs the floor to be no greater than the limit.
    ForwardingLinkTransport::SetTimeout(std::clamp(milliseconds, m_floorMs, m_limitMs));
  }
  void SetLinkedTimeout(int milliseconds) override {
    ForwardingLinkTransport::SetLinkedTimeout(std::clamp(milliseconds, m_floorMs, m_limitMs));
  }

private:
  int m_floorMs;
  int m_limitMs;
};

}  // namespace

std::unique_ptr<ILinkTransport> ClampedTimeoutFactory::Create(LinkKind kind, const QString& portName, int unitId,
                                                              QObject& owner) {
  std::unique_ptr<ILinkTransport> transport = m_inner.Create(kind, portName, unitId, owner);
  // A transport the inner factory could not create stays null, with no wrapper around it.
  if (!transport) {
    return nullptr;
  }
  // Floor and limit are copied now, so a later SetRange leaves this transport as it is.
  return std::make_unique<ClampedTimeoutTransport>(std::move(transport), m_floorMs, m_limitMs);
}
