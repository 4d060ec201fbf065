/*
 * Asks a yes/no lock question and hands the answer to whichever lock setting dialogs exist,
 * instead of returning it. OK stores 1 and Cancel stores 0 through Answer, then each closes the
 * window. Escape is routed to Cancel, and a close that no button answered also stores 0. The
 * setting dialog that showed it modally reads its own LockConfirmed flag afterwards, so every way
 * out stores an answer before the window goes away.
 */
#include "dialogs/TfmLockConfirm.h"

#include <QCloseEvent>

#include "dialogs/IDialogHost.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmPanelLockSetup.h"
#include "platform/widgets/ControlMessages.h"
#include "platform/widgets/InputTypes.h"
#include "platform/widgets/TLabel.h"
#include "widgets/buttons/TRzBmpButton.h"

TfmLockConfirm* fmLockConfirm = nullptr;

TfmLockConfirm::TfmLockConfirm(IDialogHost& host, QWidget* parent) : UnitDialog(parent), m_host(host) {
  SetName(QStringLiteral("fmLockConfirm"));
  SetCaption(QStringLiteral("Informaion"));
  m_layout.Build(*this, 286, 175, QStringLiteral("lbMessage"), QStringLiteral("Are you sure to Lock ?"));
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  lbMessage = m_layout.Message;
  btnOK = &MessageDialogLayout::AddButton(*this, QStringLiteral("btnOK"), 42, 129, mrNone);
  btnCancel = &MessageDialogLayout::AddButton(*this, QStringLiteral("btnCancel"), 164, 129, mrNone);
  btnOK->OnClick = [this](TObject* sender) { btnOKClick(sender); };
  btnCancel->OnClick = [this](TObject* sender) { btnCancelClick(sender); };
  // The global is set last, so others see the dialog only once its buttons and handlers exist; the
  // destructor clears it only while it still points here.
  fmLockConfirm = this;
}

TfmLockConfirm::~TfmLockConfirm() {
  if (fmLockConfirm == this) {
    fmLockConfirm = nullptr;
  }
}

void TfmLockConfirm::DoShow() {
  SetCaption(m_host.LookUpText(QStringLiteral("SID_INFO_TITLE")));
  btnOK->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_OK")));
  btnCancel->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_CANCEL")));
  TForm::DoShow();
}

// Both dialogs are written because the answer carries no record of which one asked; a dialog that
// does not exist is skipped.
void TfmLockConfirm::Answer(int answer) {
  if (fmLockSetup != nullptr) {
    fmLockSetup->SetConfirmed(answer);
  }
  if (fmPanelLockSetup != nullptr) {
    fmPanelLockSetup->SetConfirmed(answer);
  }
}

void TfmLockConfirm::btnOKClick(TObject* /*Sender*/) {
  Answer(1);
  Close();
}

void TfmLockConfirm::btnCancelClick(TObject* /*Sender*/) {
  Answer(0);
  Close();
}

void TfmLockConfirm::WndProc(TMessage& message) {
  // Escape arrives as a dialog key; Result 1 marks it handled so default processing does not act
  // on it too, and clicking Cancel reuses the answer-and-close path.
  if (message.Msg == CM_DIALOGKEY && message.WParam == VK_ESCAPE) {
    message.Result = 1;
    btnCancel->Click();
    return;
  }
  TForm::WndProc(message);
}

void TfmLockConfirm::closeEvent(QCloseEvent* event) {
  // The window's own close is Cancel, unless a button has already answered.
  if (!Modal() || ModalResult() == mrNone) {
    Answer(0);
  }
  TForm::closeEvent(event);
}
