#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

/// The frames a test unit exchanges with the link worker in the driven
/// tests and the fuzz target. Every request the caller makes ends with
/// three bytes that number it (seven bits each), and carries its name
/// where the unit's replies name their request (a block, an index, a
/// segment), made from its number with the top bit set so that it never
/// equals a number byte or filler. The unit's reply puts the name where the
/// real unit puts it, fills the rest as the real reply is filled, and ends
/// with the request's number. Plain functions; any thread.

/// What NumberOf gives for a frame that carries no number (the link's own
/// frames, such as its barrier requests).
inline constexpr std::size_t kNoNumber = 0x1FFFFF;

/// A request of `code` numbered `number`, after `fields` (for a named
/// request, its name and the fields the editor sends with it).
std::vector<std::uint8_t> NumberedRequest(std::uint8_t code, std::size_t number,
                                          std::vector<std::uint8_t> fields = {});
/// The number a frame carries; kNoNumber when it carries none.
std::size_t NumberOf(std::span<const std::uint8_t> frame);
/// The unit's reply to `request`, with the unit id the request carries.
std::vector<std::uint8_t> ReplyTo(std::span<const std::uint8_t> request);
/// A frame of `code` from the unit carrying `number` and nothing else.
std::vector<std::uint8_t> NumberedReply(std::uint8_t code, std::size_t number);
