#pragma once

#include <cstdint>
#include <mutex>
#include <span>
#include <vector>

#include "platform/threads/EventFd.h"

class QObject;

/// What passes between a link worker and a fuzz target's scripted unit:
/// the bytes the unit sends, the end of its connection, and the frames the
/// worker wrote. The worker's side of it is a ScriptedLinkIo; when that is
/// destroyed (the worker ended), an event is posted to `waker`. Any thread.
class UnitWire {
public:
  explicit UnitWire(QObject* waker) : m_waker(waker) {}

  /// The unit sends `bytes`.
  void Send(std::span<const std::uint8_t> bytes);
  /// The unit ends the connection: the worker's next read fails.
  void Close();
  /// Until Release, what the unit sends and its close wait unseen, so that
  /// the worker reads all that the unit sent at one time at once, before it
  /// writes anything more, and a run goes the same way every time.
  void Hold();
  void Release();
  /// The frames the worker wrote since the last call, oldest first.
  std::vector<std::vector<std::uint8_t>> TakeWritten();
  /// The worker ended and dropped its side.
  bool Ended();

private:
  friend class ScriptedLinkIo;

  /// Wakes the worker for what the unit just did, with `lock` held on
  /// `m_mutex`; while held, notes it for Release instead.
  void Tell(std::unique_lock<std::mutex>& lock);

  QObject* m_waker;
  EventFd m_readable;
  std::mutex m_mutex;
  std::vector<std::uint8_t> m_incoming;              // guards: m_mutex
  bool m_closed = false;                             // guards: m_mutex
  bool m_ended = false;                              // guards: m_mutex
  bool m_held = false;                               // guards: m_mutex
  bool m_heldNews = false;                           // guards: m_mutex; sent or closed while held
  std::vector<std::vector<std::uint8_t>> m_written;  // guards: m_mutex
};
