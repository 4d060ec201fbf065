/*
 * Opens each of the two code tables modally and checks that one Esc, sent to whatever widget has
 * the focus, ends ShowModal with a cancel result and hides the table.
 */
#include <chrono>

#include <QApplication>
#include <QDeadlineTimer>
#include <QKeyEvent>
#include <QTimer>

#include <gtest/gtest.h>

#include "dialogs/remote/TfmRs232Cmd.h"
#include "dialogs/remote/TfmRs232CmdEnglish.h"

using namespace std::chrono_literals;

// The code table has no button: Esc, pressed wherever the focus is when it
// opens, closes it as a cancel button closes the other dialogs.
TEST(RemoteCodeFormEscape, escapeClosesTheModalTable) {
  TfmRs232CmdEnglish english;
  TfmRs232Cmd chinese;
  for (RemoteCodeForm* form : {static_cast<RemoteCodeForm*>(&english), static_cast<RemoteCodeForm*>(&chinese)}) {
    SCOPED_TRACE(form->Caption().toStdString());
    bool pressed = false;
    bool forced = false;
    // ShowModal does not return until the form closes, so a timer polls every 5 ms inside the
    // modal loop. After ten seconds it closes the form itself, so a failing case reports instead
    // of hanging.
    const QDeadlineTimer deadline(10s);
    QTimer probe;
    probe.setInterval(5);
    QObject::connect(&probe, &QTimer::timeout, [&] {
      QWidget* focus = QApplication::focusWidget();
      if (!pressed && form->isActiveWindow() && focus != nullptr) {
        pressed = true;
        QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focus, &press);
      } else if (deadline.hasExpired() && !forced) {
        forced = true;
        form->Close();
      }
    });
    probe.start();
    const TModalResult result = form->ShowModal();
    probe.stop();
    EXPECT_TRUE(pressed) << "never shown active with a focus";
    EXPECT_FALSE(forced) << "Esc left it open";
    EXPECT_EQ(result, mrCancel);
    EXPECT_FALSE(form->isVisible());
  }
}
