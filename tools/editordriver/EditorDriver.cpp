#include "tools/editordriver/EditorDriver.h"

#include <cstdint>
#include <cstdio>

#include <xcb/xcb.h>
#include <xcb/xtest.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QPixmap>
#include <QScreen>
#include <QWidget>
#include <QWindow>

#include "tools/editordriver/XConnection.h"

namespace {

/// The visible widget named `name` (in a visible window), or null.
QWidget* VisibleNamed(const QString& name) {
  for (QWidget* widget : QApplication::allWidgets()) {
    if (widget->objectName() == name && widget->isVisible() && widget->window()->isVisible()) {
      return widget;
    }
  }
  return nullptr;
}

/// True once `widget`'s window is the active one (buttons take the focus on
/// a press and act only with it); asks for it meanwhile.
bool Activated(QWidget* widget) {
  if (widget->window()->isActiveWindow()) {
    return true;
  }
  widget->window()->activateWindow();
  return false;
}

/// A left click in the middle of `widget`, handed to it directly (another
/// widget over it, or the window system, cannot take it).
void Click(QWidget* widget) {
  const QPointF local(widget->width() / 2.0, widget->height() / 2.0);
  const QPointF global = widget->mapToGlobal(local);
  QMouseEvent press(QEvent::MouseButtonPress, local, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

/// A left click at the centre of `widget` as a user's: on an X server made
/// through the server's test extension, so that the server delivers it to
/// the window under the pointer and Qt to the control under it (or drops it
/// for a blocked window); elsewhere as the window system's events to the
/// widget's window.
void UserClick(QWidget* widget) {
  const QPoint global = widget->mapToGlobal(widget->rect().center());
  if (xcb_connection_t* connection = XConnection()) {
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    xcb_test_fake_input(connection, XCB_MOTION_NOTIFY, 0, XCB_CURRENT_TIME, root, static_cast<std::int16_t>(global.x()),
                        static_cast<std::int16_t>(global.y()), 0);
    for (const std::uint8_t type : {XCB_BUTTON_PRESS, XCB_BUTTON_RELEASE}) {
      xcb_test_fake_input(connection, type, 1, XCB_CURRENT_TIME, XCB_NONE, 0, 0, 0);
    }
    xcb_flush(connection);
    return;
  }
  QWindow* window = widget->window()->windowHandle();
  const QPointF local = window->mapFromGlobal(QPointF(global));
  QMouseEvent press(QEvent::MouseButtonPress, local, local, QPointF(global), Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QCoreApplication::sendEvent(window, &press);
  QMouseEvent release(QEvent::MouseButtonRelease, local, local, QPointF(global), Qt::LeftButton, Qt::NoButton,
                      Qt::NoModifier);
  QCoreApplication::sendEvent(window, &release);
}

/// The entry named `name` (its item's name, or its text) of `actions` or
/// of their sub-menus, or null.
QAction* FindAction(const QList<QAction*>& actions, const QString& name) {
  for (QAction* action : actions) {
    if (action->objectName() == name || action->text().remove(QLatin1Char('&')) == name) {
      return action;
    }
    if (QMenu* menu = action->menu()) {
      // The entries of a sub-menu are made when it opens.
      Q_EMIT menu->aboutToShow();
      if (QAction* found = FindAction(menu->actions(), name)) {
        return found;
      }
    }
  }
  return nullptr;
}

QAction* MenuAction(QWidget* mainWindow, const QString& name) {
  for (QMenuBar* bar : mainWindow->findChildren<QMenuBar*>()) {
    if (QAction* action = FindAction(bar->actions(), name)) {
      return action;
    }
  }
  return nullptr;
}

/// Presses and releases Escape in `window`, on its focused control if it has
/// one, as a user's key reaches it.
void PressEscape(QWidget* window) {
  QWidget* target = window->focusWidget() != nullptr ? window->focusWidget() : window;
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(target, &press);
  QKeyEvent release(QEvent::KeyRelease, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(target, &release);
}

}  // namespace

EditorDriver::EditorDriver(const QString& steps, const QString& reportRequest)
    : m_steps(steps.split(QLatin1Char(';'), Qt::SkipEmptyParts)), m_reportRequest(reportRequest) {
  m_timer.setInterval(50);
  QObject::connect(&m_timer, &QTimer::timeout, this, [this] { Poll(); });
  m_timer.start();
  QObject::connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this, [this] {
    if (m_sinceOk.isValid()) {
      std::fprintf(stderr, "driver: event loop ended %lld ms after ok\n", static_cast<long long>(m_sinceOk.elapsed()));
      std::fflush(stderr);
    }
  });
}

void EditorDriver::Poll() {
  if (!m_reportRequest.isEmpty() && QFileInfo::exists(m_reportRequest)) {
    m_report.Write(m_steps.isEmpty() ? QString() : m_steps.first(), VisibleNamed(QStringLiteral("rzbMenuLink")));
    QFile::remove(m_reportRequest);
  }
  if (m_steps.isEmpty()) {
    if (m_reportRequest.isEmpty()) {
      m_timer.stop();
    }
    return;
  }
  const QString step = m_steps.first();
  if (!TryStep(step)) {
    return;
  }
  std::fprintf(stderr, "driver: %s\n", qPrintable(step));
  std::fflush(stderr);
  m_steps.removeFirst();
}

bool EditorDriver::LinkClickedAsAUser(QWidget* link) {
  if (m_linkClicked && m_linkTook) {
    m_linkClicked = false;
    return true;
  }
  // Clicked once, where the window manager has shown the window: a click
  // the window ignores holds the step.
  if (!m_linkClicked && link != nullptr && link->isEnabled() && QApplication::activeModalWidget() == nullptr &&
      link->window()->windowHandle()->isExposed()) {
    m_linkTook = false;
    link->installEventFilter(this);
    UserClick(link);
    m_linkClicked = true;
  }
  return false;
}

bool EditorDriver::eventFilter(QObject* watched, QEvent* event) {
  // Every click of the link button disables it until the search, or the
  // unlink, it starts has ended: seen as it happens, however briefly.
  if (event->type() == QEvent::EnabledChange && !static_cast<QWidget*>(watched)->isEnabled()) {
    m_linkTook = true;
  }
  return QObject::eventFilter(watched, event);
}

bool EditorDriver::TryStep(const QString& step) {
  QWidget* link = VisibleNamed(QStringLiteral("rzbMenuLink"));
  QWidget* mainWindow = link != nullptr ? link->window() : nullptr;
  if (step == QLatin1String("link")) {
    if (XConnection() != nullptr) {
      return LinkClickedAsAUser(link);
    }
    if (link == nullptr || !link->isEnabled() || QApplication::activeModalWidget() != nullptr || !Activated(link)) {
      return false;
    }
    QTimer::singleShot(0, link, [link] { Click(link); });
    return true;
  }
  if (step == QLatin1String("idle")) {
    return link != nullptr && link->isEnabled() && QApplication::activeModalWidget() == nullptr;
  }
  if (step.startsWith(QLatin1String("wait:"))) {
    return QFileInfo::exists(step.mid(5));
  }
  if (step == QLatin1String("close")) {
    if (mainWindow == nullptr || QApplication::activeModalWidget() != nullptr) {
      return false;
    }
    mainWindow->close();
    return true;
  }
  if (step == QLatin1String("ok")) {
    QWidget* question = VisibleNamed(QStringLiteral("lbExit"));
    QWidget* ok = question != nullptr ? question->window()->findChild<QWidget*>(QStringLiteral("btnOK")) : nullptr;
    if (ok == nullptr || !ok->isVisible() || !Activated(ok)) {
      return false;
    }
    QTimer::singleShot(0, ok, [this, ok] {
      m_sinceOk.start();
      Click(ok);
    });
    return true;
  }
  if (step.startsWith(QLatin1String("menu:"))) {
    QAction* action = mainWindow != nullptr ? MenuAction(mainWindow, step.mid(5)) : nullptr;
    if (action == nullptr || QApplication::activeModalWidget() != nullptr) {
      return false;
    }
    // Queued, so that a modal dialog it opens does not hold this step.
    QTimer::singleShot(0, action, [action] { action->trigger(); });
    return true;
  }
  if (step.startsWith(QLatin1String("page:"))) {
    if (VisibleNamed(QStringLiteral("rzgParam") + step.mid(5)) != nullptr) {
      m_pageClicked = false;
      return true;
    }
    QWidget* button = VisibleNamed(QStringLiteral("rzbMenu") + step.mid(5));
    // Clicked once: a click that does not change the page holds the step.
    if (!m_pageClicked && button != nullptr && QApplication::activeModalWidget() == nullptr) {
      UserClick(button);
      m_pageClicked = true;
    }
    return false;
  }
  if (step == QLatin1String("escape")) {
    QWidget* modal = QApplication::activeModalWidget();
    if (modal == nullptr || !modal->isVisible() || !Activated(modal)) {
      return false;
    }
    QTimer::singleShot(0, modal, [modal] { PressEscape(modal); });
    return true;
  }
  if (step.startsWith(QLatin1String("shot:"))) {
    if (mainWindow == nullptr) {
      return false;
    }
    // On an X server the whole screen, with the dialogs and the window
    // manager's frames; elsewhere (offscreen) the screen holds only what
    // the windows last flushed, so the main window is drawn afresh.
    const bool onX = QGuiApplication::platformName() == QLatin1String("xcb");
    const QPixmap picture = onX ? mainWindow->screen()->grabWindow(0) : mainWindow->grab();
    if (!picture.save(step.mid(5), "PNG")) {
      std::fprintf(stderr, "driver: could not write %s\n", qPrintable(step.mid(5)));
    }
    return true;
  }
  if (step == QLatin1String("windows")) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
      if (window->isVisible()) {
        std::fprintf(stderr, "driver: window \"%s\" %s%s\n", qPrintable(window->windowTitle()),
                     window == QApplication::activeWindow() ? "active" : "",
                     window == QApplication::activeModalWidget() ? " modal" : "");
      }
    }
    return true;
  }
  std::fprintf(stderr, "driver: unknown step %s\n", qPrintable(step));
  m_steps.clear();
  return false;
}
