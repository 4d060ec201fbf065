/*
 * Builds the numbered requests and the unit's replies to them. NumberedRequest appends three
 * number bytes to a request's fields (the caller's, or a name from NamedFields) and frames it.
 * NumberOf reads those bytes back from any frame's payload. ReplyTo lays a request's name out as
 * its reply does and ends the reply with the same number, so each reply can be matched to its
 * request.
 */
#include "fuzz/support/NumberedFrames.h"

#include <utility>

#include "link/FrameSpan.h"
#include "protocol/CommandCodes.h"
#include "protocol/CommandLayout.h"
#include "protocol/LCmd.h"

namespace {

constexpr std::uint8_t kUnitId = 1;
constexpr std::size_t kNumberBytes = 3;
constexpr std::uint8_t kFiller = 0x55;
constexpr std::uint8_t kPreset = 0x21;

// Seven bits per byte, high group first, so no number byte has its top bit set: 300 gives 0, 2,
// 44; bits above the 21st are dropped.
std::vector<std::uint8_t> NumberBytes(std::size_t number) {
  return {static_cast<std::uint8_t>((number >> 14) & 0x7F), static_cast<std::uint8_t>((number >> 7) & 0x7F),
          static_cast<std::uint8_t>(number & 0x7F)};
}

// Keeps only the low seven bits, so numbers 128 apart share a name: 2 and 130 both give 0x82.
std::uint8_t OneByteName(std::size_t number) { return static_cast<std::uint8_t>(0x80 | (number & 0x7F)); }

/// The fields of a named request as the editor sends them, its name made
/// from its number.
std::vector<std::uint8_t> NamedFields(std::uint8_t code, std::size_t number) {
  switch (code) {
    case CMD_READ_FIR_BLOCK:  // preset, block low, block high
      // The block is split into six-bit halves under different top bits: 300 gives 0x80 | 44 =
      // 0xAC and 0xC0 | 4 = 0xC4.
      return {kPreset, static_cast<std::uint8_t>(0x80 | (number & 0x3F)),
              static_cast<std::uint8_t>(0xC0 | ((number >> 6) & 0x3F))};
    case CMD_READ_IMAGE_BLOCK:
    case CMD_READ_PRESET_BLOCK:
    case CMD_READ_PRESET_NAME:
      return {OneByteName(number)};
    case CMD_DOWNLOAD:  // segment, preset, data
      return {OneByteName(number), kPreset, kFiller, kFiller};
    default:
      return {};
  }
}

std::vector<std::uint8_t> Frame(std::uint8_t unitId, std::uint8_t code, std::vector<std::uint8_t> payload) {
  LCmd command(unitId, code);
  command.GetPayload() = std::move(payload);
  return SerializeCommand(command, SERIALIZE_FRAME);
}

}  // namespace

std::vector<std::uint8_t> NumberedRequest(std::uint8_t code, std::size_t number, std::vector<std::uint8_t> fields) {
  // A caller's own fields replace the name; a code with no named fields and none given sends only
  // the number.
  if (fields.empty()) {
    fields = NamedFields(code, number);
  }
  const std::vector<std::uint8_t> numberBytes = NumberBytes(number);
  fields.insert(fields.end(), numberBytes.begin(), numberBytes.end());
  return Frame(kUnitId, code, std::move(fields));
}

std::size_t NumberOf(std::span<const std::uint8_t> frame) {
  const std::span<const std::uint8_t> payload = FrameLayout::Payload(frame);
  if (payload.size() < kNumberBytes) {
    return kNoNumber;
  }
  const std::span<const std::uint8_t> number = payload.last(kNumberBytes);
  // Any of the three bytes with its top bit set means the tail is a name, not a number; the bytes
  // 0x7F, 0x7F, 0x7F read as the same value as kNoNumber.
  if ((number[0] | number[1] | number[2]) & 0x80) {
    return kNoNumber;
  }
  return (static_cast<std::size_t>(number[0]) << 14) | (static_cast<std::size_t>(number[1]) << 7) | number[2];
}

std::vector<std::uint8_t> ReplyTo(std::span<const std::uint8_t> request) {
  // A request too short for these offsets falls back to kUnitId and code 0, which takes the
  // default case and an empty payload.
  const std::uint8_t unitId = request.size() > 3 ? request[3] : kUnitId;
  const std::uint8_t code = request.size() > 5 ? request[5] : 0;
  const std::span<const std::uint8_t> fields = FrameLayout::Payload(request);
  const auto field = [&](std::size_t index) -> std::uint8_t { return index < fields.size() ? fields[index] : 0; };
  std::vector<std::uint8_t> payload;
  const auto fill = [&](std::size_t count) { payload.insert(payload.end(), count, kFiller); };
  switch (code) {
    case CMD_READ_FIR_BLOCK:  // preset, block high, block low, 52 bytes
      // The reply carries the block halves in the opposite order to the request: high, then low.
      payload = {field(0), field(2), field(1)};
      fill(52);
      break;
    case CMD_READ_IMAGE_BLOCK:
    case CMD_READ_PRESET_BLOCK:  // block, 50 bytes
      payload = {field(0)};
      fill(50);
      break;
    case CMD_READ_PRESET_NAME:  // index, 14 bytes
      payload = {field(0)};
      fill(14);
      break;
    case CMD_DOWNLOAD:  // segment
      payload = {field(0)};
      break;
    default:
      break;
  }
  // Only a numbered request gets its number back, so a reply to the link's own frames carries
  // none.
  if (const std::size_t number = NumberOf(request); number != kNoNumber) {
    const std::vector<std::uint8_t> numberBytes = NumberBytes(number);
    payload.insert(payload.end(), numberBytes.begin(), numberBytes.end());
  }
  return Frame(unitId, ReplyCodeOf(code), std::move(payload));
}

std::vector<std::uint8_t> NumberedReply(std::uint8_t code, std::size_t number) {
  return Frame(kUnitId, code, NumberBytes(number));
}
