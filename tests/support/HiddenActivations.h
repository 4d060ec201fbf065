#pragma once

#include <QEvent>
#include <QObject>
#include <QWidget>

/// Counts the activations the window system gives `window` while it is
/// hidden: a showing ended before the window system's activation of it
/// arrived.
class HiddenActivations : public QObject {
public:
  explicit HiddenActivations(QWidget& window) : m_window(window) { m_window.installEventFilter(this); }
  ~HiddenActivations() override { m_window.removeEventFilter(this); }
  HiddenActivations(const HiddenActivations&) = delete;
  HiddenActivations& operator=(const HiddenActivations&) = delete;

  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == &m_window && event->type() == QEvent::WindowActivate && !m_window.isVisible()) {
      ++count;
    }
    return false;
  }
  int count = 0;

private:
  QWidget& m_window;
};
