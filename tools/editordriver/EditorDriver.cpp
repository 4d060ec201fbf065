#include "tools/editordriver/EditorDriver.h"

#include <cstdio>
#include <cstdlib>

#include <xcb/xcb.h>

#include <QAction>
#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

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

QAction* MenuAction(QWidget* mainWindow, const QString& name) {
  for (QMenuBar* bar : mainWindow->findChildren<QMenuBar*>()) {
    for (QAction* top : bar->actions()) {
      if (top->objectName() == name) {
        return top;
      }
      if (QMenu* menu = top->menu()) {
        // The entries of a sub-menu are made when it opens.
        Q_EMIT menu->aboutToShow();
        for (QAction* action : menu->actions()) {
          if (action->objectName() == name || action->text().remove(QLatin1Char('&')) == name) {
            return action;
          }
        }
      }
    }
  }
  return nullptr;
}

/// `window` as a report names it: its title, its name and whether it is
/// shown; "none" for null.
QString Described(const QWidget* window) {
  if (window == nullptr) {
    return QStringLiteral("none");
  }
  const QString state = window->isVisible() ? QStringLiteral("shown") : QStringLiteral("hidden");
  if (window->objectName().isEmpty()) {
    return QStringLiteral("\"%1\" (%2)").arg(window->windowTitle(), state);
  }
  return QStringLiteral("\"%1\" (%2, %3)").arg(window->windowTitle(), window->objectName(), state);
}

/// The program's window whose native window is `id`, or null.
QWidget* WindowWithId(WId id) {
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window->windowHandle() != nullptr && window->windowHandle()->winId() == id) {
      return window;
    }
  }
  return nullptr;
}

/// The window the X server sends the keys to (its input focus), when the
/// program draws on an X server; empty otherwise.
QString ServerFocus() {
  auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
  // The offscreen platform answers for X too, without a connection.
  xcb_connection_t* connection = x11 != nullptr ? x11->connection() : nullptr;
  if (connection == nullptr) {
    return {};
  }
  xcb_get_input_focus_reply_t* reply =
      xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr);
  if (reply == nullptr) {
    return QStringLiteral("unknown");
  }
  const xcb_window_t focus = reply->focus;
  std::free(reply);
  if (focus == XCB_NONE || focus == XCB_INPUT_FOCUS_POINTER_ROOT) {
    return QStringLiteral("none");
  }
  if (const QWidget* window = WindowWithId(focus)) {
    return Described(window);
  }
  return QStringLiteral("window 0x%1, not the program's").arg(focus, 0, 16);
}

/// Writes where the keyboard is, as the program and the X server see it,
/// and every shown window, each line as "driver: report: ...".
void Report() {
  const auto line = [](const QString& text) { std::fprintf(stderr, "driver: report: %s\n", qPrintable(text)); };
  const QWindow* focus = QGuiApplication::focusWindow();
  line(QStringLiteral("focus window %1").arg(Described(focus != nullptr ? WindowWithId(focus->winId()) : nullptr)));
  line(QStringLiteral("active window %1").arg(Described(QApplication::activeWindow())));
  line(QStringLiteral("modal window %1").arg(Described(QApplication::activeModalWidget())));
  const QWidget* focused = QApplication::focusWidget();
  line(QStringLiteral("focused control %1").arg(focused != nullptr ? focused->objectName() : QStringLiteral("none")));
  if (const QString server = ServerFocus(); !server.isEmpty()) {
    line(QStringLiteral("X server's focus %1").arg(server));
  }
  for (const QWidget* window : QApplication::topLevelWidgets()) {
    if (window->isVisible()) {
      line(QStringLiteral("shown window %1%2")
               .arg(Described(window), window->isEnabled() ? QString() : QStringLiteral(", disabled")));
    }
  }
  std::fflush(stderr);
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
    Report();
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

bool EditorDriver::TryStep(const QString& step) {
  QWidget* link = VisibleNamed(QStringLiteral("rzbMenuLink"));
  QWidget* mainWindow = link != nullptr ? link->window() : nullptr;
  if (step == QLatin1String("link")) {
    if (link == nullptr || !link->isEnabled() || QApplication::activeModalWidget() != nullptr || !Activated(link)) {
      return false;
    }
    QTimer::singleShot(0, link, [link] { Click(link); });
    return true;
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
    if (action == nullptr) {
      return false;
    }
    // Queued, so that a modal dialog it opens does not hold this step.
    QTimer::singleShot(0, action, [action] { action->trigger(); });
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
