#include "platform/widgets/TRadioButton.h"

#include <algorithm>

#include "platform/drawing/GdiConstants.h"

namespace {
constexpr int kMarkSize = 13;
}

TRadioButton::TRadioButton(QWidget* parent) : TCustomControl(parent) {
  SetBounds(0, 0, 113, 17);
  SetParentColor(true);
  SetTabStop(true);
}

void TRadioButton::SetChecked(bool value) {
  if (!StoreIfChanged(m_checked, value)) {
    return;
  }
  if (m_checked && parentWidget() != nullptr) {
    for (QObject* sibling : parentWidget()->children()) {
      auto* other = dynamic_cast<TRadioButton*>(sibling);
      if (other != nullptr && other != this) {
        other->SetChecked(false);
      }
    }
  }
  Invalidate();
}

void TRadioButton::Click() {
  SetChecked(true);
  TCustomControl::Click();
}

void TRadioButton::Paint() {
  TCanvas& canvas = Canvas();
  const int top = (Height() - kMarkSize) / 2;
  const TRect mark = Bounds(0, top, kMarkSize, kMarkSize);
  canvas.Pen().SetColor(clBtnShadow);
  canvas.Brush().SetColor(Enabled() ? clWindow : clBtnFace);
  canvas.Ellipse(mark.Left, mark.Top, mark.Right, mark.Bottom);
  if (m_checked) {
    const TColor ink = Enabled() ? clWindowText : clGrayText;
    canvas.Pen().SetColor(ink);
    canvas.Brush().SetColor(ink);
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
    canvas.DrawFocusRect(Rect(kMarkSize + 3, std::max(0, textTop - 1),
                              std::min(Width(), kMarkSize + 5 + canvas.TextWidth(Caption())),
                              std::min(Height(), textTop + textHeight + 1)));
  }
}

void TRadioButton::KeyDown(WORD& key, TShiftState shift) {
  TCustomControl::KeyDown(key, shift);
  const bool forward = key == VK_DOWN || key == VK_RIGHT;
  if ((!forward && key != VK_UP && key != VK_LEFT) || parentWidget() == nullptr) {
    return;
  }
  QList<TRadioButton*> group;
  for (QObject* sibling : parentWidget()->children()) {
    if (auto* radio = dynamic_cast<TRadioButton*>(sibling); radio != nullptr && (radio == this || radio->CanFocus())) {
      group << radio;
    }
  }
  key = 0;
  const qsizetype count = group.size();
  TRadioButton* next = group[(group.indexOf(this) + (forward ? 1 : count - 1)) % count];
  if (next != this) {
    next->SetFocus();
    next->Click();
  }
}
