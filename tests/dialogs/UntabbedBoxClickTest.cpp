#include <chrono>

#include <QApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "dialogs/TfmLockSetup.h"
#include "dialogs/TfmPanelLockSetup.h"
#include "dialogs/remote/TfmRs232CmdEnglish.h"
#include "platform/widgets/TComboBox.h"
#include "platform/widgets/TEdit.h"
#include "tests/dialogs/RecordingDialogHost.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"

using namespace std::chrono_literals;

namespace {

/// One box that Tab passes by, on its dialog, and a control of the same
/// dialog the keyboard is on before the click.
struct UntabbedBox {
  const char* what;
  TForm* form;
  TEdit* box;
  TWinControl* before;
  /// Whether typed keys enter the box (the code box is read-only).
  bool takesTyping;
};

// The lock settings' password boxes and the code reference's code box
// have no tab stop: a click in one still gives it the keyboard, so a
// password can be mended and the code copied.
TEST(UntabbedBoxClick, aClickInABoxWithoutATabStopGivesItTheKeyboard) {
  RecordingDialogHost host;
  TfmLockSetup setup{host};
  TfmPanelLockSetup panel{host};
  TfmRs232CmdEnglish codes;
  const UntabbedBox cases[] = {
      {"Lock Setting", &setup, setup.edName, setup.btnExit, true},
      {"Panel Lock Setting", &panel, panel.edName, panel.btnExit, true},
      {"the code reference", &codes, codes.edRemoteCtrl, codes.cbId, false},
  };
  for (const UntabbedBox& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_FALSE(c.box->TabStop());
    c.form->Show();
    c.form->activateWindow();
    ASSERT_TRUE(ProcessEventsUntil([&c] { return c.form->isActiveWindow(); }, 10s));
    c.before->SetFocus();
    ASSERT_TRUE(c.before->Focused());
    c.box->SetText(QString());

    const QPoint inBox = c.box->mapTo(c.form, QPoint(c.box->width() / 2, c.box->height() / 2));
    QTest::mouseClick(c.form->windowHandle(), Qt::LeftButton, {}, inBox);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(focus == c.box || c.box->isAncestorOf(focus));
    if (focus != nullptr) {
      QTest::keyClicks(focus, QStringLiteral("12"));
    }
    EXPECT_EQ(c.box->Text(), c.takesTyping ? QStringLiteral("12") : QString());
    c.form->Hide();
  }
}

}  // namespace
