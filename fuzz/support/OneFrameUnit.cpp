/*
 * Simulates a unit that works through received frames one at a time on the caller's clock. Receive
 * queues a task and starts it at once only if nothing was queued. NextEvent gives when the front
 * task is due. Advance carries out every due step in order, logging replies in m_sent, and Finish
 * starts the next task when the last one ended. Once closed or silent, the unit takes and does
 * nothing more.
 */
#include "fuzz/support/OneFrameUnit.h"

#include <algorithm>
#include <utility>

#include "fuzz/support/UnitWire.h"

OneFrameUnit::OneFrameUnit(std::shared_ptr<UnitWire> wire) : m_wire(std::move(wire)) {}

void OneFrameUnit::Receive(Task task, Clock::time_point now) {
  if (m_gone) {
    return;
  }
  m_inbox.push_back(std::move(task));
  // A frame behind others starts only when Finish pops the one before, so its lateness counts from
  // then.
  if (m_inbox.size() == 1) {
    Start(now);
  }
  m_mostHeld = std::max(m_mostHeld, Held());
}

std::optional<OneFrameUnit::Clock::time_point> OneFrameUnit::NextEvent() const {
  if (m_gone || m_inbox.empty()) {
    return std::nullopt;
  }
  // For a front started at t with lateness 300 ms, due is t + 300; a frame received at t + 50 with
  // lateness 100 starts at t + 300 and is due at t + 400.
  return m_repeatAt ? *m_repeatAt : m_startedAt + m_inbox.front().lateness;
}

std::vector<OneFrameUnit::Event> OneFrameUnit::Advance(Clock::time_point now) {
  std::vector<Event> events;
  for (std::optional<Clock::time_point> due = NextEvent(); due && *due <= now; due = NextEvent()) {
    const Task& task = m_inbox.front();
    Event event{task.outcome, task.frame, *due};
    if (m_repeatAt) {
      Send(*due, true);
      events.push_back(event);
      Finish(*due);
      continue;
    }
    switch (task.outcome) {
      case Outcome::Reply:
        Send(*due, false);
        break;
      case Outcome::ReplyTwice:
        if (task.repeatGap.count() == 0) {
          // Back to back, in one write: the link reads them together.
          std::vector<std::uint8_t> twice = task.reply;
          twice.insert(twice.end(), task.reply.begin(), task.reply.end());
          m_wire->Send(twice);
          m_sent.push_back({task.frame, task.reply, false, *due});
          m_sent.push_back({task.frame, task.reply, true, *due});
          break;
        }
        // No event or Finish yet: the front stays held, and its event comes when the repeat goes
        // out.
        Send(*due, false);
        m_repeatAt = *due + task.repeatGap;
        continue;
      case Outcome::Lose:
        break;
      case Outcome::Close:
        m_wire->Close();
        m_gone = true;
        break;
      case Outcome::FallSilent:
        m_gone = true;
        break;
    }
    events.push_back(event);
    // A closing or silent unit keeps its front frame and stops, and NextEvent then gives none, so
    // nothing after it is ever done.
    if (m_gone) {
      break;
    }
    Finish(*due);
  }
  return events;
}

int OneFrameUnit::Held() const {
  // A frame answered that is still to be repeated is owed nothing more.
  return static_cast<int>(m_inbox.size()) - (m_repeatAt ? 1 : 0);
}

std::vector<std::size_t> OneFrameUnit::HeldFrames() const {
  std::vector<std::size_t> frames;
  for (auto task = m_inbox.begin() + (m_repeatAt ? 1 : 0); task != m_inbox.end(); ++task) {
    frames.push_back(task->frame);
  }
  return frames;
}

std::vector<OneFrameUnit::SentReply> OneFrameUnit::TakeSent() { return std::exchange(m_sent, {}); }

void OneFrameUnit::Send(Clock::time_point at, bool repeat) {
  const Task& task = m_inbox.front();
  m_wire->Send(task.reply);
  m_sent.push_back({task.frame, task.reply, repeat, at});
}

void OneFrameUnit::Finish(Clock::time_point at) {
  m_inbox.pop_front();
  m_repeatAt.reset();
  if (!m_inbox.empty()) {
    Start(at);
  }
}

void OneFrameUnit::Start(Clock::time_point at) {
  m_startedAt = at;
  m_started.push_back({m_inbox.front().frame, at});
}
