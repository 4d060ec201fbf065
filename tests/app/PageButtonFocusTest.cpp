#include <chrono>

#include <gtest/gtest.h>

#include "tests/app/MainWindowFixture.h"
#include "tests/link/support/FakeLinkTransport.h"
#include "tests/support/ClickWidget.h"
#include "tests/support/FocusLook.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"

/// The main window shown and active, as a user clicks its buttons.
class PageButtonFocus : public SharedMainWindow<FakeLinkTransportFactory> {
protected:
  void SetUp() override {
    window.show();
    window.activateWindow();
    ASSERT_TRUE(ProcessEventsUntil([this] { return window.isActiveWindow(); }, std::chrono::seconds(10)));
  }
};

// A clicked button keeps the focus but draws no dotted rectangle round its
// caption: it looks as it does once the focus has gone elsewhere.
TEST_F(PageButtonFocus, aClickedButtonShowsNoFocusRectangle) {
  for (const char* name : {"rzbMenuDelay", "rzbMenuGain", "rzbMenuOut2"}) {
    SCOPED_TRACE(name);
    auto& button = Get<TRzBmpButton>(QLatin1String(name));
    ClickWidget(&button);
    ASSERT_TRUE(button.hasFocus());
    const QImage clicked = LookWithFocusOn(button, button);
    EXPECT_EQ(clicked, LookWithFocusOn(button, window));
  }
}

// Store and Recall are bitmap buttons like the rest of the window's: they
// too draw no dotted rectangle while they hold the focus.
TEST_F(PageButtonFocus, storeAndRecallAreBitmapButtonsShowingNoFocusRectangle) {
  for (const char* name : {"bStore", "bRecall"}) {
    SCOPED_TRACE(name);
    auto& button = Get<TWinControl>(QLatin1String(name));
    ASSERT_NE(dynamic_cast<TRzBmpButton*>(&button), nullptr);
    const QImage focused = LookWithFocusOn(button, button);
    ASSERT_FALSE(focused.isNull());
    EXPECT_EQ(focused, LookWithFocusOn(button, window));
  }
}
