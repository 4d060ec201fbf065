#include "tools/linksoak/CountingTransportFactory.h"

#include <functional>
#include <utility>

#include "link/ILinkTransport.h"

namespace {

/// Passes every call to the real transport and reports each frame handed in.
class CountingTransport : public ILinkTransport {
public:
  using Report = std::function<void(const std::vector<std::uint8_t>&)>;

  CountingTransport(std::unique_ptr<ILinkTransport> inner, Report report)
      : m_inner(std::move(inner)), m_report(std::move(report)) {}

  bool Open() override { return m_inner->Open(); }
  void Close() override { m_inner->Close(); }
  void DropConnection() override { m_inner->DropConnection(); }
  void QueueFrame(std::vector<std::uint8_t> frame, bool forceAppend) override {
    m_report(frame);
    m_inner->QueueFrame(std::move(frame), forceAppend);
  }
  void QueuePoll(std::vector<std::uint8_t> frame) override {
    m_report(frame);
    m_inner->QueuePoll(std::move(frame));
  }
  bool IsIdle() const override { return m_inner->IsIdle(); }
  LinkFrameCount FrameCount() const override { return m_inner->FrameCount(); }
  void LetFramesOut(std::chrono::milliseconds limit) override { m_inner->LetFramesOut(limit); }
  void DiscardQueue() override { m_inner->DiscardQueue(); }
  void SetTimeout(int milliseconds) override { m_inner->SetTimeout(milliseconds); }
  void SetLinkedTimeout(int milliseconds) override { m_inner->SetLinkedTimeout(milliseconds); }
  void SetRetryCount(int count) override { m_inner->SetRetryCount(count); }
  void SetKeepAliveSuppressed(bool suppressed) override { m_inner->SetKeepAliveSuppressed(suppressed); }
  void SetSpareResends(int count) override { m_inner->SetSpareResends(count); }
  void SetKeepAliveUnitId(int unitId) override { m_inner->SetKeepAliveUnitId(unitId); }
  std::uint64_t Generation() const override { return m_inner->Generation(); }

private:
  std::unique_ptr<ILinkTransport> m_inner;
  Report m_report;
};

}  // namespace

std::unique_ptr<ILinkTransport> CountingTransportFactory::Create(LinkKind kind, const QString& portName, int unitId,
                                                                 QObject& owner) {
  std::unique_ptr<ILinkTransport> transport = m_inner.Create(kind, portName, unitId, owner);
  if (!transport) {
    return nullptr;
  }
  return std::make_unique<CountingTransport>(std::move(transport), [this](const std::vector<std::uint8_t>& frame) {
    if (m_recording) {
      m_handed.push_back(HandedFrame{std::chrono::steady_clock::now(), frame});
    }
  });
}

std::vector<HandedFrame> CountingTransportFactory::TakeHanded() { return std::exchange(m_handed, {}); }
