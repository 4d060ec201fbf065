#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "link/ILinkTransport.h"

/// A transport that passes every call on to another it owns, for a
/// transport that changes what it is handed or told (a record of the frames
/// handed in, time-outs kept within a range) and nothing else: such a class
/// overrides the calls it changes. GUI thread, as every transport.
class ForwardingLinkTransport : public ILinkTransport {
public:
  explicit ForwardingLinkTransport(std::unique_ptr<ILinkTransport> inner) : m_inner(std::move(inner)) {}

  bool Open() override { return m_inner->Open(); }
  void Close() override { m_inner->Close(); }
  void DropConnection() override { m_inner->DropConnection(); }
  void QueueFrame(std::vector<std::uint8_t> frame, bool forceAppend) override {
    m_inner->QueueFrame(std::move(frame), forceAppend);
  }
  void QueuePoll(std::vector<std::uint8_t> frame) override { m_inner->QueuePoll(std::move(frame)); }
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
};
