/*
 * Fake transports record each call into a FakeLinkRecord held through a shared pointer, so a test
 * can still read the record after the session has dropped the transport. The factory keeps every
 * record in creation order, and Last finds the newest record of a given kind.
 */
#include "tests/link/support/FakeLinkTransport.h"

#include <QObject>

FakeLinkTransport::FakeLinkTransport(std::shared_ptr<FakeLinkRecord> record, bool opens, std::uint64_t generation)
    : m_record(std::move(record)), m_opens(opens), m_generation(generation) {}

// Marks the record, which outlives the transport, so that tests can check when the session
// destroyed it.
FakeLinkTransport::~FakeLinkTransport() { m_record->destroyed = true; }

bool FakeLinkTransport::Open() {
  m_record->calls.push_back("Open");
  // The factory's `opens` flag decides whether Open succeeds.
  m_record->opened = m_opens;
  return m_opens;
}

void FakeLinkTransport::Close() {
  m_record->calls.push_back("Close");
  m_record->closed = true;
}

void FakeLinkTransport::QueueFrame(std::vector<std::uint8_t> frame, bool forceAppend) {
  // The code logged is frame byte 5, or 0 when the frame is 5 bytes or shorter.
  m_record->calls.push_back("Queue " + std::to_string(frame.size() > 5 ? frame[5] : 0));
  m_record->frames.push_back({std::move(frame), forceAppend});
}

void FakeLinkTransport::QueuePoll(std::vector<std::uint8_t> frame) {
  m_record->calls.push_back("Poll " + std::to_string(frame.size() > 5 ? frame[5] : 0));
  m_record->frames.push_back({.bytes = std::move(frame), .forceAppend = false, .poll = true});
}

bool FakeLinkTransport::IsIdle() const {
  m_record->calls.push_back("IsIdle");
  // Always idle, so a session waiting for idle never waits.
  return true;
}

LinkFrameCount FakeLinkTransport::FrameCount() const {
  // Sent and answered counts are equal, so every queued frame counts as answered at once.
  return {m_record->frames.size(), m_record->frames.size()};
}

void FakeLinkTransport::LetFramesOut(std::chrono::milliseconds /*limit*/) { m_record->calls.push_back("LetFramesOut"); }

void FakeLinkTransport::DiscardQueue() { m_record->calls.push_back("DiscardQueue"); }

void FakeLinkTransport::SetTimeout(int milliseconds) {
  m_record->calls.push_back("Timeout " + std::to_string(milliseconds));
  m_record->timeout = milliseconds;
}

void FakeLinkTransport::SetLinkedTimeout(int milliseconds) {
  // Only logged: unlike SetTimeout, the recorded `timeout` stays unchanged.
  m_record->calls.push_back("LinkedTimeout " + std::to_string(milliseconds));
}

// Retry count, keep-alive suppression and keep-alive unit id update the record but add no entry to
// `calls`.
void FakeLinkTransport::SetRetryCount(int count) { m_record->retries = count; }

void FakeLinkTransport::SetKeepAliveSuppressed(bool suppressed) { m_record->keepAliveSuppressed = suppressed; }

void FakeLinkTransport::SetSpareResends(int count) { m_record->calls.push_back("SpareResends " + std::to_string(count)); }

void FakeLinkTransport::SetKeepAliveUnitId(int unitId) { m_record->keepAliveUnitId = unitId; }

std::unique_ptr<ILinkTransport> FakeLinkTransportFactory::Create(LinkKind kind, const QString& portName, int unitId,
                                                                 QObject&) {
  auto record = std::make_shared<FakeLinkRecord>();
  record->kind = kind;
  record->portName = portName;
  record->keepAliveUnitId = unitId;
  created.push_back(record);
  // The generation is the count of transports created so far, 1 for the first, so each transport
  // gets a distinct one.
  return std::make_unique<FakeLinkTransport>(record, opens, created.size());
}

FakeLinkRecord* FakeLinkTransportFactory::Last(LinkKind kind) const {
  // Walks from the newest record back, so the last transport of `kind` wins.
  for (auto it = created.rbegin(); it != created.rend(); ++it) {
    if ((*it)->kind == kind) {
      return it->get();
    }
  }
  return nullptr;
}
