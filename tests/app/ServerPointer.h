#pragma once

#include <cstdint>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QPoint>

/// Clicks as the X server's own pointer, from a connection of its own to
/// the server in DISPLAY: the server delivers them to the window under the
/// pointer, as it does a user's.
class ServerPointer {
public:
  ServerPointer() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection) == 0) {
      m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    }
  }
  ~ServerPointer() { xcb_disconnect(m_connection); }
  ServerPointer(const ServerPointer&) = delete;
  ServerPointer& operator=(const ServerPointer&) = delete;

  bool Connected() const { return m_root != XCB_NONE; }
  void MoveTo(const QPoint& at) {
    xcb_test_fake_input(m_connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, m_root, static_cast<std::int16_t>(at.x()),
                        static_cast<std::int16_t>(at.y()), 0);
    xcb_flush(m_connection);
  }
  /// Presses (down) or releases the left button where the pointer is.
  void Left(bool down) {
    xcb_test_fake_input(m_connection, down ? XCB_BUTTON_PRESS : XCB_BUTTON_RELEASE, 1, XCB_CURRENT_TIME, XCB_NONE, 0,
                        0, 0);
    xcb_flush(m_connection);
  }

private:
  xcb_connection_t* m_connection;
  xcb_window_t m_root = XCB_NONE;
};
