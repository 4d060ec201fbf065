#include <chrono>
#include <memory>

#include <QAction>
#include <QApplication>
#include <QMenuBar>
#include <QTest>

#include <gtest/gtest.h>

#include "platform/widgets/TCheckBox.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TMainMenu.h"
#include "tests/support/ProcessEventsUntil.h"

using namespace std::chrono_literals;

namespace {

/// A main window and a dialog over it whose first control cannot take the focus (disabled), then two
/// tab stops, as a user meets it when it opens.
class TFormFocus : public ::testing::Test {
protected:
  void SetUp() override {
    mainWindow.show();
    mainWindow.activateWindow();
    ASSERT_TRUE(ProcessEventsUntil([this] { return mainWindow.isActiveWindow(); }, 5s));
    for (auto [box, name] : {std::pair{&disabled, "disabled"}, std::pair{&first, "first"}, std::pair{&second, "second"}}) {
      *box = new TCheckBox(&dialog);
      (*box)->SetName(QLatin1String(name));
    }
    new TLabel(&dialog);
    disabled->SetEnabled(false);
  }

  QWidget* FocusWhenShown() {
    dialog.ShowOver(&mainWindow);
    EXPECT_TRUE(ProcessEventsUntil([this] { return dialog.isActiveWindow(); }, 5s));
    return QApplication::focusWidget();
  }

  /// Closes the dialog; the user is back in the main window.
  void CloseDialog() {
    dialog.Close();
    mainWindow.activateWindow();
    EXPECT_TRUE(ProcessEventsUntil([this] { return mainWindow.isActiveWindow(); }, 5s));
  }

  TForm mainWindow;
  TForm dialog;
  TCheckBox* disabled = nullptr;
  TCheckBox* first = nullptr;
  TCheckBox* second = nullptr;
};

TEST_F(TFormFocus, aFormOpensWithTheFocusOnItsFirstTabStopEachTimeUnlessItsShowHandlerPlacesIt) {
  EXPECT_EQ(FocusWhenShown(), first);
  second->SetFocus();
  ASSERT_EQ(QApplication::focusWidget(), second);
  CloseDialog();
  EXPECT_EQ(FocusWhenShown(), first) << "the focus of the last showing stayed";
  CloseDialog();

  dialog.OnShow = [this](TObject*) { second->SetFocus(); };
  EXPECT_EQ(FocusWhenShown(), second);
  CloseDialog();

  dialog.OnShow = {};
  first->SetTabStop(false);
  second->SetTabStop(false);
  EXPECT_EQ(FocusWhenShown(), &dialog) << "without a tab stop the form takes the keys";
  CloseDialog();
}

// A click on the form's own surface or on an entry of its menu bar leaves
// the focus with the control that has it, for the keys a user goes on
// pressing there.
TEST_F(TFormFocus, aClickOnTheFormOrItsMenuBarLeavesTheFocusWithItsControl) {
  TMainMenu menu;
  auto about = std::make_unique<TMenuItem>();
  about->Caption = QStringLiteral("About");
  int clicks = 0;
  about->OnClick = [&clicks](TObject*) { ++clicks; };
  menu.Add(std::move(about));
  mainWindow.SetMenu(&menu);
  mainWindow.resize(300, 200);
  auto* box = new TCheckBox(&mainWindow);
  box->SetBounds(10, 10, 80, 20);
  box->SetFocus();
  ASSERT_EQ(QApplication::focusWidget(), box);
  QMenuBar* bar = menu.Bar();
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(bar->actions().size(), 1);
  QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(bar->actions().front()).center());
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(QApplication::focusWidget(), box) << "a click on the menu bar took the focus";
  QTest::mouseClick(&mainWindow, Qt::LeftButton, {}, QPoint(200, 150));
  EXPECT_EQ(QApplication::focusWidget(), box) << "a click on the form took the focus";
  mainWindow.SetMenu(nullptr);
}

}  // namespace
