#pragma once

#include <chrono>

#include <QImage>
#include <QWidget>

#include "tests/support/ProcessEventsUntil.h"

/// How `look` is drawn once `focus` holds the keyboard focus (its window
/// active), to compare a control's look with and without the focus. A null
/// image when the focus never got there.
inline QImage LookWithFocusOn(QWidget& look, QWidget& focus) {
  focus.setFocus(Qt::OtherFocusReason);
  if (!ProcessEventsUntil([&focus] { return focus.hasFocus(); }, std::chrono::seconds(5))) {
    return {};
  }
  return look.grab().toImage().convertToFormat(QImage::Format_RGB32);
}
