#include "dialogs/UnitDialog.h"

#include <QDialog>

#include "platform/widgets/MessageBox.h"

UnitDialog::UnitDialog(QWidget* parent) : TForm(parent) {}

void UnitDialog::Withdraw() {
  ++m_withdrawals;
  Withdrawing();
  // The message shown over the dialog is its own child; it closes with it.
  for (QDialog* message : findChildren<QDialog*>(Qt::FindDirectChildrenOnly)) {
    message->reject();
  }
  if (Modal()) {
    // A result set keeps the close from being taken as the user's Cancel.
    // The modal loop ends once the loops run inside it have (the search
    // for a unit after a lost link is one), so the dialog hides now.
    SetModalResult(mrCancel);
  }
  SetVisible(false);
}

bool UnitDialog::ShowMessage(const QString& text) {
  const int withdrawals = m_withdrawals;
  ShowInformationMessage(this, text);
  return withdrawals == m_withdrawals;
}

bool UnitDialog::ShowModalOver(TForm& dialog) {
  const int withdrawals = m_withdrawals;
  dialog.ShowModal(this);
  return withdrawals == m_withdrawals;
}
