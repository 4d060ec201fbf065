#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include <QTimer>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmLockConfirm.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmPanelLockSetup.h"
#include "dialogs/TfmProcess.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "link/LUnitSession.h"
#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TValueListEditor.h"
#include "protocol/CommandCodes.h"
#include "tests/app/PtyLink.h"
#include "tests/app/RecordedTransportFactory.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

/// The longest the next unit's read-out may stand still.
constexpr auto kLinkLossReadOutLimit = 60s;

/// The dialogs of the unit whose link is lost.
enum class LostDialog { None, StoreList, RecallList, Name, LockSetting, PanelLockSetting, Confirmation, LinkSelection };

/// What the user does on a dialog.
enum class UserAct {
  StoreButton,
  RecallButton,
  LockEntry,
  LinkEntry,
  PickRow,
  CheckPanelControl,
  JoinInBToInA,
  Ok,
  Delete
};

/// One thing the user does once `on` is shown (None: once the read-out is over).
struct UserStep {
  LostDialog on;
  UserAct act;
};

/// The locks of the unit whose link is lost; with either, the user unlocks it
/// at the connect.
enum class LostUnitLock { None, Admin, AdminAndPanel };

struct LinkLossCase {
  const char* name;
  LostUnitLock lock;
  /// The way to the dialog, from the main window.
  std::vector<UserStep> path;
  /// The dialog open when the link is lost.
  LostDialog open;
  /// The confirmation's question, or null.
  const char* question;
};

const std::vector<LinkLossCase> kLinkLossCases = {
    {"StoreList", LostUnitLock::None, {{LostDialog::None, UserAct::StoreButton}}, LostDialog::StoreList, nullptr},
    {"RecallList", LostUnitLock::None, {{LostDialog::None, UserAct::RecallButton}}, LostDialog::RecallList, nullptr},
    {"NameToStore",
     LostUnitLock::None,
     {{LostDialog::None, UserAct::StoreButton}, {LostDialog::StoreList, UserAct::PickRow}},
     LostDialog::Name,
     nullptr},
    {"NameToRecall",
     LostUnitLock::None,
     {{LostDialog::None, UserAct::RecallButton}, {LostDialog::RecallList, UserAct::PickRow}},
     LostDialog::Name,
     nullptr},
    {"LockSetting", LostUnitLock::None, {{LostDialog::None, UserAct::LockEntry}}, LostDialog::LockSetting, nullptr},
    {"LockConfirmation",
     LostUnitLock::None,
     {{LostDialog::None, UserAct::LockEntry}, {LostDialog::LockSetting, UserAct::Ok}},
     LostDialog::Confirmation,
     "Are you sure to lock ?"},
    {"LockDeleteConfirmation",
     LostUnitLock::Admin,
     {{LostDialog::None, UserAct::LockEntry}, {LostDialog::LockSetting, UserAct::Delete}},
     LostDialog::Confirmation,
     "Are you sure to delete ?"},
    {"PanelLockSetting",
     LostUnitLock::Admin,
     {{LostDialog::None, UserAct::LockEntry},
      {LostDialog::LockSetting, UserAct::CheckPanelControl},
      {LostDialog::LockSetting, UserAct::Ok}},
     LostDialog::PanelLockSetting,
     nullptr},
    {"PanelDeleteConfirmation",
     LostUnitLock::AdminAndPanel,
     {{LostDialog::None, UserAct::LockEntry},
      {LostDialog::LockSetting, UserAct::Ok},
      {LostDialog::PanelLockSetting, UserAct::Delete}},
     LostDialog::Confirmation,
     "Are you sure to delete ?"},
    {"LinkSelection",
     LostUnitLock::None,
     {{LostDialog::None, UserAct::LinkEntry}, {LostDialog::LinkSelection, UserAct::JoinInBToInA}},
     LostDialog::LinkSelection,
     nullptr},
};

/// The main window whose search for a unit after a lost link is the test's:
/// it runs where the search dialog's modal loop would.
class SearchingAgainWindow : public TfmMain {
public:
  using TfmMain::TfmMain;
  void ShowSearchDialogAgain() override {
    if (searchAgain) {
      searchAgain();
    }
  }
  std::function<void()> searchAgain;
};

/// The main window with its preset, lock and link dialogs, linked to a simulated
/// unit on a pty whose link is lost while one of them is open; the search
/// that follows links another simulated unit.
class LinkLossDialogsUnitSim : public ::testing::TestWithParam<LinkLossCase> {
protected:
  // The units answer at once: no link of theirs waits less than such a
  // unit's floor, whatever the machine's load.
  LinkLossDialogsUnitSim() : factory(ClampedTimeoutFactory::kPromptUnitFloorMs) {}

  void TearDown() override {
    factory.Traffic().PrintIfFailed({lost.get(), next.get()});
    window.searchAgain = nullptr;
    window.Session().Disconnect();
    ProcessEventsUntil([&] { return !window.Session().HasAnyTransport(); }, 20s);
  }

  TForm* DialogOf(LostDialog dialog) {
    switch (dialog) {
      case LostDialog::None:
        return nullptr;
      case LostDialog::StoreList:
        return &store;
      case LostDialog::RecallList:
        return &recall;
      case LostDialog::Name:
        return &names;
      case LostDialog::LockSetting:
        return &setup;
      case LostDialog::PanelLockSetting:
        return &panel;
      case LostDialog::Confirmation:
        return &confirm;
      case LostDialog::LinkSelection:
        return &linkSel;
    }
    return nullptr;
  }

  bool Shown(LostDialog dialog) {
    TForm* form = DialogOf(dialog);
    return form != nullptr ? form->isVisible() : ReadOutOver(window);
  }

  /// The dialogs of a unit, topmost first.
  std::vector<TForm*> UnitDialogs() {
    return {&confirm, &panel, &setup, &prompt, &names, &store, &recall, &linkSel};
  }

  /// The topmost unit dialog shown, or null.
  TForm* TopUnitDialog() {
    for (TForm* dialog : UnitDialogs()) {
      if (dialog->isVisible()) {
        return dialog;
      }
    }
    return nullptr;
  }

  void Do(UserAct act, TForm* on) {
    switch (act) {
      case UserAct::StoreButton:
        window.Controls().Find<TRzBmpButton>(QStringLiteral("bStore"))->Click();
        return;
      case UserAct::RecallButton:
        window.Controls().Find<TRzBmpButton>(QStringLiteral("bRecall"))->Click();
        return;
      case UserAct::LockEntry:
        window.Form().MainMenu.Find(QStringLiteral("Lock"))->Click();
        return;
      case UserAct::LinkEntry:
        window.Form().MainMenu.Find(QStringLiteral("Link"))->Click();
        return;
      case UserAct::PickRow:
        static_cast<PresetListForm*>(on)->vledPresetName->PickRow(4);
        return;
      case UserAct::CheckPanelControl:
        setup.cbPanelControl->SetChecked(true);
        return;
      case UserAct::JoinInBToInA:
        linkSel.Cell(1, 0)->Click();
        return;
      case UserAct::Ok:
        for (auto [form, ok] : {std::pair<TForm*, TRzBmpButton*>{&setup, setup.btnOK}, {&panel, panel.btnOK},
                                {&confirm, confirm.btnOK}, {&names, names.btnOK}, {&prompt, prompt.btnOK},
                                {&linkSel, linkSel.bnSet}}) {
          if (form == on) {
            ok->Click();
          }
        }
        return;
      case UserAct::Delete:
        (on == &setup ? setup.btnDelete : panel.btnDelete)->Click();
        return;
    }
  }

  std::unique_ptr<UnitSim> lost;
  std::unique_ptr<UnitSim> next;
  RecordedTransportFactory factory;
  SearchingAgainWindow window{factory, nullptr};
  TfmInformation information{window};
  TfmProcess process{window};
  TfmStorePreset store{window};
  TfmRecallPreset recall{window};
  TfmStoreName names{window};
  TfmLockPassWord prompt{window};
  TfmLockSetup setup{window};
  TfmPanelLockSetup panel{window};
  TfmLockConfirm confirm{window};
  TfmLinkSel linkSel{window};
};

TEST_P(LinkLossDialogsUnitSim, theDialogClosesWithItsLinkAndTheNextUnitReceivesNothingFromIt) {
  const LinkLossCase& lossCase = GetParam();
  lost = StartPtyUnit([&](SimUnitState& unit) {
    unit.lock.adminLockSet = lossCase.lock != LostUnitLock::None;
    unit.lock.userLockSet = lossCase.lock == LostUnitLock::AdminAndPanel;
    unit.lock.permissions = {0x3E, 0x16, 0x01};
  });
  ASSERT_TRUE(lost);
  next = StartPtyUnit();
  ASSERT_TRUE(next);

  // The search after the lost link finds the next unit, whose read-out runs
  // to the end inside whatever the lost link left open.
  bool relinked = false;
  bool leftOpen = true;
  window.searchAgain = [&] {
    leftOpen = TopUnitDialog() != nullptr;
    relinked = LinkOverPty(window, *next, kLinkLossReadOutLimit);
  };

  // The user: unlocks the lost unit at its connect, takes the path to the
  // dialog, and the link is lost once it is shown. Once the next unit is
  // linked, they say yes to whatever the lost unit's dialogs still show, as
  // they would if it were still shown. Each act runs from an event of its
  // own, so that one may show a modal dialog while the user goes on.
  QString question;
  std::size_t taken = 0;
  bool unlocking = false;
  bool dropped = false;
  bool busy = false;
  const auto act = [&](UserAct userAct, TForm* on) {
    busy = true;
    QTimer::singleShot(0, &window, [&, userAct, on] {
      busy = false;
      Do(userAct, on);
    });
  };
  QTimer user;
  user.setInterval(5);
  QObject::connect(&user, &QTimer::timeout, [&] {
    if (busy) {
      return;
    }
    if (relinked) {
      if (TForm* shown = TopUnitDialog()) {
        act(shown == &store || shown == &recall ? UserAct::PickRow : UserAct::Ok, shown);
      }
      return;
    }
    if (dropped) {
      return;
    }
    if (prompt.isVisible() && !unlocking) {
      unlocking = true;
      prompt.edName->SetText(QStringLiteral("8531"));
      act(UserAct::Ok, &prompt);
      return;
    }
    if (taken < lossCase.path.size()) {
      const UserStep& step = lossCase.path[taken];
      if (Shown(step.on)) {
        ++taken;
        act(step.act, DialogOf(step.on));
      }
      return;
    }
    if (Shown(lossCase.open)) {
      dropped = true;
      question = confirm.lbMessage->Caption();
      lost->DropLink(SimLink::Pty);
    }
  });
  user.start();
  OpenPtyLink(window, *lost);

  // Settled: every dialog of the lost unit has closed and ended its modal
  // loop; what the old dialogs would still send has been queued by then.
  const auto settled = [&] {
    if (!relinked || process.isVisible() || process.Modal()) {
      return false;
    }
    for (TForm* dialog : UnitDialogs()) {
      if (dialog->isVisible() || dialog->Modal()) {
        return false;
      }
    }
    return true;
  };
  ASSERT_TRUE(ProcessEventsUntil(settled, 2 * kLinkLossReadOutLimit))
      << "taken " << taken << " of the path, dropped " << dropped << ", relinked " << relinked;
  EXPECT_FALSE(leftOpen) << "the dialogs closed with their link";
  if (lossCase.question != nullptr) {
    EXPECT_EQ(question, QString::fromLatin1(lossCase.question));
  }
  // Two more level polls reach the next unit: any frame queued before went out ahead of them.
  const std::size_t polls = next->ReceivedCount(CMD_LEVELS);
  EXPECT_TRUE(ProcessEventsUntil([&] { return next->ReceivedCount(CMD_LEVELS) >= polls + 2; }, 20s))
      << "the next unit is polled on";
  for (const std::uint8_t code :
       {CMD_PRESET_NAME, CMD_STORE_PRESET, CMD_RECALL_PRESET, CMD_SET_LOCK, CMD_SET_USER_LOCK, CMD_GOODBYE,
        CMD_COPY_CHANNEL, CMD_LINK_MASK}) {
    EXPECT_EQ(next->ReceivedCount(code), 0u) << "frame " << int(code);
  }
  EXPECT_TRUE(window.IsUnitOnline()) << "the next unit stays linked";
}

INSTANTIATE_TEST_SUITE_P(Each, LinkLossDialogsUnitSim, ::testing::ValuesIn(kLinkLossCases),
                         [](const ::testing::TestParamInfo<LinkLossCase>& info) { return info.param.name; });

}  // namespace
