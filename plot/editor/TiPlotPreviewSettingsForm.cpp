/*
 * Builds the print settings dialog in code. It has a margin group with four numeric edits, an
 * orientation radio group, a document name edit, a paper size combo box, and OK and Cancel buttons
 * that set the form's modal result. SetValues copies a preview form's print settings into the
 * controls. TakeValues copies them back, keeping a margin whose edit holds no finite number and
 * the paper size when no item is chosen. Tab order is chained explicitly once every control
 * exists.
 */
#include "plot/editor/TiPlotPreviewSettingsForm.h"

#include <cmath>
#include <iterator>

#include <QLocale>

#include "platform/widgets/TLabel.h"
#include "plot/editor/TiComponentEditorButton.h"
#include "plot/editor/TiComponentEditorComboBox.h"
#include "plot/editor/TiComponentEditorEdit.h"
#include "plot/editor/TiComponentEditorGroupBox.h"
#include "plot/editor/TiComponentEditorRadioGroup.h"
#include "plot/editor/TiPlotPreviewForm.h"

namespace {

// Each margin edit is 33 x 21, and its position counts from the group box it is created in.
TiComponentEditorEdit* MarginEdit(QWidget* parent, const char* name, int left, int top) {
  auto* edit = new TiComponentEditorEdit(parent);
  edit->SetName(QString::fromLatin1(name));
  edit->SetNumeric(true);
  edit->SetBounds(left, top, 33, 21);
  return edit;
}

// A label has fixed width and right-justified text, so the caption's right end stays at left +
// width whatever its length.
TLabel* RightLabel(QWidget* parent, const char* name, const char* caption, int left, int top, int width) {
  auto* label = new TLabel(parent);
  label->SetName(QString::fromLatin1(name));
  label->SetAutoSize(false);
  label->SetAlignment(TAlignment::taRightJustify);
  label->SetCaption(QString::fromLatin1(caption));
  label->SetBounds(left, top, width, 13);
  return label;
}

// Both buttons stand at x = 320 with a 75 x 25 size. A click only sets the form's modal result to
// the captured value.
TiComponentEditorButton* ResultButton(TForm* form, const char* name, const char* caption, int top,
                                      TModalResult result) {
  auto* button = new TiComponentEditorButton(form);
  button->SetName(QString::fromLatin1(name));
  button->SetCaption(QString::fromLatin1(caption));
  button->SetBounds(320, top, 75, 25);
  button->OnClick = [form, result](TObject*) { form->SetModalResult(result); };
  return button;
}

/// The edit's number, or current when its text is no finite number.
double MarginOf(const TiComponentEditorEdit& edit, double current) {
  // A comma is taken as the decimal point and parsed in the C locale, so "12,5" and "12.5" both
  // give 12.5. Empty text, text like "12,5.1" or a non-finite result keeps current.
  QString text = edit.text().trimmed();
  text.replace(QLatin1Char(','), QLatin1Char('.'));
  bool ok = false;
  const double value = QLocale::c().toDouble(text, &ok);
  return ok && std::isfinite(value) ? value : current;
}

}  // namespace

// The margin edits are created inside PrinterMarginGroupBox, so that member must be declared, and
// hence initialised, before them.
TiPlotPreviewSettingsForm::TiPlotPreviewSettingsForm(QWidget* parent)
    : TForm(parent),
      PrinterMarginGroupBox(new TiComponentEditorGroupBox(this)),
      PrintMarginTopEdit(MarginEdit(PrinterMarginGroupBox, "PrintMarginTopEdit", 52, 19)),
      PrintMarginLeftEdit(MarginEdit(PrinterMarginGroupBox, "PrintMarginLeftEdit", 20, 43)),
      PrintMarginRightEdit(MarginEdit(PrinterMarginGroupBox, "PrintMarginRightEdit", 84, 43)),
      PrintMarginBottomEdit(MarginEdit(PrinterMarginGroupBox, "PrintMarginBottomEdit", 52, 67)),
      PrintOrientationRadioGroup(new TiComponentEditorRadioGroup(this)),
      // Right-justified labels ending at x = 88 and starting at the form's
      // left edge, so that the installed faces' wider captions are not clipped.
      Label175(RightLabel(this, "Label175", "Document Name", 0, 135, 88)),
      PrintDocumentNameEdit(new TiComponentEditorEdit(this)),
      Label120(RightLabel(this, "Label120", "Paper Size", 0, 161, 88)),
      PrintPaperSizeComboBox(new TiComponentEditorComboBox(this)),
      Button1(ResultButton(this, "Button1", "OK", 24, mrOk)),
      Button2(ResultButton(this, "Button2", "Cancel", 56, mrCancel)) {
  SetName(QStringLiteral("iPlotPreviewSettingsForm"));
  SetCaption(QStringLiteral("Settings"));
  // The form is 419 x 237, centred on the screen.
  SetBounds(0, 0, 419, 237);
  SetColor(clBtnFace);
  SetPosition(TPosition::poScreenCenter);
  Font().SetName(QStringLiteral("MS Sans Serif"));
  Font().SetHeight(-11);

  PrinterMarginGroupBox->SetName(QStringLiteral("PrinterMarginGroupBox"));
  PrinterMarginGroupBox->setTitle(QStringLiteral("Margin"));
  PrinterMarginGroupBox->SetBounds(144, 12, 137, 101);
  PrintOrientationRadioGroup->SetName(QStringLiteral("PrintOrientationRadioGroup"));
  PrintOrientationRadioGroup->SetCaption(QStringLiteral("Orientation"));
  PrintOrientationRadioGroup->SetBounds(8, 12, 121, 101);
  PrintOrientationRadioGroup->SetItems({QStringLiteral("Portrait"), QStringLiteral("Landscape")});
  // Portrait is selected until SetValues sets the orientation.
  PrintOrientationRadioGroup->SetAsInteger(0);
  PrintDocumentNameEdit->SetName(QStringLiteral("PrintDocumentNameEdit"));
  PrintDocumentNameEdit->SetBounds(96, 131, 185, 21);
  PrintPaperSizeComboBox->SetName(QStringLiteral("PrintPaperSizeComboBox"));
  PrintPaperSizeComboBox->SetBounds(96, 158, 185, 21);
  // PrintSize is exchanged as the item index: 0 Letter, 1 Legal, 2 A3, 3 A4, 4 A5.
  PrintPaperSizeComboBox->SetItems({QStringLiteral("Letter"), QStringLiteral("Legal"), QStringLiteral("A3"),
                                    QStringLiteral("A4"), QStringLiteral("A5")});

  // Qt's setTabOrder over each consecutive pair makes Tab run the margins top, left, right and
  // bottom, then orientation, name, paper size, OK and Cancel.
  QWidget* const order[] = {PrintMarginTopEdit, PrintMarginLeftEdit, PrintMarginRightEdit, PrintMarginBottomEdit,
                            PrintOrientationRadioGroup, PrintDocumentNameEdit, PrintPaperSizeComboBox, Button1,
                            Button2};
  for (std::size_t i = 1; i < std::size(order); ++i) {
    setTabOrder(order[i - 1], order[i]);
  }
}

void TiPlotPreviewSettingsForm::SetValues(const TiPlotPreviewForm& preview) {
  PrintMarginTopEdit->SetAsFloat(preview.PrintMarginTop);
  PrintMarginLeftEdit->SetAsFloat(preview.PrintMarginLeft);
  PrintMarginRightEdit->SetAsFloat(preview.PrintMarginRight);
  PrintMarginBottomEdit->SetAsFloat(preview.PrintMarginBottom);
  // The orientation goes in as its integer value, while TakeValues reads only index 1 as
  // landscape. The round trip holds only while portrait is 0 and landscape is 1.
  PrintOrientationRadioGroup->SetAsInteger(int(preview.PrintOrientation));
  PrintDocumentNameEdit->SetAsString(preview.PrintDocumentName);
  PrintPaperSizeComboBox->SetAsInteger(preview.PrintSize);
}

void TiPlotPreviewSettingsForm::TakeValues(TiPlotPreviewForm& preview) const {
  preview.PrintMarginTop = MarginOf(*PrintMarginTopEdit, preview.PrintMarginTop);
  preview.PrintMarginLeft = MarginOf(*PrintMarginLeftEdit, preview.PrintMarginLeft);
  preview.PrintMarginRight = MarginOf(*PrintMarginRightEdit, preview.PrintMarginRight);
  preview.PrintMarginBottom = MarginOf(*PrintMarginBottomEdit, preview.PrintMarginBottom);
  // Any index other than 1, including no selection, is read as portrait.
  preview.PrintOrientation = PrintOrientationRadioGroup->AsInteger() == 1 ? TPrinterOrientation::poLandscape
                                                                          : TPrinterOrientation::poPortrait;
  preview.PrintDocumentName = PrintDocumentNameEdit->AsString();
  // With no item chosen, the negative index leaves PrintSize as it was.
  if (PrintPaperSizeComboBox->AsInteger() >= 0) {
    preview.PrintSize = PrintPaperSizeComboBox->AsInteger();
  }
}
