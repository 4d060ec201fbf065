#include "tests/link/DrivenLinkWorker.h"

#include <optional>
#include <utility>

#include <QCoreApplication>

#include "tests/support/ProcessEventsUntil.h"

namespace {

// The worker needs a few of its own steps between two looks of the time;
// a loaded machine can hold them for seconds, never for this long.
constexpr std::chrono::seconds kSettleLimit{30};

}  // namespace

DrivenLinkWorker::DrivenLinkWorker(LinkProfile profile, QObject* owner, std::uint64_t generation, LinkLogSink log) {
  auto clock = std::make_unique<VirtualLinkClock>(&m_waker);
  m_clock = clock.get();
  m_start = m_clock->Now();
  m_worker = std::make_unique<LinkWorker>(std::move(profile), owner, generation, std::move(log), std::move(clock));
}

bool DrivenLinkWorker::Settle() {
  if (!ProcessEventsUntil([this] { return m_clock->Settled(); }, kSettleLimit)) {
    return false;
  }
  QCoreApplication::processEvents();
  return true;
}

bool DrivenLinkWorker::MoveToTimeOut() {
  if (!Settle()) {
    return false;
  }
  const std::optional<Clock::time_point> deadline = m_clock->Deadline();
  if (!deadline) {
    return false;
  }
  m_clock->AdvanceTo(*deadline);
  return true;
}

bool DrivenLinkWorker::PassTimeOut() { return MoveToTimeOut() && Settle(); }

std::chrono::milliseconds DrivenLinkWorker::Elapsed() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(m_clock->Now() - m_start);
}
