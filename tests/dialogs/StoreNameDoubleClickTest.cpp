#include <QCoreApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmStorePreset.h"
#include "platform/widgets/TValueListEditor.h"
#include "tests/dialogs/RecordingDialogHost.h"
#include "widgets/buttons/TRzBmpButton.h"

namespace {

/// The store list and the name dialog it opens, clicked as the window
/// system delivers clicks: to a window, which hands them to the control
/// under the point, a press that follows the last one at its place within
/// the double-click time counting as a double-click.
class StoreNameDoubleClick : public ::testing::Test {
protected:
  /// A left press or release at `global`, `ms` after the window system's
  /// last mouse event, delivered to `window`.
  void Button(QWidget& window, QEvent::Type type, QPoint global, int ms) {
    m_time += ms;
    const QPoint local = window.mapFromGlobal(global);
    const bool press = type == QEvent::MouseButtonPress;
    qt_handleMouseEvent(window.windowHandle(), local, global, press ? Qt::LeftButton : Qt::NoButton, Qt::LeftButton,
                        type, Qt::NoModifier, m_time);
    QCoreApplication::processEvents();
  }

  RecordingDialogHost host;
  TfmStorePreset store{host};
  TfmStoreName names{host};

private:
  // Clear of the test library's clock, which other tests move on.
  int m_time = QTest::lastMouseTimestamp + 100000;
};

// The second press of a double-click whose first click picked the row lands
// on the dialog and is left out; its release never arrives (the pointer's
// grab was broken). A click on OK later in the same showing stores once.
TEST_F(StoreNameDoubleClick, aClickAfterALeftOutPressWhoseReleaseNeverCameStoresOnce) {
  store.Show();
  store.vledPresetName->PickRow(3);
  ASSERT_TRUE(names.isVisible());
  const QPoint ok = names.btnOK->mapToGlobal(names.btnOK->rect().center());
  // The first click of the double-click, on the list where OK now stands.
  Button(store, QEvent::MouseButtonPress, ok, 1);
  Button(store, QEvent::MouseButtonRelease, ok, 1);
  // Its second press reaches the dialog at once: left out.
  Button(names, QEvent::MouseButtonPress, ok, 1);
  EXPECT_EQ(names.btnOK->State(), TButtonState::bsUp) << "the press reached OK";
  ASSERT_TRUE(names.isVisible());
  const int row = names.PresetIndex;
  // A click of its own on OK, well after.
  Button(names, QEvent::MouseButtonPress, ok, 5000);
  Button(names, QEvent::MouseButtonRelease, ok, 50);
  ASSERT_EQ(host.stores.size(), 1U);
  EXPECT_EQ(host.stores[0].first, row);
  EXPECT_FALSE(names.isVisible());
}

}  // namespace
