#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

/// The X server's atom named `name`, asked over `connection`; XCB_NONE when
/// the server gave none.
inline xcb_atom_t XcbAtom(xcb_connection_t* connection, const char* name) {
  xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
      connection, xcb_intern_atom(connection, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t atom = reply != nullptr ? reply->atom : XCB_NONE;
  std::free(reply);
  return atom;
}
