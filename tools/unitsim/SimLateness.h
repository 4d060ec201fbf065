#pragma once

#include <chrono>
#include <cstdint>
#include <map>
#include <optional>

/// How long the unit works on a frame before its reply goes out, per command
/// code. In the one-frame-at-a-time mode it counts from when the unit starts
/// on the frame, otherwise from the frame's arrival. A value.
struct SimLateness {
  /// For every code not set on its own.
  std::chrono::milliseconds every{0};
  std::map<std::uint8_t, std::chrono::milliseconds> byCode;

  std::chrono::milliseconds Of(std::uint8_t code) const;
  /// Sets one code's lateness, or (nullopt) that of every code, forgetting
  /// the ones set on their own.
  void Set(std::optional<std::uint8_t> code, std::chrono::milliseconds lateness);
};
