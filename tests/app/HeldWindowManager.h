#pragma once

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

#include <xcb/xcb.h>

#include <QTimer>

#include "tests/app/XcbAtom.h"

/// A window manager whose answers the test decides, from a connection of
/// its own to the X server in DISPLAY (an Xvfb that no other manager runs
/// on). It tells the program it handles activation requests
/// (_NET_ACTIVE_WINDOW), so that Qt asks it to activate a window and takes
/// that request, which reaches Qt too, as the activation; but it never acts
/// on one: the X keyboard moves only when the test calls Focus, as when a
/// manager handles a request after the window is gone, or not at all. A
/// window the program shows is mapped at once, or, while Hold is on, kept
/// unmapped until Release, which then maps it even when the program has
/// withdrawn it meanwhile, and unmaps it again (as openbox does with a map
/// request it had before the withdrawal). Geometry and stacking requests
/// are granted. It works off the event loop on a 5 ms tick. Test code; GUI
/// thread only.
class HeldWindowManager {
public:
  HeldWindowManager() : m_connection(xcb_connect(nullptr, nullptr)) {
    if (xcb_connection_has_error(m_connection) != 0) {
      return;
    }
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    const std::uint32_t events = XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
    // Only one client may redirect the root's requests: the manager.
    xcb_generic_error_t* error = xcb_request_check(
        m_connection, xcb_change_window_attributes_checked(m_connection, m_root, XCB_CW_EVENT_MASK, &events));
    if (error != nullptr) {
      std::free(error);
      return;
    }
    m_supported = XcbAtom(m_connection, "_NET_SUPPORTED");
    m_activate = XcbAtom(m_connection, "_NET_ACTIVE_WINDOW");
    xcb_change_property(m_connection, XCB_PROP_MODE_REPLACE, m_root, m_supported, XCB_ATOM_ATOM, 32, 1, &m_activate);
    xcb_flush(m_connection);
    m_managing = true;
    QObject::connect(&m_tick, &QTimer::timeout, &m_tick, [this] { Pump(); });
    m_tick.start(5);
  }
  ~HeldWindowManager() {
    if (m_managing) {
      xcb_delete_property(m_connection, m_root, m_supported);
    }
    xcb_disconnect(m_connection);
  }
  HeldWindowManager(const HeldWindowManager&) = delete;
  HeldWindowManager& operator=(const HeldWindowManager&) = delete;

  /// Connected and the manager of the screen.
  bool Managing() const { return m_managing; }
  /// While on, a window the program shows stays unmapped until Release.
  void Hold(bool on) { m_hold = on; }
  /// Whether the program's request to show `window` is held.
  bool Holding(xcb_window_t window) const {
    const auto at = m_windows.find(window);
    return at != m_windows.end() && at->second.held;
  }
  /// Maps every held window, and unmaps at once those the program has
  /// withdrawn since it asked to show them.
  void Release() {
    for (auto& [window, state] : m_windows) {
      if (state.held) {
        xcb_map_window(m_connection, window);
        if (state.withdrawn) {
          xcb_unmap_window(m_connection, window);
        }
        state.held = false;
      }
    }
    xcb_flush(m_connection);
  }
  /// Gives `window` the X keyboard.
  void Focus(xcb_window_t window) {
    xcb_set_input_focus(m_connection, XCB_INPUT_FOCUS_POINTER_ROOT, window, XCB_CURRENT_TIME);
    xcb_flush(m_connection);
  }
  /// The window the X server sends the keys to.
  xcb_window_t ServerFocus() {
    xcb_get_input_focus_reply_t* reply =
        xcb_get_input_focus_reply(m_connection, xcb_get_input_focus(m_connection), nullptr);
    const xcb_window_t focus = reply != nullptr ? reply->focus : XCB_NONE;
    std::free(reply);
    return focus;
  }
  /// The activation requests the program has sent for `window`.
  int ActivationRequests(xcb_window_t window) const {
    const auto at = m_windows.find(window);
    return at != m_windows.end() ? at->second.activationRequests : 0;
  }
  /// The window `window` stays above as the manager sees it
  /// (WM_TRANSIENT_FOR), or XCB_NONE.
  xcb_window_t TransientFor(xcb_window_t window) {
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection,
        xcb_get_property(m_connection, 0, window, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 0, 1), nullptr);
    xcb_window_t owner = XCB_NONE;
    if (reply != nullptr && xcb_get_property_value_length(reply) >= 4) {
      std::memcpy(&owner, xcb_get_property_value(reply), sizeof owner);
    }
    std::free(reply);
    return owner;
  }

private:
  struct WindowState {
    bool held = false;
    bool withdrawn = false;
    int activationRequests = 0;
  };


  /// Handles what the server has sent the manager.
  void Pump() {
    while (xcb_generic_event_t* event = xcb_poll_for_event(m_connection)) {
      Handle(event);
      std::free(event);
    }
    xcb_flush(m_connection);
  }

  void Handle(const xcb_generic_event_t* event) {
    switch (event->response_type & 0x7F) {
      case XCB_MAP_REQUEST: {
        const xcb_window_t window = reinterpret_cast<const xcb_map_request_event_t*>(event)->window;
        WindowState& state = m_windows[window];
        state.withdrawn = false;
        state.held = m_hold;
        if (!m_hold) {
          xcb_map_window(m_connection, window);
        }
        break;
      }
      case XCB_UNMAP_NOTIFY:
        // The program's withdrawal (ICCCM 4.1.4): a synthetic notice to the
        // root, also for a window never mapped.
        if ((event->response_type & 0x80) != 0) {
          m_windows[reinterpret_cast<const xcb_unmap_notify_event_t*>(event)->window].withdrawn = true;
        }
        break;
      case XCB_CONFIGURE_REQUEST:
        Grant(*reinterpret_cast<const xcb_configure_request_event_t*>(event));
        break;
      case XCB_CLIENT_MESSAGE: {
        const auto* message = reinterpret_cast<const xcb_client_message_event_t*>(event);
        if (message->type == m_activate) {
          m_windows[message->window].activationRequests += 1;
        }
        break;
      }
      default:
        break;
    }
  }

  void Grant(const xcb_configure_request_event_t& request) {
    std::vector<std::uint32_t> values;
    const std::pair<std::uint16_t, std::uint32_t> fields[] = {
        {XCB_CONFIG_WINDOW_X, static_cast<std::uint32_t>(request.x)},
        {XCB_CONFIG_WINDOW_Y, static_cast<std::uint32_t>(request.y)},
        {XCB_CONFIG_WINDOW_WIDTH, request.width},
        {XCB_CONFIG_WINDOW_HEIGHT, request.height},
        {XCB_CONFIG_WINDOW_BORDER_WIDTH, request.border_width},
        {XCB_CONFIG_WINDOW_SIBLING, request.sibling},
        {XCB_CONFIG_WINDOW_STACK_MODE, request.stack_mode},
    };
    for (const auto& [bit, value] : fields) {
      if ((request.value_mask & bit) != 0) {
        values.push_back(value);
      }
    }
    xcb_configure_window(m_connection, request.window, request.value_mask, values.data());
  }

  xcb_connection_t* m_connection;
  xcb_window_t m_root = XCB_NONE;
  xcb_atom_t m_supported = XCB_NONE;
  xcb_atom_t m_activate = XCB_NONE;
  bool m_managing = false;
  bool m_hold = false;
  std::map<xcb_window_t, WindowState> m_windows;
  QTimer m_tick;
};
