#include "link/LinkWorker.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <condition_variable>
#include <limits>
#include <mutex>
#include <poll.h>
#include <system_error>
#include <utility>

#include <QLoggingCategory>
#include <QObject>

#include "link/FrameSpan.h"
#include "link/LinkClock.h"
#include "link/LinkErrorEvent.h"
#include "link/LinkIo.h"
#include "link/LinkMessages.h"
#include "link/LinkReplyEvent.h"
#include "link/OwedCopies.h"
#include "link/ReplyFramer.h"
#include "link/ReplyTimeEstimate.h"
#include "link/ResendPolicy.h"
#include "link/SendQueue.h"
#include "platform/threads/CancellableHandOver.h"
#include "platform/threads/EventFd.h"
#include "platform/threads/PostFromWorker.h"
#include "protocol/CommandCodes.h"
#include "protocol/CommandLayout.h"
#include "protocol/ReplyName.h"

Q_LOGGING_CATEGORY(lcLinkWorker, "krv71.link.worker")

namespace {

using Ms = std::chrono::milliseconds;

/// What a frame's reply time-out is (the tag it carries in the queue): an
/// exchange step's waits the time-out in force, a frame of the link's own
/// the linked time-out; a positive tag is the frame's own time-out.
constexpr int kWaitsTimeoutInForce = 0;
constexpr int kWaitsLinkedTimeout = -1;

/// The most copies of one request, and of level requests together, the
/// unit is left to answer: the request and one resend.
constexpr int kMostCopies = 2;

std::uint8_t ByteAt(const std::vector<std::uint8_t>& bytes, std::size_t index) {
  return index < bytes.size() ? bytes[index] : 0;
}

bool IsLevelRequest(const std::vector<std::uint8_t>& frame) { return SendQueue::CodeOf(frame) == CMD_LEVELS; }

std::uint8_t AnswerCodeOf(const std::vector<std::uint8_t>& frame) { return ReplyCodeOf(SendQueue::CodeOf(frame)); }

std::optional<ReplyName> AnswerNameOf(const std::vector<std::uint8_t>& frame) {
  return ReplyNameOf(SendQueue::CodeOf(frame), FrameLayout::Payload(frame));
}

}  // namespace

struct LinkWorker::Shared {
  Shared(LinkProfile profileIn, QObject* ownerIn, std::uint64_t generationIn, LinkLogSink logIn,
         std::unique_ptr<LinkClock> clockIn)
      : profile(std::move(profileIn)),
        generation(generationIn),
        log(std::move(logIn)),
        clock(std::move(clockIn)),
        policy(profile.silentTimeouts),
        owner(ownerIn),
        framer(profile.replyCompleteFrom) {}

  void Run(LinkIo& io);
  bool ReadPass(LinkIo& io, bool linkUp);
  bool Deliver(const std::vector<std::uint8_t>& frame, LinkIo& io);
  bool HandOver(std::vector<std::uint8_t> frame, std::uint32_t elapsedMs, std::optional<std::uint8_t> answeredCode);
  bool Offer(std::vector<std::uint8_t> frame, bool forceAppend, bool poll, int tag);
  void SendNext();
  void GiveUpAnswer();
  void Transmit(std::vector<std::uint8_t> frame, int tag);  // with `mutex` held
  bool LevelRequestOutstanding() const;  // with `mutex` held
  int BaseTimeoutMs(int tag) const;  // with `mutex` held
  int GiveUpMs(int baseMs) const;  // with `mutex` held
  int TimeoutMs(const std::vector<std::uint8_t>& frame, int baseMs) const;  // with `mutex` held
  Ms LeftOverLifetime(std::uint8_t command, int baseMs, int ceilingMs) const;  // with `mutex` held
  std::optional<Ms> LossHorizon(std::uint8_t command, int baseMs) const;  // with `mutex` held
  int NextWaitMs();
  bool TimeoutDue();
  void Announce(const std::vector<std::uint8_t>& frame);
  bool WriteDue();
  void WritePending(LinkIo& io);
  void Write(LinkIo& io, const std::vector<std::uint8_t>& frame, std::uint64_t serial, int baseMs, bool resend);
  void OnTimeout(LinkIo& io);
  void PostFailure(const std::optional<int>& code, std::size_t argumentByte);
  void PostError(int code, int argument);
  void Log(const QString& prefix, const std::vector<std::uint8_t>& bytes) const;
  void MarkEnded();

  const LinkProfile profile;
  const std::uint64_t generation;
  const LinkLogSink log;
  const std::unique_ptr<LinkClock> clock;
  EventFd sendEvent;
  EventFd stopEvent;
  std::atomic<bool> running{false};
  std::atomic<bool> stopRequested{false};
  /// DropReplies was called: nothing waits for an answer any more.
  std::atomic<bool> answersGivenUp{false};
  std::atomic<int> replyTimeout{800};

  mutable std::mutex mutex;
  SendQueue queue;                    // guards: mutex
  std::vector<std::uint8_t> transmit; // guards: mutex
  int transmitTag = kWaitsTimeoutInForce;  // guards: mutex; the time-out `transmit` waits
  int transmitBaseMs = 0;             // guards: mutex; the time-out `transmit` was first written with
  LinkClock::TimePoint sendStart;     // guards: mutex
  ResendPolicy policy;                // guards: mutex
  std::optional<int> linkedTimeout;   // guards: mutex
  // Every frame put into `transmit` is numbered in order: `handedSerial` is
  // the number of the one there now (0: none yet), `writtenSerial` the last
  // of them written at least once (below `handedSerial` while the frame in
  // `transmit` waits to be written), `answeredSerial` the last of them a
  // reply answered or that was given up (equal to `handedSerial` once the
  // frame in `transmit` needs no answer any more). Frames are answered in
  // the order they go out, so `answeredSerial` also counts the frames answered.
  std::uint64_t handedSerial = 0;     // guards: mutex
  std::uint64_t writtenSerial = 0;    // guards: mutex
  std::uint64_t answeredSerial = 0;   // guards: mutex
  OwedCopies owed;                    // guards: mutex
  ReplyTimeEstimate replyTimes;       // guards: mutex
  std::condition_variable writtenChanged;

  std::mutex ownerMutex;
  QObject* owner;                             // guards: ownerMutex
  std::shared_ptr<CancellableHandOver> pendingHandOver;  // guards: ownerMutex
  bool repliesDropped = false;                           // guards: ownerMutex

  std::mutex endMutex;
  std::condition_variable endChanged;
  bool ended = false;  // guards: endMutex

  // The worker thread's own.
  ReplyFramer framer;
  /// The last event (a reply read, a frame written, a time-out); a wait
  /// that sees none for the reply time-out from it ends by a time-out.
  LinkClock::TimePoint lastEvent;
};

void LinkWorker::Shared::Run(LinkIo& io) {
  lastEvent = clock->Now();
  while (!stopRequested.load()) {
    // Replies that came in go first: a repeat read before the next frame
    // is written is not taken for that frame's answer.
    const bool writeDue = WriteDue();
    pollfd fds[3] = {{io.ReadFd(), POLLIN, 0}, {sendEvent.Fd(), POLLIN, 0}, {stopEvent.Fd(), POLLIN, 0}};
    const int ready = clock->Wait(fds, writeDue ? 0 : NextWaitMs());
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      PostFailure(profile.waitFailureError, 3);
      return;
    }
    if (ready == 0 && writeDue) {
      WritePending(io);
    } else if (ready == 0) {
      // Woken for a left-over copy's end, or the reply time-out.
      if (TimeoutDue()) {
        lastEvent = clock->Now();
        OnTimeout(io);
      }
    } else if (fds[0].revents != 0) {
      lastEvent = clock->Now();
      if (!ReadPass(io, (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) == 0)) {
        return;
      }
    } else if (fds[1].revents != 0) {
      sendEvent.Consume();
      lastEvent = clock->Now();
    } else {
      return;
    }
  }
}

int LinkWorker::Shared::NextWaitMs() {
  std::scoped_lock lock(mutex);
  const LinkClock::TimePoint now = clock->Now();
  owed.DropExpired(now);
  std::optional<LinkClock::TimePoint> wake = owed.NextExpiry();
  // A frame that waits to be written waits for no answer yet.
  if (writtenSerial == handedSerial) {
    const LinkClock::TimePoint timeoutAt = lastEvent + Ms(TimeoutMs(transmit, BaseTimeoutMs(transmitTag)));
    wake = wake ? std::min(*wake, timeoutAt) : timeoutAt;
  }
  if (!wake) {
    return replyTimeout.load();
  }
  const auto left = std::chrono::ceil<Ms>(*wake - now).count();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

bool LinkWorker::Shared::TimeoutDue() {
  std::scoped_lock lock(mutex);
  return writtenSerial == handedSerial &&
         clock->Now() >= lastEvent + Ms(TimeoutMs(transmit, BaseTimeoutMs(transmitTag)));
}

int LinkWorker::Shared::BaseTimeoutMs(int tag) const {
  if (tag > 0) {
    return tag;
  }
  return tag == kWaitsLinkedTimeout && linkedTimeout ? *linkedTimeout : replyTimeout.load();
}

int LinkWorker::Shared::GiveUpMs(int baseMs) const {
  return (policy.RetryCount() + 1 + profile.silentTimeouts) * baseMs;
}

int LinkWorker::Shared::TimeoutMs(const std::vector<std::uint8_t>& frame, int baseMs) const {
  return replyTimes.TimeoutMs(SendQueue::CodeOf(frame), baseMs, GiveUpMs(baseMs));
}

std::optional<Ms> LinkWorker::Shared::LossHorizon(std::uint8_t command, int baseMs) const {
  // A copy the unit has had its known time and margin to answer, and did
  // not, was lost (the request or its reply): a reply after it answers the
  // next copy. Before any reply time is seen for the command nothing tells
  // a lost copy from a slow unit's, and the copy stays owed until it is
  // answered or left over.
  if (!replyTimes.Seen(command)) {
    return std::nullopt;
  }
  return Ms(replyTimes.TimeoutMs(command, baseMs, GiveUpMs(baseMs)));
}

OwedCopies::Duration LinkWorker::Shared::LeftOverLifetime(std::uint8_t command, int baseMs, int ceilingMs) const {
  // A left-over copy gets the reply time the unit is known to take for its
  // command; before any is known, the time the late answer just seen took.
  return Ms(replyTimes.Measured(command) ? replyTimes.ExpectedMs(command, baseMs, ceilingMs)
                                         : replyTimes.TimeoutMs(command, baseMs, ceilingMs));
}

bool LinkWorker::Shared::ReadPass(LinkIo& io, bool linkUp) {
  std::vector<std::uint8_t> bytes;
  const bool healthy = io.ReadAvailable(bytes) && linkUp;
  std::vector<ReplyFramer::Frame> complete;
  for (const std::uint8_t byte : bytes) {
    framer.Push(byte, complete);
  }
  for (const ReplyFramer::Frame& frame : complete) {
    if (!Deliver(frame, io)) {
      return false;
    }
  }
  if (!healthy) {
    PostFailure(profile.readFailureError, 2);
  }
  return healthy;
}

bool LinkWorker::Shared::Deliver(const std::vector<std::uint8_t>& frame, LinkIo& io) {
  LinkClock::TimePoint now;
  LinkClock::TimePoint start;
  std::optional<std::uint8_t> answeredCode;
  {
    std::scoped_lock lock(mutex);
    now = clock->Now();
    start = sendStart;
    const std::uint8_t code = SendQueue::CodeOf(frame);
    if (const std::optional<OwedCopies::Answer> answer = owed.Answered(code, FrameLayout::Payload(frame), now)) {
      if (answer->replyTime && !answer->resent) {
        replyTimes.Sample(answer->command, *answer->replyTime);
      } else if (answer->replyTime) {
        replyTimes.LateReply(answer->command, *answer->replyTime, answer->baseMs);
      }
      // A steady unit takes on the other copies about as long as on this
      // one: no sooner than a quarter of a time-out less.
      std::optional<Ms> earliest;
      if (answer->replyTime) {
        earliest = std::max(Ms(0), *answer->replyTime - Ms(answer->baseMs / 4));
      }
      owed.LeaveOver(answer->request,
                     LeftOverLifetime(answer->command, answer->baseMs, GiveUpMs(answer->baseMs)), earliest, now);
      if (answer->request == handedSerial && answeredSerial != handedSerial) {
        answeredSerial = handedSerial;
        answeredCode = SendQueue::CodeOf(transmit);
      }
    }
    // The unit answers in order: any other reply while the frame in flight
    // waits shows it still working on what came before, so the frame's
    // time-outs count from here, as from its write.
    if (!answeredCode && handedSerial != 0 && writtenSerial == handedSerial && answeredSerial != handedSerial) {
      policy.OnSend();
    }
  }
  const std::int64_t elapsed = std::chrono::duration_cast<Ms>(now - start).count();
  const std::int64_t limit = std::numeric_limits<std::uint32_t>::max();
  Log(profile.readLogPrefix, frame);
  if (io.DeliversReplies() &&
      !HandOver(frame, static_cast<std::uint32_t>(std::clamp<std::int64_t>(elapsed, 0, limit)), answeredCode)) {
    return false;
  }
  if (answeredCode) {
    SendNext();
  }
  return true;
}

bool LinkWorker::Shared::HandOver(std::vector<std::uint8_t> frame, std::uint32_t elapsedMs,
                                  std::optional<std::uint8_t> answeredCode) {
  auto handOver = std::make_shared<CancellableHandOver>();
  {
    std::scoped_lock lock(ownerMutex);
    if (stopRequested.load()) {
      return false;
    }
    if (owner == nullptr || repliesDropped) {
      return true;
    }
    pendingHandOver = handOver;
    PostFromWorker(owner, new LinkReplyEvent(std::move(frame), elapsedMs, generation, answeredCode, handOver));
  }
  const bool handled = handOver->Wait();
  std::scoped_lock lock(ownerMutex);
  pendingHandOver.reset();
  // A hand-over cancelled by DropReplies counts as handled; one cancelled by Stop ends the worker.
  return handled || !stopRequested.load();
}

bool LinkWorker::Shared::Offer(std::vector<std::uint8_t> frame, bool forceAppend, bool poll, int tag) {
  if (!running.load() || frame.empty()) {
    return false;
  }
  std::vector<std::uint8_t> announced;
  {
    std::scoped_lock lock(mutex);
    if (poll && LevelRequestOutstanding()) {
      return false;
    }
    std::optional<SendQueue::Frame> now = queue.Offer(std::move(frame), forceAppend, tag);
    if (!now) {
      return true;
    }
    announced = *now;
    Transmit(std::move(*now), queue.TakenTag());
  }
  Announce(announced);
  return true;
}

void LinkWorker::Shared::SendNext() {
  std::vector<std::uint8_t> announced;
  {
    std::scoped_lock lock(mutex);
    std::optional<SendQueue::Frame> next = queue.Next();
    if (!next) {
      return;
    }
    announced = *next;
    Transmit(std::move(*next), queue.TakenTag());
  }
  Announce(announced);
}

void LinkWorker::Shared::GiveUpAnswer() {
  {
    std::scoped_lock lock(mutex);
    if (handedSerial == 0 || writtenSerial != handedSerial || answeredSerial == handedSerial) {
      return;
    }
    answeredSerial = handedSerial;
  }
  SendNext();
}

void LinkWorker::Shared::Transmit(std::vector<std::uint8_t> frame, int tag) {
  ++handedSerial;
  sendStart = clock->Now();
  transmit = std::move(frame);
  transmitTag = tag;
}

bool LinkWorker::Shared::LevelRequestOutstanding() const {
  const bool inFlight = handedSerial != 0 && answeredSerial != handedSerial && IsLevelRequest(transmit);
  const auto& queued = queue.Frames();
  return inFlight || owed.CopiesAnsweredWith(ReplyCodeOf(CMD_LEVELS)) > 0 ||
         std::any_of(queued.begin(), queued.end(), IsLevelRequest);
}

void LinkWorker::Shared::Announce(const std::vector<std::uint8_t>& frame) {
  Log(profile.writeLogPrefix, frame);
  sendEvent.Signal();
}

bool LinkWorker::Shared::WriteDue() {
  std::scoped_lock lock(mutex);
  owed.DropExpired(clock->Now());
  // A frame whose reply could not be told from that of a copy still owed
  // waits until that copy is answered or dropped. Once answers are given
  // up, what is queued goes out back to back.
  return handedSerial != 0 && writtenSerial != handedSerial &&
         (answersGivenUp.load() || !owed.OwedBefore(handedSerial, AnswerCodeOf(transmit), AnswerNameOf(transmit)));
}

void LinkWorker::Shared::WritePending(LinkIo& io) {
  std::vector<std::uint8_t> snapshot;
  std::uint64_t serial = 0;
  int baseMs = 0;
  {
    std::scoped_lock lock(mutex);
    if (handedSerial == 0 || writtenSerial == handedSerial) {
      return;
    }
    policy.OnSend();
    snapshot = transmit;
    serial = handedSerial;
    baseMs = BaseTimeoutMs(transmitTag);
    transmitBaseMs = baseMs;
  }
  Write(io, snapshot, serial, baseMs, false);
  lastEvent = clock->Now();
  if (answersGivenUp.load()) {
    // Nobody awaits answers any more: what is still queued (the goodbye
    // behind a poll the unit owes) follows at once, not after answers a
    // slow unit gives only once the link has closed.
    GiveUpAnswer();
  }
}

void LinkWorker::Shared::Write(LinkIo& io, const std::vector<std::uint8_t>& frame, std::uint64_t serial, int baseMs,
                               bool resend) {
  if (frame.empty()) {
    return;
  }
  io.Write(frame, stopEvent.Fd());
  {
    std::scoped_lock lock(mutex);
    writtenSerial = std::max(writtenSerial, serial);
    if (frame[0] != 0) {
      const LinkClock::TimePoint now = clock->Now();
      const std::uint8_t command = SendQueue::CodeOf(frame);
      OwedCopies::Written copy{.request = serial,
                               .command = command,
                               .replyCode = ReplyCodeOf(command),
                               .name = AnswerNameOf(frame),
                               .baseMs = baseMs,
                               .resend = resend,
                               .lossHorizon = std::nullopt};
      if (answeredSerial >= serial) {
        // A copy of a frame already answered (the last frame written again
        // on an idle link's time-outs) is left over at once. The unit works
        // on it as long as on the frame itself, whose time-out may have been
        // an exchange's far above the linked one now in force; with no reply
        // time known for the command, as long as that time-out allowed.
        const int frameBaseMs = std::max(baseMs, transmitBaseMs);
        owed.Write(copy, now);
        owed.LeaveOver(serial,
                       LeftOverLifetime(command, replyTimes.Measured(command) ? baseMs : frameBaseMs,
                                        GiveUpMs(frameBaseMs)),
                       std::nullopt, now);
      } else {
        copy.lossHorizon = LossHorizon(command, baseMs);
        owed.Write(copy, now);
      }
    }
  }
  writtenChanged.notify_all();
}

void LinkWorker::Shared::OnTimeout(LinkIo& io) {
  std::vector<std::uint8_t> snapshot;
  std::uint64_t serial = 0;
  int baseMs = 0;
  ResendPolicy::Action action;
  int argument = 0;
  {
    std::scoped_lock lock(mutex);
    owed.DropExpired(clock->Now());
    // While the unit still owes copies of earlier requests it has not
    // reached the frame in flight: its time-outs count once it has (each
    // such copy is answered or dropped after its lifetime). Once the frame
    // is answered, a copy of it still owed keeps the unit busy just the
    // same: an idle link writes it again only when the unit is done.
    if (writtenSerial == handedSerial &&
        (answeredSerial == handedSerial ? !owed.Empty() : owed.AnyOwedBefore(handedSerial))) {
      return;
    }
    action = policy.OnTimeout(ByteAt(transmit, 0) == 0);
    // The time-out still counts; the unit just gets no more copies than it
    // is left to answer: no answered level request again, and no third copy
    // of a request, nor of level requests together.
    const bool level = IsLevelRequest(transmit);
    if (action.write &&
        ((level && (answeredSerial == handedSerial ||
                    owed.CopiesAnsweredWith(ReplyCodeOf(CMD_LEVELS)) >= kMostCopies)) ||
         owed.CopiesOf(handedSerial) >= kMostCopies)) {
      action.write = false;
    }
    if (action.write) {
      snapshot = transmit;
      serial = handedSerial;
      baseMs = BaseTimeoutMs(transmitTag);
    }
    if (action.error && !transmit.empty()) {
      transmit[0] = 0;
    }
    argument = ByteAt(transmit, 3);
  }
  Write(io, snapshot, serial, baseMs, true);
  if (action.error) {
    PostError(LINK_ERROR_NO_REPLY, argument);
  }
}

void LinkWorker::Shared::PostFailure(const std::optional<int>& code, std::size_t argumentByte) {
  if (!code) {
    return;
  }
  int argument = 0;
  {
    std::scoped_lock lock(mutex);
    argument = ByteAt(transmit, argumentByte);
  }
  qCWarning(lcLinkWorker) << "link failed, error" << *code;
  PostError(*code, argument);
}

void LinkWorker::Shared::PostError(int code, int argument) {
  std::scoped_lock lock(ownerMutex);
  if (owner != nullptr) {
    PostFromWorker(owner, new LinkErrorEvent(code, argument, generation));
  }
}

// Events are posted with `ownerMutex` held. Qt's event queue orders the
// worker's writes before the owner's reads with locks of its own, which a
// thread checker cannot see in an uninstrumented Qt; taking `ownerMutex`
// before the owner sees any event makes that order visible too.
class LinkWorker::OwnerGate : public QObject {
public:
  explicit OwnerGate(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

  bool eventFilter(QObject* /*watched*/, QEvent* /*event*/) override {
    std::scoped_lock lock(m_shared->ownerMutex);
    return false;
  }

private:
  std::shared_ptr<Shared> m_shared;
};

void LinkWorker::Shared::Log(const QString& prefix, const std::vector<std::uint8_t>& bytes) const {
  if (log && !prefix.isEmpty()) {
    log(FormatLinkLogLine(prefix, bytes));
  }
}

void LinkWorker::Shared::MarkEnded() {
  {
    std::scoped_lock lock(endMutex);
    ended = true;
  }
  endChanged.notify_all();
}

LinkWorker::LinkWorker(LinkProfile profile, QObject* owner, std::uint64_t generation, LinkLogSink log,
                       std::unique_ptr<LinkClock> clock)
    : m_shared(std::make_shared<Shared>(std::move(profile), owner, generation, std::move(log), std::move(clock))),
      m_gate(std::make_unique<OwnerGate>(m_shared)) {
  if (owner != nullptr) {
    owner->installEventFilter(m_gate.get());
  }
}

LinkWorker::~LinkWorker() { Stop(std::chrono::milliseconds(5000)); }

bool LinkWorker::Start(std::unique_ptr<LinkIo> io) {
  if (m_started || !io || !m_shared->sendEvent.IsValid() || !m_shared->stopEvent.IsValid()) {
    return false;
  }
  m_started = true;
  m_shared->running = true;
  try {
    m_thread = std::thread([shared = m_shared, io = std::move(io)]() mutable {
      shared->Run(*io);
      {
        std::scoped_lock lock(shared->mutex);
        shared->running = false;
      }
      shared->writtenChanged.notify_all();
      io.reset();
      shared->MarkEnded();
    });
  } catch (const std::system_error& error) {
    qCWarning(lcLinkWorker) << "cannot start the worker:" << error.what();
    m_shared->running = false;
    return false;
  }
  return true;
}

bool LinkWorker::Stop(std::chrono::milliseconds limit) {
  if (!m_thread.joinable()) {
    return true;
  }
  m_shared->stopRequested = true;
  m_shared->stopEvent.Signal();
  {
    std::scoped_lock lock(m_shared->ownerMutex);
    if (m_shared->pendingHandOver) {
      m_shared->pendingHandOver->Cancel();
    }
  }
  bool ended = false;
  {
    std::unique_lock lock(m_shared->endMutex);
    ended = m_shared->endChanged.wait_for(lock, limit, [this] { return m_shared->ended; });
  }
  if (ended) {
    m_thread.join();
    return true;
  }
  PostError(LINK_ERROR_STOP_TIMEOUT, 0);
  {
    std::scoped_lock lock(m_shared->ownerMutex);
    m_shared->owner = nullptr;
  }
  m_thread.detach();
  return false;
}

bool LinkWorker::IsRunning() const { return m_shared->running.load(); }

void LinkWorker::DropReplies() {
  m_shared->answersGivenUp = true;
  {
    std::scoped_lock lock(m_shared->ownerMutex);
    m_shared->repliesDropped = true;
    if (m_shared->pendingHandOver) {
      m_shared->pendingHandOver->Cancel();
    }
  }
  // Nobody awaits the answer to the frame in flight any more: one the unit
  // will never send (a request it only acknowledged) must not hold back
  // the goodbye queued behind it.
  m_shared->GiveUpAnswer();
  // A frame that waits to be written behind a copy still owed goes now,
  // not once the worker next wakes.
  m_shared->sendEvent.Signal();
}

bool LinkWorker::Hand(std::vector<std::uint8_t> frame, bool forceAppend) {
  return m_shared->Offer(std::move(frame), forceAppend, false,
                         forceAppend ? kWaitsTimeoutInForce : kWaitsLinkedTimeout);
}

bool LinkWorker::HandPoll(std::vector<std::uint8_t> frame) {
  return m_shared->Offer(std::move(frame), false, true, kWaitsLinkedTimeout);
}

bool LinkWorker::HandKeepAlive(std::vector<std::uint8_t> frame, int timeoutMs) {
  return m_shared->Offer(std::move(frame), false, false, std::max(timeoutMs, 1));
}

bool LinkWorker::WaitUntilWritten(std::chrono::milliseconds limit) {
  std::unique_lock lock(m_shared->mutex);
  const auto allWritten = [this] {
    return m_shared->queue.Frames().empty() && m_shared->writtenSerial == m_shared->handedSerial;
  };
  m_shared->writtenChanged.wait_for(lock, limit, [&] { return allWritten() || !m_shared->running.load(); });
  return allWritten();
}

void LinkWorker::ClearQueue() {
  std::scoped_lock lock(m_shared->mutex);
  m_shared->queue.Clear();
}

bool LinkWorker::IsIdle() const {
  std::scoped_lock lock(m_shared->mutex);
  return m_shared->queue.IsIdle();
}

LinkFrameCount LinkWorker::FrameCount() const {
  std::scoped_lock lock(m_shared->mutex);
  // Every frame put into `transmit` is answered before the next one is, so
  // the serial of the last answered frame counts the answered ones.
  return {m_shared->handedSerial + m_shared->queue.Frames().size(), m_shared->answeredSerial};
}

void LinkWorker::SetReplyTimeout(int milliseconds) { m_shared->replyTimeout = milliseconds; }

int LinkWorker::ReplyTimeout() const { return m_shared->replyTimeout.load(); }

void LinkWorker::SetLinkedTimeout(int milliseconds) {
  std::scoped_lock lock(m_shared->mutex);
  m_shared->linkedTimeout = milliseconds;
}

void LinkWorker::SetRetryCount(int count) {
  std::scoped_lock lock(m_shared->mutex);
  m_shared->policy.SetRetryCount(count);
}

int LinkWorker::RetryCount() const {
  std::scoped_lock lock(m_shared->mutex);
  return m_shared->policy.RetryCount();
}

void LinkWorker::SetSpareResends(int count) {
  std::scoped_lock lock(m_shared->mutex);
  m_shared->policy.SetSpareResends(count);
}

int LinkWorker::SpareResends() const {
  std::scoped_lock lock(m_shared->mutex);
  return m_shared->policy.SpareResends();
}

void LinkWorker::PostError(int code, int argument) {
  m_shared->PostError(code, argument);
}
