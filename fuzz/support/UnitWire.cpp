/*
 * Unit-side operations on the wire, each under m_mutex; Send and Close go through Tell, which
 * signals m_readable at once or, while held, leaves one signal to Release.
 */
#include "fuzz/support/UnitWire.h"

#include <utility>

void UnitWire::Send(std::span<const std::uint8_t> bytes) {
  std::unique_lock lock(m_mutex);
  m_incoming.insert(m_incoming.end(), bytes.begin(), bytes.end());
  Tell(lock);
}

void UnitWire::Close() {
  std::unique_lock lock(m_mutex);
  m_closed = true;
  Tell(lock);
}

void UnitWire::Tell(std::unique_lock<std::mutex>& lock) {
  if (m_held) {
    m_heldNews = true;
    return;
  }
  lock.unlock();
  m_readable.Signal();
}

void UnitWire::Hold() {
  std::scoped_lock lock(m_mutex);
  m_held = true;
}

void UnitWire::Release() {
  {
    std::scoped_lock lock(m_mutex);
    m_held = false;
    // Any number of sends and a close while held collapse into one signal; with no news, Release
    // wakes nothing.
    if (!std::exchange(m_heldNews, false)) {
      return;
    }
  }
  m_readable.Signal();
}

std::vector<std::vector<std::uint8_t>> UnitWire::TakeWritten() {
  std::scoped_lock lock(m_mutex);
  return std::exchange(m_written, {});
}

bool UnitWire::Ended() {
  std::scoped_lock lock(m_mutex);
  return m_ended;
}
