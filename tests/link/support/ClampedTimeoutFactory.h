#pragma once

#include <memory>

#include "link/ILinkTransportFactory.h"

/// Wraps the real transport factory so that every reply time-out a
/// transport is given is at most `limitMs`: an exchange that waits 50 s per
/// resend on the unit then gives up within seconds against the simulator,
/// which answers at once. A floor does the opposite: no time-out ends a link
/// sooner. Everything else passes through. GUI thread.
class ClampedTimeoutFactory : public ILinkTransportFactory {
public:
  /// A floor for tests whose unit answers at once: a local link's probe
  /// waits 100 ms for each copy, and the identity request's first wait may
  /// still be the probe's; on a loaded machine a prompt answer can miss it.
  static constexpr int kPromptUnitFloorMs = 1000;
  /// A floor for window tests that share a linked window: the polls and
  /// keep-alives that answer the link's idle time-outs are sent from the GUI
  /// thread, which a refresh or a design holds for seconds under the
  /// sanitizers on a loaded machine, and the link gives up after four
  /// time-outs without a frame sent: each has room for such a stall.
  static constexpr int kStallProofFloorMs = 10000;

  ClampedTimeoutFactory(ILinkTransportFactory& inner, int limitMs) : m_inner(inner), m_limitMs(limitMs) {}

  /// For the transports created from now on: time-outs from `floorMs` to `limitMs`.
  void SetRange(int floorMs, int limitMs) {
    m_floorMs = floorMs;
    m_limitMs = limitMs;
  }

  std::unique_ptr<ILinkTransport> Create(LinkKind kind, const QString& portName, int unitId,
                                         QObject& owner) override;

private:
  ILinkTransportFactory& m_inner;
  int m_floorMs = 0;
  int m_limitMs;
};
