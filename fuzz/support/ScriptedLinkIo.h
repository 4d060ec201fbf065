#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "fuzz/support/UnitWire.h"
#include "link/LinkIo.h"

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
