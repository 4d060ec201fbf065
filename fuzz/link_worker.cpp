// The link worker and its level-request ledger against a scripted unit, on
// a clock that only this target moves. The first two bytes set the link
// (resends, silent time-outs, framing, the linked and the keep-alive reply
// time-outs, whether the meters' 300 ms poll runs); the bytes after them,
// from the front, are what the window does: wait, edit a gain, ask for the
// current preset, store a preset, load a setting file, start or stop the
// poll timer, go back to the linked time-out, close the link. The
// transport's keep-alive goes 2 s after the last frame taken when the link
// is idle. From the back, one byte a frame, is how the unit answers each
// frame it receives (each resend too): at once, a little or much later,
// never, twice, with a reply of another code, or by ending the connection;
// answers always go out in the order asked. When the window's bytes run
// out, the link goes back to the linked time-out with a keep-alive, the
// poll timer runs and the unit answers every new frame at once.
// Checked on every run:
// - every frame handed in was written once, in the order handed (a resend
//   follows its frame directly); every frame other than a poll reached the
//   unit unless a newer value of the same parameter replaced it in the
//   queue or the link failed;
// - the unit is never left holding more than two level requests it has yet
//   to answer (a copy older than the link's whole wait for an answer does
//   not count), until the link closes;
// - a setting-file load ends on the unit's first answer to its own closing
//   level request, whenever the unit owed no level reply when it got that
//   request and sent none before that answer;
// - once the unit has sent its last late reply, nothing waits longer than
//   the link waits for any answer (resends + 1 + silent time-outs, and one
//   more, at the longest reply time-out of the run) plus two poll ticks: by
//   then a poll was taken again and every frame was answered.
#include <algorithm>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>
#include <QObject>

#include "fuzz/support/FuzzCheck.h"
#include "fuzz/support/FuzzGuiApplication.h"
#include "fuzz/support/ScriptedLinkIo.h"
#include "fuzz/support/VirtualLinkClock.h"
#include "link/LinkErrorEvent.h"
#include "link/LinkMessages.h"
#include "link/LinkProfile.h"
#include "link/LinkReplyEvent.h"
#include "link/LinkWorker.h"
#include "link/SendQueue.h"
#include "protocol/CommandCodes.h"
#include "protocol/CommandLayout.h"
#include "protocol/LCmd.h"

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = VirtualLinkClock::Clock;
using Ms = std::chrono::milliseconds;

constexpr const char* kTarget = "link_worker";
constexpr std::size_t kSetupBytes = 2;
constexpr Ms kPollTick{300};
constexpr int kStoreTimeoutMs = 10000;
constexpr int kLoadTimeoutMs = 50000;
constexpr Ms kKeepAliveInterval{2000};
constexpr int kLinkedTimeouts[] = {1000, 300, 5000, 100};
constexpr int kKeepAliveTimeouts[] = {2000, 5000};
constexpr std::uint8_t kUnitId = 1;

/// A frame as the link carries it: start, unit, length (code and payload),
/// code, payload, end and a check byte.
Bytes MakeFrame(std::uint8_t code, const Bytes& payload) {
  LCmd command(kUnitId, code);
  command.GetPayload() = payload;
  return SerializeCommand(command, SERIALIZE_FRAME);
}

/// Every frame this target makes ends its payload with a 16-bit number: the
/// frame's place among those handed in, or the reply's among those sent.
std::uint16_t NumberOf(const Bytes& frame) {
  const std::size_t n = frame.size();
  return n >= 5 ? static_cast<std::uint16_t>((frame[n - 5] << 8) | frame[n - 4]) : 0xFFFF;
}

Bytes NumberBytes(std::size_t number) {
  return {static_cast<std::uint8_t>(number >> 8), static_cast<std::uint8_t>(number & 0xFF)};
}

void Fail(const char* what, long long a, long long b) {
  std::fprintf(stderr, "fuzz target %s: %s (%lld, %lld)\n", kTarget, what, a, b);
  FuzzFail(kTarget, what);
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

/// One frame handed to the worker.
struct Handed {
  Bytes frame;
  bool poll = false;
  bool taken = false;    // Hand took it
  bool written = false;  // it reached the unit
};

/// One reply the unit is to send.
struct Reply {
  Clock::time_point at;
  Bytes frame;
  bool closes = false;          // the unit ends the connection instead
  bool levelCode = false;       // a reply of the level request's code
  std::optional<std::size_t> answers;  // the handed frame a level reply answers
};

class LinkWorkerRun {
public:
  LinkWorkerRun(const std::uint8_t* data, std::size_t size) : m_data(data), m_front(kSetupBytes), m_back(size) {
    m_retries = 1 + data[0] % 3;
    m_silent = (data[0] & 0x04) != 0 ? 4 : 0;
    m_linkedTimeout = kLinkedTimeouts[(data[0] >> 3) & 3];
    m_pollTimer = (data[0] & 0x20) == 0;
    m_keepAliveTimeout = kKeepAliveTimeouts[(data[1] >> 1) & 1];
    LinkProfile profile;
    profile.replyCompleteFrom = (data[1] & 1) != 0 ? 9 : 5;
    profile.silentTimeouts = m_silent;
    profile.readFailureError = LINK_ERROR_PORT_FAILED;
    profile.waitFailureError = LINK_ERROR_WAIT_FAILED;
    auto clock = std::make_unique<VirtualLinkClock>(&m_owner);
    m_clock = clock.get();
    m_worker = std::make_unique<LinkWorker>(profile, &m_owner, 1, LinkLogSink{}, std::move(clock));
    m_worker->SetRetryCount(m_retries);
    SetTimeout(m_linkedTimeout);
    m_owner.onReply = [this](const Bytes& frame, std::optional<std::uint8_t> code) { OnReply(frame, code); };
    m_owner.onError = [this](int code) { OnError(code); };
  }

  void Execute() {
    if (!m_worker->Start(std::make_unique<ScriptedLinkIo>(m_wire))) {
      FuzzFail(kTarget, "the worker starts");
    }
    m_nextTick = m_clock->Now() + kPollTick;
    m_keepAliveAt = m_clock->Now() + kKeepAliveInterval;
    m_opAt = m_clock->Now();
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
    const Clock::time_point now = m_clock->Now();
    if (!m_scheduled.empty() && m_scheduled.front().at <= now) {
      SendReply();
      return true;
    }
    if (!m_endPhase && m_opAt <= now) {
      RunOp();
      return true;
    }
    if (m_pollTimer && m_nextTick <= now) {
      m_nextTick = now + kPollTick;
      const bool taken = HandFrame(CMD_LEVELS, {}, false, true);
      m_pollTakenAfterQuiet = m_pollTakenAfterQuiet || (taken && m_quietAt.has_value());
      return true;
    }
    if (m_keepAliveAt <= now) {
      // The transport's keep-alive: 2 s after the last frame it took, if idle.
      m_keepAliveAt = now + kKeepAliveInterval;
      if (m_worker->IsIdle()) {
        SetTimeout(m_keepAliveTimeout);
        HandFrame(CMD_KEEP_ALIVE, {}, false);
      }
      return true;
    }
    if (m_endPhase && EndPhaseOver()) {
      return false;
    }
    std::optional<Clock::time_point> next = m_clock->Deadline();
    const auto consider = [&next](Clock::time_point time) { next = next ? std::min(*next, time) : time; };
    if (!m_scheduled.empty()) {
      consider(m_scheduled.front().at);
    }
    if (!m_endPhase) {
      consider(m_opAt);
    }
    if (m_pollTimer) {
      consider(m_nextTick);
    }
    consider(m_keepAliveAt);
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

  bool HandFrame(std::uint8_t code, Bytes payload, bool forceAppend, bool poll = false) {
    const std::size_t number = m_handed.size();
    const Bytes number16 = NumberBytes(number);
    payload.insert(payload.end(), number16.begin(), number16.end());
    Bytes frame = MakeFrame(code, payload);
    m_handed.push_back({frame, poll, false, false});
    const bool taken = poll ? m_worker->HandPoll(std::move(frame)) : m_worker->Hand(std::move(frame), forceAppend);
    m_handed[number].taken = taken;
    if (taken) {
      m_keepAliveAt = m_clock->Now() + kKeepAliveInterval;
    }
    if (!taken && !poll && m_worker->IsRunning()) {
      Fail("a frame other than a poll was refused by a running worker", static_cast<long long>(number), code);
    }
    return taken;
  }

  void SetTimeout(int milliseconds) {
    m_worker->SetReplyTimeout(milliseconds);
    m_longestTimeout = std::max(m_longestTimeout, milliseconds);
  }

  std::uint8_t NextOpByte() { return m_front < m_back ? m_data[m_front++] : 0; }

  void RunOp() {
    if (m_front >= m_back) {
      EnterEndPhase();
      return;
    }
    const std::uint8_t op = NextOpByte();
    const int arg = op & 31;
    switch (op >> 5) {
      case 0:
        m_opAt = m_clock->Now() + Ms(50 * (arg + 1));
        break;
      case 1:
        HandFrame(CMD_GAIN, {static_cast<std::uint8_t>(arg & 3)}, false);
        break;
      case 2:
        HandFrame(CMD_CURRENT_PRESET, {}, true);
        break;
      case 3:
        if (!m_storeName && !m_storeFrame) {
          SetTimeout(kStoreTimeoutMs);
          HandFrame(CMD_PRESET_NAME, {static_cast<std::uint8_t>(arg)}, true);
          m_storeName = m_handed.size() - 1;
        }
        break;
      case 4:
        if (!m_load) {
          SetTimeout(kLoadTimeoutMs);
          for (int i = 0; i <= (arg & 7); ++i) {
            HandFrame(CMD_GAIN, {static_cast<std::uint8_t>(i & 3)}, true);
          }
          HandFrame(CMD_LEVELS, {}, true);
          m_load = m_handed.size() - 1;
        }
        break;
      case 5:
        m_pollTimer = !m_pollTimer;
        m_nextTick = m_clock->Now() + kPollTick;
        break;
      case 6:
        SetTimeout(m_linkedTimeout);
        break;
      default:
        // The link closes: replies are dropped, the goodbye and what is
        // queued go out back to back, whatever the unit still owes.
        m_closed = true;
        m_worker->DropReplies();
        HandFrame(CMD_GOODBYE, {}, true);
        Settle();
        break;
    }
  }

  /// The window's bytes are used up: the link is back to linked and idle.
  void EnterEndPhase() {
    m_endPhase = true;
    SetTimeout(m_linkedTimeout);
    HandFrame(CMD_KEEP_ALIVE, {}, false);
    if (!m_pollTimer) {
      m_pollTimer = true;
      m_nextTick = m_clock->Now() + kPollTick;
    }
  }

  /// In the end phase: true when the polls flow and every frame was
  /// answered; fails when that takes longer after the unit's last late
  /// reply than the link waits for any answer at the longest reply
  /// time-out of the run, plus a poll tick.
  bool EndPhaseOver() {
    const Clock::time_point now = m_clock->Now();
    if (!m_quietAt) {
      if (!m_scheduled.empty()) {
        return false;
      }
      m_quietAt = now;
    }
    if (m_pollTakenAfterQuiet && m_worker->IsIdle()) {
      if (m_load && m_loadFirstAnswer && !m_loadEnded) {
        FuzzFail(kTarget, "a setting-file load whose request was answered never ended");
      }
      return true;
    }
    const Ms wait(static_cast<std::int64_t>(m_retries + 1 + m_silent + 1) * m_longestTimeout);
    if (now - *m_quietAt > wait + 2 * kPollTick) {
      Fail("something still waits after the unit's last reply plus the link's time-outs",
           m_pollTakenAfterQuiet ? 1 : 0, m_worker->IsIdle() ? 1 : 0);
    }
    return false;
  }

  void TakeWrites() {
    for (Bytes& frame : m_wire->TakeWritten()) {
      Receive(frame);
      m_written.push_back(std::move(frame));
    }
  }

  /// The unit receives a frame and decides its answer.
  void Receive(const Bytes& frame) {
    const Clock::time_point now = m_clock->Now();
    const std::size_t number = NumberOf(frame);
    const std::uint8_t code = SendQueue::CodeOf(frame);
    const bool level = code == CMD_LEVELS;
    if (m_unitGone) {
      return;
    }
    if (level && m_load == number && !m_loadReceived) {
      m_loadReceived = true;
      m_loadClean = std::none_of(m_scheduled.begin(), m_scheduled.end(), [](const Reply& r) { return r.levelCode; });
    }
    const std::uint8_t decision = (m_endPhase || m_back <= m_front) ? 0 : m_data[--m_back];
    const int arg = decision >> 3;
    const std::uint8_t answerCode = ReplyCodeOf(code);
    const std::uint8_t otherCode = answerCode == CMD_ACK ? CMD_CURRENT_PRESET : CMD_ACK;
    bool held = true;
    switch (decision & 7) {
      case 2:
        Answer(now + Ms(20 * arg), answerCode, number);
        break;
      case 3:
        Answer(now + Ms(250 * (arg + 1)), answerCode, number);
        break;
      case 4:
        held = false;  // lost
        break;
      case 5:
        Answer(now, answerCode, number);
        Answer(now + Ms(50 * arg), answerCode, number);
        break;
      case 6:
        held = false;
        Answer(now + Ms(20 * arg), otherCode, number);
        break;
      case 7:
        held = false;
        Schedule({now + Ms(20 * arg), {}, true, false, std::nullopt});
        m_unitGone = true;
        break;
      default:
        Answer(now, answerCode, number);
        break;
    }
    if (level && held && !m_closed) {
      const Ms wait(static_cast<std::int64_t>(m_retries + 1 + m_silent) * m_worker->ReplyTimeout());
      m_held.push_back(now + wait);
      const auto holds = std::count_if(m_held.begin(), m_held.end(), [now](Clock::time_point until) { return until > now; });
      if (holds > 2) {
        Fail("the unit holds more than two level requests", static_cast<long long>(holds),
             static_cast<long long>(number));
      }
    }
  }

  void Answer(Clock::time_point at, std::uint8_t code, std::size_t number) {
    Bytes frame = MakeFrame(code, NumberBytes(m_replies++));
    const bool level = code == ReplyCodeOf(CMD_LEVELS);
    Schedule({at, std::move(frame), false, level, number});
  }

  void Schedule(Reply reply) {
    // In order: nothing overtakes what the unit was asked before.
    if (!m_scheduled.empty()) {
      reply.at = std::max(reply.at, m_scheduled.back().at);
    }
    m_scheduled.push_back(std::move(reply));
  }

  void SendReply() {
    const Reply reply = std::move(m_scheduled.front());
    m_scheduled.pop_front();
    if (reply.closes) {
      m_wire->Close();
      return;
    }
    if (reply.levelCode) {
      if (!m_held.empty()) {
        m_held.pop_front();
      }
      if (m_loadReceived && !m_loadFirstAnswer) {
        if (reply.answers == m_load) {
          m_loadFirstAnswer = NumberOf(reply.frame);
        } else {
          m_loadClean = false;
        }
      }
    }
    m_wire->Send(reply.frame);
  }

  void OnReply(const Bytes& frame, std::optional<std::uint8_t> answeredCode) {
    if (answeredCode == CMD_LEVELS && m_loadReceived && !m_loadEnded) {
      m_loadEnded = true;
      if (m_loadClean && m_loadFirstAnswer != NumberOf(frame)) {
        Fail("a setting-file load ended on another reply than the first answer to its own request",
             NumberOf(frame), m_loadFirstAnswer ? *m_loadFirstAnswer : -1);
      }
      HandFrame(CMD_KEEP_ALIVE, {}, false);
    }
    if (answeredCode == CMD_PRESET_NAME && m_storeName) {
      m_storeName.reset();
      SetTimeout(kStoreTimeoutMs);
      HandFrame(CMD_STORE_PRESET, {}, true);
      m_storeFrame = m_handed.size() - 1;
    } else if (answeredCode == CMD_STORE_PRESET && m_storeFrame) {
      m_storeFrame.reset();
    }
  }

  void OnError(int code) {
    if (code == LINK_ERROR_NO_REPLY || code == LINK_ERROR_PORT_FAILED) {
      m_broken = true;  // the window would close the link
      return;
    }
    Fail("an unexpected link error", code, 0);
  }

  /// Every frame written once, in the order handed; every frame but a poll
  /// written unless replaced by a newer value or the link failed.
  void CheckFrames() {
    long long previous = -1;
    const Bytes* last = nullptr;
    for (const Bytes& frame : m_written) {
      if (last && frame == *last) {
        continue;  // a resend
      }
      last = &frame;
      const std::size_t number = NumberOf(frame);
      if (number >= m_handed.size() || m_handed[number].frame != frame || !m_handed[number].taken) {
        Fail("a frame was written that was not handed in", static_cast<long long>(number), 0);
      }
      if (static_cast<long long>(number) <= previous) {
        Fail("a frame was written twice or out of order", static_cast<long long>(number), previous);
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

  const std::uint8_t* m_data;
  std::size_t m_front;
  std::size_t m_back;
  int m_retries = 2;
  int m_silent = 0;
  int m_linkedTimeout = 1000;
  int m_keepAliveTimeout = 2000;
  int m_longestTimeout = 0;

  RunOwner m_owner;
  std::shared_ptr<UnitWire> m_wire = std::make_shared<UnitWire>(&m_owner);
  VirtualLinkClock* m_clock = nullptr;  // owned by the worker
  std::unique_ptr<LinkWorker> m_worker;

  std::vector<Handed> m_handed;
  std::vector<Bytes> m_written;
  bool m_pollTimer = true;
  Clock::time_point m_nextTick;
  Clock::time_point m_keepAliveAt;
  Clock::time_point m_opAt;
  bool m_broken = false;  // a link error ended the link
  bool m_linkLost = false;  // the link ended before the run did
  bool m_closed = false;  // the window closed the link
  bool m_endPhase = false;
  std::optional<Clock::time_point> m_quietAt;  // when the unit had sent its last late reply
  bool m_pollTakenAfterQuiet = false;

  // The unit.
  std::deque<Reply> m_scheduled;
  std::deque<Clock::time_point> m_held;  // level requests to answer, until when they count
  std::size_t m_replies = 0;
  bool m_unitGone = false;

  std::optional<std::size_t> m_storeName;
  std::optional<std::size_t> m_storeFrame;
  std::optional<std::size_t> m_load;  // the load's closing level request
  bool m_loadReceived = false;
  bool m_loadClean = false;  // the unit owed no level reply when it got it, and sent none before answering it
  std::optional<std::uint16_t> m_loadFirstAnswer;
  bool m_loadEnded = false;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size < kSetupBytes) {
    return 0;
  }
  EnsureFuzzGuiApplication();
  LinkWorkerRun run(data, size);
  run.Execute();
  return 0;
}
