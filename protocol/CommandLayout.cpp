/*
 * Two lookup tables over command codes: how many leading payload bytes address the parameter a
 * command sets, and which reply code answers a command.
 */
#include "protocol/CommandLayout.h"

#include "protocol/CommandCodes.h"

// Codes not listed, including unknown ones, give nullopt rather than 0. Here 0 means that code's
// commands all set one unit-wide parameter.
std::optional<std::size_t> ParameterAddressBytes(std::uint8_t code) {
  switch (code) {
    case CMD_DELAY_UNIT:
    case CMD_WORK_MODE:
      return 0;
    case CMD_COMP:
    case CMD_LOW_PASS:
    case CMD_HIGH_PASS:
    case CMD_GAIN:
    case CMD_MUTE:
    case CMD_POLARITY:
    case CMD_DELAY:
    case CMD_MATRIX:
    case CMD_LINK_MASK:
    case CMD_EQ_BYPASS:
    case CMD_CHANNEL_NAME:
    case CMD_GATE:
    case CMD_LIMIT:
    case CMD_FIR:
    case CMD_OUTPUT_MODE:
    case CMD_INPUT_FIR_BYPASS:
    case CMD_FIR_NAME:
    case CMD_SOURCE_PAIR:
      return 1;
    case CMD_PEQ:      // channel, band
    case CMD_MIX:      // output, input
    case CMD_EXT_FIR:  // channel, block
    case CMD_SOURCE_TYPE:  // input or output pair, pair number
      return 2;
    case CMD_FIR_EXT_EEPROM:  // preset, channel, block
      return 3;
    default:
      return std::nullopt;
  }
}

// A listed request is answered under its own code, and the image-block read under the
// preset-select code. Any other code, known or unknown, expects CMD_ACK.
std::uint8_t ReplyCodeOf(std::uint8_t code) {
  switch (code) {
    case CMD_HELLO:
    case CMD_IDENTITY:
    case CMD_CURRENT_PRESET:
    case CMD_READ_EEPROM:
    case CMD_READ_PRESET_DIRECTORY:
    case CMD_DOWNLOAD:  // asks for the next segment
    case CMD_READ_PRESET_BLOCK:
    case CMD_READ_PRESET_NAME:
    case CMD_LOCK_STATUS:
    case CMD_PASS_SUBMIT:
    case CMD_LEVELS:
    case CMD_READ_FIR_BLOCK:
    case CMD_TRANSFER_MODE:
      return code;
    case CMD_READ_IMAGE_BLOCK:
      return CMD_SELECT_PRESET;
    default:
      return CMD_ACK;
  }
}
