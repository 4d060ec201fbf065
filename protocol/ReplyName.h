#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <vector>

/// What the reply to a request carries to say which request it answers:
/// the block of a FIR block, image block or preset block read, the index of
/// a preset name read, the segment of a unit-file download. The unit has no
/// sequence numbers, so this is the only content by which a reply can be
/// told from the answer to an earlier request of the same kind (a late or
/// repeated one).
struct ReplyName {
  std::size_t offset = 0;            ///< where the reply's payload carries it
  std::vector<std::uint8_t> bytes;   ///< what it carries there

  bool operator==(const ReplyName&) const = default;

  /// Whether `payload` is long enough to carry the name.
  bool Fits(std::span<const std::uint8_t> payload) const { return payload.size() >= offset + bytes.size(); }
  /// Whether a reply with `payload` answers the request of this name. A
  /// payload too short to carry the name says nothing against it.
  bool NamedBy(std::span<const std::uint8_t> payload) const;
};

/// The name a reply to the request of `code` with `payload` carries; none
/// for a request whose reply names nothing (acknowledgements, levels, the
/// single reads of the connect chain) or one too short to ask for a block.
std::optional<ReplyName> ReplyNameOf(std::uint8_t code, std::span<const std::uint8_t> payload);
