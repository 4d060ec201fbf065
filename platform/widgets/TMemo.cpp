/*
 * A memo that wraps a QPlainTextEdit covering its whole area. Lines are the edit's text split on
 * newlines, and the scroll-bar, enabled and font settings are passed on to the inner edit.
 */
#include "platform/widgets/TMemo.h"

#include <QPlainTextEdit>

TMemo::TMemo(QWidget* parent) : TWinControl(parent), m_text(new QPlainTextEdit(this)) {
  SetBounds(0, 0, 185, 89);
  SetColor(clWindow);
  SetTakesClickFocus(true);
  SetTabStop(true);
  m_text->setGeometry(0, 0, Width(), Height());
  m_text->setFont(Font().ToQFont());
  // Focus is handed to the inner edit, so a click or Tab puts the caret in the text and not on the
  // wrapper.
  setFocusProxy(m_text);
  SetScrollBars(TScrollStyle::ssNone);
}

QStringList TMemo::Lines() const {
  const QString text = m_text->toPlainText();
  // An empty memo gives no lines instead of one empty line, while "a\n" gives two lines, the
  // second one empty.
  return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

void TMemo::SetLines(const QStringList& lines) { m_text->setPlainText(lines.join(QLatin1Char('\n'))); }

void TMemo::Add(const QString& line) { m_text->appendPlainText(line); }

void TMemo::Clear() { m_text->clear(); }

void TMemo::SetScrollBars(TScrollStyle value) {
  m_scrollBars = value;
  const bool vertical = value == TScrollStyle::ssVertical || value == TScrollStyle::ssBoth;
  const bool horizontal = value == TScrollStyle::ssHorizontal || value == TScrollStyle::ssBoth;
  m_text->setVerticalScrollBarPolicy(vertical ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  m_text->setHorizontalScrollBarPolicy(horizontal ? Qt::ScrollBarAlwaysOn : Qt::ScrollBarAlwaysOff);
  // Wrapping is turned off only while a horizontal bar is shown, because wrapped text never
  // scrolls sideways.
  m_text->setLineWrapMode(horizontal ? QPlainTextEdit::NoWrap : QPlainTextEdit::WidgetWidth);
}

void TMemo::SetEnabled(bool value) {
  TWinControl::SetEnabled(value);
  m_text->setEnabled(value);
}

void TMemo::resizeEvent(QResizeEvent* event) {
  TWinControl::resizeEvent(event);
  m_text->setGeometry(0, 0, Width(), Height());
}

void TMemo::FontChanged() {
  TWinControl::FontChanged();
  m_text->setFont(Font().ToQFont());
}
