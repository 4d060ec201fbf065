/*
 * A single-message box with an OK button that returns mrOk, reached through the global
 * fmInformation. On each show only the title and the button are relabelled; lbMessage keeps the
 * text the caller set before ShowModal, as the link dialog does for its FIR tap error.
 */
#include "dialogs/TfmInformation.h"

#include "dialogs/IDialogHost.h"
#include "platform/widgets/TLabel.h"
#include "widgets/buttons/TRzBmpButton.h"

TfmInformation* fmInformation = nullptr;

TfmInformation::TfmInformation(IDialogHost& host, QWidget* parent) : TForm(parent), m_host(host) {
  SetCaption(QStringLiteral("Informaion"));
  m_layout.Build(*this, 288, 174, QStringLiteral("lbMessage"), QStringLiteral("You Must Connect First !!"));
  lbMessage = m_layout.Message;
  btnOK = &MessageDialogLayout::AddButton(*this, QStringLiteral("btnOK"), 104, 128, mrOk);
  // The only button: Esc closes the box as it does.
  btnOK->SetCancel(true);
  fmInformation = this;
}

TfmInformation::~TfmInformation() {
  if (fmInformation == this) {
    fmInformation = nullptr;
  }
}

void TfmInformation::DoShow() {
  SetCaption(m_host.LookUpText(QStringLiteral("SID_INFO_TITLE")));
  btnOK->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_OK")));
  TForm::DoShow();
}
