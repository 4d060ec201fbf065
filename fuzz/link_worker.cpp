// The link worker against a unit that works as a real processor does, on
// one frame at a time (OneFrameUnit), on a clock that only this target
// moves (VirtualLinkClock). LinkFuzzScript reads the input: two bytes set
// the link, then from the front the window's steps (WindowOp), from the
// back the unit's answer to each frame it receives, each copy and each of
// the link's barriers too (UnitAnswerKind: prompt, late, very late, lost
// (the request or the answer), repeated, of another code, the connection
// ended, the unit silent), so the unit may be steady, turn slow or prompt,
// or jump on one frame. Each frame handed in is numbered (NumberedFrames),
// and the unit's reply carries the number of the frame it answers; block,
// name and segment reads also carry their name where the real unit's
// replies do. The transport's keep-alive goes 2 s after the last frame
// taken when the link is idle. An exchange starts only while no other runs
// (the window shows its progress meanwhile), sets its own time-out before
// its frames go and the linked one again once it ends, as the session
// does: a store 10000 ms, a recall and a setting-file load 50000 ms, a
// read-out of FIR blocks, image blocks and preset names 5000 ms, an upload
// (preset blocks) and a download (segments) 10000 ms; a store, a read-out
// and a transfer hand each step in on the answer to the one before. Once
// the window's bytes are used up the poll timer runs and the unit answers
// every new frame at once.
//
// A frame's time-out is the one the worker gives it (FrameTimeout; an
// exchange's, set while a frame waits, holds for it from then on), which
// the worker raises by the reply times it measures, up to the give-up time
// at it: CopyLedger counts it from below, ReplyTimeBound from above; its
// give-up time is the link's whole wait for an answer at that time-out
// (the first copy's, each resend's and the silent time-outs). A reply is
// extra (ExtraReplies) when the unit sends it beyond one for each request
// it works on: a repeat, a reply of another command's code, the answer to
// a copy of a frame it answered before, one past its copy's loss.
// Checked on every run, whatever the unit does:
// - the frames handed in are written in the order handed, each at most the
//   retries + 1 times, and nothing else but barriers (a harmless read with
//   no payload); every frame but a poll reached the unit unless a newer
//   value of the same parameter replaced it or the link ended;
// - a unit that loses and repeats nothing and answers every copy with its
//   own code within its time-out gets exactly the frames handed in: each
//   once, in order, polls included, and no barrier;
// - a barrier is answered with no code a copy the link must still owe is
//   answered with (it lets a copy go only on a reply of its code or one
//   taken for a later copy's, not one in doubt: CertainlyOwedCopies), nor
//   with the code of the unit's last reply;
// - while no extra reply is in play, the unit never holds more than two
//   requests (copies and barriers together) while it has been done with
//   every copy within twice the copy's time-out as the link counts it
//   (from its write, or from when the copy before it was answered or passed
//   its time-out); beyond that never more than two besides those the link
//   may have taken for lost (unanswered for twice a time-out from their
//   write) or have in doubt (written up to the last copy of a frame it took
//   as answered). While an extra reply is in play the pairing may run
//   ahead of the unit, and a slow unit then holds what a silent one is
//   written: no bound. An extra reply taken for a barrier's answer has the
//   frame written again while the unit may still hold the copy before: it
//   stays in play until the unit is done with the copy written again;
// - every reply taken as the answer to a frame carries the code that
//   frame's command is answered with, and is the unit's answer to a copy of
//   that frame, unless an extra reply of that code is in play or the reply
//   answers a copy the link has in doubt (a later copy of a frame it took
//   as answered by an earlier one, or one written between); a read whose
//   reply names its request is only ever taken as answered by its own;
// - the unit is never declared lost while it answers every copy and
//   barrier within its give-up time from when it starts on it (repeating an
//   answer at once, if at all), a frame or only a barrier owed; nor after
//   a run of at most as many lost requests or answers as the link has
//   resends (and of three at most, where no barrier waits longer than the
//   frames), every other answer prompt; and while no reply came since the
//   frame's first write, not before its give-up time from then;
// - after one lost request or answer, or one repeated reply, the others
//   prompt, a new poll goes out within the missed copy's time-out, the
//   linked time-out and a poll tick, whether the link met the command
//   before or not;
// - a unit that falls silent, whatever it did before, is declared lost
//   within the give-up time of the frame the worker waits on, each time-out
//   as long as the worker may have learnt it (ReplyTimeBound), from that
//   frame's first copy written once the unit's last reply was read (or its
//   last copy before), put off by one time-out of a copy ahead of it and
//   to the unit's last reply; a frame not yet written goes once every copy
//   owed is taken for lost, the keep-alive once the link is idle; and a
//   tick;
// - once the unit has nothing left to work on after the window's last step,
//   every exchange completes and a poll is answered within the link's whole
//   wait (resends, silent time-outs and one more) at the longest time-out
//   the worker may learn (the give-up time at the largest time-out of the
//   frames written) and two poll ticks.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include "fuzz/support/AnswerTally.h"
#include "fuzz/support/CertainlyOwedCopies.h"
#include "fuzz/support/CopyLedger.h"
#include "fuzz/support/ExtraReplies.h"
#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGuiApplication.h"
#include "fuzz/support/LinkFuzzScript.h"
#include "fuzz/support/NumberedFrames.h"
#include "fuzz/support/OneFrameUnit.h"
#include "fuzz/support/ReplyTimeBound.h"
#include "fuzz/support/ScriptedLinkIo.h"
#include "fuzz/support/UnitWire.h"
#include "fuzz/support/VirtualLinkClock.h"
#include "link/FrameSpan.h"
#include "link/LinkErrorEvent.h"
#include "link/LinkMessages.h"
#include "link/LinkProfile.h"
#include "link/LinkReplyEvent.h"
#include "link/LinkWorker.h"
#include "link/SendQueue.h"
#include "protocol/CommandCodes.h"
#include "protocol/CommandLayout.h"
#include "protocol/ReplyName.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = VirtualLinkClock::Clock;
using Ms = std::chrono::milliseconds;
using Outcome = OneFrameUnit::Outcome;

constexpr const char* kTarget = "link_worker";
constexpr Ms kPollTick{300};
constexpr Ms kKeepAliveInterval{2000};
constexpr int kStoreTimeoutMs = 10000;
constexpr int kRecallTimeoutMs = 50000;
constexpr int kLoadTimeoutMs = 50000;
constexpr int kReadOutTimeoutMs = 5000;
constexpr int kTransferTimeoutMs = 10000;

void Fail(const char* what, long long a, long long b) {
  std::fprintf(stderr, "fuzz target %s: %s (%lld, %lld)\n", kTarget, what, a, b);
  FuzzFail(kTarget, what);
}

/// Whether `frame` is one of the link's barriers: a harmless read with no payload.
bool IsBarrier(const Bytes& frame) {
  const std::uint8_t code = SendQueue::CodeOf(frame);
  return FrameLayout::Payload(frame).empty() &&
         (code == CMD_CURRENT_PRESET || code == CMD_LEVELS || code == CMD_IDENTITY ||
          code == CMD_READ_PRESET_DIRECTORY);
}

/// Whether the reply to `frame` names its request (a block, an index, a segment).
bool IsNamedRead(const Bytes& frame) {
  return ReplyNameOf(SendQueue::CodeOf(frame), FrameLayout::Payload(frame)).has_value();
}

/// The steps of a chain of named reads and the time-out the window gives them.
struct ReadChain {
  int timeoutMs = kReadOutTimeoutMs;
  std::deque<std::uint8_t> codes;
};

ReadChain ChainOf(NamedReads reads) {
  switch (reads) {
    case NamedReads::FirBlocks:
      return {kReadOutTimeoutMs, {CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK}};
    case NamedReads::ImageBlocks:
      return {kReadOutTimeoutMs, {CMD_READ_IMAGE_BLOCK, CMD_READ_IMAGE_BLOCK, CMD_READ_IMAGE_BLOCK}};
    case NamedReads::PresetNames:
      return {kReadOutTimeoutMs, {CMD_READ_PRESET_NAME, CMD_READ_PRESET_NAME, CMD_READ_PRESET_NAME}};
    case NamedReads::ReadOut:
      return {kReadOutTimeoutMs,
              {CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, CMD_READ_IMAGE_BLOCK, CMD_READ_IMAGE_BLOCK,
               CMD_READ_PRESET_NAME, CMD_READ_PRESET_NAME}};
    case NamedReads::Upload:
      return {kTransferTimeoutMs,
              {CMD_SELECT_PRESET, CMD_READ_PRESET_BLOCK, CMD_READ_PRESET_BLOCK, CMD_READ_PRESET_BLOCK}};
    case NamedReads::Download:
      return {kTransferTimeoutMs, {CMD_FACTORY_RESET, CMD_DOWNLOAD, CMD_DOWNLOAD, CMD_DOWNLOAD}};
    case NamedReads::ManyNames:
      return {kReadOutTimeoutMs, std::deque<std::uint8_t>(8, CMD_READ_PRESET_NAME)};
    case NamedReads::ManyFirBlocks:
      return {kReadOutTimeoutMs, std::deque<std::uint8_t>(8, CMD_READ_FIR_BLOCK)};
  }
  return {};
}

/// Receives the worker's replies and errors, and the wake-ups of the clock
/// and the wire. GUI thread.
class RunOwner : public QObject {
public:
  std::function<void(const Bytes& frame, std::optional<std::uint8_t> answeredCode)> onReply;
  std::function<void(int code)> onError;

protected:
  bool event(QEvent* event) override {
    if (event->type() == WM_LINK_REPLY) {
      auto* reply = static_cast<LinkReplyEvent*>(event);
      if (reply->Claim()) {
        onReply(reply->Frame(), reply->AnsweredCode());
      }
      return true;
    }
    if (event->type() == WM_LINK_ERROR) {
      onError(static_cast<const LinkErrorEvent*>(event)->Code());
      return true;
    }
    if (event->type() == QEvent::User) {
      return true;
    }
    return QObject::event(event);
  }
};

/// Which reply time-out a frame waits: the link's own frames (polls, edits)
/// the linked one, those handed in with the append request (an exchange's
/// steps) the exchange's, the keep-alive its own.
enum class FrameTimeout : std::uint8_t { Linked, Exchange, KeepAlive };

/// One frame handed to the worker.
struct Handed {
  Bytes frame;
  FrameTimeout timeout = FrameTimeout::Linked;
  int timeoutMs = 0;  // the longest reply time-out in force from its first write to its answer
  int floorMs = 0;    // the shortest
  bool poll = false;
  bool taken = false;     // Hand took it
  bool written = false;   // it reached the unit
  bool answered = false;  // the worker took a reply as its answer
  Clock::time_point handedAt;
  std::optional<Clock::time_point> firstWrite;
  std::optional<std::size_t> firstCopy;  // in the ledger
};

/// An exchange the window runs: the frame whose answer moves it on, and
/// the steps still to hand in, each on the answer to the one before.
struct Exchange {
  std::size_t awaited = 0;
  std::deque<std::uint8_t> steps;
  bool load = false;  // a setting-file load: it ends on its closing level request
};

class LinkWorkerRun {
public:
  explicit LinkWorkerRun(std::span<const std::uint8_t> input) : m_script(input), m_setup(m_script.Setup()) {
    LinkProfile profile;
    profile.replyCompleteFrom = m_setup.replyCompleteFrom;
    profile.silentTimeouts = m_setup.silentTimeouts;
    profile.keepAliveTimeout = m_setup.keepAliveTimeoutMs;
    profile.readFailureError = LINK_ERROR_PORT_FAILED;
    profile.waitFailureError = LINK_ERROR_WAIT_FAILED;
    auto clock = std::make_unique<VirtualLinkClock>(&m_owner);
    m_clock = clock.get();
    m_worker = std::make_unique<LinkWorker>(profile, &m_owner, 1, LinkLogSink{}, std::move(clock));
    m_worker->SetRetryCount(m_setup.retries);
    m_pollTimer = m_setup.pollTimer;
    m_worker->SetLinkedTimeout(m_setup.linkedTimeoutMs);
    SetExchangeTimeout(m_setup.linkedTimeoutMs);
    m_owner.onReply = [this](const Bytes& frame, std::optional<std::uint8_t> code) { OnReply(frame, code); };
    m_owner.onError = [this](int code) { OnError(code); };
  }

  void Execute() {
    if (!m_worker->Start(std::make_unique<ScriptedLinkIo>(m_wire))) {
      FuzzFail(kTarget, "the worker starts");
    }
    m_nextTick = m_clock->Now() + kPollTick;
    m_keepAliveAt = m_clock->Now() + kKeepAliveInterval;
    m_stepAt = m_clock->Now();
    while (Step()) {
    }
    // Stopped by the window from here on: a worker that ended by itself
    // ended with the link.
    m_linkLost = m_broken || m_wire->Ended();
    if (!m_worker->Stop(Ms(5000))) {
      FuzzFail(kTarget, "the worker stops");
    }
    TakeWrites();
    CheckFrames();
  }

private:
  /// One thing that happens, or the time moved to the next; false when the run is over.
  bool Step() {
    Settle();
    TakeWrites();
    if (m_broken || m_wire->Ended() || m_closed) {
      return false;
    }
    if (m_unit.Quiet() && m_worker->IsIdle()) {
      // Every reply the unit sent was read and settled.
      m_extras.Clear();
    }
    const Clock::time_point now = m_clock->Now();
    CheckDeadlines(now);
    const std::optional<Clock::time_point> unitDue = m_unit.NextEvent();
    if (unitDue && *unitDue <= now) {
      AdvanceUnit(now);
      return true;
    }
    if (!m_endPhase && m_stepAt <= now) {
      RunStep();
      return true;
    }
    if (m_pollTimer && m_nextTick <= now) {
      m_nextTick = now + kPollTick;
      HandFrame(CMD_LEVELS, {}, false, true);
      return true;
    }
    if (m_keepAliveAt <= now) {
      // The transport's keep-alive: 2 s after the last frame it took, if idle.
      m_keepAliveAt = now + kKeepAliveInterval;
      if (m_worker->IsIdle()) {
        HandKeepAlive();
      }
      return true;
    }
    if (m_endPhase && EndPhaseOver(now)) {
      return false;
    }
    std::optional<Clock::time_point> next = m_clock->Deadline();
    const auto consider = [&next](std::optional<Clock::time_point> time) {
      if (time) {
        next = next ? std::min(*next, *time) : *time;
      }
    };
    consider(unitDue);
    consider(m_endPhase ? std::nullopt : std::optional(m_stepAt));
    consider(m_pollTimer ? std::optional(m_nextTick) : std::nullopt);
    consider(m_keepAliveAt);
    const std::optional<Clock::time_point> pollsBy = NewPollDueBy();
    consider(pollsBy ? std::optional(*pollsBy + Ms(1)) : std::nullopt);
    const std::optional<Clock::time_point> silentBy = SilentUnitDeclaredLostBy();
    consider(silentBy ? std::optional(*silentBy + Ms(1)) : std::nullopt);
    m_clock->AdvanceTo(*next);
    return true;
  }

  /// Lets the worker run until nothing happens without the time moving.
  void Settle() {
    while (!m_clock->Settled() && !m_wire->Ended()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
  }

  /// The next frame handed in, numbered.
  Bytes NextFrame(std::uint8_t code, Bytes fields, FrameTimeout timeout, bool poll) {
    Handed handed;
    handed.frame = NumberedRequest(code, m_handed.size(), std::move(fields));
    handed.timeout = timeout;
    handed.poll = poll;
    handed.handedAt = m_clock->Now();
    m_handed.push_back(handed);
    return handed.frame;
  }

  bool HandFrame(std::uint8_t code, Bytes fields, bool forceAppend, bool poll = false) {
    Bytes frame = NextFrame(code, std::move(fields), forceAppend ? FrameTimeout::Exchange : FrameTimeout::Linked, poll);
    const bool taken = poll ? m_worker->HandPoll(std::move(frame)) : m_worker->Hand(std::move(frame), forceAppend);
    return Taken(taken);
  }

  void HandKeepAlive() {
    Bytes frame = NextFrame(CMD_KEEP_ALIVE, {}, FrameTimeout::KeepAlive, false);
    Taken(m_worker->HandKeepAlive(std::move(frame), m_setup.keepAliveTimeoutMs));
  }

  /// Notes whether the worker took the frame last numbered.
  bool Taken(bool taken) {
    Handed& handed = m_handed.back();
    handed.taken = taken;
    if (taken) {
      m_keepAliveAt = m_clock->Now() + kKeepAliveInterval;
    }
    if (!taken && !handed.poll && m_worker->IsRunning()) {
      Fail("a frame other than a poll was refused by a running worker", static_cast<long long>(m_handed.size() - 1),
           SendQueue::CodeOf(handed.frame));
    }
    return taken;
  }

  /// The reply time-out of an exchange's steps, until the next exchange.
  void SetExchangeTimeout(int milliseconds) {
    m_exchangeTimeoutMs = milliseconds;
    m_worker->SetReplyTimeout(milliseconds);
    for (std::size_t i = 0; i < m_handed.size(); ++i) {
      Handed& frame = m_handed[i];
      if (frame.timeout == FrameTimeout::Exchange && frame.firstWrite && !frame.answered) {
        frame.timeoutMs = std::max(frame.timeoutMs, milliseconds);
        frame.floorMs = std::min(frame.floorMs, milliseconds);
        m_ledger.LowerFloor(i, frame.floorMs);
      }
    }
  }

  int TimeoutMsOf(FrameTimeout timeout) const {
    switch (timeout) {
      case FrameTimeout::Exchange:
        return m_exchangeTimeoutMs;
      case FrameTimeout::KeepAlive:
        return m_setup.keepAliveTimeoutMs;
      case FrameTimeout::Linked:
        break;
    }
    return m_setup.linkedTimeoutMs;
  }

  /// The shortest and the longest time-out in force: a barrier waits as
  /// long as the copy it stands behind, one of them.
  int ShortestTimeoutMs() const {
    return std::min({m_exchangeTimeoutMs, m_setup.keepAliveTimeoutMs, m_setup.linkedTimeoutMs});
  }
  int LongestTimeoutMs() const {
    int longest = std::max({m_exchangeTimeoutMs, m_setup.keepAliveTimeoutMs, m_setup.linkedTimeoutMs});
    for (const Handed& frame : m_handed) {
      if (frame.taken && frame.firstWrite) {
        longest = std::max(longest, WaitMs(frame));
      }
    }
    return longest;
  }

  /// The longest reply time-out `frame` waits: an exchange's time-out
  /// holds for every frame handed in with the append request from the
  /// worker's next wait on, so one set after it was written counts too.
  int WaitMs(const Handed& frame) const {
    const int now = TimeoutMsOf(frame.timeout);
    return frame.firstWrite ? std::max(frame.timeoutMs, now) : now;
  }

  bool ExchangeRuns() const { return m_exchange.has_value(); }

  /// Starts an exchange at its time-out: its first step now, the others
  /// each on the answer to the one before.
  void StartExchange(int timeoutMs, std::uint8_t code, Bytes fields, std::deque<std::uint8_t> steps) {
    SetExchangeTimeout(timeoutMs);
    HandFrame(code, std::move(fields), true);
    m_exchange = Exchange{m_handed.size() - 1, std::move(steps), false};
  }

  Ms GiveUpTime(int timeoutMs) const { return Ms(static_cast<std::int64_t>(m_setup.GiveUpTimeouts()) * timeoutMs); }

  void RunStep() {
    const std::optional<WindowStep> step = m_script.NextStep();
    if (!step) {
      EnterEndPhase();
      return;
    }
    const int argument = step->argument;
    switch (step->op) {
      case WindowOp::Wait:
        m_stepAt = m_clock->Now() + Ms(50 * (argument + 1));
        break;
      case WindowOp::EditGain:
        HandFrame(CMD_GAIN, {static_cast<std::uint8_t>(argument & 3)}, false);
        break;
      case WindowOp::AskPreset:
        if (const std::optional<NamedReads> reads = NamedReadsOf(argument)) {
          if (!ExchangeRuns()) {
            ReadChain chain = ChainOf(*reads);
            const std::uint8_t first = chain.codes.front();
            chain.codes.pop_front();
            StartExchange(chain.timeoutMs, first, {}, std::move(chain.codes));
          }
        } else {
          HandFrame(CMD_CURRENT_PRESET, {}, true);
        }
        break;
      case WindowOp::StorePreset:
        if (!ExchangeRuns()) {
          StartExchange(kStoreTimeoutMs, CMD_PRESET_NAME, {static_cast<std::uint8_t>(argument)}, {CMD_STORE_PRESET});
        }
        break;
      case WindowOp::LoadSettingFile:
        if (!ExchangeRuns()) {
          SetExchangeTimeout(kLoadTimeoutMs);
          for (int i = 0; i <= (argument & 7); ++i) {
            HandFrame(CMD_GAIN, {static_cast<std::uint8_t>(i & 3)}, true);
          }
          HandFrame(CMD_LEVELS, {}, true);
          m_exchange = Exchange{m_handed.size() - 1, {}, true};
        }
        break;
      case WindowOp::TogglePollTimer:
        m_pollTimer = !m_pollTimer;
        m_nextTick = m_clock->Now() + kPollTick;
        if (!m_pollTimer) {
          m_pollAwaited = false;
        }
        break;
      case WindowOp::RecallPreset:
        if (!ExchangeRuns()) {
          StartExchange(kRecallTimeoutMs, CMD_RECALL_PRESET, {static_cast<std::uint8_t>(argument)}, {});
        }
        break;
      case WindowOp::CloseLink:
        // Replies are dropped, the goodbye and what is queued go out back
        // to back, whatever the unit still holds.
        m_closed = true;
        m_worker->DropReplies();
        HandFrame(CMD_GOODBYE, {}, true);
        Settle();
        break;
    }
  }

  /// The window's bytes are used up: the meters run and the unit answers at once.
  void EnterEndPhase() {
    m_endPhase = true;
    if (!m_pollTimer) {
      m_pollTimer = true;
      m_nextTick = m_clock->Now() + kPollTick;
    }
  }

  /// In the end phase: true once the unit has nothing left to work on, the
  /// worker is idle, every exchange completed and a poll was answered
  /// since; fails when that takes longer than the link's whole wait at the
  /// largest time-out in force of the frames still waiting, one more
  /// time-out and two poll ticks.
  bool EndPhaseOver(Clock::time_point now) {
    if (!m_unit.Quiet()) {
      return false;
    }
    if (m_unit.Gone()) {
      return false;  // the link's time-outs end it (CheckDeadlines)
    }
    if (!m_quietAt) {
      m_quietAt = now;
      // The worker raises a time-out to the reply times it sees, up to the
      // give-up time at it: that long each, then.
      const Ms longest = GiveUpTime(LongestTimeoutMs());
      m_quietBound = (m_setup.GiveUpTimeouts() + 1) * longest + 2 * kPollTick;
    }
    if (m_lastPollAnswer && *m_lastPollAnswer >= *m_quietAt && m_worker->IsIdle()) {
      if (ExchangeRuns()) {
        Fail("an exchange never completed though the worker is idle", static_cast<long long>(m_exchange->awaited),
             m_exchange->load ? 1 : 0);
      }
      return true;
    }
    if (now - *m_quietAt > m_quietBound) {
      Fail("something still waits past its time-outs after the unit's last late reply",
           m_lastPollAnswer && *m_lastPollAnswer >= *m_quietAt ? 1 : 0, m_worker->IsIdle() ? 1 : 0);
    }
    return false;
  }

  void TakeWrites() {
    for (Bytes& frame : m_wire->TakeWritten()) {
      Receive(frame);
      m_written.push_back(std::move(frame));
    }
  }

  /// The unit receives a frame (a copy of a request, or a barrier) and the
  /// script says how it answers it.
  void Receive(const Bytes& frame) {
    const Clock::time_point now = m_clock->Now();
    const std::size_t number = NumberOf(frame);
    const bool barrier = number == kNoNumber;
    if (barrier ? !IsBarrier(frame) : number >= m_handed.size()) {
      return;  // CheckFrames fails it
    }
    // A barrier waits the linked time-out at least; its lateness is scaled
    // to the shortest time-out in force.
    int floorMs = m_setup.linkedTimeoutMs;
    int timeoutMs = ShortestTimeoutMs();
    if (!barrier) {
      Handed& handed = m_handed[number];
      m_inFlight = number;
      if (!handed.firstWrite) {
        handed.firstWrite = now;
        handed.timeoutMs = TimeoutMsOf(handed.timeout);
        handed.floorMs = handed.timeoutMs;
        if (handed.poll && m_missAt && now > *m_missAt) {
          m_pollAwaited = false;  // the polls go again
        }
      }
      floorMs = handed.floorMs;
      timeoutMs = handed.timeoutMs;
    }
    if (barrier) {
      CheckBarrier(frame);
    }
    const std::size_t copy =
        m_ledger.Write(barrier ? std::nullopt : std::optional(number), now, floorMs, !m_extras.InPlay());
    m_owedCopies.Written(barrier ? std::nullopt : std::optional(number), ReplyCodeOf(SendQueue::CodeOf(frame)));
    m_replyTimes.Written(SendQueue::CodeOf(frame), now);
    if (!barrier) {
      Handed& handed = m_handed[number];
      if (!handed.firstCopy) {
        handed.firstCopy = copy;
      } else {
        // Written again: perhaps on the word of an extra reply in play.
        m_extras.WrittenAgain(copy);
      }
    }
    if (m_unit.Gone()) {
      m_ledger.RequestLost(copy);
      m_extras.Finished(copy);
      return;
    }
    const UnitAnswer answer = (m_endPhase || m_closed) ? UnitAnswer{} : m_script.NextAnswer();
    const bool promptBefore = m_tally.AllPrompt();
    m_tally.Count(answer);
    if (answer.kind != UnitAnswerKind::Prompt && !m_tally.OneMissRun(1)) {
      m_pollAwaited = false;
    }
    OneFrameUnit::Task task;
    task.frame = copy;
    task.lateness = m_script.Lateness(answer, timeoutMs);
    task.reply = ReplyTo(frame);
    m_ledger.SetLateness(copy, task.lateness);
    switch (answer.kind) {
      case UnitAnswerKind::Prompt:
      case UnitAnswerKind::Late:
      case UnitAnswerKind::VeryLate:
        break;
      case UnitAnswerKind::Lost:
        if (RequestLost(answer.argument)) {
          m_ledger.RequestLost(copy);
          m_extras.Finished(copy);
          NoteMiss(now, copy);
          CheckHeld(now, number);
          return;
        }
        task.outcome = Outcome::Lose;
        break;
      case UnitAnswerKind::Repeated:
        task.outcome = Outcome::ReplyTwice;
        task.repeatGap = (answer.argument & 16) != 0 ? Ms(timeoutMs / 2) : Ms(0);
        break;
      case UnitAnswerKind::OtherCode:
        task.reply = NumberedReply(SendQueue::CodeOf(task.reply) == CMD_ACK ? CMD_CURRENT_PRESET : CMD_ACK, number);
        m_ledger.SetOtherCode(copy);
        break;
      case UnitAnswerKind::ClosesConnection:
        task.outcome = Outcome::Close;
        break;
      case UnitAnswerKind::FallsSilent:
        task.outcome = Outcome::FallSilent;
        m_silentAfterPromptAnswers = promptBefore;
        break;
    }
    m_unit.Receive(std::move(task), now);
    CheckHeld(now, number);
  }

  /// The unit never holds more than two requests the link counts it to
  /// hold: two at most while it has been done with every copy within twice
  /// the copy's time-out as the link counts it, beyond that two besides
  /// those the link may have taken for lost or in doubt. While an extra
  /// reply is in play the link may take a copy the unit still holds for
  /// answered, and a slow unit may then hold as many as a silent one is
  /// written: no bound (the price of no sequence numbers).
  void CheckHeld(Clock::time_point now, std::size_t number) {
    if (m_closed || m_extras.InPlay()) {
      return;
    }
    const std::vector<std::size_t> held = m_unit.HeldFrames();
    const bool within = m_ledger.WithinTwiceTimeouts(held, now);
    const int uncounted = within ? 0 : m_ledger.Uncounted(held, now);
    if (static_cast<int>(held.size()) > 2 + uncounted) {
      Fail(within ? "the unit holds more than two requests"
                  : "the unit holds more than two requests the link can still count it to hold",
           static_cast<long long>(held.size()), number == kNoNumber ? -1 : static_cast<long long>(number));
    }
  }

  /// A barrier's answer can be taken for no copy the link owes and for no
  /// repeat of the last reply: it is answered with no code a copy the link
  /// must still owe is answered with (CertainlyOwedCopies), nor with the last
  /// reply's.
  void CheckBarrier(const Bytes& barrier) {
    if (m_closed) {
      return;
    }
    const std::uint8_t replyCode = ReplyCodeOf(SendQueue::CodeOf(barrier));
    if (const std::optional<std::size_t> owed = m_owedCopies.OwedWithCode(replyCode)) {
      const std::optional<std::size_t> frame = m_ledger.FrameOf(*owed);
      Fail("a barrier was written whose answer could be taken for that of a copy the link still owes",
           static_cast<long long>(*owed), frame ? static_cast<long long>(*frame) : -1);
    }
    if (m_lastReplyCode == replyCode) {
      Fail("a barrier was written whose answer a repeat of the last reply could pass for", replyCode, 0);
    }
  }

  /// How many requests or answers lost in a row the link's rule covers at
  /// a unit otherwise prompt: as many as it has resends, three at most, and
  /// more than one only where no barrier waits longer than the frame it
  /// stands behind (a barrier waits the linked time-out).
  int MostLossesCovered() const {
    return m_setup.keepAliveTimeoutMs >= m_setup.linkedTimeoutMs ? std::min(3, m_setup.retries) : 1;
  }

  /// The one miss of the run, where the polls run.
  void NoteMiss(Clock::time_point at, std::size_t copy) {
    if (m_missAt || !m_pollTimer || !m_tally.OneMissRun(1)) {
      return;
    }
    m_pollAwaited = true;
    m_missAt = at;
    m_missed = m_ledger.FrameOf(copy).value_or(kNoNumber);
  }

  void AdvanceUnit(Clock::time_point now) {
    // What the unit sends at one time reaches the worker together.
    m_wire->Hold();
    const std::vector<OneFrameUnit::Event> events = m_unit.Advance(now);
    m_wire->Release();
    for (const OneFrameUnit::Event& event : events) {
      switch (event.outcome) {
        case Outcome::Lose:
          m_ledger.Finished(event.frame, event.at, false, true);
          m_extras.Finished(event.frame);
          NoteMiss(event.at, event.frame);
          break;
        case Outcome::ReplyTwice:
          NoteMiss(event.at, event.frame);
          break;
        case Outcome::FallSilent:
          m_silentSince = event.at;
          break;
        case Outcome::Reply:
        case Outcome::Close:
          break;
      }
    }
    for (const OneFrameUnit::SentReply& sent : m_unit.TakeSent()) {
      // A reply the link may no longer await (its copy answered before, or
      // taken for lost) may pass for a later copy's, as may one of another
      // code or a repeat.
      const bool extra = sent.repeat || m_ledger.OtherCode(sent.frame) || m_ledger.AnsweredBefore(sent.frame) ||
                         m_ledger.PastItsLoss(sent.frame, sent.at);
      m_extras.Sent(sent.bytes, sent.frame, extra);
      if (extra) {
        m_ledger.Unsettle();
      }
      if (!sent.repeat) {
        m_ledger.Finished(sent.frame, sent.at, true, !m_extras.InPlay());
        m_extras.Finished(sent.frame);
      }
      m_replyTimes.ReplySent(SendQueue::CodeOf(sent.bytes), sent.at);
      m_owedCopies.ReplySent(sent.bytes);
      m_lastReplyAt = sent.at;
      m_lastReplyCode = SendQueue::CodeOf(sent.bytes);
      m_copiesBeforeLastReply = m_ledger.Size();
    }
  }

  /// When a new poll must have gone out after the one miss: the missed
  /// copy's time-out (a barrier then shows it lost or repeated, and the
  /// frame goes again), the linked time-out (in which the frames after it
  /// are answered) and a tick.
  std::optional<Clock::time_point> NewPollDueBy() const {
    if (!m_pollAwaited) {
      return std::nullopt;
    }
    return *m_missAt + Ms(MissedTimeoutMs()) + Ms(m_setup.linkedTimeoutMs) + kPollTick;
  }

  /// The time-out the copy that missed waits: its frame's, one an exchange
  /// set after it was written included; a barrier's, as long as any.
  int MissedTimeoutMs() const { return m_missed == kNoNumber ? LongestTimeoutMs() : WaitMs(m_handed[m_missed]); }

  /// When a unit fallen silent must have been declared lost, whatever it
  /// did before. The worker gives the frame it waits on up at its whole
  /// wait (the give-up time-outs, each as learnt: ReplyTimeBound) from when
  /// its wait began, put off to when the unit could first answer it as the
  /// time-outs of the copies ahead of it count it, and to the last answer
  /// to what was written before it. Its wait began with the first copy
  /// written once the unit's last reply was read, or before; when that copy
  /// went, the unit was left one other copy at most not taken for lost,
  /// whose time-out is all the time-outs ahead count. A frame not yet
  /// written goes once every copy owed is taken for lost, and when nothing
  /// is owed the transport's keep-alive goes within its interval.
  std::optional<Clock::time_point> SilentUnitDeclaredLostBy() const {
    if (!m_silentSince || m_closed) {
      return std::nullopt;
    }
    const Clock::time_point lastReply = m_lastReplyAt.value_or(Clock::time_point{});
    // The copies the worker may still owe: those written after the first
    // copy of the frame it last took as answered.
    const std::size_t owedFrom =
        m_lastAnswered ? *m_handed[*m_lastAnswered].firstCopy + 1 : std::size_t{0};
    std::uint8_t command = CMD_KEEP_ALIVE;
    int baseMs = m_setup.keepAliveTimeoutMs;
    Clock::time_point began;
    std::optional<std::size_t> waited;  // the frame the worker waits on, written
    std::size_t aheadEnd = m_ledger.Size();
    if (m_inFlight && !m_handed[*m_inFlight].answered) {
      waited = m_inFlight;
      const Handed& frame = m_handed[*m_inFlight];
      command = SendQueue::CodeOf(frame.frame);
      baseMs = TimeoutMsOf(frame.timeout);
      aheadEnd = WaitBeganWith(*m_inFlight);
      began = m_replyTimes.WrittenAt(aheadEnd);
    } else {
      // The next frame the worker takes, once it has one, goes when every
      // copy owed is taken for lost at the latest.
      Clock::time_point takenBy = m_keepAliveAt;
      const std::size_t next = m_inFlight ? *m_inFlight + 1 : 0;
      for (std::size_t i = next; i < m_handed.size(); ++i) {
        if (m_handed[i].taken && !m_handed[i].firstWrite) {
          command = SendQueue::CodeOf(m_handed[i].frame);
          baseMs = TimeoutMsOf(m_handed[i].timeout);
          takenBy = std::max(m_handed[i].handedAt, m_lastAnsweredAt);
          break;
        }
      }
      began = std::max(takenBy, OwedTakenForLostBy(owedFrom, lastReply));
    }
    Ms ahead{0};
    for (std::size_t copy = owedFrom; copy < aheadEnd; ++copy) {
      if (!waited || m_ledger.FrameOf(copy) != waited) {
        ahead = std::max(ahead, CopyTimeoutBound(copy));
      }
    }
    const Clock::time_point from = std::max(began + ahead, lastReply);
    return from + m_setup.GiveUpTimeouts() * Ms(TimeoutBoundMs(command, baseMs)) + kPollTick;
  }

  /// The copy of `frame` whose write began the frame's wait, at the latest:
  /// the first written once the unit's last reply was read (no answer
  /// settled a copy of it since, so none written later begins it again),
  /// or else its last.
  std::size_t WaitBeganWith(std::size_t frame) const {
    std::size_t last = *m_handed[frame].firstCopy;
    for (std::size_t copy = last; copy < m_ledger.Size(); ++copy) {
      if (m_ledger.FrameOf(copy) == frame) {
        if (copy >= m_copiesBeforeLastReply) {
          return copy;
        }
        last = copy;
      }
    }
    return last;
  }

  /// When every copy from `first` on is taken for lost at the latest, the
  /// unit having answered nothing since `lastReply`: each waits its
  /// time-out from its write, the last reply or the time-out of the one
  /// before it, whichever is latest, and is taken for lost past twice it.
  Clock::time_point OwedTakenForLostBy(std::size_t first, Clock::time_point lastReply) const {
    Clock::time_point due = lastReply;
    Clock::time_point lost = lastReply;
    for (std::size_t copy = first; copy < m_ledger.Size(); ++copy) {
      const Clock::time_point start = std::max(due, m_replyTimes.WrittenAt(copy));
      const Ms timeout = CopyTimeoutBound(copy);
      due = start + timeout;
      lost = std::max(lost, start + 2 * timeout + Ms(1));
    }
    return lost;
  }

  /// The longest time-out the worker may give `copy`: a barrier's at the
  /// linked time-out, a frame's at the longest time-out in force for it.
  Ms CopyTimeoutBound(std::size_t copy) const {
    const std::optional<std::size_t> frame = m_ledger.FrameOf(copy);
    return Ms(TimeoutBoundMs(m_replyTimes.CommandOf(copy), frame ? WaitMs(m_handed[*frame]) : m_setup.linkedTimeoutMs));
  }

  /// The longest time-out the worker may have learnt for `command` at `baseMs`.
  int TimeoutBoundMs(std::uint8_t command, int baseMs) const {
    return m_replyTimes.TimeoutMs(command, baseMs, m_setup.GiveUpTimeouts() * baseMs);
  }

  void CheckDeadlines(Clock::time_point now) {
    const std::optional<Clock::time_point> pollsBy = NewPollDueBy();
    if (pollsBy && now > *pollsBy) {
      Fail("no new poll went out within a time-out, the linked time-out and a tick after one lost or repeated reply",
           m_missAt ? std::chrono::duration_cast<Ms>(now - *m_missAt).count() : -1, MissedTimeoutMs());
    }
    const std::optional<Clock::time_point> silentBy = SilentUnitDeclaredLostBy();
    if (silentBy && now > *silentBy) {
      Fail("a silent unit was not declared lost within the frame's give-up time as the link may have learnt it "
           "and a tick",
           m_inFlight ? static_cast<long long>(*m_inFlight) : -1,
           std::chrono::duration_cast<Ms>(now - *m_silentSince).count());
    }
  }

  void OnReply(const Bytes& frame, std::optional<std::uint8_t> answeredCode) {
    if (!answeredCode) {
      m_extras.Delivered(frame, std::nullopt);
      return;
    }
    // The worker waits on the delivery: what it wrote so far is all there is.
    TakeWrites();
    if (!m_inFlight) {
      Fail("a reply was taken as the answer while no frame was written", static_cast<long long>(NumberOf(frame)),
           *answeredCode);
    }
    const std::size_t number = *m_inFlight;
    Handed& answered = m_handed[number];
    if (SendQueue::CodeOf(frame) != ReplyCodeOf(SendQueue::CodeOf(answered.frame)) ||
        *answeredCode != SendQueue::CodeOf(answered.frame)) {
      Fail("a reply of another code was taken as the answer", SendQueue::CodeOf(frame),
           SendQueue::CodeOf(answered.frame));
    }
    if (answered.answered) {
      Fail("a frame was taken as answered twice", static_cast<long long>(number),
           static_cast<long long>(NumberOf(frame)));
    }
    answered.answered = true;
    m_lastAnswered = number;
    m_lastAnsweredAt = m_clock->Now();
    m_replyTimes.FrameAnswered(*answered.firstCopy, m_lastAnsweredAt);
    m_owedCopies.FrameAnswered(number, frame);
    const ExtraReplies::Delivery delivery = m_extras.Delivered(frame, number);
    const bool own = NumberOf(frame) == number;
    if (!own) {
      // A reply that names its request answers only that request, whatever
      // the unit repeated. Another answer passes for the frame's only where
      // an extra reply of its code is in play (the pairing runs an answer
      // ahead), or where it answers a copy the link has in doubt (written
      // again after two time-outs of silence, or written between such
      // copies, at a unit slower than that) or could take for lost (the
      // unit answered it past twice its time-out): the link's price.
      if (IsNamedRead(answered.frame)) {
        Fail("a named read was taken as answered by the answer to another request", static_cast<long long>(number),
             static_cast<long long>(NumberOf(frame)));
      }
      const bool inDoubt =
          delivery.copy && (m_ledger.InDoubt(*delivery.copy) || m_ledger.AnsweredPastItsLoss(*delivery.copy));
      if (!delivery.extraInPlay && !inDoubt) {
        Fail(m_exchange && m_exchange->load && m_exchange->awaited == number
                 ? "a setting-file load ended on the answer to another request"
                 : "a frame was taken as answered by the answer to another request",
             static_cast<long long>(number), static_cast<long long>(NumberOf(frame)));
      }
      if (inDoubt) {
        // Not extra when sent: the frame's own reply comes extra now.
        m_extras.Displaced(frame);
      }
      m_ledger.PassedOver(number);
    }
    m_ledger.FrameAnswered(number, own ? delivery.copy : std::nullopt);
    const Clock::time_point now = m_clock->Now();
    if (answered.poll) {
      m_lastPollAnswer = now;
    }
    if (m_exchange && m_exchange->awaited == number) {
      if (m_exchange->steps.empty()) {
        m_exchange.reset();
        SetExchangeTimeout(m_setup.linkedTimeoutMs);
      } else {
        const std::uint8_t code = m_exchange->steps.front();
        m_exchange->steps.pop_front();
        HandFrame(code, {}, true);
        m_exchange->awaited = m_handed.size() - 1;
      }
    }
  }

  void OnError(int code) {
    if (code != LINK_ERROR_NO_REPLY && code != LINK_ERROR_PORT_FAILED) {
      Fail("an unexpected link error", code, 0);
    }
    if (code == LINK_ERROR_NO_REPLY && !m_closed) {
      CheckDeclaredLost();
    }
    m_broken = true;  // the window would close the link
  }

  /// The link declares the unit lost only when its rule does: never at a
  /// unit that answers every copy within its give-up time (whether a frame
  /// or only a barrier is owed), nor after a few losses in a row at a unit
  /// otherwise prompt; and, while no reply came since the frame's first
  /// write, nothing can show its copies lost before their time-outs: not
  /// before its give-up time from then.
  void CheckDeclaredLost() {
    if (m_tally.AnsweredEveryFrame() && !m_ledger.AnsweredAfterResend()) {
      Fail("a unit that answered every copy within its give-up time was declared lost",
           m_inFlight ? static_cast<long long>(*m_inFlight) : -1, m_tally.late);
    }
    if (m_tally.lost > 0 && m_tally.OneMissRun(MostLossesCovered())) {
      Fail("a few requests or answers lost in a row at a unit otherwise prompt ended the link", m_tally.lost,
           m_setup.retries);
    }
    if (!m_inFlight) {
      return;
    }
    const Handed& frame = m_handed[*m_inFlight];
    const Ms waited = std::chrono::duration_cast<Ms>(m_clock->Now() - *frame.firstWrite);
    const bool unanswered = !m_lastReplyAt || *m_lastReplyAt < *frame.firstWrite;
    const int timeoutMs = m_silentAfterPromptAnswers ? TimeoutMsOf(frame.timeout) : frame.floorMs;
    if (unanswered && waited < GiveUpTime(timeoutMs)) {
      Fail("the unit was declared lost before the frame's give-up time", waited.count(),
           GiveUpTime(timeoutMs).count());
    }
  }

  /// Every frame written in the order handed, each at most the retries + 1
  /// times, nothing else but barriers; every frame but a poll written
  /// unless replaced by a newer value or the link failed.
  void CheckFrames() {
    // A unit that loses and repeats nothing and answers every copy with its
    // own code within its time-out leaves nothing in doubt: it gets exactly
    // the frames handed in, each once, and no barrier.
    const bool exact = m_tally.repeatedAtOnce + m_tally.repeatedLater == 0 && m_ledger.EachAnsweredWithinTimeout();
    long long previous = -1;
    int copies = 0;
    for (const Bytes& frame : m_written) {
      const std::size_t number = NumberOf(frame);
      if (number == kNoNumber) {
        if (!IsBarrier(frame)) {
          Fail("a frame was written that was neither handed in nor a barrier", SendQueue::CodeOf(frame), 0);
        }
        if (exact) {
          Fail("a barrier was written to a unit that answered every copy within its time-out",
               static_cast<long long>(previous), SendQueue::CodeOf(frame));
        }
        continue;
      }
      if (number >= m_handed.size() || m_handed[number].frame != frame || !m_handed[number].taken) {
        Fail("a frame was written that was not handed in", static_cast<long long>(number), 0);
      }
      if (static_cast<long long>(number) < previous) {
        Fail("a frame was written out of order", static_cast<long long>(number), previous);
      }
      copies = static_cast<long long>(number) == previous ? copies + 1 : 1;
      if (exact && copies > 1) {
        Fail("a frame was written again to a unit that answered every copy within its time-out",
             static_cast<long long>(number), copies);
      }
      if (copies > m_setup.retries + 1) {
        Fail("a frame was written more often than the retries allow", static_cast<long long>(number), copies);
      }
      previous = static_cast<long long>(number);
      m_handed[number].written = true;
    }
    if (m_linkLost || !(m_closed || m_endPhase)) {
      return;
    }
    for (std::size_t i = 0; i < m_handed.size(); ++i) {
      const Handed& frame = m_handed[i];
      if (frame.poll || !frame.taken || frame.written) {
        continue;
      }
      const bool replaced = std::any_of(m_handed.begin() + static_cast<std::ptrdiff_t>(i) + 1, m_handed.end(),
                                        [&frame](const Handed& later) {
                                          return later.written && SendQueue::SameParameter(frame.frame, later.frame);
                                        });
      if (!replaced) {
        Fail("a frame handed in never reached the unit", static_cast<long long>(i), SendQueue::CodeOf(frame.frame));
      }
    }
  }

  LinkFuzzScript m_script;
  const LinkFuzzSetup m_setup;

  RunOwner m_owner;
  std::shared_ptr<UnitWire> m_wire = std::make_shared<UnitWire>(&m_owner);
  OneFrameUnit m_unit{m_wire};
  VirtualLinkClock* m_clock = nullptr;  // owned by the worker
  std::unique_ptr<LinkWorker> m_worker;

  // The window.
  int m_exchangeTimeoutMs = 0;  // the reply time-out of the frames handed in with the append request
  bool m_pollTimer = true;
  Clock::time_point m_nextTick;
  Clock::time_point m_keepAliveAt;
  Clock::time_point m_stepAt;
  std::optional<Exchange> m_exchange;
  bool m_broken = false;    // a link error ended the link
  bool m_linkLost = false;  // the link ended before the run did
  bool m_closed = false;    // the window closed the link
  bool m_endPhase = false;

  // What went over the link.
  std::vector<Handed> m_handed;
  std::vector<Bytes> m_written;
  std::optional<std::size_t> m_inFlight;  // the frame last written
  std::optional<Clock::time_point> m_lastPollAnswer;
  CopyLedger m_ledger;    // every copy written, and what the unit did with it
  ExtraReplies m_extras;  // the unit's replies, and those extra in play
  std::optional<Clock::time_point> m_lastReplyAt;
  std::optional<std::uint8_t> m_lastReplyCode;
  CertainlyOwedCopies m_owedCopies;  // the copies the worker must still owe
  std::size_t m_copiesBeforeLastReply = 0;  // copies written before the worker read the unit's last reply
  std::optional<std::size_t> m_lastAnswered;  // the frame the worker last took as answered
  Clock::time_point m_lastAnsweredAt;
  ReplyTimeBound m_replyTimes;  // how long the worker may wait on each command

  // The unit's answers and the bounds they set.
  AnswerTally m_tally;
  std::optional<Clock::time_point> m_missAt;  // the one lost or repeated reply
  std::size_t m_missed = kNoNumber;           // the frame whose copy missed; kNoNumber for a barrier
  bool m_pollAwaited = false;                 // since then, no new poll went out
  std::optional<Clock::time_point> m_silentSince;
  bool m_silentAfterPromptAnswers = false;
  std::optional<Clock::time_point> m_quietAt;  // the unit had nothing left to work on, in the end phase
  Ms m_quietBound{0};
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < LinkFuzzScript::kSetupBytes) {
    return 0;
  }
  EnsureFuzzGuiApplication();
  LinkWorkerRun run(std::span(data, size));
  run.Execute();
  return 0;
}
