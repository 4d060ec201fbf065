#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <vector>

#include "link/ILinkTransportFactory.h"

/// One frame the session handed to its transport, and when.
struct HandedFrame {
  std::chrono::steady_clock::time_point at;
  std::vector<std::uint8_t> bytes;
};

/// Wraps the real transport factory and records every frame the session
/// hands to a transport it made (frames and polls), so that a run can tell
/// the unit's frames that came from the session from those the link wrote
/// of its own (barriers, keep-alives). Everything else passes through. GUI
/// thread.
class CountingTransportFactory : public ILinkTransportFactory {
public:
  explicit CountingTransportFactory(ILinkTransportFactory& inner) : m_inner(inner) {}

  std::unique_ptr<ILinkTransport> Create(LinkKind kind, const QString& portName, int unitId,
                                         QObject& owner) override;

  /// Records from now on (off: nothing is kept, as a long soak needs).
  void SetRecording(bool on) { m_recording = on; }
  /// The frames handed in since the last call.
  std::vector<HandedFrame> TakeHanded();

private:
  ILinkTransportFactory& m_inner;
  bool m_recording = false;
  std::vector<HandedFrame> m_handed;
};
