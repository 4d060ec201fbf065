#pragma once

#include <QApplication>
#include <QClipboard>
#include <QGuiApplication>
#include <QInputMethodEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QString>

#include "platform/widgets/TEdit.h"

/// The line an edit's keys and text go to.
inline QLineEdit& LineOf(TEdit& edit) { return *edit.findChild<QLineEdit*>(); }

/// Types text into an edit key by key, one character per key as a keyboard
/// sends it, over what is selected.
inline void TypeInto(TEdit& edit, const QString& text) {
  for (const char32_t codePoint : text.toUcs4()) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, QString::fromUcs4(&codePoint, 1));
    QApplication::sendEvent(&LineOf(edit), &press);
  }
}

/// Pastes text into an edit with Ctrl+V, over what is selected. The
/// clipboard is the process's own on the offscreen platform.
inline void PasteInto(TEdit& edit, const QString& text) {
  QGuiApplication::clipboard()->setText(text);
  QKeyEvent press(QEvent::KeyPress, Qt::Key_V, Qt::ControlModifier);
  QApplication::sendEvent(&LineOf(edit), &press);
}

/// An input method commits text it composed (a Chinese phrase) into an edit.
inline void CommitInto(TEdit& edit, const QString& text) {
  QInputMethodEvent commit;
  commit.setCommitString(text);
  QApplication::sendEvent(&LineOf(edit), &commit);
}
