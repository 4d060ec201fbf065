#pragma once

#include <chrono>
#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/app/ButtonEvents.h"
#include "tests/app/ServerPointer.h"
#include "tests/support/ProcessEventsUntil.h"

/// Whether the tests run on an X server (the suites app/CMakeLists.txt runs
/// once more under Xvfb), rather than on the offscreen platform.
inline bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

/// Shows `window` raised and asks for its activation; whether it is the
/// active window within `limit`.
inline bool ShownActive(QWidget& window, std::chrono::milliseconds limit) {
  window.show();
  window.raise();
  window.activateWindow();
  return ProcessEventsUntil([&window] { return window.isActiveWindow(); }, limit);
}

/// The left button of a user's mouse over the window: on an X server the
/// clicks go through the server, which delivers them to the window under
/// the pointer; on the offscreen platform they enter as the window system's
/// events to the window. Either way the window finds the control under the
/// point, as for a user's click.
class UserMouse {
public:
  explicit UserMouse(QWidget& window) : m_window(window) {
    if (OnX()) {
      m_server = std::make_unique<ServerPointer>();
    }
  }
  bool Ready() const { return m_server == nullptr || m_server->Connected(); }

  /// Presses at `at` (global), after moving there, and returns once the
  /// program has the press.
  void Press(QPoint at) { Button(at, true); }
  /// Releases at `at` (global), after moving there, and returns once the
  /// program has the release.
  void Release(QPoint at) { Button(at, false); }
  void Click(QPoint at) {
    Press(at);
    Release(at);
  }

private:
  void Button(QPoint at, bool down) {
    if (m_server == nullptr) {
      const QPoint local = m_window.mapFromGlobal(at);
      QTest::mouseMove(m_window.windowHandle(), local);
      if (down) {
        QTest::mousePress(m_window.windowHandle(), Qt::LeftButton, {}, local);
      } else {
        QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, {}, local);
      }
      return;
    }
    const QList<QWindow*>& seen = down ? m_events.presses : m_events.releases;
    const auto before = seen.size();
    m_server->MoveTo(at);
    m_server->Left(down);
    EXPECT_TRUE(ProcessEventsUntil([&] { return seen.size() > before; }, kLimit))
        << (down ? "the press" : "the release") << " did not arrive";
  }

  static constexpr std::chrono::seconds kLimit{10};

  QWidget& m_window;
  std::unique_ptr<ServerPointer> m_server;
  ButtonEvents m_events;
};
