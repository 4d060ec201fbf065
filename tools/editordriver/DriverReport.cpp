/*
 * Builds a plain-text report of what decides whether the program takes a click or a key, written
 * line by line to standard error. The constructor installs an application-wide event filter. From
 * then on the filter records two kinds of state that Qt gives only through events: the windows a
 * modal window holds blocked, and the last mouse press and release, first at the native window and
 * then at the first widget Qt hands them to. Write combines that recorded state with live Qt state
 * and, when an X connection exists, with the X server's input focus and the window manager's
 * _NET_ACTIVE_WINDOW. The helpers in the anonymous namespace turn windows, controls and X ids into
 * readable names.
 */
#include "tools/editordriver/DriverReport.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include <xcb/xcb.h>

#include <QApplication>
#include <QEvent>
#include <QGuiApplication>
#include <QStringList>
#include <QWidget>
#include <QWindow>

#include "platform/widgets/WidgetOfWindow.h"
#include "tools/editordriver/XConnection.h"

namespace {

/// `window` as a report names it: its title, its name and whether it is
/// shown; "none" for null.
QString Described(const QWidget* window) {
  if (window == nullptr) {
    return QStringLiteral("none");
  }
  const QString state = window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
  // A window with no object name leaves the name out: title "Main", unnamed and visible gives
  // "\"Main\" (shown)"; named "mw" it gives "\"Main\" (mw, shown)".
  if (window->objectName().isEmpty()) {
    return QStringLiteral("\"%1\" (%2)").arg(window->windowTitle(), state);
  }
  return QStringLiteral("\"%1\" (%2, %3)").arg(window->windowTitle(), window->objectName(), state);
}

/// `window` by its widget when it has one, else by its object name.
QString DescribedWindow(const QWindow* window) {
  if (window == nullptr) {
    return QStringLiteral("none");
  }
  // A QWindow that backs a widget is described through that widget, so its title and name appear;
  // a bare QWindow falls back to its object name and visibility.
  if (const QWidget* widget = WidgetOf(window)) {
    return Described(widget);
  }
  return QStringLiteral("window %1 (%2)")
      .arg(window->objectName(), window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden"));
}

/// A control by its name (its class when it has none) and its window.
QString ControlName(const QWidget* control) {
  if (control == nullptr) {
    return QStringLiteral("none");
  }
  // An unnamed control is shown by its class, for example "QPushButton in \"Main\" (shown)".
  const QString name =
      control->objectName().isEmpty() ? QString::fromLatin1(control->metaObject()->className()) : control->objectName();
  // A top-level widget is its own window, so it is described alone rather than as itself inside
  // itself.
  return control->isWindow() ? Described(control) : QStringLiteral("%1 in %2").arg(name, Described(control->window()));
}

QString YesNo(bool value) { return value ? QStringLiteral("yes") : QStringLiteral("no"); }

QString ModalityName(Qt::WindowModality modality) {
  switch (modality) {
    case Qt::NonModal:
      return QStringLiteral("none");
    case Qt::WindowModal:
      return QStringLiteral("window");
    case Qt::ApplicationModal:
      return QStringLiteral("application");
  }
  // Reached only for a modality value outside the three handled cases.
  return QStringLiteral("?");
}

/// The program's window whose native window is `id`, or null.
QWidget* WindowWithId(xcb_window_t id) {
  // Matching is by native id, so a window with no window handle (never shown) is never found.
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowHandle() != nullptr && window->windowHandle()->winId() == id) {
      return window;
    }
  }
  return nullptr;
}

QString XWindowName(xcb_window_t id) {
  // Neither the no-window value nor the pointer-root focus mode names a real window, so both print
  // as none.
  if (id == XCB_NONE || id == XCB_INPUT_FOCUS_POINTER_ROOT) {
    return QStringLiteral("none");
  }
  if (const QWidget* window = WindowWithId(id)) {
    return Described(window);
  }
  // Ids the program does not own print in hex; id 255 gives "window 0xff, not the program's".
  return QStringLiteral("window 0x%1, not the program's").arg(id, 0, 16);
}

/// The window the X server sends the keys to (its input focus).
QString ServerFocus(xcb_connection_t* connection) {
  // This is a synchronous round trip. The reply is allocated by xcb and must be released with
  // free, which is why focus is copied out first. A null reply gives "unknown".
  xcb_get_input_focus_reply_t* reply = xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  if (reply == nullptr) {
    return QStringLiteral("unknown");
  }
  const xcb_window_t focus = reply->focus;
  std::free(reply);
  return XWindowName(focus);
}

/// The window the window manager counts active (_NET_ACTIVE_WINDOW on the
/// root window).
QString ManagerActive(xcb_connection_t* connection) {
  constexpr const char kName[] = "_NET_ACTIVE_WINDOW";
  // The only-if-exists flag is 1, so the atom is looked up and not created. XCB_NONE then means no
  // client has interned the name, which is read as no window manager.
  xcb_intern_atom_reply_t* atom =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, std::strlen(kName), kName), nullptr);
  if (atom == nullptr || atom->atom == XCB_NONE) {
    std::free(atom);
    return QStringLiteral("unknown (no window manager)");
  }
  // The first screen's root window is used.
  const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
  // This asks for one 32-bit item of type WINDOW. A missing property, or one of another type,
  // yields fewer than 4 bytes and is reported as none.
  xcb_get_property_reply_t* property = xcb_get_property_reply(
      connection, xcb_get_property(connection, 0, root, atom->atom, XCB_ATOM_WINDOW, 0, 1), nullptr);
  std::free(atom);
  if (property == nullptr || xcb_get_property_value_length(property) < 4) {
    std::free(property);
    return QStringLiteral("none");
  }
  const xcb_window_t active = *static_cast<const xcb_window_t*>(xcb_get_property_value(property));
  std::free(property);
  return XWindowName(active);
}

}  // namespace

DriverReport::DriverReport() {
  // Delivery times are measured on this clock, and DeliveryText subtracts them from its current
  // value.
  m_clock.start();
  // The application holds its filters by guarded pointers: the driver, which
  // outlives it, leaves nothing behind.
  QCoreApplication::instance()->installEventFilter(this);
}

bool DriverReport::eventFilter(QObject* watched, QEvent* event) {
  switch (event->type()) {
    case QEvent::WindowBlocked:
    case QEvent::WindowUnblocked:
      if (auto* window = qobject_cast<QWindow*>(watched)) {
        // Removing before appending keeps each window listed at most once. Removing nullptr drops
        // entries whose guarded pointer went null when their window was destroyed.
        m_blocked.removeAll(window);
        m_blocked.removeAll(nullptr);
        if (event->type() == QEvent::WindowBlocked) {
          m_blocked.append(window);
        }
      }
      break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonRelease:
      NoteDelivery(watched, event);
      break;
    default:
      break;
  }
  // Always false, so every event still reaches its receiver; the filter only observes.
  return false;
}

// A mouse event reaches the QWindow first, and Qt then hands it to a widget. The flag set at
// window delivery lets only the first widget after that be recorded. Clearing the flag there means
// the parents the event propagates to are not noted.
void DriverReport::NoteDelivery(QObject* watched, const QEvent* event) {
  const bool press = event->type() == QEvent::MouseButtonPress;
  bool& forAControl = press ? m_pressForAControl : m_releaseForAControl;
  if (auto* window = qobject_cast<QWindow*>(watched)) {
    Delivery& delivery = press ? m_windowPress : m_windowRelease;
    // The focus and active window are captured at delivery, because they may change before a
    // report is written.
    delivery.to = QStringLiteral("%1 (focus window %2, active window %3)")
                      .arg(DescribedWindow(window), DescribedWindow(QGuiApplication::focusWindow()),
                           Described(QApplication::activeWindow()));
    delivery.atMs = m_clock.elapsed();
    forAControl = true;
    return;
  }
  auto* control = qobject_cast<QWidget*>(watched);
  // Events for non-widgets are ignored. So is a widget event when no window delivery has been
  // noted since the last recorded one.
  if (control == nullptr || !forAControl) {
    return;
  }
  forAControl = false;
  Delivery& delivery = press ? m_controlPress : m_controlRelease;
  delivery.to = QStringLiteral("%1 (enabled %2)").arg(ControlName(control), YesNo(control->isEnabled()));
  delivery.atMs = m_clock.elapsed();
}

QString DriverReport::DeliveryText(const Delivery& delivery) const {
  // atMs stays -1 until the first delivery, so a negative value means none yet.
  if (delivery.atMs < 0) {
    return QStringLiteral("none");
  }
  // For example, noted at 1200 ms with the clock now at 1500 gives "..., 300 ms ago".
  return QStringLiteral("%1, %2 ms ago").arg(delivery.to).arg(m_clock.elapsed() - delivery.atMs);
}

void DriverReport::Write(const QString& step, QWidget* aim) const {
  const auto line = [](const QString& text) { std::fprintf(stderr, "driver: report: %s\n", qPrintable(text)); };
  line(QStringLiteral("waiting at step %1").arg(step.isEmpty() ? QStringLiteral("none") : step));
  // A window counts as blocked only while it is in m_blocked. A null native window never counts.
  const auto blocked = [this](const QWindow* window) { return window != nullptr && m_blocked.contains(window); };
  line(QStringLiteral("focus window %1").arg(DescribedWindow(QGuiApplication::focusWindow())));
  line(QStringLiteral("active window %1").arg(Described(QApplication::activeWindow())));
  line(QStringLiteral("modal window %1").arg(Described(QApplication::activeModalWidget())));
  line(QStringLiteral("focused control %1").arg(ControlName(QApplication::focusWidget())));
  QStringList modal;
  // Lists every visible top-level window with any modality, not only the active modal one.
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible() && window->isModal()) {
      modal << Described(window);
    }
  }
  line(QStringLiteral("modal windows shown %1").arg(modal.isEmpty() ? QStringLiteral("none") : modal.join(", ")));
  line(QStringLiteral("mouse grabber %1, keyboard grabber %2, popup %3")
           .arg(ControlName(QWidget::mouseGrabber()), ControlName(QWidget::keyboardGrabber()),
                ControlName(QApplication::activePopupWidget())));
  line(QStringLiteral("last press from the window system to a window %1; to a control %2")
           .arg(DeliveryText(m_windowPress), DeliveryText(m_controlPress)));
  line(QStringLiteral("last release from the window system to a window %1; to a control %2")
           .arg(DeliveryText(m_windowRelease), DeliveryText(m_controlRelease)));
  if (aim != nullptr) {
    QWidget* window = aim->window();
    // The centre is mapped to screen coordinates so that widgetAt shows the widget actually at
    // that point, which may differ from aim.
    const QPoint centre = aim->mapToGlobal(aim->rect().center());
    line(QStringLiteral("aimed at %1: enabled %2, shown %3; under its centre %4")
             .arg(ControlName(aim), YesNo(aim->isEnabled()), YesNo(aim->isVisible()),
                  ControlName(QApplication::widgetAt(centre))));
    // This is null for a window never shown; the active check and blocked() both guard against
    // that.
    const QWindow* native = window->windowHandle();
    line(QStringLiteral("its window %1: enabled %2, Qt's active window %3, its native window counts active %4, "
                        "blocked %5%6")
             .arg(Described(window), YesNo(window->isEnabled()), YesNo(window->isActiveWindow()),
                  YesNo(native != nullptr && native->isActive()), YesNo(blocked(native)),
                  blocked(native) ? QStringLiteral(" (Qt's first modal window %1)")
                                        .arg(DescribedWindow(QGuiApplication::modalWindow()))
                                  : QString()));
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    const QWindow* native = window->windowHandle();
    // A window never shown has no native window; a hidden menu or tip says
    // nothing.
    const Qt::WindowType type = window->windowType();
    if (native == nullptr || (!window->isVisible() && (type == Qt::Popup || type == Qt::ToolTip))) {
      continue;
    }
    line(QStringLiteral("window %1: modality %2, above %3, blocked %4, enabled %5")
             .arg(Described(window), ModalityName(window->windowModality()),
                  DescribedWindow(native->transientParent()), YesNo(blocked(native)), YesNo(window->isEnabled())));
  }
  // Present only when the program has an X connection; on other platforms these two lines are left
  // out.
  if (xcb_connection_t* connection = XConnection()) {
    line(QStringLiteral("X server's focus %1").arg(ServerFocus(connection)));
    line(QStringLiteral("window manager's active window %1").arg(ManagerActive(connection)));
  }
  line(QStringLiteral("end"));
  // Flushed so that the whole report, up to "end", reaches stderr even if the process ends soon
  // after.
  std::fflush(stderr);
}
