/*
 * Lets the administrator set or delete the unit's lock, or hands over to the panel lock setting.
 * DoShow lays the dialog out from UserLockState, which lives in the host's MainWindowState: with a
 * non-zero state the Delete button and the panel-control box appear, and OK and Cancel move up. OK
 * and Delete first ask fmLockConfirm through Confirm, which returns the flag that the confirmation
 * wrote back through SetConfirmed. Setting the lock sends the password and then goodbye, and arms
 * tmClose, so the disconnect timer starts on the next 100 ms tick. Deleting clears both locks on
 * the unit and the local copies.
 */
#include "dialogs/TfmLockSetup.h"

#include "components/MainWindowState.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IDialogHost.h"
#include "dialogs/PasswordEdit.h"
#include "dialogs/TfmLockConfirm.h"
#include "dialogs/TfmPanelLockSetup.h"
#include "platform/widgets/ControlMessages.h"
#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "protocol/commands/UnitCommands.h"
#include "widgets/buttons/TRzBmpButton.h"

TfmLockSetup* fmLockSetup = nullptr;

namespace {

constexpr int kLockSetupClientWidth = 300;
constexpr int kLockSetupClientHeight = 190;
constexpr int kEditLeft = 100;
// Put into the edit and selected on every show, so typing replaces it.
constexpr char kDefaultAdminPassword[] = "8531";

}  // namespace

TfmLockSetup::TfmLockSetup(IDialogHost& host, QWidget* parent) : UnitDialog(parent), m_host(host) {
  SetName(QStringLiteral("fmLockSetup"));
  SetCaption(QStringLiteral("Lock Setting"));
  DialogParts::SetDialogFrame(*this, kLockSetupClientWidth, kLockSetupClientHeight);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  imBase = &DialogParts::AddBackground(*this, QStringLiteral("imBase"));
  lblLockPassword =
      &DialogParts::AddLabel(*this, QStringLiteral("lblLockPassword"), 0, 34, QStringLiteral("Administrator Password"));
  lblLockPassword->SetAutoSize(false);
  lblLockPassword->SetBounds(0, 34, kLockSetupClientWidth, 20);
  lblLockPassword->SetAlignment(TAlignment::taCenter);
  edName = &PasswordEdit::Add(*this, kEditLeft, 75, 100);
  edName->SetTabStop(false);
  edName->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { edNameKeyDown(sender, key, shift); };
  btnOK = &DialogParts::AddButton(*this, QStringLiteral("btnOK"), 60, 125, mrNone);
  btnDelete = &DialogParts::AddButton(*this, QStringLiteral("btnDelete"), 115, 105, mrNone);
  btnExit = &DialogParts::AddButton(*this, QStringLiteral("btnExit"), 180, 125, mrNone);
  btnExit->SetCaption(QStringLiteral("Cancel"));
  btnOK->OnClick = [this](TObject* sender) { btnOKClick(sender); };
  btnDelete->OnClick = [this](TObject* sender) { btnDeleteClick(sender); };
  btnExit->OnClick = [this](TObject* sender) { btnExitClick(sender); };
  cbPanelControl = new TCheckBox(this);
  cbPanelControl->SetName(QStringLiteral("cbPanelControl"));
  cbPanelControl->SetBounds(24, 152, 270, 20);
  cbPanelControl->SetColor(clNone);
  cbPanelControl->Font().SetName(QStringLiteral("Arial"));
  cbPanelControl->Font().SetHeight(-13);
  cbPanelControl->Font().SetColor(clWhite);
  cbPanelControl->SetCaption(QStringLiteral("Allow restricted control panel access"));
  tmClose.SetEnabled(false);
  // One 100 ms tick: tmCloseTimer starts the disconnect only after OK has sent the lock and
  // goodbye commands and closed the dialog.
  tmClose.SetInterval(100);
  tmClose.OnTimer = [this](TObject* sender) { tmCloseTimer(sender); };
  fmLockSetup = this;
}

TfmLockSetup::~TfmLockSetup() {
  if (fmLockSetup == this) {
    fmLockSetup = nullptr;
  }
}

// The state is read from and written to the host on every call, so the dialog keeps no copy and
// sees changes made elsewhere at its next show.
std::uint8_t TfmLockSetup::UserLockState() const { return m_host.State().LockSetupUserLockState; }

void TfmLockSetup::SetUserLockState(int state) {
  m_host.State().LockSetupUserLockState = static_cast<std::uint8_t>(state);
}

void TfmLockSetup::DoShow() {
  SetCaption(m_host.LookUpText(QStringLiteral("SID_LOCK_TITLE")));
  lblLockPassword->SetCaption(m_host.LookUpText(QStringLiteral("SID_ADMINISTRATOR_PASSWORD")));
  cbPanelControl->SetCaption(m_host.LookUpText(QStringLiteral("SID_PANEL_CONTROL")));
  btnOK->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_OK")));
  btnDelete->SetCaption(m_host.LookUpText(QStringLiteral("SID_DELETE")));
  btnExit->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_CANCEL")));
  // Example: state 2 gives the locked layout, with the edit at 65, OK at 30,105 and Cancel at
  // 200,105, Delete and the box visible, and the box checked because bit 2 is set. State 0 gives
  // the edit at 75, the buttons at row 125, both hidden and the box unchecked.
  const std::uint8_t state = UserLockState();
  const bool locked = state != 0;
  edName->SetTop(locked ? 65 : 75);
  btnOK->SetBounds(locked ? 30 : 60, locked ? 105 : 125, btnOK->Width(), btnOK->Height());
  btnExit->SetBounds(locked ? 200 : 180, locked ? 105 : 125, btnExit->Width(), btnExit->Height());
  btnDelete->SetVisible(locked);
  cbPanelControl->SetVisible(locked);
  cbPanelControl->SetChecked(locked && (state & 2) != 0);
  // The edit is reset on every show, so a password typed earlier does not survive a close.
  edName->SetText(QLatin1String(kDefaultAdminPassword));
  edName->SetFocus();
  edName->SelectAll();
  TForm::DoShow();
}

// With no confirmation dialog, the result rests on LockConfirmed as it stands; the flag is cleared
// on every return, so each answer is used only once.
bool TfmLockSetup::Confirm(const char* key) {
  bool open = true;
  if (fmLockConfirm != nullptr) {
    fmLockConfirm->lbMessage->SetCaption(m_host.LookUpText(QLatin1String(key)));
    // False here means the dialog was withdrawn while the question was open, and any answer stored
    // meanwhile is ignored.
    open = ShowModalOver(*fmLockConfirm);
  }
  const bool confirmed = open && LockConfirmed != 0;
  LockConfirmed = 0;
  return confirmed;
}

void TfmLockSetup::btnOKClick(TObject* /*Sender*/) {
  // A checked box bypasses the administrator lock: only the panel lock setting is shown, and
  // nothing is sent from here.
  if (cbPanelControl->Checked()) {
    if (fmPanelLockSetup != nullptr) {
      fmPanelLockSetup->ShowModal(this);
    }
    return;
  }
  if (!Confirm("SID_LOCK_CONFIRM")) {
    return;
  }
  const int unitId = m_host.GetUnitId();
  // Order matters: the lock with flag 1 goes out first, then goodbye, and only then is tmClose
  // armed to start the disconnect.
  m_host.SendCommand(CM_MCS_SET_LOCK(unitId, PasswordEdit::Bytes(*edName), 1), true, 1);
  m_host.SendCommand(CM_MCS_CMD(unitId, CMD_GOODBYE), true, 1);
  tmClose.SetEnabled(true);
  Close();
}

void TfmLockSetup::tmCloseTimer(TObject* /*Sender*/) {
  tmClose.SetEnabled(false);
  m_host.StartDisconnectTimer();
  Close();
}

void TfmLockSetup::btnDeleteClick(TObject* /*Sender*/) {
  if (!Confirm("SID_DELETE_CONFIRM")) {
    return;
  }
  const int unitId = m_host.GetUnitId();
  // Deletion sends the administrator lock with flag 0 and the typed password, then resets the user
  // lock with zero-filled password bytes of PasswordEdit::kLength and zero permissions.
  m_host.SendCommand(CM_MCS_SET_LOCK(unitId, PasswordEdit::Bytes(*edName), 0), true, 1);
  m_host.SendCommand(CM_MCS_SET_USER_LOCK(unitId, QByteArray(PasswordEdit::kLength, '\0'), {0, 0, 0}, 0), true, 1);
  if (fmPanelLockSetup != nullptr) {
    // The local mirrors are cleared to match the unit: the panel permission bytes, UserLockState
    // and the check box, so the next show uses the unlocked layout. Unlike OK, no goodbye is sent,
    // so the link stays up.
    fmPanelLockSetup->SetPermissionBytes(0, 0, 0);
  }
  SetUserLockState(0);
  cbPanelControl->SetChecked(false);
  Close();
}

// Cancel sends nothing to the unit.
void TfmLockSetup::btnExitClick(TObject* /*Sender*/) { Close(); }

void TfmLockSetup::edNameKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/) {
  // Return acts as OK and Escape as Cancel; Key is zeroed so the edit does not handle them as
  // well.
  if (Key == VK_RETURN) {
    Key = 0;
    btnOK->Click();
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    btnExit->Click();
  }
}

void TfmLockSetup::WndProc(TMessage& message) {
  // Escape as a dialog key is marked handled and routed to Cancel, the same as in the edit.
  if (message.Msg == CM_DIALOGKEY && message.WParam == VK_ESCAPE) {
    message.Result = 1;
    btnExit->Click();
    return;
  }
  TForm::WndProc(message);
}
