#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QMouseEvent>
#include <QStringList>

#include "platform/widgets/TForm.h"
#include "platform/widgets/TMainMenu.h"
#include "tests/support/ClickWidget.h"

namespace {

/// What a user sees of the bar or a sub-menu: the entries in order, "-" for
/// a separator, "*" after a checked entry, "~" after a disabled one and a
/// sub-menu's entries in brackets after its title, each sub-menu as it is
/// when it opens.
QString MenuShows(const QWidget& owner) {
  QStringList entries;
  for (QAction* action : owner.actions()) {
    if (!action->isVisible()) {
      continue;
    }
    QString entry = action->isSeparator() ? QStringLiteral("-") : action->text();
    if (action->isChecked()) {
      entry += QLatin1Char('*');
    }
    if (!action->isEnabled()) {
      entry += QLatin1Char('~');
    }
    if (QMenu* menu = action->menu()) {
      Q_EMIT menu->aboutToShow();
      entry += QLatin1Char('[') + MenuShows(*menu) + QLatin1Char(']');
    }
    entries << entry;
  }
  return entries.join(QLatin1Char(' '));
}

/// A key pressed and released in `widget`.
void PressMenuKey(QWidget* widget, Qt::Key key) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier);
  QApplication::sendEvent(widget, &release);
}

/// Frees what waits for the event loop to be freed.
void FreeDeferred() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

/// A bar of File (with a nested Recent menu), Link, a hidden Lock and
/// Language (one entry checked), every click counted.
class MainMenuBar : public ::testing::Test {
protected:
  void SetUp() override {
    const auto count = [this](TObject*) { ++clicks; };
    file = &menu.Add(std::make_unique<TMenuItem>());
    file->Caption = QStringLiteral("File");
    open = &file->Add(QStringLiteral("Open"), count);
    file->Add(QStringLiteral("-"), count);
    recent = &file->Add(QStringLiteral("Recent"), count);
    recent->Add(QStringLiteral("One"), count);
    recent->Add(QStringLiteral("Two"), count);
    file->Add(QStringLiteral("Exit"), count);
    link = &menu.Add(std::make_unique<TMenuItem>());
    link->Caption = QStringLiteral("Link");
    link->OnClick = count;
    lock = &menu.Add(std::make_unique<TMenuItem>());
    lock->Caption = QStringLiteral("Lock");
    lock->Visible = false;
    lock->OnClick = count;
    language = &menu.Add(std::make_unique<TMenuItem>());
    language->Caption = QStringLiteral("Language");
    english = &language->Add(QStringLiteral("English"), count);
    english->Checked = true;
    chinese = &language->Add(QStringLiteral("Chinese"), count);
    form.resize(400, 200);
    form.SetMenu(&menu);
  }

  QAction* Shown(const QWidget& owner, const QString& text) const {
    for (QAction* action : owner.actions()) {
      if (action->text() == text) {
        return action;
      }
    }
    ADD_FAILURE() << "no entry " << text.toStdString();
    return nullptr;
  }

  TForm form;
  TMainMenu menu;
  int clicks = 0;
  TMenuItem* file = nullptr;
  TMenuItem* open = nullptr;
  TMenuItem* recent = nullptr;
  TMenuItem* link = nullptr;
  TMenuItem* lock = nullptr;
  TMenuItem* language = nullptr;
  TMenuItem* english = nullptr;
  TMenuItem* chinese = nullptr;
};

TEST_F(MainMenuBar, refreshesShowTheItemsAndLeaveTheBarWithTheChildrenOfOneBuild) {
  const QString first = QStringLiteral("File[Open - Recent[One Two] Exit] Link Language[English* Chinese]");
  ASSERT_EQ(MenuShows(*menu.Bar()), first);

  struct Step {
    std::function<void()> change;
    QString shows;
  };
  const Step steps[] = {
      {[this] {
         link->Caption = QStringLiteral("Unlink");
         lock->Visible = true;
         open->Enabled = false;
       },
       QStringLiteral("File[Open~ - Recent[One Two] Exit] Unlink Lock Language[English* Chinese]")},
      {[this] {
         english->Checked = false;
         chinese->Checked = true;
         recent->Visible = false;
         language->Caption = QStringLiteral("语言");
       },
       QStringLiteral("File[Open~ - Exit] Unlink Lock 语言[English Chinese*]")},
      {[this] {
         link->Caption = QStringLiteral("Link");
         lock->Visible = false;
         open->Enabled = true;
         english->Checked = true;
         chinese->Checked = false;
         recent->Visible = true;
         language->Caption = QStringLiteral("Language");
       },
       first},
  };
  qsizetype children = 0;  // once every item has been shown
  for (int round = 0; round < 10; ++round) {
    for (const Step& step : steps) {
      step.change();
      menu.Refresh();
      EXPECT_EQ(MenuShows(*menu.Bar()), step.shows) << "round " << round;
    }
    FreeDeferred();
    if (round == 0) {
      children = menu.Bar()->findChildren<QObject*>().size();
    }
  }
  EXPECT_EQ(menu.Bar()->findChildren<QObject*>().size(), children);
  EXPECT_EQ(clicks, 0) << "a refresh raised an item's click";

  // Entries hidden and shown again (Lock, and Recent's with it) still click.
  steps[0].change();
  menu.Refresh();
  QAction* recentEntry = Shown(*Shown(*menu.Bar(), QStringLiteral("File"))->menu(), QStringLiteral("Recent"));
  ASSERT_NE(recentEntry, nullptr);
  for (QAction* entry : {Shown(*menu.Bar(), QStringLiteral("Lock")), Shown(*recentEntry->menu(), QStringLiteral("One"))}) {
    ASSERT_NE(entry, nullptr);
    entry->trigger();
  }
  EXPECT_EQ(clicks, 2);
}

// The handlers of the link button and of a language entry refresh the bar
// from within the click of the bar's entry or of a sub-menu's: the action
// emitting its triggered signal, and the menu or bar that activated it, are
// used again after the handler returns.
TEST_F(MainMenuBar, anEntryWhoseClickRefreshesTheBarRunsItsClickOnceAndLeavesTheBarAsTheItemsSay) {
  form.show();
  link->OnClick = [this](TObject*) {
    ++clicks;
    link->Caption = QStringLiteral("Unlink");
    lock->Visible = true;
    menu.Refresh();
  };
  QAction* linkEntry = Shown(*menu.Bar(), QStringLiteral("Link"));
  ASSERT_NE(linkEntry, nullptr);
  ClickAt(menu.Bar(), menu.Bar()->actionGeometry(linkEntry).center());
  EXPECT_EQ(clicks, 1);
  FreeDeferred();
  EXPECT_EQ(MenuShows(*menu.Bar()),
            QStringLiteral("File[Open - Recent[One Two] Exit] Unlink Lock Language[English* Chinese]"));

  chinese->OnClick = [this](TObject*) {
    ++clicks;
    english->Checked = false;
    chinese->Checked = true;
    language->Caption = QStringLiteral("语言");
    chinese->Caption = QStringLiteral("中文");
    english->Visible = false;
    menu.Refresh();
  };
  struct Choice {
    const char* how;
    std::function<void(QMenu&, QAction&)> choose;
  };
  const Choice choices[] = {
      {"a click", [](QMenu& shown, QAction& entry) { ClickAt(&shown, shown.actionGeometry(&entry).center()); }},
      {"the arrow keys and Return",
       [](QMenu& shown, QAction& entry) {
         for (int moves = 0; moves < 3 && shown.activeAction() != &entry; ++moves) {
           PressMenuKey(&shown, Qt::Key_Down);
         }
         PressMenuKey(&shown, Qt::Key_Return);
       }},
  };
  for (const Choice& choice : choices) {
    english->Checked = true;
    english->Visible = true;
    chinese->Checked = false;
    chinese->Caption = QStringLiteral("Chinese");
    language->Caption = QStringLiteral("Language");
    menu.Refresh();
    const int before = clicks;
    QAction* languageEntry = Shown(*menu.Bar(), QStringLiteral("Language"));
    ASSERT_NE(languageEntry, nullptr);
    ClickAt(menu.Bar(), menu.Bar()->actionGeometry(languageEntry).center());
    QMenu* languageMenu = languageEntry->menu();
    ASSERT_TRUE(languageMenu->isVisible()) << choice.how;
    QAction* chineseEntry = Shown(*languageMenu, QStringLiteral("Chinese"));
    ASSERT_NE(chineseEntry, nullptr);
    choice.choose(*languageMenu, *chineseEntry);
    EXPECT_EQ(clicks, before + 1) << choice.how;
    EXPECT_FALSE(languageMenu->isVisible()) << choice.how;
    FreeDeferred();
    EXPECT_EQ(MenuShows(*menu.Bar()).toStdString(), "File[Open - Recent[One Two] Exit] Unlink Lock 语言[中文*]")
        << choice.how;
  }
}

}  // namespace
