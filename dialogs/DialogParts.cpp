/*
 * Helpers that build the dialogs' common parts: the fixed frame, a width widened to fit the
 * caption, a gradient background, and white Arial buttons, labels and groups. Each control is
 * created with new on its parent, so the parent widget owns it. A dialog is expected to set its
 * frame size first, since AddBackground and FitTitle read the form's current size. After that it
 * adds its controls and calls RegisterControls, so that each named control can be found in the
 * registry.
 */
#include "dialogs/DialogParts.h"

#include <algorithm>

#include "platform/pictures/TBitmap.h"
#include "platform/widgets/ControlRegistry.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TitleBar.h"
#include "widgets/buttons/ButtonFaces.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/panels/TRzGroupBox.h"
#include "widgets/panelset/Gradients.h"

namespace DialogParts {

void SetDialogFrame(TForm& form, int width, int height) {
  form.resize(width, height);
  form.SetBorderStyle(TFormBorderStyle::bsDialog);
  form.SetPosition(TPosition::poScreenCenter);
}

void FitTitle(TForm& form, int width) {
  // frame is the width the window frame adds to the client width; it is added in when asking the
  // title bar how much caption room there is.
  const int frame = form.frameGeometry().width() - form.width();
  // The form grows only by the amount the caption text exceeds its room; for example, width 300, a
  // text width of 280 and a room of 250 give 330.
  const int wanted = width + std::max(0, TitleBar::TextWidth(form.Caption()) - TitleBar::Room(width + frame));
  const int now = form.width();
  if (wanted == now) {
    return;
  }
  // The shift is measured against the form's present width, so it also works when the form was
  // widened before. For example, width 300 widened from 300 to 330 gives a shift of 15, and a
  // later call from 330 to 340 gives 20-15 = 5.
  const int shift = (wanted - width) / 2 - (now - width) / 2;
  for (QWidget* child : form.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
    auto* control = dynamic_cast<TControl*>(child);
    if (control == nullptr) {
      continue;
    }
    // A direct child that starts at 0 and is as wide as the form is stretched to the new width.
    // Every other direct child moves by the shift to stay centred. Deeper children move with their
    // parents.
    if (control->Left() == 0 && control->Width() == now) {
      control->SetWidth(wanted);
    } else {
      control->SetLeft(control->Left() + shift);
    }
  }
  // The width is fixed at the new value and the height is kept as it is.
  form.setFixedSize(wanted, form.height());
}

TImage& AddBackground(TForm& form, const QString& name) {
  // The background is sized to the form as it is at the time of the call; a later resize does not
  // change it.
  const int width = form.width();
  const int height = form.height();
  auto* image = new TImage(&form);
  image->SetName(name);
  image->SetBounds(0, 0, width, height);
  image->SetStretch(true);
  TBitmap& base = image->Picture().Bitmap();
  base.SetSize(width, height);
  // The gradient runs vertically from a lighter blue-grey at the top to a dark one at the bottom.
  Rz::FillGradient(base.Canvas(), Rect(0, 0, width, height), Rz::TGradientDirection::gdVerticalEnd,
                   RGB(70, 80, 100), RGB(24, 28, 36), 64);
  return *image;
}

TRzBmpButton& AddButton(QWidget& parent, const QString& name, int left, int top, int modalResult) {
  auto* button = new TRzBmpButton(&parent);
  button->SetName(name);
  // Dialog buttons always have a fixed size of 80 by 30; only the position varies.
  button->SetBounds(left, top, 80, 30);
  button->Font().SetName(QStringLiteral("Arial"));
  button->Font().SetHeight(-13);
  button->Font().SetColor(clWhite);
  // The modal result is stored on the button, so pressing it can end a ShowModal with that result.
  button->SetModalResult(modalResult);
  ButtonFaces::DressFormButton(*button, clFuchsia);
  return *button;
}

TLabel& AddLabel(QWidget& parent, const QString& name, int left, int top, const QString& caption) {
  auto* label = new TLabel(&parent);
  label->SetName(name);
  label->SetLeft(left);
  label->SetTop(top);
  label->SetTransparent(true);
  label->Font().SetName(QStringLiteral("Arial"));
  label->Font().SetHeight(-13);
  label->Font().SetColor(clWhite);
  label->SetCaption(caption);
  return *label;
}

TLabel& AddCentredLabel(QWidget& parent, const QString& name, int left, int top, int width, const QString& caption) {
  TLabel& label = AddLabel(parent, name, left, top, caption);
  // AutoSize is switched off so that the fixed 20-high bounds stay in place, and the caption is
  // centred both across and down within them.
  label.SetAutoSize(false);
  label.SetBounds(left, top, width, 20);
  label.SetAlignment(TAlignment::taCenter);
  label.SetLayout(TTextLayout::tlCenter);
  return label;
}

TRzGroupBox& AddGroup(QWidget& parent, const QString& name, const QString& caption, int left, int top, int width,
                      int height, bool bold) {
  auto* group = new TRzGroupBox(&parent);
  group->SetName(name);
  group->SetBounds(left, top, width, height);
  group->SetCaption(caption);
  group->SetColor(kGroupColor);
  group->Font().SetName(QStringLiteral("Arial"));
  group->Font().SetHeight(-13);
  // Only a bold group gets the bold style; all groups share the same colour and font name and
  // size.
  if (bold) {
    group->Font().SetStyle({TFontStyle::fsBold});
  }
  return *group;
}

void RegisterControls(ControlRegistry& registry, QWidget& root) {
  // The root is registered only when it is a TControl with a non-empty name. Its descendants at
  // every depth follow under the same rule, and unnamed controls are skipped.
  if (auto* control = dynamic_cast<TControl*>(&root); control != nullptr && !control->Name().isEmpty()) {
    registry.Register(control->Name(), control);
  }
  for (QWidget* child : root.findChildren<QWidget*>(Qt::FindChildrenRecursively)) {
    if (auto* control = dynamic_cast<TControl*>(child); control != nullptr && !control->Name().isEmpty()) {
      registry.Register(control->Name(), control);
    }
  }
}

}  // namespace DialogParts
