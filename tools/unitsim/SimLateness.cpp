/*
 * Looks up a code's own lateness, else the shared one; setting the shared one forgets every
 * per-code value.
 */
#include "tools/unitsim/SimLateness.h"

std::chrono::milliseconds SimLateness::Of(std::uint8_t code) const {
  const auto own = byCode.find(code);
  return own == byCode.end() ? every : own->second;
}

void SimLateness::Set(std::optional<std::uint8_t> code, std::chrono::milliseconds lateness) {
  if (code) {
    byCode[*code] = lateness;
    return;
  }
  every = lateness;
  byCode.clear();
}
