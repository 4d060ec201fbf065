#pragma once

#include <QApplication>
#include <QEvent>
#include <QList>
#include <QMouseEvent>
#include <QObject>
#include <QWindow>

/// Records the windows that receive each left-button press and release
/// from the window system, before any window's own filter.
class ButtonEvents : public QObject {
public:
  ButtonEvents() { qApp->installEventFilter(this); }
  ~ButtonEvents() override { qApp->removeEventFilter(this); }
  ButtonEvents(const ButtonEvents&) = delete;
  ButtonEvents& operator=(const ButtonEvents&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    const bool press = event->type() == QEvent::MouseButtonPress;
    if (watched->isWindowType() && (press || event->type() == QEvent::MouseButtonRelease) &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
      (press ? presses : releases) << static_cast<QWindow*>(watched);
    }
    return false;
  }
  QList<QWindow*> presses;
  QList<QWindow*> releases;
};
