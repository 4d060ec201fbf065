#pragma once

#include <QApplication>
#include <QWidget>
#include <QWindow>

/// The program's top-level widget whose native window is `window`, or
/// nullptr (for none, or a window of no widget's). GUI thread only.
inline QWidget* WidgetOf(const QWindow* window) {
  if (window == nullptr) {
    return nullptr;
  }
  for (QWidget* top : QApplication::topLevelWidgets()) {
    if (top->windowHandle() == window) {
      return top;
    }
  }
  return nullptr;
}
