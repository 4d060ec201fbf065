#pragma once

#include <chrono>
#include <memory>

#include <QApplication>
#include <QGuiApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include "tests/app/ServerPointer.h"
#include "tests/support/ProcessEventsUntil.h"

/// Whether the tests run on an X server (the suites app/CMakeLists.txt runs
/// once more under Xvfb), rather than on the offscreen platform.
inline bool OnX() { return QGuiApplication::platformName() == QLatin1String("xcb"); }

/// Counts the left-button presses and releases the program's windows
/// receive from the window system.
class ButtonEvents : public QObject {
public:
  ButtonEvents() { qApp->installEventFilter(this); }
  ~ButtonEvents() override { qApp->removeEventFilter(this); }
  ButtonEvents(const ButtonEvents&) = delete;
  ButtonEvents& operator=(const ButtonEvents&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched->isWindowType() &&
        (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      ++(event->type() == QEvent::MouseButtonPress ? presses : releases);
    }
    return false;
  }
  int presses = 0;
  int releases = 0;
};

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

  /// Presses at `at` (global) and returns once the program has the press.
  void Press(QPoint at) {
    if (m_server == nullptr) {
      QTest::mousePress(m_window.windowHandle(), Qt::LeftButton, {}, m_window.mapFromGlobal(at));
      return;
    }
    const int before = m_events.presses;
    m_server->MoveTo(at);
    m_server->Left(true);
    EXPECT_TRUE(ProcessEventsUntil([&] { return m_events.presses > before; }, kLimit)) << "the press did not arrive";
  }
  /// Releases at `at` (global), after moving there, and returns once the
  /// program has the release.
  void Release(QPoint at) {
    if (m_server == nullptr) {
      QTest::mouseMove(m_window.windowHandle(), m_window.mapFromGlobal(at));
      QTest::mouseRelease(m_window.windowHandle(), Qt::LeftButton, {}, m_window.mapFromGlobal(at));
      return;
    }
    const int before = m_events.releases;
    m_server->MoveTo(at);
    m_server->Left(false);
    EXPECT_TRUE(ProcessEventsUntil([&] { return m_events.releases > before; }, kLimit)) << "the release did not arrive";
  }
  void Click(QPoint at) {
    Press(at);
    Release(at);
  }

private:
  static constexpr std::chrono::seconds kLimit{10};

  QWidget& m_window;
  std::unique_ptr<ServerPointer> m_server;
  ButtonEvents m_events;
};
