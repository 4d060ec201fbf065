/*
 * The worker's end of a shared UnitWire: reads drain what the unit queued, writes store each frame
 * whole, and destruction marks the wire ended before waking the owner.
 */
#include "fuzz/support/ScriptedLinkIo.h"

#include <QCoreApplication>
#include <QEvent>

ScriptedLinkIo::~ScriptedLinkIo() {
  {
    std::scoped_lock lock(m_wire->m_mutex);
    m_wire->m_ended = true;
  }
  // Posted after m_ended is set and the lock dropped, so the woken owner finds Ended() true.
  QCoreApplication::postEvent(m_wire->m_waker, new QEvent(QEvent::User));
}

bool ScriptedLinkIo::ReadAvailable(std::vector<std::uint8_t>& bytes) {
  // Consumed before the bytes are taken: bytes sent meanwhile signal again.
  m_wire->m_readable.Consume();
  std::scoped_lock lock(m_wire->m_mutex);
  bytes.insert(bytes.end(), m_wire->m_incoming.begin(), m_wire->m_incoming.end());
  m_wire->m_incoming.clear();
  return !m_wire->m_closed;
}

void ScriptedLinkIo::Write(std::span<const std::uint8_t> frame, int /*wakeFd*/) {
  std::scoped_lock lock(m_wire->m_mutex);
  m_wire->m_written.emplace_back(frame.begin(), frame.end());
}
