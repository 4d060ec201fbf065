/*
 * Draws and drives a check box: a framed 13-pixel square, a three-pixel tick when checked, and the
 * caption to its right, centred vertically. A left press, Click or Space toggles the state through
 * SetChecked, which repaints only on a change, before the base Click runs.
 */
#include "platform/widgets/TCheckBox.h"

#include "platform/drawing/GdiConstants.h"

namespace {
constexpr int kBoxSize = 13;
}

TCheckBox::TCheckBox(QWidget* parent) : TCustomControl(parent) {
  SetBounds(0, 0, 97, 17);
  SetParentColor(true);
  SetTabStop(true);
}

void TCheckBox::SetChecked(bool value) {
  if (StoreIfChanged(m_checked, value)) {
    Invalidate();
  }
}

void TCheckBox::Click() {
  // Toggling first means any handler that the base Click raises already reads the new state.
  SetChecked(!m_checked);
  TCustomControl::Click();
}

void TCheckBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !Focused() && CanFocus()) {
    SetFocus();
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TCheckBox::KeyPress(QChar& key) {
  if (key == QLatin1Char(' ')) {
    // Clearing the key and returning stops the base class from handling Space a second time.
    key = QChar();
    Click();
    return;
  }
  TCustomControl::KeyPress(key);
}

void TCheckBox::Paint() {
  TCanvas& canvas = Canvas();
  // Centres the box vertically: the default height 17 gives top 2.
  const int top = (Height() - kBoxSize) / 2;
  const TRect box = Bounds(0, top, kBoxSize, kBoxSize);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.Brush().SetColor(Enabled() ? clWindow : clBtnFace);
  canvas.Rectangle(box.Left, box.Top, box.Right, box.Bottom);
  if (m_checked) {
    // The tick: a short stroke down to the right, then a long one up, 3 px thick.
    canvas.Pen().SetColor(Enabled() ? clWindowText : clGrayText);
    for (int dy = 0; dy < 3; ++dy) {
      canvas.MoveTo(box.Left + 3, box.Top + 5 + dy);
      canvas.LineTo(box.Left + 5, box.Top + 7 + dy);
      canvas.LineTo(box.Left + 10, box.Top + 2 + dy);
    }
  }
  if (Caption().isEmpty()) {
    return;
  }
  canvas.SetBkMode(TRANSPARENT);
  canvas.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  // The caption starts 4 pixels right of the box, at x = 17.
  TRect text = Rect(kBoxSize + 4, 0, Width(), Height());
  canvas.DrawText(Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
}
