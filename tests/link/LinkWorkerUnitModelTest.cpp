#include "link/LinkWorker.h"

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

#include <QCoreApplication>
#include <QEventLoop>
#include <QObject>

#include <gtest/gtest.h>

#include "fuzz/support/ScriptedLinkIo.h"
#include "fuzz/support/VirtualLinkClock.h"
#include "link/LinkMessages.h"
#include "link/LinkProfile.h"
#include "link/SendQueue.h"
#include "protocol/CommandCodes.h"
#include "protocol/CommandLayout.h"
#include "protocol/LCmd.h"
#include "tests/link/RecordingOwner.h"

// The link worker against a unit that answers in the order it was asked,
// one frame at a time (a frame's lateness counts from when the unit starts
// on it), each answer possibly lost or repeated, on a clock the test moves:
// every figure is counted in the link's own time-outs, not in wall-clock
// time. The frames the test hands in end with their number; the unit
// answers each with the number of the frame it answers, and a read's
// answer names the block it answers as the unit's does.

namespace {

using Bytes = std::vector<std::uint8_t>;
using Clock = VirtualLinkClock::Clock;
using Ms = std::chrono::milliseconds;

constexpr int kLinkedMs = 1000;
constexpr int kReadMs = 5000;
constexpr int kStoreMs = 10000;
constexpr int kRecallMs = 50000;
constexpr int kRetries = 3;
constexpr Ms kLinked{kLinkedMs};
constexpr Ms kTick{300};
constexpr Ms kPrompt{40};
/// The time a worker thread needs is none on this clock; this covers the
/// rounding of its waits to whole milliseconds.
constexpr Ms kSlack{5};

Bytes NumberedFrame(std::uint8_t code, std::size_t number) {
  LCmd command(1, code);
  // The low byte first, where a read asks for its block and its answer
  // names it (a FIR block read's block spans the second and third bytes).
  const auto low = static_cast<std::uint8_t>(number & 0xFF);
  command.GetPayload() = {low, low, low, static_cast<std::uint8_t>(number >> 8), low};
  return SerializeCommand(command, SERIALIZE_FRAME);
}

std::size_t NumberOf(const Bytes& frame) {
  const std::size_t n = frame.size();
  return n >= 5 ? static_cast<std::size_t>((frame[n - 5] << 8) | frame[n - 4]) : 0xFFFF;
}

/// What the unit does with the answer to the n-th frame of a code it works on.
struct AnswerFault {
  std::uint8_t code = 0;
  int ordinal = 0;
  bool lost = false;
  bool repeated = false;
  /// From the answer to its repeat; the unit starts on the next frame
  /// meanwhile.
  Ms repeatGap{0};
};

/// The unit: frames wait in its inbox and are answered one at a time.
class InOrderUnit {
public:
  explicit InOrderUnit(std::function<Ms(std::uint8_t code)> lateness) : m_lateness(std::move(lateness)) {}

  void AddFault(AnswerFault fault) { m_faults.push_back(fault); }
  /// The answers to the first `copies` copies of frame `number` are lost.
  void LoseAnswers(std::size_t number, int copies) { m_lose[number] = copies; }
  /// The answer to frame `number` is sent again `gap` later.
  void RepeatAnswer(std::size_t number, Ms gap) { m_repeat[number] = gap; }

  void Receive(const Bytes& frame, Clock::time_point now) {
    m_inbox.push_back(frame);
    const auto levels = std::count_if(m_inbox.begin(), m_inbox.end(),
                                      [](const Bytes& f) { return SendQueue::CodeOf(f) == CMD_LEVELS; });
    mostLevelRequests = std::max(mostLevelRequests, static_cast<int>(levels));
    for (const Bytes& held : m_inbox) {
      mostCopies = std::max(mostCopies, static_cast<int>(std::count(m_inbox.begin(), m_inbox.end(), held)));
    }
    received.push_back({NumberOf(frame), SendQueue::CodeOf(frame), now});
    Start(now);
  }

  std::optional<Clock::time_point> DoneAt() const { return m_busy ? std::optional(m_doneAt) : std::nullopt; }

  /// The unit finishes the frame it works on and starts on the next.
  void Finish(UnitWire& wire, Clock::time_point now) {
    const Bytes frame = m_inbox.front();
    m_inbox.pop_front();
    m_busy = false;
    const std::uint8_t code = SendQueue::CodeOf(frame);
    const int ordinal = m_worked[code]++;
    AnswerFault fault;
    for (const AnswerFault& f : m_faults) {
      if (f.code == code && f.ordinal == ordinal) {
        fault = f;
      }
    }
    if (const auto lose = m_lose.find(NumberOf(frame)); lose != m_lose.end() && lose->second > 0) {
      --lose->second;
      fault.lost = true;
    }
    if (const auto repeat = m_repeat.find(NumberOf(frame)); repeat != m_repeat.end()) {
      fault.repeated = true;
      fault.repeatGap = repeat->second;
      m_repeat.erase(repeat);
    }
    if (!fault.lost) {
      const Bytes reply = NumberedFrame(ReplyCodeOf(code), NumberOf(frame));
      wire.Send(reply);
      if (fault.repeated && fault.repeatGap == Ms(0)) {
        wire.Send(reply);
      } else if (fault.repeated) {
        m_repeats.push_back({now + fault.repeatGap, reply});
      }
    }
    Start(now);
  }

  /// When a repeated answer is next sent.
  std::optional<Clock::time_point> RepeatAt() const {
    return m_repeats.empty() ? std::nullopt : std::optional(m_repeats.front().first);
  }

  /// Sends the repeated answers due by `now`.
  void SendRepeats(UnitWire& wire, Clock::time_point now) {
    while (!m_repeats.empty() && m_repeats.front().first <= now) {
      wire.Send(m_repeats.front().second);
      m_repeats.pop_front();
    }
  }

  /// A frame the unit received or started on: its number, code and the time.
  struct Event {
    std::size_t number;
    std::uint8_t code;
    Clock::time_point at;
  };
  std::vector<Event> received;
  std::vector<Event> started;
  int mostLevelRequests = 0;
  int mostCopies = 0;

private:
  void Start(Clock::time_point now) {
    if (m_busy || m_inbox.empty()) {
      return;
    }
    m_busy = true;
    const std::uint8_t code = SendQueue::CodeOf(m_inbox.front());
    m_doneAt = now + m_lateness(code);
    started.push_back({NumberOf(m_inbox.front()), code, now});
  }

  std::function<Ms(std::uint8_t)> m_lateness;
  std::vector<AnswerFault> m_faults;
  std::deque<std::pair<Clock::time_point, Bytes>> m_repeats;
  std::map<std::size_t, int> m_lose;
  std::map<std::size_t, Ms> m_repeat;
  std::deque<Bytes> m_inbox;
  std::map<std::uint8_t, int> m_worked;
  bool m_busy = false;
  Clock::time_point m_doneAt;
};

/// A reply the owner got.
struct Delivered {
  std::size_t number;  ///< of the frame the unit answered
  std::uint8_t code;
  std::optional<std::uint8_t> answeredCode;  ///< set when it moved the queue on
  Clock::time_point at;
};

class LinkWorkerUnitModelTest : public ::testing::Test {
protected:
  void StartWorker(std::function<Ms(std::uint8_t)> lateness) {
    unit = std::make_unique<InOrderUnit>(std::move(lateness));
    LinkProfile profile;
    profile.readFailureError = LINK_ERROR_PORT_FAILED;
    auto owned = std::make_unique<VirtualLinkClock>(&waker);
    clock = owned.get();
    worker = std::make_unique<LinkWorker>(profile, &owner, 1, LinkLogSink{}, std::move(owned));
    // As linked: every frame waits the linked time-out until an exchange
    // sets its own.
    worker->SetRetryCount(kRetries);
    worker->SetReplyTimeout(kLinkedMs);
    worker->SetLinkedTimeout(kLinkedMs);
    owner.onReply = [this](const RecordingOwner::Reply& reply) {
      delivered.push_back({NumberOf(reply.frame), SendQueue::CodeOf(reply.frame), reply.answeredCode, clock->Now()});
      if (reply.answeredCode && onAnswer) {
        onAnswer(delivered.back());
      }
    };
    ASSERT_TRUE(worker->Start(std::make_unique<ScriptedLinkIo>(wire)));
    nextTick = clock->Now() + kTick;
  }

  void TearDown() override {
    if (worker) {
      worker->Stop(Ms(5000));
    }
  }

  /// Hands a numbered frame in; returns its number, or nothing when refused.
  std::optional<std::size_t> Hand(std::uint8_t code, bool forceAppend) {
    const std::size_t number = handed++;
    if (!worker->Hand(NumberedFrame(code, number), forceAppend)) {
      return std::nullopt;
    }
    return number;
  }

  std::optional<std::size_t> Poll() {
    const std::size_t number = handed++;
    if (!worker->HandPoll(NumberedFrame(CMD_LEVELS, number))) {
      return std::nullopt;
    }
    return number;
  }

  /// Runs the link until `done` holds or `limit` of its time has passed;
  /// true when `done` held.
  bool RunUntil(const std::function<bool()>& done, Ms limit) {
    const Clock::time_point end = clock->Now() + limit;
    for (;;) {
      Settle();
      for (const Bytes& frame : wire->TakeWritten()) {
        written.push_back(frame);
        unit->Receive(frame, clock->Now());
      }
      if (done()) {
        return true;
      }
      const Clock::time_point now = clock->Now();
      if (unit->DoneAt() && *unit->DoneAt() <= now) {
        unit->Finish(*wire, now);
        continue;
      }
      if (unit->RepeatAt() && *unit->RepeatAt() <= now) {
        unit->SendRepeats(*wire, now);
        continue;
      }
      if (polling && nextTick <= now) {
        nextTick = now + kTick;
        if (const std::optional<std::size_t> poll = Poll()) {
          pollsTaken.push_back({*poll, now});
        }
        continue;
      }
      if (now >= end) {
        return false;
      }
      Clock::time_point next = end;
      for (const std::optional<Clock::time_point>& at :
           {clock->Deadline(), unit->DoneAt(), unit->RepeatAt(), polling ? std::optional(nextTick) : std::nullopt}) {
        if (at) {
          next = std::min(next, *at);
        }
      }
      clock->AdvanceTo(next);
    }
  }

  void RunFor(Ms time) {
    RunUntil([] { return false; }, time);
  }

  void Settle() {
    while (!clock->Settled() && !wire->Ended()) {
      QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    }
    QCoreApplication::processEvents();
  }

  /// When the unit started on frame `number`.
  std::optional<Clock::time_point> StartedAt(std::size_t number) const {
    for (const InOrderUnit::Event& event : unit->started) {
      if (event.number == number) {
        return event.at;
      }
    }
    return std::nullopt;
  }

  /// Whether a reply moved the queue on as the answer to frame `number`.
  bool Answered(std::size_t number) const {
    return std::any_of(delivered.begin(), delivered.end(),
                       [&](const Delivered& d) { return d.answeredCode && d.number == number; });
  }

  /// The level replies shown as answers.
  int MeterUpdates() const {
    return static_cast<int>(std::count_if(delivered.begin(), delivered.end(), [](const Delivered& d) {
      return d.code == CMD_LEVELS && d.answeredCode;
    }));
  }

  RecordingOwner owner;
  /// Takes the wake-ups the clock and the wire post from the worker's
  /// thread; nothing of ours reads them (the events only end a wait for
  /// events), so they need no order with the worker's writes.
  QObject waker;
  std::shared_ptr<UnitWire> wire = std::make_shared<UnitWire>(&waker);
  VirtualLinkClock* clock = nullptr;  // owned by the worker
  std::unique_ptr<LinkWorker> worker;
  std::unique_ptr<InOrderUnit> unit;
  std::function<void(const Delivered&)> onAnswer;
  std::vector<Bytes> written;
  std::vector<Delivered> delivered;
  std::size_t handed = 0;
  bool polling = false;
  Clock::time_point nextTick;
  struct TakenPoll {
    std::size_t number;
    Clock::time_point at;
  };
  std::vector<TakenPoll> pollsTaken;
};

// ---------------------------------------------------------------------------
// A unit late at one kind of frame, by a share of the linked time-out.

enum class FrameKind { Level, FirBlock, ImageBlock, Name, Ack };

struct SlowUnitCase {
  FrameKind kind;
  double lateness;  ///< in linked time-outs
};

std::string NameOf(const SlowUnitCase& row) {
  static const char* const kNames[] = {"Level", "FirBlock", "ImageBlock", "Name", "Ack"};
  return std::string(kNames[static_cast<int>(row.kind)]) + "_" + std::to_string(static_cast<int>(row.lateness * 10)) +
         "tenths";
}

void PrintTo(const SlowUnitCase& row, std::ostream* out) { *out << NameOf(row); }

std::string SlowUnitCaseName(const ::testing::TestParamInfo<SlowUnitCase>& info) { return NameOf(info.param); }

std::uint8_t RequestCodeOf(FrameKind kind) {
  switch (kind) {
    case FrameKind::Level:
      return CMD_LEVELS;
    case FrameKind::FirBlock:
      return CMD_READ_FIR_BLOCK;
    case FrameKind::ImageBlock:
      return CMD_READ_IMAGE_BLOCK;
    case FrameKind::Name:
      return CMD_READ_PRESET_NAME;
    case FrameKind::Ack:
      break;
  }
  return CMD_GAIN;
}

class LinkWorkerSlowUnitTest : public LinkWorkerUnitModelTest, public ::testing::WithParamInterface<SlowUnitCase> {
protected:
  Ms Lateness() const { return Ms(static_cast<int>(GetParam().lateness * kLinkedMs)); }
};

TEST_P(LinkWorkerSlowUnitTest, EveryFrameIsAnsweredNoCopyPilesUpAndAnEditGoesInTime) {
  const std::uint8_t slowCode = RequestCodeOf(GetParam().kind);
  const Ms late = Lateness();
  StartWorker([&](std::uint8_t code) { return code == slowCode ? late : kPrompt; });
  // The unit's longest time for one frame: an edit may wait for it twice
  // (the frame in flight and a copy left over) and for a tick.
  const Ms editBound = 2 * std::max(late, kPrompt) + kTick + kSlack;

  if (GetParam().kind == FrameKind::Level) {
    polling = true;
    RunFor(Ms(20 * kLinkedMs));
    EXPECT_GE(MeterUpdates(), 5) << "the meters go on";
  } else {
    // A read sequence (or a chain of acknowledged steps), each step handed
    // in on its answer, as the read-out and the exchanges go.
    constexpr int kSteps = 12;
    int steps = 0;
    std::optional<std::size_t> inFlight = Hand(slowCode, true);
    ASSERT_TRUE(inFlight);
    onAnswer = [&](const Delivered& reply) {
      EXPECT_EQ(reply.number, *inFlight) << "an answer was taken for the wrong step";
      if (++steps < kSteps) {
        inFlight = Hand(slowCode, true);
      }
    };
    ASSERT_TRUE(RunUntil([&] { return steps == kSteps; }, Ms(kSteps * 10 * kLinkedMs))) << "steps done: " << steps;
    onAnswer = {};
    polling = true;
    RunFor(Ms(3 * kLinkedMs));
  }

  const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
  ASSERT_TRUE(edit);
  const Clock::time_point editAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return StartedAt(*edit).has_value(); }, Ms(20 * kLinkedMs)));
  EXPECT_LE(*StartedAt(*edit) - editAt, editBound) << "the edit waited behind copies the unit did not need";

  // A store's name frame, with the store's own time-out.
  RunFor(Ms(2 * kLinkedMs));
  worker->SetReplyTimeout(kStoreMs);
  const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
  const Clock::time_point nameAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return StartedAt(*name).has_value(); }, Ms(20 * kLinkedMs)));
  EXPECT_LE(*StartedAt(*name) - nameAt, editBound);
  RunFor(Ms(3 * kLinkedMs));

  EXPECT_TRUE(owner.errors.empty()) << "the link was given up";
  EXPECT_LE(unit->mostLevelRequests, 2);
  EXPECT_LE(unit->mostCopies, 2) << "more than two copies of one request waited at the unit";
}

INSTANTIATE_TEST_SUITE_P(
    Lateness, LinkWorkerSlowUnitTest,
    ::testing::Values(SlowUnitCase{FrameKind::Level, 0.5}, SlowUnitCase{FrameKind::Level, 1.1},
                      SlowUnitCase{FrameKind::Level, 1.5}, SlowUnitCase{FrameKind::Level, 1.9},
                      SlowUnitCase{FrameKind::Level, 2.5}, SlowUnitCase{FrameKind::FirBlock, 0.5},
                      SlowUnitCase{FrameKind::FirBlock, 1.1}, SlowUnitCase{FrameKind::FirBlock, 1.5},
                      SlowUnitCase{FrameKind::FirBlock, 1.9}, SlowUnitCase{FrameKind::FirBlock, 2.5},
                      SlowUnitCase{FrameKind::ImageBlock, 1.5}, SlowUnitCase{FrameKind::Name, 1.1},
                      SlowUnitCase{FrameKind::Ack, 1.9}, SlowUnitCase{FrameKind::Ack, 2.5}),
    SlowUnitCaseName);

// ---------------------------------------------------------------------------
// One lost level reply in each state of a prompt unit.

enum class LinkState { Idle, AfterStore, AfterRecall, AfterLoad };

std::string NameOf(LinkState state) {
  static const char* const kNames[] = {"Idle", "AfterStore", "AfterRecall", "AfterLoad"};
  return kNames[static_cast<int>(state)];
}

void PrintTo(LinkState state, std::ostream* out) { *out << NameOf(state); }

std::string LinkStateName(const ::testing::TestParamInfo<LinkState>& info) { return NameOf(info.param); }

class LinkWorkerLostLevelReplyTest : public LinkWorkerUnitModelTest,
                                     public ::testing::WithParamInterface<LinkState> {
protected:
  /// Runs an exchange whose steps wait `timeoutMs` as the session does:
  /// each step handed in on the answer to the one before, then the
  /// closing keep-alive without the append request.
  void Exchange(int timeoutMs, std::vector<std::uint8_t> steps) {
    polling = false;
    worker->SetReplyTimeout(timeoutMs);
    std::size_t next = 0;
    bool done = false;
    onAnswer = [&](const Delivered&) {
      if (next < steps.size()) {
        Hand(steps[next++], true);
      } else if (!done) {
        done = true;
        Hand(CMD_KEEP_ALIVE, false);
      }
    };
    Hand(steps[next++], true);
    ASSERT_TRUE(RunUntil([&] { return done; }, Ms(10 * kLinkedMs)));
    onAnswer = {};
    polling = true;
  }
};

TEST_P(LinkWorkerLostLevelReplyTest, PollsResumeWithinTwoLinkedTimeOutsAndATick) {
  StartWorker([](std::uint8_t) { return kPrompt; });
  polling = true;
  RunFor(Ms(3 * kLinkedMs));
  switch (GetParam()) {
    case LinkState::Idle:
      break;
    case LinkState::AfterStore:
      Exchange(kStoreMs, {CMD_PRESET_NAME, CMD_STORE_PRESET});
      break;
    case LinkState::AfterRecall:
      Exchange(kRecallMs, {CMD_RECALL_PRESET});
      Exchange(kReadMs, {CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, CMD_READ_IMAGE_BLOCK});
      break;
    case LinkState::AfterLoad:
      Exchange(kRecallMs, {CMD_GAIN, CMD_GAIN, CMD_GAIN, CMD_LEVELS});
      break;
  }
  // The next level request the unit works on goes unanswered.
  const int levelsWorked = static_cast<int>(std::count_if(unit->started.begin(), unit->started.end(),
                                                          [](const auto& e) { return e.code == CMD_LEVELS; }));
  unit->AddFault({.code = CMD_LEVELS, .ordinal = levelsWorked, .lost = true, .repeated = false});
  const std::size_t pollsBefore = pollsTaken.size();
  ASSERT_TRUE(RunUntil([&] { return pollsTaken.size() > pollsBefore; }, Ms(5 * kLinkedMs)));
  const TakenPoll lost = pollsTaken.back();
  ASSERT_TRUE(RunUntil([&] { return pollsTaken.size() > pollsBefore + 1; }, Ms(20 * kLinkedMs)));
  EXPECT_LE(pollsTaken.back().at - lost.at, 2 * kLinked + kTick + kSlack) << "the meters froze";
  RunFor(Ms(3 * kLinkedMs));
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_LE(unit->mostLevelRequests, 2);
}

INSTANTIATE_TEST_SUITE_P(States, LinkWorkerLostLevelReplyTest,
                         ::testing::Values(LinkState::Idle, LinkState::AfterStore, LinkState::AfterRecall,
                                           LinkState::AfterLoad),
                         LinkStateName);

// ---------------------------------------------------------------------------
// One fault in an exchange, on a link that did the exchange before and on
// one that meets it for the first time: the exchange ends, each read on its
// own answer, no request has more than two copies at the unit, and the link
// stays up. At a prompt unit the fault costs its frame's resends at the
// frame's own time-out and nothing more, and an edit after the exchange
// goes at once; at a unit 1.5 time-outs late or one whose every answer is
// 0.1 to 1.8 s late, the fault costs each lost copy at most the frame's
// give-up time and the unit's own time. (Both answers to the first frame of
// a command lost is left out: with no reply time known yet, nothing tells a
// third copy from one a slow unit would still have to work on, and the link
// is given up.)

enum class ExchangeKind { ReadOut, Store, Recall, Load, Upload, Download, Edits };
enum class FaultAt { First, Middle, Last, ClosingKeepAlive };
enum class Fault { Lost, LostTwice, Repeated, RepeatedThenNextLost };
enum class UnitPace { Prompt, Late, Jittery };

struct ExchangeFaultCase {
  ExchangeKind kind;
  FaultAt at;
  Fault fault;
  bool known;  ///< the link did the exchange before the faulty one
  UnitPace pace;
};

std::string NameOf(const ExchangeFaultCase& row) {
  static const char* const kKinds[] = {"ReadOut", "Store", "Recall", "Load", "Upload", "Download", "Edits"};
  static const char* const kPlaces[] = {"First", "Middle", "Last", "ClosingKeepAlive"};
  static const char* const kFaults[] = {"Lost", "LostTwice", "Repeated", "RepeatedThenNextLost"};
  static const char* const kPaces[] = {"", "Late_", "Jittery_"};
  return std::string(kPaces[static_cast<int>(row.pace)]) + (row.known ? "Known" : "FirstTime") + "_" +
         kKinds[static_cast<int>(row.kind)] + "_" + kPlaces[static_cast<int>(row.at)] + "_" +
         kFaults[static_cast<int>(row.fault)];
}

void PrintTo(const ExchangeFaultCase& row, std::ostream* out) { *out << NameOf(row); }

std::string ExchangeFaultCaseName(const ::testing::TestParamInfo<ExchangeFaultCase>& info) {
  return NameOf(info.param);
}

/// An exchange's steps as the session hands them in, and the time-out they wait.
struct ExchangeSteps {
  int timeoutMs;
  std::vector<std::uint8_t> codes;
  bool append;
};

ExchangeSteps StepsOf(ExchangeKind kind) {
  switch (kind) {
    case ExchangeKind::ReadOut:
      return {kReadMs,
              {CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, CMD_READ_IMAGE_BLOCK, CMD_READ_IMAGE_BLOCK,
               CMD_READ_PRESET_NAME, CMD_READ_PRESET_NAME},
              true};
    case ExchangeKind::Store:
      return {kStoreMs, {CMD_PRESET_NAME, CMD_STORE_PRESET}, true};
    case ExchangeKind::Recall:
      return {kRecallMs, {CMD_RECALL_PRESET}, true};
    case ExchangeKind::Load:
      return {kRecallMs, {CMD_GAIN, CMD_PEQ, CMD_GATE, CMD_LEVELS}, true};
    case ExchangeKind::Upload:
      return {kStoreMs, {CMD_SELECT_PRESET, CMD_READ_PRESET_BLOCK, CMD_READ_PRESET_BLOCK, CMD_READ_PRESET_BLOCK},
              true};
    case ExchangeKind::Download:
      return {kStoreMs, {CMD_FACTORY_RESET, CMD_DOWNLOAD, CMD_DOWNLOAD, CMD_DOWNLOAD}, true};
    case ExchangeKind::Edits:
      return {kLinkedMs, {CMD_GAIN, CMD_DELAY, CMD_MUTE}, false};
  }
  return {};
}

/// Whether a reply of `replyCode` names the request it answers.
bool NamesItsRequest(std::uint8_t replyCode) {
  return replyCode == CMD_READ_FIR_BLOCK || replyCode == CMD_SELECT_PRESET || replyCode == CMD_READ_PRESET_NAME ||
         replyCode == CMD_READ_PRESET_BLOCK || replyCode == CMD_DOWNLOAD;
}

/// The frame a fault at `at` falls on, counted from the exchange's first.
std::size_t FaultIndexOf(const ExchangeSteps& steps, FaultAt at) {
  switch (at) {
    case FaultAt::First:
      return 0;
    case FaultAt::Middle:
      return steps.codes.size() / 2;
    case FaultAt::Last:
      return steps.codes.size() - 1;
    case FaultAt::ClosingKeepAlive:
      break;
  }
  return steps.codes.size();
}

/// Whether the answer to the frame at `index` names the request it answers.
bool AnswerNamesFrame(const ExchangeSteps& steps, std::size_t index) {
  return index < steps.codes.size() && NamesItsRequest(ReplyCodeOf(steps.codes[index]));
}

std::vector<ExchangeFaultCase> ExchangeFaultCases() {
  std::vector<ExchangeFaultCase> rows;
  for (const ExchangeKind kind : {ExchangeKind::ReadOut, ExchangeKind::Store, ExchangeKind::Recall, ExchangeKind::Load,
                                  ExchangeKind::Upload, ExchangeKind::Download, ExchangeKind::Edits}) {
    for (const FaultAt at : {FaultAt::First, FaultAt::Middle, FaultAt::Last, FaultAt::ClosingKeepAlive}) {
      for (const Fault fault : {Fault::Lost, Fault::LostTwice, Fault::Repeated, Fault::RepeatedThenNextLost}) {
        const bool oneStep = StepsOf(kind).codes.size() == 1;
        if ((oneStep && at != FaultAt::First && at != FaultAt::ClosingKeepAlive) ||
            (at == FaultAt::ClosingKeepAlive && fault == Fault::RepeatedThenNextLost)) {
          continue;  // the same row again, or no frame after the last
        }
        const bool repeated = fault == Fault::Repeated || fault == Fault::RepeatedThenNextLost;
        const bool named = AnswerNamesFrame(StepsOf(kind), FaultIndexOf(StepsOf(kind), at));
        for (const UnitPace pace : {UnitPace::Prompt, UnitPace::Late, UnitPace::Jittery}) {
          // At a unit slower than its time-outs, a repeated acknowledgement
          // of a frame written once comes while the next frame, answered
          // with one too, waits, and is taken for its answer: nothing tells
          // them apart. (A frame the link met first was resent, and the
          // repeat is told from the resend's answer by when it comes.)
          if (!(pace == UnitPace::Late && repeated && !named)) {
            rows.push_back({kind, at, fault, true, pace});
          }
          if (fault != Fault::LostTwice) {
            rows.push_back({kind, at, fault, false, pace});
          }
        }
      }
    }
  }
  return rows;
}

class LinkWorkerExchangeFaultTest : public LinkWorkerUnitModelTest,
                                    public ::testing::WithParamInterface<ExchangeFaultCase> {
protected:
  /// Runs the exchange as the session does (each step handed in on the
  /// answer to the one before, then the closing keep-alive without the
  /// append request); how long it took, or nothing when it did not end.
  std::optional<Ms> RunExchange(const ExchangeSteps& steps) {
    worker->SetReplyTimeout(steps.timeoutMs);
    std::size_t next = 0;
    std::optional<std::size_t> inFlight;
    bool done = false;
    onAnswer = [&](const Delivered& reply) {
      if (NamesItsRequest(reply.code) && inFlight) {
        EXPECT_EQ(reply.number, *inFlight) << "a read was taken for another read's answer";
      }
      if (next < steps.codes.size()) {
        inFlight = Hand(steps.codes[next++], steps.append);
      } else if (!done) {
        done = true;
        Hand(CMD_KEEP_ALIVE, false);
      }
    };
    const Clock::time_point from = clock->Now();
    inFlight = Hand(steps.codes[next++], steps.append);
    const bool ended = RunUntil([&] { return done && worker->IsIdle(); }, 40 * Ms(steps.timeoutMs));
    onAnswer = {};
    worker->SetReplyTimeout(kLinkedMs);
    if (!ended) {
      return std::nullopt;
    }
    return std::chrono::duration_cast<Ms>(clock->Now() - from);
  }

  /// The time-out the frame at `index` waits.
  Ms TimeoutAt(const ExchangeSteps& steps, std::size_t index) const {
    return index < steps.codes.size() ? Ms(steps.timeoutMs) : kLinked;
  }

  /// How long the unit works on a frame of `code`: a late unit 1.5 times
  /// the frame's time-out, a jittery one 0.1 to 1.8 s by turns.
  Ms LatenessOf(const ExchangeSteps& steps, std::uint8_t code) {
    switch (GetParam().pace) {
      case UnitPace::Prompt:
        break;
      case UnitPace::Late: {
        const bool step = std::find(steps.codes.begin(), steps.codes.end(), code) != steps.codes.end();
        return (step ? Ms(steps.timeoutMs) : kLinked) * 3 / 2;
      }
      case UnitPace::Jittery:
        m_jitter = (m_jitter * 7 + 5) % 18;
        return Ms(100 * (m_jitter + 1));
    }
    return kPrompt;
  }

  /// What one lost copy of the frame at `index` may cost: its time-out at a
  /// prompt unit; two and a half where the answer names nothing and the
  /// link meets the command for the first time (the resend's answer cannot
  /// be told from a late first one, and a unit that slow would still owe
  /// the other).
  Ms LostCopyCost(const ExchangeSteps& steps, std::size_t index) const {
    if (GetParam().pace == UnitPace::Prompt) {
      return GetParam().known || AnswerNamesFrame(steps, index) ? TimeoutAt(steps, index)
                                                                 : TimeoutAt(steps, index) * 5 / 2;
    }
    return (kRetries + 1) * TimeoutAt(steps, index) + TimeoutAt(steps, index) * 3 / 2 + Ms(1800);
  }

private:
  int m_jitter = 0;
};

TEST_P(LinkWorkerExchangeFaultTest, endsWithEachReadOnItsOwnAnswerAndCostsOnlyTheResendsTimeOuts) {
  const ExchangeSteps steps = StepsOf(GetParam().kind);
  StartWorker([&](std::uint8_t code) { return LatenessOf(steps, code); });
  const bool prompt = GetParam().pace == UnitPace::Prompt;
  // A link that has done this exchange before knows the unit's reply times;
  // at a steady unit the exchange takes as long as that run. A prompt unit
  // meeting it first answers every frame at once. A jittery unit is not
  // timed, nor a late one meeting it first.
  std::optional<Ms> faultFree;
  if (GetParam().known) {
    faultFree = RunExchange(steps);
    ASSERT_TRUE(faultFree);
    if (GetParam().pace == UnitPace::Jittery) {
      faultFree.reset();
    }
  } else if (prompt) {
    faultFree = static_cast<int>(steps.codes.size() + 1) * (kPrompt + kSlack);
  }

  const std::size_t index = FaultIndexOf(steps, GetParam().at);
  const std::size_t faulted = handed + index;
  Ms cost{0};
  int copies = 1;
  switch (GetParam().fault) {
    case Fault::Lost:
      unit->LoseAnswers(faulted, 1);
      cost = LostCopyCost(steps, index);
      copies = 2;
      break;
    case Fault::LostTwice:
      unit->LoseAnswers(faulted, 2);
      cost = 2 * LostCopyCost(steps, index);
      copies = 3;
      break;
    case Fault::Repeated:
      unit->RepeatAnswer(faulted, kPrompt);
      break;
    case Fault::RepeatedThenNextLost:
      unit->RepeatAnswer(faulted, kPrompt);
      unit->LoseAnswers(faulted + 1, 1);
      cost = LostCopyCost(steps, index + 1);
      break;
  }
  const std::size_t writtenBefore = written.size();
  const std::optional<Ms> took = RunExchange(steps);
  ASSERT_TRUE(took) << "the exchange never ended";
  if (faultFree) {
    EXPECT_LE(*took, *faultFree + cost + kTick) << "the fault cost more than its resends";
  }
  if (prompt) {
    const auto copiesWritten = std::count_if(written.begin() + static_cast<std::ptrdiff_t>(writtenBefore),
                                             written.end(), [&](const Bytes& f) { return NumberOf(f) == faulted; });
    EXPECT_EQ(copiesWritten, copies) << "the faulted frame was not written as often as its answers were lost";
  }

  const std::optional<std::size_t> edit = Hand(CMD_DELAY, false);
  ASSERT_TRUE(edit);
  const Clock::time_point editAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return StartedAt(*edit).has_value(); }, Ms(40 * kLinkedMs)));
  if (prompt) {
    EXPECT_LE(*StartedAt(*edit) - editAt, 2 * kLinked + kTick) << "an edit after the exchange waited";
  }
  RunFor(3 * kLinked);
  EXPECT_TRUE(owner.errors.empty()) << "the link was given up";
  // A jittery unit whose answer comes past the time it is known to take
  // looks like one whose answer was lost, and is resent to as the retries
  // allow.
  EXPECT_LE(unit->mostCopies, GetParam().pace == UnitPace::Jittery ? kRetries + 1 : 2);
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkWorkerExchangeFaultTest, ::testing::ValuesIn(ExchangeFaultCases()),
                         ExchangeFaultCaseName);

// ---------------------------------------------------------------------------
// Single faults of a block read sequence and of a load.

/// A read sequence of `count` blocks, each read handed in on its answer;
/// true when all were answered, each by its own reply.
class LinkWorkerReadSequenceTest : public LinkWorkerUnitModelTest {
protected:
  bool ReadBlocks(int count) {
    int steps = 0;
    std::optional<std::size_t> inFlight = Hand(CMD_READ_PRESET_BLOCK, true);
    onAnswer = [&](const Delivered& reply) {
      EXPECT_EQ(reply.number, *inFlight) << "an answer was taken for another read's";
      if (++steps < count) {
        inFlight = Hand(CMD_READ_PRESET_BLOCK, true);
      }
    };
    const bool done = RunUntil([&] { return steps == count; }, Ms(count * 10 * kLinkedMs));
    onAnswer = {};
    return done;
  }
};

TEST_F(LinkWorkerReadSequenceTest, aRepeatedAnswerIsTakenForNoOtherRead) {
  StartWorker([](std::uint8_t) { return kPrompt; });
  unit->AddFault({.code = CMD_READ_PRESET_BLOCK, .ordinal = 3, .lost = false, .repeated = true});
  EXPECT_TRUE(ReadBlocks(8));
  EXPECT_TRUE(owner.errors.empty());
}

TEST_F(LinkWorkerReadSequenceTest, aReadAnsweredPastItsTimeOutThenTheNextReadsAnswerLost_completes) {
  // Block 3 is answered late past one time-out, so it is resent and the
  // unit answers it twice; the first answer to block 4 is lost.
  StartWorker([](std::uint8_t) { return kPrompt; });
  int worked = 0;
  unit = std::make_unique<InOrderUnit>([&](std::uint8_t) { return ++worked == 4 ? Ms(kLinkedMs * 3 / 2) : kPrompt; });
  unit->AddFault({.code = CMD_READ_PRESET_BLOCK, .ordinal = 5, .lost = true, .repeated = false});
  EXPECT_TRUE(ReadBlocks(8)) << "the read of block 4 was never sent again";
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_LE(unit->mostCopies, 2);
}

TEST_F(LinkWorkerReadSequenceTest, aLoadAfterALostPollEndsOnItsOwnLevelRequest) {
  StartWorker([](std::uint8_t) { return kPrompt; });
  polling = true;
  RunFor(Ms(2 * kLinkedMs));
  const int levelsWorked = static_cast<int>(std::count_if(unit->started.begin(), unit->started.end(),
                                                          [](const auto& e) { return e.code == CMD_LEVELS; }));
  unit->AddFault({.code = CMD_LEVELS, .ordinal = levelsWorked, .lost = true, .repeated = false});
  const std::size_t pollsBefore = pollsTaken.size();
  ASSERT_TRUE(RunUntil([&] { return pollsTaken.size() > pollsBefore; }, Ms(5 * kLinkedMs)));
  polling = false;
  worker->SetReplyTimeout(kRecallMs);
  const Clock::time_point loadAt = clock->Now();
  for (int i = 0; i < 3; ++i) {
    Hand(CMD_GAIN, true);
  }
  const std::optional<std::size_t> closing = Hand(CMD_LEVELS, true);
  ASSERT_TRUE(closing);
  std::optional<Delivered> end;
  onAnswer = [&](const Delivered& reply) {
    if (reply.code == CMD_LEVELS && !end && reply.number != pollsTaken.back().number) {
      end = reply;
    }
  };
  ASSERT_TRUE(RunUntil([&] { return end.has_value(); }, Ms(20 * kLinkedMs)));
  EXPECT_EQ(end->number, *closing) << "the load ended on another level reply";
  EXPECT_LE(end->at - loadAt, 2 * kLinked + kTick) << "the load waited past the lost poll's resend";
}

// ---------------------------------------------------------------------------
// A frame behind copies the unit still works on.

TEST_F(LinkWorkerReadSequenceTest, aFrameWrittenBehindALateResendIsGivenItsTimeOutsFromWhenTheUnitReachesIt) {
  // Polls are answered at once, then the unit becomes slow at everything:
  // a poll is resent and answered late, an edit goes behind the resend and
  // waits for the unit to finish it; both are answered within the link's
  // give-up time of when the unit starts on them.
  bool slow = false;
  const Ms late{kLinkedMs * 7 / 2};
  StartWorker([&](std::uint8_t) { return slow ? late : kPrompt; });
  polling = true;
  RunFor(Ms(2 * kLinkedMs));
  polling = false;
  ASSERT_TRUE(RunUntil([&] { return worker->IsIdle(); }, Ms(2 * kLinkedMs)));
  slow = true;
  const std::optional<std::size_t> poll = Poll();
  ASSERT_TRUE(poll);
  std::optional<std::size_t> edit;
  onAnswer = [&](const Delivered& reply) {
    if (reply.number == *poll && !edit) {
      edit = Hand(CMD_GAIN, false);
    }
  };
  ASSERT_TRUE(RunUntil([&] { return edit && worker->IsIdle(); }, Ms(20 * kLinkedMs)));
  EXPECT_TRUE(owner.errors.empty()) << "a unit answering within the give-up time was declared lost";
  // Until its first late answer, a unit known to be prompt that falls
  // behind looks like one whose answers are lost, and is resent to as
  // often as the retries allow.
  EXPECT_LE(unit->mostCopies, kRetries + 1);
}

TEST_F(LinkWorkerReadSequenceTest, aPollBehindAStoreStepTheUnitStillWorksOnIsNotGivenUpMeanwhile) {
  // The store's name is answered in 15 s, within the give-up time of its
  // 10000 ms time-out, so it is resent once; the poll written when the
  // first copy is answered waits for the unit to finish the second, far
  // past its own give-up time counted from its write, with no reply
  // meanwhile.
  const Ms late{15000};
  StartWorker([&](std::uint8_t code) { return code == CMD_PRESET_NAME ? late : kPrompt; });
  worker->SetReplyTimeout(kStoreMs);
  const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
  ASSERT_TRUE(name);
  std::optional<std::size_t> poll;
  onAnswer = [&](const Delivered& reply) {
    if (reply.number == *name && !poll) {
      poll = Poll();
    }
  };
  ASSERT_TRUE(RunUntil([&] { return poll && worker->IsIdle(); }, Ms(60 * kLinkedMs)));
  EXPECT_TRUE(owner.errors.empty()) << "the poll was given up while the unit worked on the resent name";
  EXPECT_LE(unit->mostCopies, 2);
}

TEST_F(LinkWorkerReadSequenceTest, aRecallTheIdleLinkWritesAgainKeepsTheUnitBusyAsLongAsTheRecallItself) {
  // A recall answered in 26 s at its 50000 ms time-out; the exchange ends
  // with it and the linked time-out is in force again. The idle link writes
  // the recall again on its time-out, and the unit works on that copy as
  // long as on the first: the link waits for it, writes it no more, and an
  // edit handed in meanwhile is not given up.
  const Ms late{26000};
  StartWorker([&](std::uint8_t code) { return code == CMD_RECALL_PRESET ? late : kPrompt; });
  worker->SetReplyTimeout(kRecallMs);
  const std::optional<std::size_t> recall = Hand(CMD_RECALL_PRESET, true);
  ASSERT_TRUE(recall);
  onAnswer = [&](const Delivered&) { worker->SetReplyTimeout(kLinkedMs); };
  ASSERT_TRUE(RunUntil([&] { return !delivered.empty(); }, late + kSlack));
  onAnswer = {};
  RunFor(10 * kLinked);
  const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
  ASSERT_TRUE(edit);
  ASSERT_TRUE(RunUntil([&] { return Answered(*edit); }, 2 * late));
  EXPECT_TRUE(owner.errors.empty()) << "the edit was given up while the unit worked on the recall's copy";
  const auto recalls = std::count_if(written.begin(), written.end(),
                                     [](const Bytes& frame) { return SendQueue::CodeOf(frame) == CMD_RECALL_PRESET; });
  EXPECT_EQ(recalls, 2) << "the idle link wrote the recall again while the unit still worked on it";
}

TEST_F(LinkWorkerReadSequenceTest, framesWaitingBehindAnOwedCopyGoOutAtOnceWhenTheLinkCloses) {
  // The idle link writes an answered edit again on its time-out, and the
  // unit works on that copy a while: the next edit, answered with the same
  // code, waits to be written; the link then closes without its clock
  // moving.
  StartWorker([](std::uint8_t code) { return code == CMD_GAIN ? Ms(kLinkedMs * 4 / 5) : kPrompt; });
  const std::optional<std::size_t> first = Hand(CMD_GAIN, true);
  ASSERT_TRUE(first);
  const auto copiesOf = [&](std::size_t number) {
    return std::count_if(written.begin(), written.end(), [&](const Bytes& frame) { return NumberOf(frame) == number; });
  };
  ASSERT_TRUE(RunUntil([&] { return Answered(*first) && copiesOf(*first) == 2; }, Ms(5 * kLinkedMs)));
  const std::optional<std::size_t> second = Hand(CMD_GAIN, true);
  ASSERT_TRUE(second);
  RunUntil([] { return false; }, Ms(0));
  ASSERT_EQ(copiesOf(*second), 0) << "the case needs the second edit held back";
  worker->DropReplies();
  const std::optional<std::size_t> goodbye = Hand(CMD_GOODBYE, true);
  ASSERT_TRUE(goodbye);
  EXPECT_TRUE(RunUntil([&] { return copiesOf(*second) == 1 && copiesOf(*goodbye) == 1; }, Ms(0)))
      << "the queued frames waited for the owed copy's time";
}

// ---------------------------------------------------------------------------
// A unit that answers nothing.

TEST_F(LinkWorkerReadSequenceTest, aSilentUnitIsGivenUpAfterTheRetriesAtTheFramesOwnTimeOut) {
  StartWorker([](std::uint8_t) { return kPrompt; });
  polling = true;
  RunFor(Ms(2 * kLinkedMs));
  polling = false;
  ASSERT_TRUE(RunUntil([&] { return worker->IsIdle(); }, Ms(2 * kLinkedMs)));
  unit = std::make_unique<InOrderUnit>([](std::uint8_t) { return Ms(3600 * 1000); });
  const Clock::time_point silentFrom = clock->Now();
  Hand(CMD_GAIN, false);
  ASSERT_TRUE(RunUntil([&] { return !owner.errors.empty(); }, Ms(20 * kLinkedMs)));
  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_NO_REPLY);
  EXPECT_LE(clock->Now() - silentFrom, (kRetries + 1) * kLinked + kSlack) << "given up later than the time-outs";
  EXPECT_GE(clock->Now() - silentFrom, (kRetries + 1) * kLinked - kSlack);
  EXPECT_LE(unit->mostCopies, 2);
}

}  // namespace
