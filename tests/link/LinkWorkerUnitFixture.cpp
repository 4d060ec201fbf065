/*
 * Drives a LinkWorker on a virtual clock against a scripted wire and a simulated unit that takes
 * one frame at a time, and keeps a timeline of writes, unit outcomes and replies delivered to the
 * owner. StartWorker builds the clock, worker, probe filter and reply hook, and must run before
 * Hand, Poll or RunUntil. RunUntil is the loop: it settles events, passes each written frame
 * through Receive (which applies the per-frame loss, lateness and repeat settings) to the unit,
 * fires unit events and poll ticks, and otherwise moves the clock to the next thing due. TearDown
 * stops the worker and prints the timeline only when the test failed.
 */
#include "tests/link/LinkWorkerUnitFixture.h"

#include <algorithm>
#include <cstdio>
#include <string>
#include <utility>

#include <QCoreApplication>
#include <QEvent>
#include <QEventLoop>

#include "fuzz/support/ScriptedLinkIo.h"
#include "link/LinkMessages.h"
#include "link/LinkProfile.h"
#include "link/SendQueue.h"
#include "protocol/CommandCodes.h"

/// Holds back the probes the worker posts the window by the window's lag.
/// Installed after the worker's own filter, it sees each event first; the
/// worker posts the window nothing else but its replies and errors.
class LinkWorkerUnitFixture::ProbeLag : public QObject {
public:
  explicit ProbeLag(LinkWorkerUnitFixture& fixture) : m_fixture(fixture) {}

  // Always returns false, so every event still reaches the window; a probe is only delayed by
  // running the link's clock before it is let through.
  bool eventFilter(QObject* /*watched*/, QEvent* event) override {
    const bool probe = event->type() >= QEvent::User && event->type() != WM_LINK_REPLY &&
                       event->type() != WM_LINK_ERROR;
    if (!probe || m_lagging) {
      return false;
    }
    // Set before running the clock: RunUntil processes events, and any probe posted meanwhile
    // re-enters this filter and passes undelayed instead of nesting another lag.
    m_lagging = true;
    if (m_fixture.clock->Now() < m_fixture.m_stallUntil) {
      // The limit is rounded up to whole milliseconds so the run can reach m_stallUntil; e.g. 2.4
      // ms left gives a 3 ms limit.
      m_fixture.RunUntil([&] { return m_fixture.clock->Now() >= m_fixture.m_stallUntil; },
                         std::chrono::ceil<Ms>(m_fixture.m_stallUntil - m_fixture.clock->Now()));
    }
    if (m_fixture.m_lateProbes > 0) {
      --m_fixture.m_lateProbes;
      m_fixture.RunFor(m_fixture.m_windowLag);
    }
    m_lagging = false;
    return false;
  }

private:
  LinkWorkerUnitFixture& m_fixture;
  bool m_lagging = false;
};

LinkWorkerUnitFixture::LinkWorkerUnitFixture() = default;

LinkWorkerUnitFixture::~LinkWorkerUnitFixture() = default;

void LinkWorkerUnitFixture::StartWorker(Lateness lateness) {
  m_lateness = std::move(lateness);
  unit = std::make_unique<OneFrameUnit>(wire);
  LinkProfile profile;
  profile.readFailureError = LINK_ERROR_PORT_FAILED;
  profile.writeLogPrefix = QStringLiteral("W ");
  auto owned = std::make_unique<VirtualLinkClock>(&waker);
  // A non-owning pointer: the unique_ptr is moved into the worker below, so clock is usable only
  // while worker exists.
  clock = owned.get();
  worker = std::make_unique<LinkWorker>(profile, &owner, 1, [this](const QString& line) { log.Add(line); },
                                        std::move(owned));
  m_probeLag = std::make_unique<ProbeLag>(*this);
  owner.installEventFilter(m_probeLag.get());
  // As linked: every frame waits the linked time-out until an exchange
  // sets its own.
  worker->SetRetryCount(kRetries);
  worker->SetReplyTimeout(kLinkedMs);
  worker->SetLinkedTimeout(kLinkedMs);
  m_startedAt = clock->Now();
  // Every reply is recorded with its number, code, answered code and arrival time; onAnswer sees
  // only replies that answered a frame.
  owner.onReply = [this](const RecordingOwner::Reply& reply) {
    delivered.push_back({NumberOf(reply.frame), SendQueue::CodeOf(reply.frame), reply.answeredCode, clock->Now()});
    Note(clock->Now(), "window got reply " + std::to_string(NumberOf(reply.frame)) + " code " +
                           std::to_string(SendQueue::CodeOf(reply.frame)) +
                           (reply.answeredCode ? " as the answer" : " (no answer)"));
    if (reply.answeredCode && onAnswer) {
      onAnswer(delivered.back());
    }
  };
  // Started last, so the reply hook and filter are in place before anything can come back; the
  // first poll tick falls one kTick after start.
  ASSERT_TRUE(worker->Start(std::make_unique<ScriptedLinkIo>(wire)));
  nextTick = clock->Now() + kTick;
}

void LinkWorkerUnitFixture::TearDown() {
  if (worker) {
    // Stopped before the dump so no more replies or notes are added while it prints.
    worker->Stop(Ms(5000));
  }
  if (!HasFailure()) {
    return;
  }
  std::string text = "What went over the link (ms on the link's clock; frames by number, barriers as \"-\"):\n";
  for (const auto& [at, what] : m_timeline) {
    text += "  " + std::to_string(std::chrono::duration_cast<Ms>(at - m_startedAt).count()) + "  " + what + "\n";
  }
  for (const RecordingOwner::Error& error : owner.errors) {
    text += "  link error " + std::to_string(error.code) + "\n";
  }
  std::fputs(text.c_str(), stdout);
}

void LinkWorkerUnitFixture::Note(Clock::time_point at, std::string what) {
  m_timeline.emplace_back(at, std::move(what));
}

namespace {

std::string Named(std::size_t number) { return number == kNoNumber ? std::string("-") : std::to_string(number); }

}  // namespace

std::optional<std::size_t> LinkWorkerUnitFixture::Hand(std::uint8_t code, bool forceAppend) {
  // The number is used up even when the worker refuses the frame: with handed at 4, a refusal
  // returns nullopt and the next frame gets 5, so numbers stay unique.
  const std::size_t number = handed++;
  if (!worker->Hand(NumberedRequest(code, number), forceAppend)) {
    return std::nullopt;
  }
  return number;
}

std::optional<std::size_t> LinkWorkerUnitFixture::Poll() {
  const std::size_t number = handed++;
  if (!worker->HandPoll(NumberedRequest(CMD_LEVELS, number))) {
    return std::nullopt;
  }
  return number;
}

// Each pass restarts after any change, so events settle again before the next step; the clock
// moves only when no written frame, unit event or poll tick is due now. Returns false once the
// clock reaches now + limit with done still false.
bool LinkWorkerUnitFixture::RunUntil(const std::function<bool()>& done, Ms limit) {
  const Clock::time_point end = clock->Now() + limit;
  for (;;) {
    Settle();
    for (const Bytes& frame : wire->TakeWritten()) {
      written.push_back(frame);
      Note(clock->Now(), "written " + Named(NumberOf(frame)) + " code " + std::to_string(SendQueue::CodeOf(frame)));
      Receive(frame);
    }
    if (done()) {
      return true;
    }
    const Clock::time_point now = clock->Now();
    const bool stalled = now < m_stallUntil;
    // While stalled, the unit's due events are held back, and below the clock jumps to the stall's
    // end instead.
    if (const std::optional<Clock::time_point> due = unit->NextEvent(); due && *due <= now && !stalled) {
      for (const OneFrameUnit::Event& event : unit->Advance(now)) {
        static const char* const kOutcomes[] = {"answered", "answered twice", "lost the answer to", "closed on",
                                                "fell silent on"};
        Note(event.at, std::string("unit ") + kOutcomes[static_cast<int>(event.outcome)] + " " + Named(event.frame));
      }
      continue;
    }
    if (polling && nextTick <= now) {
      // Counted from now rather than the missed tick, so ticks skipped by a clock jump do not pile
      // up; a refused poll is not put in pollsTaken.
      nextTick = now + kTick;
      if (const std::optional<std::size_t> poll = Poll()) {
        pollsTaken.push_back({*poll, now});
      }
      continue;
    }
    if (now >= end) {
      return false;
    }
    // The earliest of the end, the worker's deadline, the unit's next event and the poll tick;
    // e.g. end 5000, deadline 1000, unit 1200 moves the clock to 1000.
    Clock::time_point next = end;
    const std::optional<Clock::time_point> unitNext = stalled ? std::optional(m_stallUntil) : unit->NextEvent();
    for (const std::optional<Clock::time_point>& at :
         {clock->Deadline(), unitNext, polling ? std::optional(nextTick) : std::nullopt}) {
      if (at) {
        next = std::min(next, *at);
      }
    }
    clock->AdvanceTo(next);
  }
}

void LinkWorkerUnitFixture::Settle() {
  // Blocks on events until the virtual clock reports settled or the wire has ended, then one more
  // pass delivers what was posted last.
  while (!clock->Settled() && !wire->Ended()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
  QCoreApplication::processEvents();
}

void LinkWorkerUnitFixture::Receive(const Bytes& frame) {
  const std::size_t number = NumberOf(frame);
  // A lost request never reaches the unit, so none of the settings below are applied or used up
  // for that copy.
  if (const auto lost = m_loseRequests.find(number); lost != m_loseRequests.end() && lost->second > 0) {
    --lost->second;
    Note(clock->Now(), "request " + Named(number) + " lost on its way");
    return;
  }
  const Clock::time_point now = clock->Now();
  const std::uint8_t code = SendQueue::CodeOf(frame);
  OneFrameUnit::Task task;
  task.frame = number;
  task.reply = ReplyTo(frame);
  // The unit's time counts from when it starts on the frame: for one that
  // waits behind others, the lateness of when it arrives is close enough
  // for a unit whose pace changes slowly.
  task.lateness = number == kNoNumber && m_barrierLateness ? m_barrierLateness(code, now) : m_lateness(code, now);
  // A lateness set for one frame overrides the scripted one and applies to its next copy only.
  if (const auto late = m_lateFrames.find(number); late != m_lateFrames.end()) {
    task.lateness = late->second;
    m_lateFrames.erase(late);
  }
  // At most one outcome per copy: loss by number first, then loss of the next numbered frame of
  // that code, then a reply twice.
  if (const auto lose = m_loseAnswers.find(number); lose != m_loseAnswers.end() && lose->second > 0) {
    --lose->second;
    task.outcome = OneFrameUnit::Outcome::Lose;
  } else if (const auto next = m_loseNextOf.find(code); number != kNoNumber && next != m_loseNextOf.end() &&
                                                        next->second > 0) {
    --next->second;
    task.outcome = OneFrameUnit::Outcome::Lose;
  } else if (const auto repeat = m_repeat.find(number); repeat != m_repeat.end()) {
    task.outcome = OneFrameUnit::Outcome::ReplyTwice;
    task.repeatGap = repeat->second;
    m_repeat.erase(repeat);
  }
  unit->Receive(std::move(task), now);
}

std::optional<LinkWorkerUnitFixture::Clock::time_point> LinkWorkerUnitFixture::StartedAt(std::size_t number) const {
  for (const OneFrameUnit::StartEvent& event : unit->Started()) {
    if (event.frame == number) {
      return event.at;
    }
  }
  return std::nullopt;
}

bool LinkWorkerUnitFixture::Answered(std::size_t number) const {
  return std::any_of(delivered.begin(), delivered.end(),
                     [&](const Delivered& d) { return d.answeredCode && d.number == number; });
}

int LinkWorkerUnitFixture::MeterUpdates() const {
  // Only level replies that answered a poll count; a stray second answer does not update the
  // meters.
  return static_cast<int>(std::count_if(delivered.begin(), delivered.end(), [](const Delivered& d) {
    return d.code == CMD_LEVELS && d.answeredCode;
  }));
}

int LinkWorkerUnitFixture::CopiesWritten(std::size_t number) const {
  return static_cast<int>(
      std::count_if(written.begin(), written.end(), [&](const Bytes& frame) { return NumberOf(frame) == number; }));
}
