/*
 * Wraps each transport that the inner factory creates, so that every frame or poll handed to it is
 * reported before being forwarded unchanged. The factory's callback appends each reported frame,
 * with its time, to m_handed, but only while recording is on. TakeHanded drains that list.
 */
#include "tools/linksoak/CountingTransportFactory.h"

#include <functional>
#include <utility>

#include "link/ForwardingLinkTransport.h"

namespace {

/// Passes every call to the real transport and reports each frame handed in.
class CountingTransport : public ForwardingLinkTransport {
public:
  using Report = std::function<void(const std::vector<std::uint8_t>&)>;

  CountingTransport(std::unique_ptr<ILinkTransport> inner, Report report)
      : ForwardingLinkTransport(std::move(inner)), m_report(std::move(report)) {}

  void QueueFrame(std::vector<std::uint8_t> frame, bool forceAppend) override {
    // The frame is reported before forwarding, because it is then moved into the inner call.
    m_report(frame);
    ForwardingLinkTransport::QueueFrame(std::move(frame), forceAppend);
  }
  void QueuePoll(std::vector<std::uint8_t> frame) override {
    m_report(frame);
    ForwardingLinkTransport::QueuePoll(std::move(frame));
  }

private:
  Report m_report;
};

}  // namespace

std::unique_ptr<ILinkTransport> CountingTransportFactory::Create(LinkKind kind, const QString& portName, int unitId,
                                                                 QObject& owner) {
  std::unique_ptr<ILinkTransport> transport = m_inner.Create(kind, portName, unitId, owner);
  // A failed inner creation stays null, so the caller sees the same failure and nothing is
  // wrapped.
  if (!transport) {
    return nullptr;
  }
  // The callback holds the factory's this, so the factory must outlive every transport it has
  // made.
  return std::make_unique<CountingTransport>(std::move(transport), [this](const std::vector<std::uint8_t>& frame) {
    if (m_recording) {
      m_handed.push_back(HandedFrame{std::chrono::steady_clock::now(), frame});
    }
  });
}

// Exchanging with an empty list returns each frame once and leaves nothing kept.
std::vector<HandedFrame> CountingTransportFactory::TakeHanded() { return std::exchange(m_handed, {}); }
