/*
 * Builds the centred, upper-case password edit that takes at most kLength characters and kLength
 * ANSI bytes, and reads it back as a kLength-byte code-page field; the char filter keeps only
 * characters for which CodePageHolds is true.
 */
#include "dialogs/PasswordEdit.h"

#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/TEdit.h"

namespace PasswordEdit {

TEdit& Add(QWidget& parent, int left, int top, int width) {
  auto* edit = new TEdit(&parent);
  edit->SetName(QStringLiteral("edName"));
  edit->SetBounds(left, top, width, 24);
  edit->Font().SetName(QStringLiteral("Arial"));
  edit->Font().SetHeight(-14);
  edit->SetCharCase(TEditCharCase::ecUpperCase);
  edit->SetMaxLength(kLength);
  edit->SetMaxAnsiBytes(kLength);
  edit->SetAlignment(TAlignment::taCenter);
  edit->SetCharFilter([](QChar c) { return CodePageHolds(QString(c)); });
  return *edit;
}

// The text is cut to kLength characters before it is converted, so the field never gets more than
// the edit could show.
QByteArray Bytes(const TEdit& edit) { return WideToAnsiField(edit.Text().left(kLength), kLength); }

}  // namespace PasswordEdit
