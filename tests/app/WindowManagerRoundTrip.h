#pragma once

#include <chrono>
#include <cstdint>
#include <cstdlib>

#include <xcb/xcb.h>

#include "tests/app/XcbAtom.h"
#include "tests/support/ProcessEventsUntil.h"

/// A round trip through the window manager, from a connection of its own
/// to the X server in DISPLAY: the manager answers a request for a window's
/// frame extents by setting them on that window, and it handles what the
/// server tells it in order, so once the answer is seen the manager has
/// handled every showing, hiding and activation the program asked for
/// before. A dialog closed, or shown, before the manager has caught up
/// with the window before it can leave Qt counting the closed dialog as
/// its focus window, or leave the next dialog never activated.
class WindowManagerRoundTrip {
public:
  WindowManagerRoundTrip() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection) != 0) {
      return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    m_request = XcbAtom(m_connection, "_NET_REQUEST_FRAME_EXTENTS");
    m_extents = XcbAtom(m_connection, "_NET_FRAME_EXTENTS");
    m_window = xcb_generate_id(m_connection);
    const std::uint32_t events = XCB_EVENT_MASK_PROPERTY_CHANGE;
    xcb_create_window(m_connection, XCB_COPY_FROM_PARENT, m_window, m_root, 0, 0, 1, 1, 0,
                      XCB_WINDOW_CLASS_INPUT_OUTPUT, XCB_COPY_FROM_PARENT, XCB_CW_EVENT_MASK, &events);
    xcb_flush(m_connection);
  }
  ~WindowManagerRoundTrip() { xcb_disconnect(m_connection); }
  WindowManagerRoundTrip(const WindowManagerRoundTrip&) = delete;
  WindowManagerRoundTrip& operator=(const WindowManagerRoundTrip&) = delete;

  bool Connected() const { return m_extents != XCB_NONE; }
  /// Asks the manager for the frame extents of a window of this connection
  /// and waits until it has set them.
  bool Complete(std::chrono::milliseconds limit) {
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = m_window;
    request.type = m_request;
    xcb_send_event(m_connection, 0, m_root,
                   XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(m_connection);
    return ProcessEventsUntil([this] { return Answered(); }, limit);
  }

private:
  bool Answered() {
    bool answered = false;
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
      if ((event->response_type & 0x7F) == XCB_PROPERTY_NOTIFY) {
        const auto* change = reinterpret_cast<const xcb_property_notify_event_t*>(event);
        answered = answered || (change->window == m_window && change->atom == m_extents);
      }
      std::free(event);
    }
    return answered;
  }

  xcb_connection_t* m_connection;
  xcb_window_t m_root = XCB_NONE;
  xcb_window_t m_window = XCB_NONE;
  xcb_atom_t m_request = XCB_NONE;
  xcb_atom_t m_extents = XCB_NONE;
};
