/*
 * Checks, in English and then in Chinese, that at the pixels a bitmap button's frame cuts off,
 * each of thirteen dialogs shows what lies behind the button. Each dialog is grabbed once with its
 * visible bitmap buttons and once with all of them hidden. Each button's corner pixels must match
 * between the two images, and any that differ are reported with both colours in hex.
 */
#include <functional>
#include <memory>
#include <vector>

#include <QImage>
#include <QList>
#include <QStringList>

#include <gtest/gtest.h>

#include "dialogs/TfmAbout.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmCopy.h"
#include "dialogs/TfmExit.h"
#include "dialogs/TfmFactory.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLinkSel.h"
#include "dialogs/TfmLockConfirm.h"
#include "dialogs/TfmLockMode.h"
#include "dialogs/TfmLockPassWord.h"
#include "dialogs/TfmPeqRst.h"
#include "dialogs/TfmStoreName.h"
#include "dialogs/TfmTest.h"
#include "tests/dialogs/RecordingDialogHost.h"
#include "widgets/buttons/TRzBmpButton.h"

namespace {

using CornerDialogMaker = std::function<std::unique_ptr<TForm>(RecordingDialogHost&)>;

// Turns a dialog type into a maker over the host, so one table can hold forms of different types.
template <typename T>
CornerDialogMaker CornerDialogOf() {
  return [](RecordingDialogHost& host) { return std::make_unique<T>(host); };
}

/// The pixels of a w x h button outside its frame's cut corners, two at
/// each end of an edge.
std::vector<QPoint> CutCorners(int w, int h) {
  // Three pixels per corner: the corner itself and its neighbour along each edge. For a 100 x 30
  // button the top-right ones are (99,0), (98,0) and (99,1), and the bottom-left ones are (0,29),
  // (1,29) and (0,28).
  return {{0, 0},     {1, 0},     {0, 1},     {w - 1, 0},     {w - 2, 0},     {w - 1, 1},
          {0, h - 1}, {1, h - 1}, {0, h - 2}, {w - 1, h - 1}, {w - 2, h - 1}, {w - 1, h - 2}};
}

// A dialog's bitmap buttons show, at the corners their frame cuts off,
// what the dialog shows there without them: its background picture, not
// the form's grey.
TEST(DialogButtonCorners, theCutCornersShowTheDialogBehindTheButtonInEitherLanguage) {
  const struct {
    const char* name;
    CornerDialogMaker make;
  } dialogs[] = {
      {"preset name", CornerDialogOf<TfmStoreName>()},   {"quit question", CornerDialogOf<TfmExit>()},
      {"information", CornerDialogOf<TfmInformation>()}, {"lock confirmation", CornerDialogOf<TfmLockConfirm>()},
      {"lock mode", CornerDialogOf<TfmLockMode>()},      {"password", CornerDialogOf<TfmLockPassWord>()},
      {"factory default", CornerDialogOf<TfmFactory>()}, {"equaliser reset", CornerDialogOf<TfmPeqRst>()},
      {"channel name", CornerDialogOf<TfmChannelName>()}, {"about", CornerDialogOf<TfmAbout>()},
      {"copy", CornerDialogOf<TfmCopy>()},               {"test tone", CornerDialogOf<TfmTest>()},
      {"link", CornerDialogOf<TfmLinkSel>()},
  };
  for (const bool chinese : {false, true}) {
    RecordingDialogHost host;
    // Each language gets a fresh host. chineseTexts supplies Chinese captions for the OK and
    // Cancel keys, so the buttons that use them are drawn with Chinese text in the second pass.
    host.chinese = chinese;
    host.chineseTexts = {{QStringLiteral("SID_EXIT_OK"), QStringLiteral("确定")},
                         {QStringLiteral("SID_EXIT_CANCEL"), QStringLiteral("取消")},
                         {QStringLiteral("SID_PEQRST_OK"), QStringLiteral("确定")},
                         {QStringLiteral("SID_PEQRST_CANCEL"), QStringLiteral("取消")}};
    for (const auto& d : dialogs) {
      SCOPED_TRACE(std::string(d.name) + (chinese ? ", Chinese" : ", English"));
      // The form is built over this pass's host, so it takes this pass's language.
      const std::unique_ptr<TForm> form = d.make(host);
      form->Show();
      QList<TRzBmpButton*> buttons;
      for (QWidget* child : form->findChildren<QWidget*>()) {
        // The controls have no meta-object of their own: findChildren cannot tell them apart.
        auto* button = dynamic_cast<TRzBmpButton*>(child);
        // Only visible buttons count, since a hidden one leaves nothing to compare.
        if (button != nullptr && button->isVisible()) {
          buttons << button;
        }
      }
      ASSERT_FALSE(buttons.isEmpty());
      // The first grab keeps the buttons; hiding them all before the second leaves what is behind
      // each one.
      const QImage shown = form->grab().toImage();
      for (TRzBmpButton* button : buttons) {
        button->Hide();
      }
      const QImage behind = form->grab().toImage();
      for (TRzBmpButton* button : buttons) {
        SCOPED_TRACE(button->Name().toStdString());
        // Each button is shown again before it is checked. origin maps the button's top-left into
        // the form's coordinates, which the grabbed images share.
        button->Show();
        const QPoint origin = button->mapTo(form.get(), QPoint(0, 0));
        QStringList wrong;
        for (const QPoint& corner : CutCorners(button->Width(), button->Height())) {
          const QPoint at = origin + corner;
          if (shown.pixel(at) != behind.pixel(at)) {
            // A mismatch lists the corner offset and both colours as six hex digits, with alpha
            // masked off.
            wrong << QStringLiteral("(%1,%2) %3 over %4")
                         .arg(corner.x())
                         .arg(corner.y())
                         .arg(shown.pixel(at) & 0xFFFFFF, 6, 16, QLatin1Char('0'))
                         .arg(behind.pixel(at) & 0xFFFFFF, 6, 16, QLatin1Char('0'));
          }
        }
        EXPECT_TRUE(wrong.isEmpty()) << wrong.join(QStringLiteral(", ")).toStdString();
      }
      // The form is closed before the unique_ptr deletes it at the end of the iteration.
      form->Close();
    }
  }
}

}  // namespace
