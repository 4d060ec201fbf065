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

#include "link/FrameInFlight.h"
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
  /// A reply and what it does once the queue mutex is let go.
  struct ReplyOutcome {
    FrameBytes frame;
    std::uint32_t elapsedMs = 0;
    std::optional<std::uint8_t> answeredCode;  ///< it answered the frame in flight
    bool toOwner = true;                       ///< false: a barrier's answer, the link's own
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
        owner(ownerIn),
        framer(profile.replyCompleteFrom) {}

  void Run(LinkIo& io);
  bool ReadPass(LinkIo& io, bool linkUp);
  /// What a reply come at `now` answered: the first copy owed it matches.
  ReplyOutcome TakeReply(const FrameBytes& frame, LinkClock::TimePoint now);  // with `mutex` held
  /// Milliseconds from when the frame in flight was taken to `at`, as the reply event carries them.
  std::uint32_t ElapsedMs(LinkClock::TimePoint at) const;  // with `mutex` held
  /// Hands the reply to the owner and moves the queue on; false when the worker is to end.
  bool Perform(const ReplyOutcome& outcome, LinkIo& io);
  bool HandOver(FrameBytes frame, std::uint32_t elapsedMs, std::optional<std::uint8_t> answeredCode);
  bool Offer(QueuedFrame frame, bool forceAppend);
  void SendNext();
  void GiveUpAnswer();
  void Take(QueuedFrame frame);  // with `mutex` held
  bool LevelRequestOutstanding() const;  // with `mutex` held
  int BaseTimeoutMs(const QueuedFrame& frame) const;  // with `mutex` held
  /// The reply time-out the barriers are written with: the linked one.
  int BarrierBaseMs() const;  // with `mutex` held
  int GiveUpMs(int baseMs) const;  // with `mutex` held
  /// How many copies of the frame in flight may be written.
  int MostCopies() const;  // with `mutex` held
  int TimeoutMs(std::uint8_t command, int baseMs) const;  // with `mutex` held
  /// The time-out each copy of the frame in flight waits.
  int FrameTimeoutMs() const;  // with `mutex` held
  /// The time-out each copy owed waits: a copy of the frame in flight the
  /// one in force for it (also one set after it was written), another the
  /// one it was written with; above that, what the unit is seen to take.
  OwedCopies::TimeoutOf CopyTimeout() const;  // with `mutex` held
  /// When the link gives up on the frame in flight; none while it is not
  /// waited on. The one place that decides it.
  std::optional<LinkClock::TimePoint> GiveUpAt() const;  // with `mutex` held
  /// Whether a copy passes its time-out, is taken for lost, or the frame in
  /// flight is given up in (`from`, `to`].
  bool TimeEventIn(LinkClock::TimePoint from, LinkClock::TimePoint to) const;  // with `mutex` held
  /// The first such moment after `from`; none when nothing is waited on.
  std::optional<LinkClock::TimePoint> NextTimeEventAfter(LinkClock::TimePoint from) const;  // with `mutex` held
  /// Whether a repeat of the last reply the unit sent would be taken for
  /// the answer to a copy answered with `replyCode` naming `name`.
  bool RepeatCouldAnswer(std::uint8_t replyCode, const std::optional<ReplyName>& name) const;  // with `mutex` held
  /// A barrier whose answer can be taken for no copy owed, for no answer
  /// of `alsoTaken` and for no repeat of the last reply (BarrierRequest).
  std::optional<FrameBytes> ChooseBarrier(std::optional<std::uint8_t> alsoTaken) const;  // with `mutex` held
  /// What to write at `now`: the frame in flight, the first time or again
  /// once its last copy is known or taken for lost, or a barrier behind the
  /// last copy owed once that one passed its time-out.
  std::optional<PendingWrite> NextWrite(LinkClock::TimePoint now) const;  // with `mutex` held
  /// Notes a copy of `bytes` as owed.
  void Owe(const FrameBytes& bytes, std::uint64_t serial, int baseMs, LinkClock::TimePoint now);  // with `mutex` held
  int NextWaitMs();
  /// Does what is due now: notes the time-outs that passed, gives the frame
  /// up or writes what is to go.
  void Act(LinkIo& io);
  /// Notes the time-outs passed since the last look; whether one did.
  bool NoteTimeOuts(LinkClock::TimePoint now);  // with `mutex` held
  /// Gives the frame in flight up when its time has come; the link error's
  /// argument then.
  std::optional<int> GiveUpIfDue(LinkClock::TimePoint now);  // with `mutex` held
  /// Takes what is to be written at `now` (NextWrite) and notes it owed.
  std::optional<PendingWrite> TakeWrite(LinkClock::TimePoint now);  // with `mutex` held
  void Write(LinkIo& io, const PendingWrite& pending);
  void PostFailure(const std::optional<int>& code, std::size_t argumentByte);
  void PostError(int code, int argument);
  /// Posts a probe to the owner unless one is on its way.
  void ProbeOwner();
  /// When the probe the owner's thread has not taken yet was posted; none
  /// when it took every one.
  std::optional<LinkClock::TimePoint> OwnerAbsentSince();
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
  std::optional<FrameInFlight> inFlight;  // guards: mutex
  LinkClock::TimePoint sendStart;    // guards: mutex
  int retryCount = 2;                // guards: mutex
  int spareResends = 0;              // guards: mutex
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
  /// The longest the unit took to answer a copy, from its write.
  Ms longestShown{0};                // guards: mutex
  /// When the worker last acted on the time: the time-outs up to then are done with.
  LinkClock::TimePoint lastLook;     // guards: mutex
  /// Up to when the waits were put off for the owner's thread's absence.
  LinkClock::TimePoint absenceCounted;  // guards: mutex
  std::condition_variable writtenChanged;

  std::mutex ownerMutex;
  QObject* owner;                                        // guards: ownerMutex
  std::shared_ptr<CancellableHandOver> pendingHandOver;  // guards: ownerMutex
  /// The probes posted to the owner and those its thread took.
  std::uint64_t probesPosted = 0;  // guards: ownerMutex
  std::uint64_t probesSeen = 0;    // guards: ownerMutex
  LinkClock::TimePoint probePostedAt;  // guards: ownerMutex
  bool repliesDropped = false;                           // guards: ownerMutex

  std::mutex endMutex;
  std::condition_variable endChanged;
  bool ended = false;  // guards: endMutex

  // The worker thread's own.
  ReplyFramer framer;
};

void LinkWorker::Shared::Run(LinkIo& io) {
  {
    std::scoped_lock lock(mutex);
    lastLook = clock->Now();
  }
  while (!stopRequested.load()) {
    // Replies that came in go first: an answer read before the next copy is
    // written settles what that copy may be.
    pollfd fds[3] = {{io.ReadFd(), POLLIN, 0}, {sendEvent.Fd(), POLLIN, 0}, {stopEvent.Fd(), POLLIN, 0}};
    const int ready = clock->Wait(fds, NextWaitMs());
    if (ready < 0) {
      if (errno == EINTR) {
        continue;
      }
      PostFailure(profile.waitFailureError, 3);
      return;
    }
    if (ready > 0) {
      if (fds[0].revents != 0) {
        if (!ReadPass(io, (fds[0].revents & (POLLERR | POLLHUP | POLLNVAL)) == 0)) {
          return;
        }
      } else if (fds[1].revents != 0) {
        sendEvent.Consume();
      } else {
        return;
      }
    }
    Act(io);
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

int LinkWorker::Shared::BarrierBaseMs() const { return linkedTimeout.value_or(replyTimeout.load()); }

int LinkWorker::Shared::GiveUpMs(int baseMs) const { return (retryCount + 1 + profile.silentTimeouts) * baseMs; }

int LinkWorker::Shared::MostCopies() const { return retryCount + 1 + (inFlight ? inFlight->spares : 0); }

int LinkWorker::Shared::TimeoutMs(std::uint8_t command, int baseMs) const {
  return replyTimes.TimeoutMs(command, baseMs, GiveUpMs(baseMs));
}

int LinkWorker::Shared::FrameTimeoutMs() const {
  return TimeoutMs(SendQueue::CodeOf(inFlight->frame.bytes), BaseTimeoutMs(inFlight->frame));
}

OwedCopies::TimeoutOf LinkWorker::Shared::CopyTimeout() const {
  return [this](const OwedCopies::Copy& copy) {
    if (inFlight && copy.request == inFlight->serial) {
      return Ms(FrameTimeoutMs());
    }
    return Ms(TimeoutMs(copy.command, copy.baseMs));
  };
}

std::optional<LinkClock::TimePoint> LinkWorker::Shared::GiveUpAt() const {
  if (!inFlight) {
    return std::nullopt;
  }
  // The frame's whole wait at its own time-out, as the transports' resend
  // rule counts it; a barrier's time-outs do not count.
  const int waits = retryCount + 1 + profile.silentTimeouts + inFlight->spares;
  return inFlight->GiveUpAt(waits, Ms(FrameTimeoutMs()), longestShown);
}

bool LinkWorker::Shared::TimeEventIn(LinkClock::TimePoint from, LinkClock::TimePoint to) const {
  const std::optional<LinkClock::TimePoint> next = NextTimeEventAfter(from);
  return next && *next <= to;
}

std::optional<LinkClock::TimePoint> LinkWorker::Shared::NextTimeEventAfter(LinkClock::TimePoint from) const {
  std::optional<LinkClock::TimePoint> next = GiveUpAt();
  const auto consider = [&](LinkClock::TimePoint at) {
    if (at > from && (!next || at < *next)) {
      next = at;
    }
  };
  if (next && *next <= from) {
    next.reset();
  }
  for (const OwedCopies::Timing& timing : owed.Timings(CopyTimeout())) {
    consider(timing.due);
    consider(timing.lost);
  }
  return next;
}

int LinkWorker::Shared::NextWaitMs() {
  std::scoped_lock lock(mutex);
  const LinkClock::TimePoint now = clock->Now();
  if (NextWrite(now)) {
    return 0;
  }
  const std::optional<LinkClock::TimePoint> next = NextTimeEventAfter(lastLook);
  if (!next) {
    // Nothing is waited on: the transport's keep-alive shows whether the
    // unit is still there, and a window slow to hand in its next frame
    // costs the link nothing.
    return replyTimeout.load();
  }
  const auto left = std::chrono::ceil<Ms>(*next - now).count();
  return static_cast<int>(std::clamp<std::int64_t>(left, 0, std::numeric_limits<int>::max()));
}

bool LinkWorker::Shared::RepeatCouldAnswer(std::uint8_t replyCode, const std::optional<ReplyName>& name) const {
  return lastReply && SendQueue::CodeOf(*lastReply) == replyCode &&
         (!name || name->NamedBy(FrameLayout::Payload(*lastReply)));
}

std::optional<FrameBytes> LinkWorker::Shared::ChooseBarrier(std::optional<std::uint8_t> alsoTaken) const {
  const std::uint8_t unitId = inFlight ? ByteAt(inFlight->frame.bytes, 3) : 0;
  return BarrierRequest(
      unitId, BarrierBaseMs(),
      [&](std::uint8_t command) {
        const std::uint8_t replyCode = ReplyCodeOf(command);
        return owed.AwaitsReplyCode(replyCode) || alsoTaken == replyCode || RepeatCouldAnswer(replyCode, std::nullopt);
      },
      [&](std::uint8_t command) { return replyTimes.ExpectedMs(command); });
}

std::optional<LinkWorker::Shared::PendingWrite> LinkWorker::Shared::NextWrite(LinkClock::TimePoint now) const {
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
  if (inFlight->answered || inFlight->cleared) {
    return std::nullopt;
  }
  const OwedCopies::TimeoutOf timeoutOf = CopyTimeout();
  const std::vector<OwedCopies::Timing> timings = owed.Timings(timeoutOf);
  // The frame goes when it has no copy the unit may still hold: none yet,
  // its last one answered by what came after it, or unanswered for twice
  // its time-out with every copy behind it past its own (the unit answered
  // nothing for two time-outs).
  const std::optional<int> last = owed.LastOf(inFlight->serial);
  bool held = false;
  if (last) {
    held = now < timings[static_cast<std::size_t>(*last)].lost;
    for (std::size_t i = static_cast<std::size_t>(*last) + 1; i < timings.size(); ++i) {
      held = held || now < timings[i].due;
    }
  }
  const bool copiesLeft = inFlight->copies < MostCopies();
  if (!held && copiesLeft && owed.Admits(inFlight->replyCode, inFlight->name, now, timeoutOf)) {
    return PendingWrite{inFlight->frame.bytes, inFlight->serial, inFlight->copies == 0};
  }
  // Once the last copy owed passed its time-out, a barrier behind it tells
  // whether it was lost: behind a copy of the frame, or behind what keeps
  // the frame from going.
  if (owed.Empty() || now < timings.back().due || owed.Held(now, timeoutOf) >= OwedCopies::kMostHeld) {
    return std::nullopt;
  }
  const bool behindFrame = owed.At(owed.Size() - 1).request == inFlight->serial;
  if (!behindFrame && (held || !copiesLeft)) {
    return std::nullopt;
  }
  if (const std::optional<FrameBytes> barrier = ChooseBarrier(inFlight->replyCode)) {
    return PendingWrite{*barrier, OwedCopies::kBarrier, false};
  }
  return std::nullopt;
}

void LinkWorker::Shared::Act(LinkIo& io) {
  std::optional<PendingWrite> pending;
  std::optional<int> givenUp;
  bool probe = false;
  {
    std::scoped_lock lock(mutex);
    const LinkClock::TimePoint now = clock->Now();
    probe = NoteTimeOuts(now);
    givenUp = GiveUpIfDue(now);
    if (!givenUp) {
      pending = TakeWrite(now);
    }
  }
  if (probe) {
    ProbeOwner();
  }
  if (pending) {
    if (pending->first || pending->serial == OwedCopies::kBarrier) {
      Log(profile.writeLogPrefix, pending->bytes);
    }
    Write(io, *pending);
    if (answersGivenUp.load()) {
      // Nobody awaits answers any more: what is still queued (the goodbye
      // behind a poll the unit owes) follows at once, not after answers a
      // slow unit gives only once the link has closed.
      GiveUpAnswer();
    }
  }
  if (givenUp) {
    PostError(LINK_ERROR_NO_REPLY, *givenUp);
  }
}

bool LinkWorker::Shared::NoteTimeOuts(LinkClock::TimePoint now) {
  const bool passed = TimeEventIn(lastLook, now);
  lastLook = now;
  if (!passed) {
    return false;
  }
  if (const std::optional<LinkClock::TimePoint> since = OwnerAbsentSince()) {
    // The window's thread has not taken the probe posted at an earlier
    // time-out (a slow disk, a busy machine): an answer may have waited
    // unread where it reads the unit (the network's socket, the HID device)
    // for as long, so every wait is put off by that absence.
    const Ms absence = std::chrono::duration_cast<Ms>(now - std::max(*since, absenceCounted));
    absenceCounted = now;
    owed.PutOff(absence);
    if (inFlight) {
      inFlight->PutOff(absence);
    }
  } else if (spareResends > 0 && inFlight && inFlight->copies > 0 && !inFlight->answered) {
    // A spare resend: one copy and one time-out more for the frame.
    --spareResends;
    ++inFlight->spares;
  }
  return true;
}

std::optional<int> LinkWorker::Shared::GiveUpIfDue(LinkClock::TimePoint now) {
  const std::optional<LinkClock::TimePoint> giveUp = GiveUpAt();
  if (!giveUp || now < *giveUp) {
    return std::nullopt;
  }
  inFlight->cleared = true;
  return ByteAt(inFlight->frame.bytes, 3);
}

std::optional<LinkWorker::Shared::PendingWrite> LinkWorker::Shared::TakeWrite(LinkClock::TimePoint now) {
  std::optional<PendingWrite> pending = NextWrite(now);
  if (!pending) {
    return std::nullopt;
  }
  if (pending->serial == OwedCopies::kBarrier) {
    Owe(pending->bytes, pending->serial, BarrierBaseMs(), now);
    return pending;
  }
  // A copy written while no other copy of the frame is owed (its first, or
  // one the unit's answers showed lost) begins the frame's whole wait; one
  // written again after two time-outs of silence does not put it off.
  const bool fresh = !owed.Holds(pending->serial);
  const int ahead = owed.Size();
  ++inFlight->copies;
  Owe(pending->bytes, pending->serial, BaseTimeoutMs(inFlight->frame), now);
  if (fresh && !answersGivenUp.load()) {
    inFlight->waitFrom = now;
    inFlight->readyAt = owed.Timings(CopyTimeout()).back().start;
    inFlight->ahead = ahead;
    inFlight->busyUntil.reset();
  }
  return pending;
}

void LinkWorker::Shared::Owe(const FrameBytes& bytes, std::uint64_t serial, int baseMs, LinkClock::TimePoint now) {
  const std::uint8_t command = SendQueue::CodeOf(bytes);
  owed.Write({.request = serial,
              .command = command,
              .replyCode = ReplyCodeOf(command),
              .name = ReplyNameOf(command, FrameLayout::Payload(bytes)),
              .baseMs = baseMs},
             now);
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

std::optional<LinkClock::TimePoint> LinkWorker::Shared::OwnerAbsentSince() {
  std::scoped_lock lock(ownerMutex);
  if (probesSeen == probesPosted) {
    return std::nullopt;
  }
  return probePostedAt;
}

bool LinkWorker::Shared::ReadPass(LinkIo& io, bool linkUp) {
  FrameBytes bytes;
  const bool healthy = io.ReadAvailable(bytes) && linkUp;
  std::vector<ReplyFramer::Frame> complete;
  for (const std::uint8_t byte : bytes) {
    framer.Push(byte, complete);
  }
  for (const ReplyFramer::Frame& frame : complete) {
    ReplyOutcome outcome;
    {
      std::scoped_lock lock(mutex);
      outcome = TakeReply(frame, clock->Now());
    }
    if (!Perform(outcome, io)) {
      return false;
    }
  }
  if (!healthy) {
    PostFailure(profile.readFailureError, 2);
  }
  return healthy;
}

LinkWorker::Shared::ReplyOutcome LinkWorker::Shared::TakeReply(const FrameBytes& frame, LinkClock::TimePoint now) {
  lastReply = frame;
  ReplyOutcome outcome{.frame = frame, .elapsedMs = ElapsedMs(now), .answeredCode = std::nullopt, .toOwner = true};
  const std::optional<int> index = owed.Match(SendQueue::CodeOf(frame), FrameLayout::Payload(frame));
  if (!index) {
    return outcome;
  }
  const OwedCopies::Answer answer = owed.Settle(*index, now);
  // Each answer is paired with one copy; where the pairing and the unit's
  // start on it are sure, it measures the unit.
  for (const OwedCopies::Measured& measured : answer.measured) {
    replyTimes.Sample(measured.command, measured.baseMs, measured.replyTime);
  }
  longestShown = std::max(longestShown, answer.sinceWritten.value_or(Ms(0)));
  // The answer to a barrier is the link's own; the owner never asked.
  outcome.toOwner = answer.request != OwedCopies::kBarrier;
  if (!inFlight || !inFlight->Waited()) {
    return outcome;
  }
  if (answer.request == inFlight->serial) {
    inFlight->answered = true;
    answeredSerial = inFlight->serial;
    outcome.answeredCode = SendQueue::CodeOf(inFlight->frame.bytes);
  } else if (owed.Holds(inFlight->serial)) {
    // The unit was still at work on what was written before the frame, so
    // it could not answer the frame yet: it reaches it now.
    inFlight->busyUntil = now;
  } else if (inFlight->copies >= MostCopies()) {
    // The last copy the frame may have was lost: the link gives up on it,
    // as after its last resend.
    inFlight->lastCopyShownLost = true;
  }
  return outcome;
}

std::uint32_t LinkWorker::Shared::ElapsedMs(LinkClock::TimePoint at) const {
  const std::int64_t elapsed = std::chrono::duration_cast<Ms>(at - sendStart).count();
  const std::int64_t limit = std::numeric_limits<std::uint32_t>::max();
  return static_cast<std::uint32_t>(std::clamp<std::int64_t>(elapsed, 0, limit));
}

bool LinkWorker::Shared::Perform(const ReplyOutcome& outcome, LinkIo& io) {
  Log(profile.readLogPrefix, outcome.frame);
  if (outcome.toOwner && io.DeliversReplies() && !HandOver(outcome.frame, outcome.elapsedMs, outcome.answeredCode)) {
    return false;
  }
  if (outcome.answeredCode) {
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
  inFlight = FrameInFlight{};
  inFlight->frame = std::move(frame);
  inFlight->serial = handedSerial;
  inFlight->replyCode = ReplyCodeOf(command);
  inFlight->name = name;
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
    probePostedAt = clock->Now();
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
  m_shared->retryCount = count;
}

int LinkWorker::RetryCount() const {
  std::scoped_lock lock(m_shared->mutex);
  return m_shared->retryCount;
}

void LinkWorker::SetSpareResends(int count) {
  std::scoped_lock lock(m_shared->mutex);
  m_shared->spareResends = count;
}

int LinkWorker::SpareResends() const {
  std::scoped_lock lock(m_shared->mutex);
  return m_shared->spareResends;
}

void LinkWorker::PostError(int code, int argument) {
  m_shared->PostError(code, argument);
}
