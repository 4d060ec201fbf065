#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include "link/LinkIo.h"
#include "platform/threads/EventFd.h"

class QObject;

/// What passes between a link worker and a fuzz target's scripted unit:
/// the bytes the unit sends, the end of its connection, and the frames the
/// worker wrote. The worker's side ends when its ScriptedLinkIo is
/// destroyed (the worker ended); then an event is posted to `waker`. Any
/// thread.
class UnitWire {
public:
  explicit UnitWire(QObject* waker) : m_waker(waker) {}

  /// The unit sends `bytes`.
  void Send(std::span<const std::uint8_t> bytes);
  /// The unit ends the connection: the worker's next read fails.
  void Close();
  /// The frames the worker wrote since the last call, oldest first.
  std::vector<std::vector<std::uint8_t>> TakeWritten();
  /// The worker ended and dropped its side.
  bool Ended();

private:
  friend class ScriptedLinkIo;

  QObject* m_waker;
  EventFd m_readable;
  std::mutex m_mutex;
  std::vector<std::uint8_t> m_incoming;            // guards: m_mutex
  bool m_closed = false;                           // guards: m_mutex
  bool m_ended = false;                            // guards: m_mutex
  std::vector<std::vector<std::uint8_t>> m_written;  // guards: m_mutex
};

/// The worker's side of a UnitWire: reads what the unit sent, fails once
/// the unit closed, and records every frame written. The worker's thread.
class ScriptedLinkIo : public LinkIo {
public:
  explicit ScriptedLinkIo(std::shared_ptr<UnitWire> wire) : m_wire(std::move(wire)) {}
  ~ScriptedLinkIo() override;
  ScriptedLinkIo(const ScriptedLinkIo&) = delete;
  ScriptedLinkIo& operator=(const ScriptedLinkIo&) = delete;

  int ReadFd() const override { return m_wire->m_readable.Fd(); }
  bool ReadAvailable(std::vector<std::uint8_t>& bytes) override;
  void Write(std::span<const std::uint8_t> frame, int wakeFd) override;

private:
  std::shared_ptr<UnitWire> m_wire;
};
