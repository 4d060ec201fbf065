#include <chrono>

#include <gtest/gtest.h>

#include "firdesign/TfmFirDesign.h"
#include "tests/firdesign/RecordingFirDesignHost.h"
#include "tests/support/FocusLook.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"

// The designer's bitmap buttons show no focus, as no form's button does: a
// focused button looks as it does without the focus.
TEST(FirDesignButtonFocus, aFocusedButtonLooksAsItDoesWithoutTheFocus) {
  RecordingFirDesignHost host;
  TfmFirDesign designer(host);
  designer.ShowOver(nullptr);
  ASSERT_TRUE(ProcessEventsUntil([&designer] { return designer.isActiveWindow(); }, std::chrono::seconds(10)));
  int buttons = 0;
  for (QWidget* child : designer.findChildren<QWidget*>()) {
    // The controls have no meta-object of their own: findChildren cannot tell them apart.
    auto* button = dynamic_cast<TRzBmpButton*>(child);
    if (button == nullptr || !button->isVisible() || !button->Enabled()) {
      continue;
    }
    SCOPED_TRACE(button->Name().toStdString());
    ++buttons;
    const QImage without = LookWithFocusOn(*button, designer);
    ASSERT_FALSE(without.isNull());
    EXPECT_EQ(LookWithFocusOn(*button, *button), without);
  }
  EXPECT_GT(buttons, 0);
  designer.Close();
}
