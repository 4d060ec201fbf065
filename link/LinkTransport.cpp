/*
 * Sits on the owner's thread in front of a LinkWorker, which runs its own thread: frames, reply
 * time-outs and retry counts are passed straight to the worker, and the transport adds only the
 * keep-alive timer. Each frame the worker accepts, through QueueFrame, QueuePoll or the keep-alive
 * itself, restarts that timer, so the keep-alive follows only a full interval without accepted
 * traffic. Start creates the timer only once the worker has started, and Close destroys it, so
 * before Start and after Close every restart does nothing. Each transport takes a fresh generation
 * number, which its worker carries on the events it posts.
 */
#include "link/LinkTransport.h"

#include <atomic>
#include <chrono>
#include <utility>

#include "link/LinkIo.h"
#include "link/LinkWorker.h"
#include "platform/threads/TTimer.h"
#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"

namespace {

// Milliseconds without an accepted frame before OnKeepAliveTimer runs.
constexpr int kKeepAliveInterval = 2000;
// Close's limit for the worker to end; past it the worker's Stop detaches the thread.
constexpr std::chrono::milliseconds kStopLimit{5000};

// Static and atomic, so numbers stay unique across every transport created in the run; the first
// one is 1.
std::uint64_t NextGeneration() {
  static std::atomic<std::uint64_t> last{0};
  return ++last;
}

}  // namespace

// m_generation is declared before m_worker, so it is set before the worker is built with it.
LinkTransport::LinkTransport(QObject* owner, int unitId, LinkProfile profile, LinkLogSink log)
    : m_generation(NextGeneration()),
      m_keepAliveTimeout(profile.keepAliveTimeout),
      m_worker(std::make_unique<LinkWorker>(std::move(profile), owner, m_generation, std::move(log))),
      m_unitId(unitId) {}

// Qualified, so this class's Close runs; a derived override is no longer reachable from a
// destructor.
LinkTransport::~LinkTransport() { LinkTransport::Close(); }

bool LinkTransport::Start(std::unique_ptr<LinkIo> io) {
  if (!m_worker->Start(std::move(io))) {
    return false;
  }
  // Made only after the worker started, so a failed start leaves no timer behind.
  m_keepAliveTimer = std::make_unique<TTimer>();
  m_keepAliveTimer->SetInterval(kKeepAliveInterval);
  m_keepAliveTimer->OnTimer = [this](TObject*) { OnKeepAliveTimer(); };
  return true;
}

void LinkTransport::Close() {
  if (m_keepAliveTimer) {
    m_keepAliveTimer->SetEnabled(false);
  }
  // Clearing before Stop keeps a queued frame from being taken while the worker winds down.
  m_worker->ClearQueue();
  m_worker->Stop(kStopLimit);
  m_keepAliveTimer.reset();
}

void LinkTransport::QueueFrame(std::vector<std::uint8_t> frame, bool forceAppend) {
  if (!IsOpen()) {
    return;
  }
  // Hand refuses an empty frame or a stopped worker; only a frame it accepts counts as traffic.
  if (m_worker->Hand(std::move(frame), forceAppend)) {
    RestartKeepAlive();
  }
}

void LinkTransport::QueuePoll(std::vector<std::uint8_t> frame) {
  if (!IsOpen()) {
    return;
  }
  // A poll dropped for one still owed is no traffic: the keep-alive still
  // comes 2000 ms after the last frame that went in.
  if (m_worker->HandPoll(std::move(frame))) {
    RestartKeepAlive();
  }
}

bool LinkTransport::WaitUntilWritten(std::chrono::milliseconds limit) { return m_worker->WaitUntilWritten(limit); }

// Replies are dropped first, so a hand-over blocked on the owner is cancelled and the answer owed
// stops holding back the frames queued behind it.
void LinkTransport::LetFramesOut(std::chrono::milliseconds limit) {
  m_worker->DropReplies();
  m_worker->WaitUntilWritten(limit);
}

void LinkTransport::DiscardQueue() { m_worker->ClearQueue(); }

void LinkTransport::SendBytes(const std::uint8_t* bytes, std::size_t length) {
  QueueFrame(std::vector<std::uint8_t>(bytes, bytes + length), false);
}

void LinkTransport::SendFrame(const std::vector<std::uint8_t>& frame) { QueueFrame(frame, false); }

void LinkTransport::PostError(int code, int argument) { m_worker->PostError(code, argument); }

void LinkTransport::SetTimeout(int milliseconds) { m_worker->SetReplyTimeout(milliseconds); }

int LinkTransport::ReplyTimeout() const { return m_worker->ReplyTimeout(); }

void LinkTransport::SetLinkedTimeout(int milliseconds) { m_worker->SetLinkedTimeout(milliseconds); }

void LinkTransport::SetRetryCount(int count) { m_worker->SetRetryCount(count); }

int LinkTransport::RetryCount() const { return m_worker->RetryCount(); }

bool LinkTransport::IsOpen() const { return m_worker->IsRunning(); }

bool LinkTransport::IsIdle() const { return m_worker->IsIdle(); }

LinkFrameCount LinkTransport::FrameCount() const { return m_worker->FrameCount(); }

void LinkTransport::OnKeepAliveTimer() {
  // Returns without restarting the timer, so a busy link is not sent a keep-alive.
  if (m_keepAliveSuppressed || !m_worker->IsIdle()) {
    return;
  }
  const LCmd keepAlive(static_cast<std::uint8_t>(m_unitId), CMD_KEEP_ALIVE);
  // The unit id is narrowed to one byte; the keep-alive waits its own time-out, not the exchange
  // or linked one.
  if (IsOpen() && m_worker->HandKeepAlive(SerializeCommand(keepAlive, SERIALIZE_FRAME), m_keepAliveTimeout)) {
    RestartKeepAlive();
  }
}

void LinkTransport::RestartKeepAlive() {
  if (m_keepAliveTimer) {
    // Disabling, then enabling, starts the interval over from this frame.
    m_keepAliveTimer->SetEnabled(false);
    m_keepAliveTimer->SetEnabled(true);
  }
}
