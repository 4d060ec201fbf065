/*
 * A hand-painted radio button grouped with the radio buttons that share its parent. Checking one
 * unchecks the others through recursive SetChecked calls, and MarkGroupTabStop leaves one tab stop
 * per group. A left press takes the focus, and the arrow keys walk the group in Tab order,
 * focusing and clicking each button they reach.
 */
#include "platform/widgets/TRadioButton.h"

#include <algorithm>

#include "platform/drawing/GdiConstants.h"

namespace {
constexpr int kMarkSize = 13;
}

TRadioButton::TRadioButton(QWidget* parent) : TCustomControl(parent) {
  SetBounds(0, 0, 113, 17);
  SetParentColor(true);
  MarkGroupTabStop();
}

void TRadioButton::SetChecked(bool value) {
  // Only a real change goes on. This also ends the recursion: a sibling that is already unchecked
  // returns here at once.
  if (!StoreIfChanged(m_checked, value)) {
    return;
  }
  if (m_checked) {
    for (TRadioButton* other : Group()) {
      if (other != this) {
        other->SetChecked(false);
      }
    }
  }
  // This runs on every change because the tab stop follows the check; while none is checked, the
  // first button in Tab order holds it.
  MarkGroupTabStop();
  Invalidate();
}

QList<TRadioButton*> TRadioButton::Group() {
  QList<TRadioButton*> group;
  if (const TWinControl* parent = Parent()) {
    for (TWinControl* sibling : parent->TabList()) {
      if (auto* radio = dynamic_cast<TRadioButton*>(sibling)) {
        group << radio;
      }
    }
  }
  // A button can only be missing from its own group when it has no parent, so it then forms a
  // group of one.
  if (group.isEmpty()) {
    group << this;
  }
  return group;
}

void TRadioButton::MarkGroupTabStop() {
  const QList<TRadioButton*> group = Group();
  const bool anyChecked =
      std::any_of(group.begin(), group.end(), [](const TRadioButton* radio) { return radio->m_checked; });
  for (TRadioButton* radio : group) {
    radio->SetTabStop(anyChecked ? radio->m_checked : radio == group.front());
  }
}

void TRadioButton::Click() {
  SetChecked(true);
  TCustomControl::Click();
}

void TRadioButton::Paint() {
  TCanvas& canvas = Canvas();
  // The mark is centred vertically: a height of 17 gives a top of (17 - 13) / 2 = 2.
  const int top = (Height() - kMarkSize) / 2;
  const TRect mark = Bounds(0, top, kMarkSize, kMarkSize);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.Brush().SetColor(Enabled() ? clWindow : clBtnFace);
  canvas.Ellipse(mark.Left, mark.Top, mark.Right, mark.Bottom);
  if (m_checked) {
    const TColor ink = Enabled() ? clWindowText : clGrayText;
    canvas.Pen().SetColor(ink);
    canvas.Brush().SetColor(ink);
    // The dot is inset 4 pixels on each side, leaving a 5-pixel disc inside the 13-pixel ring.
    canvas.Ellipse(mark.Left + 4, mark.Top + 4, mark.Right - 4, mark.Bottom - 4);
  }
  canvas.Brush().SetColor(Color());
  canvas.SetBkMode(TRANSPARENT);
  canvas.Font().SetColor(Enabled() ? Font().Color() : clGrayText);
  TRect text = Rect(kMarkSize + 4, 0, Width(), Height());
  canvas.DrawText(Caption(), text, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  if (Focused() && !Caption().isEmpty()) {
    const int textHeight = canvas.TextHeight(Caption());
    const int textTop = (Height() - textHeight) / 2;
    // The frame runs one pixel around the caption text and is clamped to the control's bounds.
    canvas.DrawFocusRect(Rect(kMarkSize + 3, std::max(0, textTop - 1),
                              std::min(Width(), kMarkSize + 5 + canvas.TextWidth(Caption())),
                              std::min(Height(), textTop + textHeight + 1)));
  }
}

void TRadioButton::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  if (button == TMouseButton::mbLeft && !Focused() && CanFocus()) {
    SetFocus();
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TRadioButton::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  const bool forward = key == VK_DOWN || key == VK_RIGHT;
  if ((!forward && key != VK_UP && key != VK_LEFT) || parentWidget() == nullptr) {
    return;
  }
  QList<TRadioButton*> group = Group();
  // Buttons that cannot take the focus are skipped, but this one is kept so indexOf still finds
  // it.
  group.removeIf([this](const TRadioButton* radio) { return radio != this && !radio->CanFocus(); });
  // Clearing the key makes keyPressEvent stop, so the arrow is not also offered to the form as a
  // dialog key.
  key = 0;
  const qsizetype count = group.size();
  // Adding count - 1 steps back one place round the ring: with 3 buttons and this one at index 0,
  // Up gives (0 + 2) % 3 = 2, the last.
  TRadioButton* next = group[(group.indexOf(this) + (forward ? 1 : count - 1)) % count];
  if (next != this) {
    next->SetFocus();
    next->Click();
  }
}
