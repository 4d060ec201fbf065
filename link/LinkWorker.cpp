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
#include "link/BarrierRequest.h"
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
using FrameBytes = std::vector<std::uint8_t>;

std::uint8_t ByteAt(const FrameBytes& bytes, std::size_t index) { return index < bytes.size() ? bytes[index] : 0; }

bool IsLevelRequest(const FrameBytes& frame) { return SendQueue::CodeOf(frame) == CMD_LEVELS; }

/// Posted by a worker to its owner at its time-outs: once the owner's
/// thread has taken it, that thread runs (and reads what the unit sent).
/// Its worker's gate takes it before the owner sees it.
class OwnerProbe : public QEvent {
public:
  static constexpr QEvent::Type kType = static_cast<QEvent::Type>(QEvent::User + 339);

  explicit OwnerProbe(const void* worker) : QEvent(kType), m_worker(worker) {}
  const void* Worker() const { return m_worker; }

private:
  const void* m_worker;
};

}  // namespace

struct LinkWorker::Shared {
  /// The frame in flight: taken from the queue, written once its copy can be
  /// told apart from every copy owed, and again once a copy of it is known to
  /// be lost.
  struct InFlight {
    QueuedFrame frame;
    std::uint64_t serial = 0;
    std::uint8_t replyCode = 0;
    std::optional<ReplyName> name;
    int copies = 0;         ///< copies written
    int spares = 0;         ///< spare resends granted while it was in flight
    bool answered = false;  ///< a copy was answered, or the answer given up
    bool cleared = false;   ///< the link gave up on it: nothing of it is written again
  };

  /// A copy about to be written.
  struct PendingWrite {
    FrameBytes bytes;
    std::uint64_t serial = OwedCopies::kBarrier;  ///< of the frame in flight
    bool first = false;        ///< the frame's first copy
  };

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
  bool Deliver(const FrameBytes& frame, LinkIo& io);
  bool HandOver(FrameBytes frame, std::uint32_t elapsedMs, std::optional<std::uint8_t> answeredCode);
  bool Offer(QueuedFrame frame, bool forceAppend);
  void SendNext();
  void GiveUpAnswer();
  void Take(QueuedFrame frame);  // with `mutex` held
  bool LevelRequestOutstanding() const;  // with `mutex` held
  int BaseTimeoutMs(const QueuedFrame& frame) const;  // with `mutex` held
  int GiveUpMs(int baseMs) const;  // with `mutex` held
  /// How many times the frame in flight may be written again.
  int MostResends() const;  // with `mutex` held
  int TimeoutMs(std::uint8_t command, int baseMs) const;  // with `mutex` held
  std::optional<LinkClock::TimePoint> Deadline() const;  // with `mutex` held
  /// The time-out the copy at the front waits at least; something is owed.
  int FrontBaseMs() const;  // with `mutex` held
  /// Whether a repeat of the last reply the unit sent would be taken for
  /// the answer to a copy answered with `replyCode` naming `name`.
  bool RepeatCouldAnswer(std::uint8_t replyCode, const std::optional<ReplyName>& name) const;  // with `mutex` held
  /// A barrier whose answer can be taken for no copy owed, for no answer
  /// of `alsoTaken` and for no repeat of the last reply (BarrierRequest).
  std::optional<FrameBytes> ChooseBarrier(std::optional<std::uint8_t> alsoTaken,
                                          int baseMs) const;  // with `mutex` held
  /// What to write now, without waiting for a time-out: the frame in
  /// flight, the first time or again once its last copy was lost, or the
  /// barrier it waits for.
  std::optional<PendingWrite> NextWrite() const;  // with `mutex` held
  /// Notes a copy of `bytes` as owed.
  void Owe(const FrameBytes& bytes, std::uint64_t serial, int baseMs, LinkClock::TimePoint now);  // with `mutex` held
  int NextWaitMs();
  bool WriteDue();
  void WritePending(LinkIo& io);
  void Write(LinkIo& io, const PendingWrite& pending);
  void OnTimeout(LinkIo& io);
  void PostFailure(const std::optional<int>& code, std::size_t argumentByte);
  void PostError(int code, int argument);
  /// Posts a probe to the owner unless one is on its way.
  void ProbeOwner();
  /// The owner's thread took every probe posted to it.
  bool OwnerRan();
  void Log(const QString& prefix, const FrameBytes& bytes) const;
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
  SendQueue queue;                   // guards: mutex
  std::optional<InFlight> inFlight;  // guards: mutex
  LinkClock::TimePoint sendStart;    // guards: mutex
  ResendPolicy policy;               // guards: mutex
  std::optional<int> linkedTimeout;  // guards: mutex
  // The frames taken into flight are numbered in order: `handedSerial` is
  // the number of the one in flight (0: none yet), `writtenSerial` the last
  // of them written at least once, `answeredSerial` the last of them
  // answered or given up. Frames are answered in the order they go out, so
  // `answeredSerial` also counts the frames answered.
  std::uint64_t handedSerial = 0;    // guards: mutex
  std::uint64_t writtenSerial = 0;   // guards: mutex
  std::uint64_t answeredSerial = 0;  // guards: mutex
  OwedCopies owed;                   // guards: mutex
  /// The last reply the unit sent: it may still send it again.
  std::optional<FrameBytes> lastReply;  // guards: mutex
  ReplyTimeEstimate replyTimes;      // guards: mutex
  /// The last time-out, answer or write: the wait for an answer counts
  /// from the latest of them and from when the unit reached the copy.
  LinkClock::TimePoint waitFrom;     // guards: mutex
  std::condition_variable writtenChanged;

  std::mutex ownerMutex;
  QObject* owner;                                        // guards: ownerMutex
  std::shared_ptr<CancellableHandOver> pendingHandOver;  // guards: ownerMutex
  /// The probes posted to the owner and those its thread took.
  std::uint64_t probesPosted = 0;  // guards: ownerMutex
  std::uint64_t probesSeen = 0;    // guards: ownerMutex
  bool repliesDropped = false;                           // guards: ownerMutex

  std::mutex endMutex;
  std::condition_variable endChanged;
  bool ended = false;  // guards: endMutex

  // The worker thread's own.
  ReplyFramer framer;
};

void LinkWorker::Shared::Run(LinkIo& io) {
  while (!stopRequested.load()) {
    // Replies that came in go first: an answer read before the next copy is
    // written settles what that copy may be.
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
      OnTimeout(io);
    } else if (fds[0].revents != 0) {
      if (!ReadPass(io, (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) == 0)) {
        return;
      }
    } else if (fds[1].revents != 0) {
      sendEvent.Consume();
    } else {
      return;
    }
  }
}

int LinkWorker::Shared::BaseTimeoutMs(const QueuedFrame& frame) const {
  switch (frame.wait) {
    case ReplyWait::Own:
      return std::max(frame.ownTimeoutMs, 1);
    case ReplyWait::Linked:
      if (linkedTimeout) {
        return *linkedTimeout;
      }
      break;
    case ReplyWait::Exchange:
      break;
  }
  return replyTimeout.load();
}

int LinkWorker::Shared::GiveUpMs(int baseMs) const {
  return (policy.RetryCount() + 1 + profile.silentTimeouts) * baseMs;
}

int LinkWorker::Shared::MostResends() const { return policy.RetryCount() + (inFlight ? inFlight->spares : 0); }

int LinkWorker::Shared::TimeoutMs(std::uint8_t command, int baseMs) const {
  return replyTimes.TimeoutMs(command, baseMs, GiveUpMs(baseMs));
}

std::optional<LinkClock::TimePoint> LinkWorker::Shared::Deadline() const {
  // The copy the unit works on waits its time-out from when the unit
  // reached it, or from the last time-out. With nothing owed the link
  // waits for nothing: the transport's keep-alive shows whether the unit
  // is still there, and a window slow to hand in its next frame costs the
  // link nothing.
  const OwedCopies::Copy* front = owed.Front();
  if (!front) {
    return std::nullopt;
  }
  return std::max(waitFrom, owed.FrontStarted().value_or(waitFrom)) + Ms(TimeoutMs(front->command, FrontBaseMs()));
}

int LinkWorker::Shared::FrontBaseMs() const {
  // A copy of the frame in flight waits the time-out in force for it, also
  // one set after it was written; another the one it was written with.
  const OwedCopies::Copy& front = *owed.Front();
  return front.request == inFlight->serial ? BaseTimeoutMs(inFlight->frame) : front.baseMs;
}

int LinkWorker::Shared::NextWaitMs() {
  std::scoped_lock lock(mutex);
  const std::optional<LinkClock::TimePoint> deadline = Deadline();
  if (!deadline) {
    return replyTimeout.load();
  }
  const auto left = std::chrono::ceil<Ms>(*deadline - clock->Now()).count();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

bool LinkWorker::Shared::RepeatCouldAnswer(std::uint8_t replyCode, const std::optional<ReplyName>& name) const {
  return lastReply && SendQueue::CodeOf(*lastReply) == replyCode &&
         (!name || name->NamedBy(FrameLayout::Payload(*lastReply)));
}

std::optional<FrameBytes> LinkWorker::Shared::ChooseBarrier(std::optional<std::uint8_t> alsoTaken, int baseMs) const {
  const std::uint8_t unitId = inFlight ? ByteAt(inFlight->frame.bytes, 3) : 0;
  return BarrierRequest(
      unitId, baseMs,
      [&](std::uint8_t command) {
        const std::uint8_t replyCode = ReplyCodeOf(command);
        return owed.AwaitsReplyCode(replyCode) || alsoTaken == replyCode || RepeatCouldAnswer(replyCode, std::nullopt);
      },
      [&](std::uint8_t command) { return replyTimes.ExpectedMs(command); });
}

std::optional<LinkWorker::Shared::PendingWrite> LinkWorker::Shared::NextWrite() const {
  if (!inFlight) {
    return std::nullopt;
  }
  if (answersGivenUp.load()) {
    // Nobody awaits answers any more: what is queued goes out back to back.
    if (writtenSerial == handedSerial) {
      return std::nullopt;
    }
    return PendingWrite{inFlight->frame.bytes, inFlight->serial, true};
  }
  // The frame goes, or goes again once its last copy is known lost, when no
  // reply could answer both it and a copy owed.
  if (inFlight->answered || inFlight->cleared || inFlight->copies > MostResends() || owed.Holds(inFlight->serial) ||
      !owed.Admits(inFlight->replyCode, inFlight->name)) {
    return std::nullopt;
  }
  if (!RepeatCouldAnswer(inFlight->replyCode, inFlight->name)) {
    return PendingWrite{inFlight->frame.bytes, inFlight->serial, inFlight->copies == 0};
  }
  // The unit may still repeat its last reply, which would pass for this
  // frame's answer: a barrier goes first (or the one owed is waited for),
  // the frame once a barrier's answer came after that reply.
  if (owed.Holds(OwedCopies::kBarrier)) {
    return std::nullopt;
  }
  if (const std::optional<FrameBytes> barrier = ChooseBarrier(inFlight->replyCode, BaseTimeoutMs(inFlight->frame))) {
    return PendingWrite{*barrier, OwedCopies::kBarrier, false};
  }
  return std::nullopt;
}

bool LinkWorker::Shared::WriteDue() {
  std::scoped_lock lock(mutex);
  return NextWrite().has_value();
}

void LinkWorker::Shared::WritePending(LinkIo& io) {
  PendingWrite pending;
  {
    std::scoped_lock lock(mutex);
    const std::optional<PendingWrite> next = NextWrite();
    if (!next) {
      return;
    }
    pending = *next;
    const int baseMs = BaseTimeoutMs(inFlight->frame);
    if (pending.serial != OwedCopies::kBarrier) {
      if (pending.first) {
        policy.OnSend();
      }
      ++inFlight->copies;
    }
    Owe(pending.bytes, pending.serial, baseMs, clock->Now());
  }
  if (pending.first || pending.serial == OwedCopies::kBarrier) {
    Log(profile.writeLogPrefix, pending.bytes);
  }
  Write(io, pending);
  if (answersGivenUp.load()) {
    // Nobody awaits answers any more: what is still queued (the goodbye
    // behind a poll the unit owes) follows at once, not after answers a
    // slow unit gives only once the link has closed.
    GiveUpAnswer();
  }
}

void LinkWorker::Shared::Owe(const FrameBytes& bytes, std::uint64_t serial, int baseMs, LinkClock::TimePoint now) {
  const std::uint8_t command = SendQueue::CodeOf(bytes);
  owed.Write({.request = serial,
              .command = command,
              .replyCode = ReplyCodeOf(command),
              .name = ReplyNameOf(command, FrameLayout::Payload(bytes)),
              .baseMs = baseMs},
             now);
  waitFrom = std::max(waitFrom, now);
}

void LinkWorker::Shared::Write(LinkIo& io, const PendingWrite& pending) {
  io.Write(pending.bytes, stopEvent.Fd());
  {
    std::scoped_lock lock(mutex);
    if (pending.serial != OwedCopies::kBarrier) {
      writtenSerial = std::max(writtenSerial, pending.serial);
    }
  }
  writtenChanged.notify_all();
}

void LinkWorker::Shared::OnTimeout(LinkIo& io) {
  std::optional<FrameBytes> barrier;
  bool error = false;
  int argument = 0;
  {
    std::scoped_lock lock(mutex);
    const LinkClock::TimePoint now = clock->Now();
    const std::optional<LinkClock::TimePoint> deadline = Deadline();
    if (!deadline || now < *deadline) {
      return;
    }
    waitFrom = now;
    if (!OwnerRan()) {
      // The window's thread has not run since the last time-out (a slow
      // disk, a busy machine): an answer may wait unread where it reads the
      // unit (the network's socket, the HID device), so the time-out says
      // nothing of the unit.
      return;
    }
    const OwedCopies::Copy& front = *owed.Front();
    const int baseMs = FrontBaseMs();
    const ResendPolicy::Action action = policy.OnTimeout(inFlight->cleared);
    // The copy the unit works on went unanswered: a barrier behind it tells
    // whether it was lost. Behind a barrier another only when the frame in
    // flight waits for it. With two copies owed the unit gets no more; the
    // time-out still counts.
    const bool waiting = !inFlight->answered && !inFlight->cleared && !owed.Holds(inFlight->serial);
    if (action.write && owed.Size() < OwedCopies::kMostOwed && (front.request != OwedCopies::kBarrier || waiting)) {
      barrier = ChooseBarrier(inFlight->answered ? std::nullopt : std::optional(inFlight->replyCode), baseMs);
    }
    if (barrier) {
      // The unit reaches the barrier once done with what it works on: it
      // waits as long.
      Owe(*barrier, OwedCopies::kBarrier, baseMs, now);
    }
    if (action.spare) {
      ++inFlight->spares;
    }
    if (action.error) {
      inFlight->cleared = true;
    }
    error = action.error;
    argument = ByteAt(inFlight->frame.bytes, 3);
  }
  ProbeOwner();
  if (barrier) {
    Log(profile.writeLogPrefix, *barrier);
    Write(io, PendingWrite{*barrier, OwedCopies::kBarrier, false});
  }
  if (error) {
    PostError(LINK_ERROR_NO_REPLY, argument);
  }
}

bool LinkWorker::Shared::OwnerRan() {
  std::scoped_lock lock(ownerMutex);
  return probesSeen == probesPosted;
}

bool LinkWorker::Shared::ReadPass(LinkIo& io, bool linkUp) {
  FrameBytes bytes;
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

bool LinkWorker::Shared::Deliver(const FrameBytes& frame, LinkIo& io) {
  LinkClock::TimePoint now;
  LinkClock::TimePoint start;
  std::optional<std::uint8_t> answeredCode;
  bool barrier = false;
  bool givenUp = false;
  int argument = 0;
  {
    std::scoped_lock lock(mutex);
    now = clock->Now();
    start = sendStart;
    lastReply = frame;
    if (const std::optional<OwedCopies::Answer> answer =
            owed.Answered(SendQueue::CodeOf(frame), FrameLayout::Payload(frame), now)) {
      // The unit answers: the silence counts anew.
      waitFrom = now;
      policy.OnSend();
      // Each answer is paired with one copy, so it measures the unit.
      if (answer->replyTime) {
        replyTimes.Sample(answer->command, *answer->replyTime);
      }
      barrier = answer->request == OwedCopies::kBarrier;
      if (inFlight && answer->request == inFlight->serial && !inFlight->answered) {
        inFlight->answered = true;
        answeredSerial = inFlight->serial;
        answeredCode = SendQueue::CodeOf(inFlight->frame.bytes);
      }
      // The last copy the frame in flight may have was lost: the link gives
      // up on it, as after its last resend.
      if (inFlight && !inFlight->answered && !inFlight->cleared && inFlight->copies > MostResends() &&
          !owed.Holds(inFlight->serial)) {
        inFlight->cleared = true;
        givenUp = true;
        argument = ByteAt(inFlight->frame.bytes, 3);
      }
    }
  }
  Log(profile.readLogPrefix, frame);
  // The answer to a barrier is the link's own; the owner never asked.
  if (!barrier && io.DeliversReplies()) {
    const std::int64_t elapsed = std::chrono::duration_cast<Ms>(now - start).count();
    const std::int64_t limit = std::numeric_limits<std::uint32_t>::max();
    if (!HandOver(frame, static_cast<std::uint32_t>(std::clamp<std::int64_t>(elapsed, 0, limit)), answeredCode)) {
      return false;
    }
  }
  if (givenUp) {
    PostError(LINK_ERROR_NO_REPLY, argument);
  }
  if (answeredCode) {
    SendNext();
  }
  return true;
}

bool LinkWorker::Shared::HandOver(FrameBytes frame, std::uint32_t elapsedMs, std::optional<std::uint8_t> answeredCode) {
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

bool LinkWorker::Shared::Offer(QueuedFrame frame, bool forceAppend) {
  if (!running.load() || frame.bytes.empty()) {
    return false;
  }
  {
    std::scoped_lock lock(mutex);
    if (frame.poll && LevelRequestOutstanding()) {
      return false;
    }
    std::optional<QueuedFrame> now = queue.Offer(std::move(frame), forceAppend);
    if (!now) {
      return true;
    }
    Take(std::move(*now));
  }
  sendEvent.Signal();
  return true;
}

void LinkWorker::Shared::SendNext() {
  {
    std::scoped_lock lock(mutex);
    std::optional<QueuedFrame> next = queue.Next();
    if (!next) {
      return;
    }
    Take(std::move(*next));
  }
  sendEvent.Signal();
}

void LinkWorker::Shared::GiveUpAnswer() {
  {
    std::scoped_lock lock(mutex);
    if (!inFlight || inFlight->answered || writtenSerial != handedSerial) {
      return;
    }
    inFlight->answered = true;
    answeredSerial = handedSerial;
  }
  SendNext();
}

void LinkWorker::Shared::Take(QueuedFrame frame) {
  ++handedSerial;
  sendStart = clock->Now();
  const std::uint8_t command = SendQueue::CodeOf(frame.bytes);
  const std::optional<ReplyName> name = ReplyNameOf(command, FrameLayout::Payload(frame.bytes));
  inFlight = InFlight{.frame = std::move(frame),
                      .serial = handedSerial,
                      .replyCode = ReplyCodeOf(command),
                      .name = name,
                      .copies = 0,
                      .spares = 0,
                      .answered = false,
                      .cleared = false};
}

bool LinkWorker::Shared::LevelRequestOutstanding() const {
  const bool inFlightLevel = inFlight && !inFlight->answered && IsLevelRequest(inFlight->frame.bytes);
  const auto& queued = queue.Frames();
  return inFlightLevel || owed.AwaitsReplyCode(ReplyCodeOf(CMD_LEVELS)) ||
         std::any_of(queued.begin(), queued.end(), [](const QueuedFrame& f) { return IsLevelRequest(f.bytes); });
}

void LinkWorker::Shared::PostFailure(const std::optional<int>& code, std::size_t argumentByte) {
  if (!code) {
    return;
  }
  int argument = 0;
  {
    std::scoped_lock lock(mutex);
    argument = inFlight ? ByteAt(inFlight->frame.bytes, argumentByte) : 0;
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

void LinkWorker::Shared::ProbeOwner() {
  std::scoped_lock lock(ownerMutex);
  if (owner != nullptr && probesSeen == probesPosted) {
    ++probesPosted;
    PostFromWorker(owner, new OwnerProbe(this));
  }
}

// Events are posted with `ownerMutex` held. Qt's event queue orders the
// worker's writes before the owner's reads with locks of its own, which a
// thread checker cannot see in an uninstrumented Qt; taking `ownerMutex`
// before the owner sees any event makes that order visible too.
class LinkWorker::OwnerGate : public QObject {
public:
  explicit OwnerGate(std::shared_ptr<Shared> shared) : m_shared(std::move(shared)) {}

  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    std::scoped_lock lock(m_shared->ownerMutex);
    if (event->type() == OwnerProbe::kType && static_cast<OwnerProbe*>(event)->Worker() == m_shared.get()) {
      ++m_shared->probesSeen;
      return true;
    }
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
  return m_shared->Offer({.bytes = std::move(frame),
                          .poll = false,
                          .wait = forceAppend ? ReplyWait::Exchange : ReplyWait::Linked,
                          .ownTimeoutMs = 0},
                         forceAppend);
}

bool LinkWorker::HandPoll(std::vector<std::uint8_t> frame) {
  return m_shared->Offer({.bytes = std::move(frame), .poll = true, .wait = ReplyWait::Linked, .ownTimeoutMs = 0},
                         false);
}

bool LinkWorker::HandKeepAlive(std::vector<std::uint8_t> frame, int timeoutMs) {
  return m_shared->Offer({.bytes = std::move(frame), .poll = false, .wait = ReplyWait::Own, .ownTimeoutMs = timeoutMs},
                         false);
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
  // Every frame taken into flight is answered before the next one is, so
  // the serial of the last answered frame counts the answered ones.
  return {m_shared->handedSerial + m_shared->queue.Frames().size(), m_shared->answeredSerial};
}

void LinkWorker::SetReplyTimeout(int milliseconds) {
  m_shared->replyTimeout = milliseconds;
  // The frame in flight waits the new time-out from the worker's next wait,
  // which starts now.
  m_shared->sendEvent.Signal();
}

int LinkWorker::ReplyTimeout() const { return m_shared->replyTimeout.load(); }

void LinkWorker::SetLinkedTimeout(int milliseconds) {
  {
    std::scoped_lock lock(m_shared->mutex);
    m_shared->linkedTimeout = milliseconds;
  }
  m_shared->sendEvent.Signal();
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
