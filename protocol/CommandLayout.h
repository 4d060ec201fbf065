#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>

/// How many leading payload bytes of a command name the parameter it sets:
/// the channel, then the band, input, pair or block where the command
/// carries one (1 for a channel gain, 2 for an equaliser band or a mix
/// level, 0 for a command of the whole unit). Two commands of one code that
/// agree in these bytes set the same parameter. nullopt for a code whose
/// layout names no parameter (requests, exchange steps): only the whole
/// payload tells two of them apart.
std::optional<std::size_t> ParameterAddressBytes(std::uint8_t code);

/// The code of the reply that answers a command of `code`: a request for
/// data (and the hello) is answered with its own code, a read of an image
/// block with code 36 (the code of CMD_SELECT_PRESET), every other command
/// (setters, exchange steps, the keep-alive) with CMD_ACK.
std::uint8_t ReplyCodeOf(std::uint8_t code);
