/*
 * Tests the four lock dialogs: the password prompt, the user lock setup, the panel lock setup and
 * the confirmation. All four are built once per test over one RecordingDialogHost. Its log records
 * each command sent, as its code, payload bytes in hex and a trailing flag, and each call into the
 * program, such as starting the disconnect timer. The dialogs read the lock states and panel
 * permission bytes in the host's state on Show and write them back. Modal confirmations are
 * answered by a ModalDialogCloser whose callback receives each modal as it is shown, and
 * Confirming builds one that clicks OK or Cancel.
 */
#include <chrono>
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTimer>

#include "components/PanelLockTable.h"
#include "dialogs/TfmLockConfirm.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmPanelLockSetup.h"
#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "tests/dialogs/RecordingDialogHost.h"
#include "tests/support/EditInput.h"
#include "tests/support/ModalDialogCloser.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

using Log = std::vector<std::string>;

// Sends only a key press, with no release, straight to the QLineEdit the TEdit holds, so the
// edit's own key handling runs.
void PressKey(TEdit& edit, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(edit.findChild<QLineEdit*>(), &press);
}

/// The four lock dialogs over a recording host, as the program creates them.
class LockDialogsTest : public ::testing::Test {
protected:
  LockDialogsTest() {
    // English texts the dialogs look up by key; the confirmation's questions and the button
    // captions come from here.
    host.englishTexts = {{"SID_LOCK_CONFIRM", "Are you sure to lock ?"},
                         {"SID_DELETE_CONFIRM", "Are you sure to delete ?"},
                         {"SID_EXIT_OK", "OK"},
                         {"SID_DELETE", "Delete"},
                         {"SID_EXIT_CANCEL", "Cancel"}};
  }
  ~LockDialogsTest() override {
    // Every form is hidden first, so none is still showing while the members are destroyed.
    for (TForm* form : std::initializer_list<TForm*>{&prompt, &setup, &panel, &confirm}) {
      form->Hide();
    }
  }

  /// Closes the confirmation with OK, or with Cancel when `yes` is false,
  /// and any other modal with `other`.
  ModalDialogCloser::Answer Confirming(bool yes, const std::function<void(QWidget*)>& other = {}) {
    // The callback is handed each modal as it is shown. A modal that is not the confirmation goes
    // to other when one is given, and is otherwise left alone.
    return [this, yes, other](QWidget* dialog) {
      if (dialog == &confirm) {
        (yes ? confirm.btnOK : confirm.btnCancel)->Click();
      } else if (other) {
        other(dialog);
      }
    };
  }

  // host is declared first, so it is built before the dialogs that hold it and destroyed after
  // them.
  RecordingDialogHost host;
  TfmLockPassWord prompt{host};
  TfmLockSetup setup{host};
  TfmPanelLockSetup panel{host};
  TfmLockConfirm confirm{host};
};

TEST_F(LockDialogsTest, LockSetup_showLayoutFollowsTheUserLockState) {
  struct Case {
    int state;
    int editTop, okLeft, exitLeft, buttonTop;
    bool extras, checked;
  };
  // State 0 shows the plain layout with two buttons. States 1, 2 and 3 move the edit up, spread OK
  // and Exit wider, and show Delete and the panel control box, which only states 2 and 3 check.
  for (const Case c : {Case{0, 75, 60, 180, 125, false, false}, Case{1, 65, 30, 200, 105, true, false},
                       Case{3, 65, 30, 200, 105, true, true}, Case{2, 65, 30, 200, 105, true, true}}) {
    // The box is set to the opposite of what is expected, so the check proves that Show sets it.
    setup.cbPanelControl->SetChecked(!c.checked);
    host.state.LockSetupUserLockState = static_cast<std::uint8_t>(c.state);
    setup.Show();
    EXPECT_EQ(setup.edName->Top(), c.editTop) << c.state;
    EXPECT_EQ(setup.btnOK->Left(), c.okLeft) << c.state;
    EXPECT_EQ(setup.btnExit->Left(), c.exitLeft) << c.state;
    EXPECT_EQ(setup.btnOK->Top(), c.buttonTop) << c.state;
    EXPECT_EQ(setup.btnExit->Top(), c.buttonTop) << c.state;
    EXPECT_EQ(setup.btnDelete->Visible(), c.extras) << c.state;
    EXPECT_EQ(setup.cbPanelControl->Visible(), c.extras) << c.state;
    EXPECT_EQ(setup.cbPanelControl->Checked(), c.checked) << c.state;
    // In every state the edit opens holding 8531, fully selected.
    EXPECT_EQ(setup.edName->Text(), QStringLiteral("8531"));
    EXPECT_EQ(setup.edName->findChild<QLineEdit*>()->selectedText(), QStringLiteral("8531"));
    setup.Hide();
  }
  // The form's size is the same in every state, and Show alone sends nothing.
  EXPECT_EQ(setup.width(), 300);
  EXPECT_EQ(setup.height(), 190);
  EXPECT_TRUE(host.log.empty());
}

TEST_F(LockDialogsTest, LockSetup_okConfirmedLocksSaysGoodbyeAndDisconnectsACancelledOneSendsNothing) {
  host.state.LockSetupUserLockState = 0;
  setup.Show();
  {
    // Cancelling the confirmation leaves setup open, sends nothing and keeps LockConfirmed at 0.
    ModalDialogCloser closer(Confirming(false));
    setup.btnOK->Click();
  }
  EXPECT_EQ(confirm.lbMessage->Caption(), QStringLiteral("Are you sure to lock ?"));
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(setup.isVisible());
  EXPECT_EQ(setup.LockConfirmed, 0);

  ModalDialogCloser closer(Confirming(true));
  setup.btnOK->Click();
  // Confirming sends the lock command, whose last payload byte is 01 here and 00 for a delete,
  // then the goodbye with code 17.
  EXPECT_EQ(host.log, (Log{"47 [38 35 33 31 01] append 1", "17 [] append 1"}));
  EXPECT_FALSE(setup.isVisible());
  EXPECT_EQ(setup.LockConfirmed, 0) << "read and cleared";
  // StartDisconnectTimer arrives later from an event, not within the click, after which tmClose is
  // stopped.
  EXPECT_TRUE(ProcessEventsUntil([&] { return host.log.size() == 3; }, 5s));
  EXPECT_EQ(host.log.back(), "StartDisconnectTimer");
  EXPECT_FALSE(setup.tmClose.Enabled());
}

TEST_F(LockDialogsTest, Confirm_answeredYesAsTheLinkEnds_theDialogThatAskedSendsNothing) {
  // The user's OK and the end of the link reach the program before the
  // confirmation's modal loop has returned to the dialog that showed it.
  struct Case {
    const char* name;
    int userLockState;
    // A pointer to the TfmLockSetup button member that starts each case.
    TRzBmpButton* TfmLockSetup::*button;
    const char* question;
  };
  // In the third case, state 3 makes OK open the panel dialog, whose Delete then asks the delete
  // question.
  for (const Case& c : {Case{"lock", 0, &TfmLockSetup::btnOK, "Are you sure to lock ?"},
                        Case{"delete both locks", 1, &TfmLockSetup::btnDelete, "Are you sure to delete ?"},
                        Case{"delete the panel lock", 3, &TfmLockSetup::btnOK, "Are you sure to delete ?"}}) {
    SCOPED_TRACE(c.name);
    host.log.clear();
    host.state.LockSetupUserLockState = static_cast<std::uint8_t>(c.userLockState);
    host.state.PanelLockSetupUserLockState = static_cast<std::uint8_t>(c.userLockState);
    setup.Show();
    QString asked;
    {
      ModalDialogCloser closer([&](QWidget* dialog) {
        if (dialog == &panel) {
          // From an event of its own: the closer answers the confirmation
          // that this click shows modally.
          QTimer::singleShot(0, &panel, [&] { panel.btnDelete->Click(); });
        } else if (dialog == &confirm) {
          asked = confirm.lbMessage->Caption();
          confirm.btnOK->Click();
          // Withdraw runs on all three while the confirmation's modal loop is still running. After
          // that none of them may send anything, stay shown or stay modal.
          for (UnitDialog* unitDialog : std::initializer_list<UnitDialog*>{&confirm, &panel, &setup}) {
            unitDialog->Withdraw();
          }
        }
      });
      (setup.*c.button)->Click();
    }
    EXPECT_EQ(asked, QLatin1String(c.question));
    EXPECT_TRUE(host.log.empty());
    for (TForm* form : std::initializer_list<TForm*>{&setup, &panel, &confirm}) {
      EXPECT_FALSE(form->isVisible()) << form->Name().toStdString();
      EXPECT_FALSE(form->Modal()) << form->Name().toStdString();
    }
    // tmClose must not be running either, so no disconnect follows.
    EXPECT_FALSE(setup.tmClose.Enabled());
  }
}

TEST_F(LockDialogsTest, LockSetup_withdrawnOnceLocked_startsNoDisconnect) {
  // The link ends within the 100 ms between the goodbye and the disconnect:
  // the unit linked next must not be disconnected.
  host.state.LockSetupUserLockState = 0;
  setup.Show();
  ModalDialogCloser closer(Confirming(true));
  setup.btnOK->Click();
  ASSERT_EQ(host.log, (Log{"47 [38 35 33 31 01] append 1", "17 [] append 1"}));
  // After the goodbye the disconnect waits on tmClose; Withdraw has to stop that timer.
  ASSERT_TRUE(setup.tmClose.Enabled());
  setup.Withdraw();
  EXPECT_FALSE(setup.tmClose.Enabled());
}

TEST_F(LockDialogsTest, Confirm_isTitledInTheLanguageWhenShownNeverWithTheFormsCaption) {
  // The form's own caption is kept until the confirmation is shown. Each showing then takes
  // SID_INFO_TITLE in the current language.
  EXPECT_EQ(confirm.Caption(), QStringLiteral("Informaion"));
  host.englishTexts[QStringLiteral("SID_INFO_TITLE")] = QStringLiteral("Information");
  host.chineseTexts[QStringLiteral("SID_INFO_TITLE")] = QStringLiteral("提示");
  host.state.LockSetupUserLockState = 0;
  setup.Show();
  for (const bool chinese : {false, true}) {
    host.chinese = chinese;
    QString shown;
    {
      ModalDialogCloser closer([&](QWidget*) {
        shown = confirm.Caption();
        // Cancel sends nothing and leaves setup shown for the next language.
        confirm.btnCancel->Click();
      });
      setup.btnOK->Click();
    }
    EXPECT_EQ(shown.toStdString(), chinese ? "提示" : "Information");
  }
  EXPECT_TRUE(host.log.empty());
}

TEST_F(LockDialogsTest, LockSetup_deleteRemovesBothLocksAndKeepsTheLink) {
  host.state.LockSetupUserLockState = 3;
  host.state.PanelLockSetupUserLockState = 3;
  host.state.PanelLockPermissions = {0x3E, 0x16, 0x01};
  setup.Show();
  ModalDialogCloser closer(Confirming(true));
  // With both locks set, Delete sends the user lock with 00 and an all-zero panel lock command,
  // and clears both in the host's state. It also unchecks the panel box and hides setup, with no
  // goodbye and no disconnect.
  setup.btnDelete->Click();
  EXPECT_EQ(confirm.lbMessage->Caption(), QStringLiteral("Are you sure to delete ?"));
  EXPECT_EQ(host.log, (Log{"47 [38 35 33 31 00] append 1", "92 [00 00 00 00 00 00 00 00] append 1"}));
  EXPECT_EQ(host.state.LockSetupUserLockState, 0);
  EXPECT_EQ(host.state.PanelLockPermissions, (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_FALSE(setup.cbPanelControl->Checked());
  EXPECT_FALSE(setup.isVisible());
  EXPECT_FALSE(setup.tmClose.Enabled()) << "no disconnect follows";
}

TEST_F(LockDialogsTest, PanelLock_defaultChecksThenOkSendsBothLocksGoodbyeAndDisconnects) {
  host.state.LockSetupUserLockState = 1;
  host.state.PanelLockSetupUserLockState = 1;
  setup.Show();
  // State 1 with the panel box checked makes setup's OK show the panel dialog before anything is
  // sent.
  setup.cbPanelControl->SetChecked(true);
  bool answered = false;
  ModalDialogCloser closer([&](QWidget* dialog) {
    // std::exchange lets only the first showing of the panel be answered. That showing opens with
    // the default password 2947, no Delete and the two-button layout.
    if (dialog == &panel && !std::exchange(answered, true)) {
      EXPECT_EQ(panel.edName->Text(), QStringLiteral("2947"));
      EXPECT_FALSE(panel.btnDelete->Visible());
      EXPECT_EQ(panel.btnOK->Left(), 60);
      EXPECT_EQ(panel.btnExit->Left(), 180);
      panel.btnOK->Click();
    }
  });
  setup.btnOK->Click();
  // The panel dialog's OK sends the panel lock after the user lock and before the goodbye. The
  // disconnect comes last, with the chosen permissions kept in the host's state.
  EXPECT_EQ(host.log, (Log{"47 [38 35 33 31 01] append 1", "92 [32 39 34 37 3E 16 01 01] append 1",
                           "17 [] append 1", "StartDisconnectTimer"}));
  EXPECT_EQ(host.state.PanelLockPermissions, (std::array<std::uint8_t, 3>{0x3E, 0x16, 0x01}));
  EXPECT_FALSE(panel.isVisible());
  EXPECT_FALSE(setup.isVisible());
}

TEST_F(LockDialogsTest, PanelLock_showsTheBytesOfASetLockAndAddsTheDefaultsOnlyToANewOne) {
  host.state.PanelLockPermissions = {0x01, 0x08, 0x02};
  host.state.PanelLockSetupUserLockState = 3;
  // In state 3 the boxes show the stored bytes as they are, here the first and last rows.
  panel.Show();
  EXPECT_TRUE(panel.btnDelete->Visible());
  EXPECT_EQ(panel.btnOK->Left(), 30);
  EXPECT_EQ(panel.btnExit->Left(), 200);
  std::vector<bool> checked;
  for (const TCheckBox* box : panel.Boxes()) {
    checked.push_back(box->Checked());
  }
  EXPECT_EQ(checked, (std::vector<bool>{true, false, false, false, false, false, false, false, false, false, false,
                                        true}));
  panel.Hide();

  // In state 1, a new lock, the defaults are checked on top of the stored bits, leaving only the
  // seventh row unchecked.
  host.state.PanelLockSetupUserLockState = 1;
  panel.Show();
  checked.clear();
  for (const TCheckBox* box : panel.Boxes()) {
    checked.push_back(box->Checked());
  }
  EXPECT_EQ(checked, (std::vector<bool>{true, true, true, true, true, true, false, true, true, true, true, true}));
}

TEST_F(LockDialogsTest, PanelLock_permissionBitTableBothWays) {
  const char* names[] = {"cbInGain", "cbInGate", "cbInPeq",    "cbInGeq", "cbInDelay", "cbMatrix",
                         "cbOutGain", "cbOutPeq", "cbOutComp", "cbOutDelay", "cbStore", "cbRecall"};
  host.state.PanelLockSetupUserLockState = 2;
  // For each row, one bit from kPanelLockBits is set on its own. Show must check only that row's
  // box, and collecting the boxes must give those bytes back.
  for (int row = 0; row < TfmPanelLockSetup::kRows; ++row) {
    const PanelLockBit& bit = kPanelLockBits[row];
    EXPECT_EQ(panel.Boxes()[row]->Name(), QLatin1String(names[row]));
    std::array<std::uint8_t, 3> bytes{};
    bytes[bit.byte] = bit.bit;
    panel.SetPermissionBytes(bytes[0], bytes[1], bytes[2]);
    panel.Show();
    for (int other = 0; other < TfmPanelLockSetup::kRows; ++other) {
      EXPECT_EQ(panel.Boxes()[other]->Checked(), other == row) << names[row] << " shows " << names[other];
    }
    panel.Hide();
    // The bytes are filled with 0xFF before collecting, so any bit the collection failed to clear
    // would show.
    panel.SetPermissionBytes(0xFF, 0xFF, 0xFF);
    panel.CollectPermissionBytes();
    for (int i = 0; i < 3; ++i) {
      EXPECT_EQ(panel.GetPermissionByte(i), bytes[i]) << names[row];
    }
  }
  for (TCheckBox* box : panel.Boxes()) {
    box->SetChecked(true);
  }
  // With all twelve boxes checked, collecting gives the union of their bits.
  panel.CollectPermissionBytes();
  EXPECT_EQ(host.state.PanelLockPermissions, (std::array<std::uint8_t, 3>{0x3F, 0x17, 0x03}))
      << "bit 0x08 of the outputs and the unlisted bits stay 0";
}

TEST_F(LockDialogsTest, PanelLock_deleteKeepsTheAdministratorLock) {
  host.state.PanelLockSetupUserLockState = 3;
  host.state.PanelLockPermissions = {0x3E, 0x16, 0x01};
  // Deleting from the panel dialog keeps the user lock: a cancelled confirmation leaves the dialog
  // open and sends nothing, while a confirmed one sends only the zeroed panel command and moves
  // state 3 to 1.
  panel.Show();
  {
    ModalDialogCloser closer(Confirming(false));
    panel.btnDelete->Click();
  }
  EXPECT_TRUE(host.log.empty());
  EXPECT_TRUE(panel.isVisible());
  ModalDialogCloser closer(Confirming(true));
  panel.btnDelete->Click();
  EXPECT_EQ(host.log, (Log{"92 [00 00 00 00 00 00 00 00] append 1"}));
  EXPECT_EQ(host.state.PanelLockSetupUserLockState, 1);
  EXPECT_EQ(host.state.PanelLockPermissions, (std::array<std::uint8_t, 3>{0, 0, 0}));
  EXPECT_FALSE(panel.isVisible());
}

TEST_F(LockDialogsTest, Prompt_actsOnEachVerdict) {
  struct Case {
    int verdict;
    Log after;  ///< what follows the password
    bool closes;
  };
  // Verdict 1 sends unlocked menus and access state 0. Verdict 2 sends locked menus, access state
  // 3 and the gain page. Both then send code 34 and close. Verdict 0 shows the password error, and
  // any other value, such as 7, keeps the prompt open without a message.
  const std::vector<Case> cases{
      {1, {"SetMenusLocked 0", "SetAccessLockState 0", "34 [] append 0"}, true},
      {2, {"SetMenusLocked 1", "SetAccessLockState 3", "ShowGainPage", "34 [] append 0"}, true},
      {0, {}, false},
      {7, {}, false},
  };
  for (const Case& c : cases) {
    host.log.clear();
    host.accessLockState = 1;
    prompt.Show();
    // The edit opens with four stars, and whatever is typed is shown masked.
    EXPECT_EQ(prompt.edName->Text(), QStringLiteral("****"));
    prompt.edName->SetText(QStringLiteral("8531"));
    EXPECT_EQ(prompt.edName->findChild<QLineEdit*>()->displayText(), QStringLiteral("****")) << "shown as stars";
    ModalDialogCloser closer;
    // Return sends the password command and leaves UnlockResult at kWaiting until SetResult gives
    // a verdict. The wait ends on the first tick after that, with tmCmd stopped.
    PressKey(*prompt.edName, Qt::Key_Return);
    EXPECT_EQ(prompt.UnlockResult, TfmLockPassWord::kWaiting);
    prompt.SetResult(c.verdict);
    ASSERT_TRUE(ProcessEventsUntil([&] { return prompt.TickCount == 1 && !prompt.tmCmd.Enabled(); }, 5s));
    if (c.closes) {
      EXPECT_TRUE(ProcessEventsUntil([&] { return !prompt.isVisible(); }, 5s)) << c.verdict;
    }
    Log expected{"45 [00 38 35 33 31] append 1"};
    expected.insert(expected.end(), c.after.begin(), c.after.end());
    EXPECT_EQ(host.log, expected) << c.verdict;
    EXPECT_EQ(prompt.isVisible(), !c.closes) << c.verdict;
    EXPECT_FALSE(prompt.tmCheck.Enabled()) << c.verdict;
    if (c.verdict == 0) {
      EXPECT_EQ(closer.Texts(), QStringList{"Password Error!!"});
      // After the error the edit holds its stars again, all four selected, ready for a new try.
      EXPECT_EQ(prompt.edName->Text(), QStringLiteral("****"));
      EXPECT_EQ(prompt.edName->findChild<QLineEdit*>()->selectionLength(), 4) << "selected again";
    } else {
      EXPECT_TRUE(closer.Texts().isEmpty()) << c.verdict;
    }
    prompt.Hide();
  }
}

TEST_F(LockDialogsTest, Prompt_waitsThirtyTicksThenTimesOutWithGoodbyeAndDisconnect) {
  prompt.Show();
  ModalDialogCloser closer;
  prompt.btnOK->Click();
  // With no verdict, tmCheck keeps polling: TickCount reaches 2 while it is still running.
  ASSERT_TRUE(ProcessEventsUntil([&] { return prompt.TickCount == 2; }, 5s));
  EXPECT_TRUE(prompt.tmCheck.Enabled()) << "no verdict yet: it polls on";
  // TickCount jumps to one short of kMaxTicks, so the test need not wait through every tick. Tick
  // kMaxTicks still waits, and the one after times out.
  prompt.TickCount = TfmLockPassWord::kMaxTicks - 1;
  ASSERT_TRUE(ProcessEventsUntil([&] { return prompt.TickCount == TfmLockPassWord::kMaxTicks; }, 5s));
  EXPECT_TRUE(prompt.tmCheck.Enabled()) << "tick 30 still waits";
  ASSERT_TRUE(ProcessEventsUntil([&] { return !prompt.isVisible(); }, 5s));
  EXPECT_EQ(closer.Texts(), QStringList{"Check Time Out!"});
  // The password sent is the edit's default four-character text. The time-out message is followed
  // by the goodbye and the disconnect.
  EXPECT_EQ(host.log, (Log{"45 [00 2A 2A 2A 2A] append 1", "17 [] append 1", "StartDisconnectTimer"}));
}

TEST_F(LockDialogsTest, Prompt_cancelEscapeAndTheWindowsCloseSayGoodbyeAndDisconnect) {
  // Cancel, Escape and closing the window each send the goodbye and start the disconnect, and each
  // hides the prompt.
  const Log goodbye{"17 [] append 1", "StartDisconnectTimer"};
  prompt.Show();
  prompt.bnCancel->Click();
  EXPECT_EQ(host.log, goodbye);
  EXPECT_FALSE(prompt.isVisible());
  host.log.clear();
  prompt.Show();
  PressKey(*prompt.edName, Qt::Key_Escape);
  EXPECT_EQ(host.log, goodbye);
  EXPECT_FALSE(prompt.isVisible());
  host.log.clear();
  prompt.Show();
  prompt.close();
  EXPECT_EQ(host.log, goodbye);
  EXPECT_FALSE(prompt.isVisible());
  EXPECT_FALSE(prompt.windowFlags().testFlag(Qt::WindowCloseButtonHint)) << "no close box";
}

TEST_F(LockDialogsTest, Passwords_takeCodePageCharactersUpToFourBytesAndShortOnesArePaddedWithZeros) {
  prompt.Show();
  prompt.edName->SetText(QString());
  // Letters are upper-cased and characters outside the code page are refused. Input stops at four
  // bytes, so a two-byte character after AB fills it and xyz is dropped.
  TypeInto(*prompt.edName, QStringLiteral("a") + QString::fromUcs4(U"\U0001F600") + QStringLiteral("\u0E01b"));
  EXPECT_EQ(prompt.edName->Text(), QStringLiteral("AB")) << "upper case; the emoji and the Thai letter are refused";
  TypeInto(*prompt.edName, QStringLiteral("\u4E2Dxyz"));
  EXPECT_EQ(prompt.edName->Text(), QStringLiteral("AB\u4E2D")) << "at most the 4 bytes the unit checks";
  // Each OK sends a leading 00 and a 4-byte password padded with zero bytes. An empty edit sends
  // all zeros.
  prompt.btnOK->Click();
  prompt.edName->SetText(QStringLiteral("ab"));
  prompt.btnOK->Click();
  prompt.edName->SetText(QString());
  prompt.btnOK->Click();
  prompt.bnCancel->Click();

  host.state.LockSetupUserLockState = 0;
  setup.Show();
  setup.edName->SetText(QString());
  TypeInto(*setup.edName, QStringLiteral("ab"));
  ModalDialogCloser closer(Confirming(true));
  setup.btnOK->Click();
  // The cancel adds the goodbye and disconnect, and setup's lock sends the padded bytes with 01.
  // Setup's goodbye is the last entry because its disconnect starts only on a later event.
  EXPECT_EQ(host.log, (Log{"45 [00 41 42 D6 D0] append 1", "45 [00 41 42 00 00] append 1",
                           "45 [00 00 00 00 00] append 1", "17 [] append 1", "StartDisconnectTimer",
                           "47 [41 42 00 00 01] append 1", "17 [] append 1"}));
}

}  // namespace
