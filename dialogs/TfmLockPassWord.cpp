/*
 * Runs the unlock prompt as a small state machine driven by two 100 ms timers. OK submits the
 * typed password, resets TickCount and sets UnlockResult to kWaiting, then tmCheck polls until the
 * reply dispatcher replaces that value through SetResult. A full or restricted verdict adjusts the
 * host's menu and access-lock state and arms tmCmd, whose single tick requests the preset
 * directory and closes. A wrong password re-primes the edit. Cancel, Escape, the window's close
 * and the time-out all end in goodbye, the disconnect timer and Close, while Withdrawing only
 * stops the timers.
 */
#include "dialogs/TfmLockPassWord.h"

#include <QCloseEvent>

#include "dialogs/DialogParts.h"
#include "dialogs/IDialogHost.h"
#include "dialogs/PasswordEdit.h"
#include "platform/widgets/ControlMessages.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "protocol/commands/UnitCommands.h"
#include "widgets/buttons/TRzBmpButton.h"

TfmLockPassWord* fmLockPassWord = nullptr;

namespace {

constexpr int kLockPassWordClientWidth = 190;
constexpr int kLockPassWordClientHeight = 148;
// One interval for both timers; with kMaxTicks at 30 the verdict wait lasts about three seconds.
constexpr int kTickMs = 100;
/// The kind of password CM_MCS_PASS_SUBMIT carries: the unlock password.
constexpr int kUnlockKind = 0;
/// Access-lock bit value of an editor with restricted rights.
constexpr int kAccessRestricted = 2;

}  // namespace

TfmLockPassWord::TfmLockPassWord(IDialogHost& host, QWidget* parent) : UnitDialog(parent), m_host(host) {
  SetName(QStringLiteral("fmLockPassWord"));
  SetCaption(QStringLiteral("UnLock Setting"));
  DialogParts::SetDialogFrame(*this, kLockPassWordClientWidth, kLockPassWordClientHeight);
  // No border icons: the prompt ends through a verdict, Cancel or the time-out.
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  imBase = &DialogParts::AddBackground(*this, QStringLiteral("imBase"));
  lblLockPassword = &DialogParts::AddLabel(*this, QStringLiteral("lblLockPassword"), 0, 16, QStringLiteral("UnLock Password"));
  lblLockPassword->SetAutoSize(false);
  lblLockPassword->SetBounds(0, 16, kLockPassWordClientWidth, 20);
  lblLockPassword->SetAlignment(TAlignment::taCenter);
  edName = &PasswordEdit::Add(*this, 45, 48, 100);
  edName->SetPasswordChar(QLatin1Char('*'));
  edName->SetText(QStringLiteral("****"));
  edName->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { edNameKeyDown(sender, key, shift); };
  // The buttons carry mrNone, and each handler calls Close itself once the prompt is done.
  btnOK = &DialogParts::AddButton(*this, QStringLiteral("btnOK"), 10, 100, mrNone);
  bnCancel = &DialogParts::AddButton(*this, QStringLiteral("bnCancel"), 100, 100, mrNone);
  btnOK->OnClick = [this](TObject* sender) { RzBmpButton1Click(sender); };
  bnCancel->OnClick = [this](TObject* sender) { bnCancelClick(sender); };
  // Both timers start disabled and are run one tick at a time: each handler disables its own timer
  // first and re-arms it only when another tick is wanted.
  for (TTimer* timer : {&tmCheck, &tmCmd}) {
    timer->SetEnabled(false);
    timer->SetInterval(kTickMs);
  }
  tmCheck.OnTimer = [this](TObject* sender) { tmCheckTimer(sender); };
  tmCmd.OnTimer = [this](TObject* sender) { tmCmdTimer(sender); };
  fmLockPassWord = this;
}

TfmLockPassWord::~TfmLockPassWord() {
  if (fmLockPassWord == this) {
    fmLockPassWord = nullptr;
  }
}

void TfmLockPassWord::DoShow() {
  SetCaption(m_host.LookUpText(QStringLiteral("SID_UNLOCK_TITLE")));
  DialogParts::FitTitle(*this, kLockPassWordClientWidth);
  lblLockPassword->SetCaption(m_host.LookUpText(QStringLiteral("SID_UNLOCK_PASSWORD")));
  btnOK->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_OK")));
  bnCancel->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_CANCEL")));
  ResetEdit();
  TForm::DoShow();
}

void TfmLockPassWord::ResetEdit() {
  edName->SetText(QStringLiteral("****"));
  edName->SetFocus();
  edName->SelectAll();
}

void TfmLockPassWord::RzBmpButton1Click(TObject* /*Sender*/) {
  // UnlockResult is overwritten with kWaiting after the send, so a verdict left from an earlier
  // attempt cannot be taken as the answer to this one; tmCheck then polls every 100 ms.
  m_host.SendCommand(CM_MCS_PASS_SUBMIT(m_host.GetUnitId(), kUnlockKind, PasswordEdit::Bytes(*edName)), true, 1);
  TickCount = 0;
  UnlockResult = kWaiting;
  tmCheck.SetEnabled(true);
}

void TfmLockPassWord::tmCheckTimer(TObject* /*Sender*/) {
  // The increment is done in int and cast back; TickCount reaches at most 31 before the wait ends,
  // well inside int8_t.
  TickCount = static_cast<std::int8_t>(TickCount + 1);
  // Disabled before the switch so that only the kWaiting branch, by re-arming, keeps polling.
  tmCheck.SetEnabled(false);
  switch (UnlockResult) {
    case kWrongPassword:
      // The edit is re-primed only when ShowMessage returns true; the user can then type again and
      // press OK.
      if (ShowMessage(QStringLiteral("Password Error!!"))) {
        ResetEdit();
      }
      break;
    case kFullAccess:
      tmCmd.SetEnabled(true);
      // Full access unlocks the menus and clears the whole access-lock state to 0; the read-out
      // follows on tmCmd's next tick.
      m_host.SetMenusLocked(false);
      m_host.SetAccessLockState(0);
      break;
    case kRestrictedAccess:
      tmCmd.SetEnabled(true);
      m_host.SetMenusLocked(true);
      // A unit may report the restriction only in its verdict; the window
      // enforces the panel lock by this bit after the read-out.
      m_host.SetAccessLockState(m_host.GetAccessLockState() | kAccessRestricted);
      m_host.ShowGainPage();
      break;
    case kWaiting:
      // Example: ticks 1 to 30 each re-arm tmCheck; on tick 31 with still no verdict the time-out
      // message shows and Cancel's goodbye path runs.
      if (TickCount <= kMaxTicks) {
        tmCheck.SetEnabled(true);
      } else if (ShowMessage(QStringLiteral("Check Time Out!"))) {
        bnCancelClick(this);
      }
      break;
    // A verdict outside the four known values stops polling and does nothing, leaving the prompt
    // open for another OK or Cancel.
    default:
      break;
  }
}

void TfmLockPassWord::tmCmdTimer(TObject* /*Sender*/) {
  tmCmd.SetEnabled(false);
  // Runs only after an access verdict, so the preset directory is never requested from a unit that
  // is still locked.
  m_host.SendCommand(CM_MCS_CMD(m_host.GetUnitId(), CMD_READ_PRESET_DIRECTORY), false, 1);
  Close();
}

void TfmLockPassWord::bnCancelClick(TObject* /*Sender*/) {
  // A verdict arriving after the goodbye must not start the read-out.
  tmCheck.SetEnabled(false);
  tmCmd.SetEnabled(false);
  m_host.SendCommand(CM_MCS_CMD(m_host.GetUnitId(), CMD_GOODBYE), true, 1);
  // Goodbye is sent first and the disconnect timer started after it; the link is dropped later,
  // not here.
  m_host.StartDisconnectTimer();
  Close();
}

void TfmLockPassWord::Withdrawing() {
  // Unlike Cancel, this sends nothing to the unit, because the link has already ended.
  tmCheck.SetEnabled(false);
  tmCmd.SetEnabled(false);
}

void TfmLockPassWord::edNameKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/) {
  if (Key == VK_RETURN) {
    // Key is zeroed so the edit does not also handle Return or Escape; the button clicks reach the
    // same handlers as the mouse does.
    Key = 0;
    btnOK->Click();
  } else if (Key == VK_ESCAPE) {
    Key = 0;
    bnCancel->Click();
  }
}

void TfmLockPassWord::WndProc(TMessage& message) {
  if (message.Msg == CM_DIALOGKEY && message.WParam == VK_ESCAPE) {
    message.Result = 1;
    bnCancel->Click();
    return;
  }
  TForm::WndProc(message);
}

void TfmLockPassWord::closeEvent(QCloseEvent* event) {
  // The window's own close is Cancel: goodbye and disconnect, never a
  // silent close that leaves a locked unit linked.
  event->ignore();
  if (Modal() && ModalResult() != mrNone) {
    return;  // already closing through a verdict or Cancel
  }
  bnCancelClick(this);
}
