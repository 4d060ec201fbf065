/*
 * Forwards each ILinkTransport call to the LinkTransport it owns, and opens that transport through
 * the routine given at construction. Open's answer is whatever the routine returns for the
 * transport; the other calls pass straight through. Spare resends reach only a serial link: the
 * transport is checked at run time for LComm, and the count is dropped for any other kind.
 */
#include "link/LinkTransportAdapter.h"

#include <utility>

#include "link/LComm.h"
#include "link/LinkTransport.h"

// Open calls `open` without a check, so an empty std::function would throw std::bad_function_call
// there.
LinkTransportAdapter::LinkTransportAdapter(std::unique_ptr<LinkTransport> transport, OpenRoutine open)
    : m_transport(std::move(transport)), m_open(std::move(open)) {}

// Defined where LinkTransport is complete, so the unique_ptr can destroy it.
LinkTransportAdapter::~LinkTransportAdapter() = default;

bool LinkTransportAdapter::Open() { return m_open(*m_transport); }

void LinkTransportAdapter::Close() { m_transport->Close(); }

void LinkTransportAdapter::DropConnection() { m_transport->DropConnection(); }

void LinkTransportAdapter::QueueFrame(std::vector<std::uint8_t> frame, bool forceAppend) {
  m_transport->QueueFrame(std::move(frame), forceAppend);
}

void LinkTransportAdapter::QueuePoll(std::vector<std::uint8_t> frame) { m_transport->QueuePoll(std::move(frame)); }

bool LinkTransportAdapter::IsIdle() const { return m_transport->IsIdle(); }


LinkFrameCount LinkTransportAdapter::FrameCount() const { return m_transport->FrameCount(); }

void LinkTransportAdapter::LetFramesOut(std::chrono::milliseconds limit) { m_transport->LetFramesOut(limit); }

void LinkTransportAdapter::DiscardQueue() { m_transport->DiscardQueue(); }

void LinkTransportAdapter::SetTimeout(int milliseconds) { m_transport->SetTimeout(milliseconds); }

void LinkTransportAdapter::SetLinkedTimeout(int milliseconds) { m_transport->SetLinkedTimeout(milliseconds); }

void LinkTransportAdapter::SetRetryCount(int count) { m_transport->SetRetryCount(count); }

void LinkTransportAdapter::SetKeepAliveSuppressed(bool suppressed) { m_transport->SetKeepAliveSuppressed(suppressed); }

void LinkTransportAdapter::SetSpareResends(int count) {
  // Yields null for any transport that is not an LComm, and then nothing is set.
  if (auto* serial = dynamic_cast<LComm*>(m_transport.get())) {
    serial->SetSpareResends(count);
  }
}

void LinkTransportAdapter::SetKeepAliveUnitId(int unitId) { m_transport->SetKeepAliveUnitId(unitId); }

std::uint64_t LinkTransportAdapter::Generation() const { return m_transport->Generation(); }
