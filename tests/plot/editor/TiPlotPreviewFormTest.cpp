/*
 * Checks the print preview of a plot: where the page and the scaled plot picture land in the
 * preview box, what the paint draws, and how the settings, print and close buttons act. The
 * preview form paints through TiPlotPreviewForm::Preview, raising the plot's OnBeforePrint and
 * OnAfterPrint around the paint. Modal dialogs are driven by ModalDialogCloser callbacks, which
 * pick out their own dialog by type and ignore the rest.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <limits>
#include <vector>

#include <QApplication>
#include <QImage>
#include <QKeyEvent>
#include <QToolButton>

#include "platform/pictures/TPicture.h"
#include "platform/widgets/TPrinter.h"
#include "plot/core/TiPlot.h"
#include "plot/core/TiPlotKindManager.h"
#include "plot/core/TiPlotMasterManager.h"
#include "plot/core/TiPlotObject.h"
#include "plot/core/TiPlotTranslationManager.h"
#include "plot/editor/TiComponentEditorButton.h"
#include "plot/editor/TiComponentEditorComboBox.h"
#include "plot/editor/TiComponentEditorEdit.h"
#include "plot/editor/TiComponentEditorRadioGroup.h"
#include "plot/editor/TiPaintBox.h"
#include "plot/editor/TiPlotPreviewForm.h"
#include "plot/editor/TiPlotPreviewSettingsForm.h"
#include "plot/editor/iPreviewPage.h"
#include "tests/support/ModalDialogCloser.h"
#include "tests/support/ProcessEventsUntil.h"

namespace {

constexpr int kWidth = 300;
constexpr int kHeight = 200;

/// A 300 x 200 plot and its preview form, sized so that the paint box is
/// 520 x 320.
class PreviewTest : public testing::Test {
protected:
  void SetUp() override {
    m_plot.SetBounds(0, 0, kWidth, kHeight);
    m_form.iComponent = &m_plot;
    // A height of 361 leaves 320 pixels for the paint box, which the paint test asserts before
    // relying on pixel positions.
    m_form.SetBounds(0, 0, 520, 361);
  }

  TiPlot m_plot;
  TiPlotPreviewForm m_form;
};

// ColorToRGB packs red in the lowest byte, green in the next and blue in the third, so each
// channel is shifted out and compared with the QRgb one.
bool SameColor(QRgb a, TColor color) {
  return qRed(a) == int(ColorToRGB(color) & 0xFF) && qGreen(a) == int((ColorToRGB(color) >> 8) & 0xFF) &&
         qBlue(a) == int((ColorToRGB(color) >> 16) & 0xFF);
}

TEST(PreviewPage, PageAndPictureInTheBox) {
  struct Case {
    const char* name;
    double paperWidth;
    double paperHeight;
    TiPrintMargins margins;
    TRect page;
    int ppi;
    int printableWidth;
    int printableHeight;
    // With default margins each side takes one inch: in the portrait case the page is 300 px tall
    // for 11 in, giving ppi 27, so the picture starts at 139 + 27 = 166 and is 232 - 54 = 178 wide
    // and 178 * 200 / 300 ≈ 119 tall.
    TRect picture;
  };
  const Case cases[] = {
      {"Letter portrait", 8.5, 11, {}, Rect(139, 5, 371, 305), 27, 178, 246, Rect(166, 32, 344, 151)},
      {"Letter landscape", 11, 8.5, {}, Rect(61, 5, 449, 305), 35, 318, 230, Rect(96, 40, 414, 252)},
      {"margins past the page", 8.5, 11, {5, 5, 5, 5}, Rect(139, 5, 371, 305), 27, -38, 30, Rect(274, 140, 236, 115)},
  };
  for (const Case& c : cases) {
    const TiPreviewPage page = PlacePreviewPage(520, 320, c.paperWidth, c.paperHeight, c.margins, kWidth, kHeight);
    EXPECT_EQ(page.Page, c.page) << c.name;
    EXPECT_EQ(page.Ppi, c.ppi) << c.name;
    EXPECT_EQ(page.PrintableWidth, c.printableWidth) << c.name;
    EXPECT_EQ(page.PrintableHeight, c.printableHeight) << c.name;
    EXPECT_TRUE(page.HasPicture) << c.name;
    EXPECT_EQ(page.Picture, c.picture) << c.name;
  }
  const double nan = std::numeric_limits<double>::quiet_NaN();
  // A plot of zero width or a NaN margin yields no picture.
  EXPECT_FALSE(PlacePreviewPage(520, 320, 8.5, 11, {}, 0, kHeight).HasPicture);
  EXPECT_FALSE(PlacePreviewPage(520, 320, 8.5, 11, {nan, 1, 1, 1}, kWidth, kHeight).HasPicture);
  // Margins beyond the int range saturate instead of overflowing.
  EXPECT_EQ(PlacePreviewPage(520, 320, 8.5, 11, {1e300, 1, 1, 1}, kWidth, kHeight).Picture.Left, INT_MAX);
}

TEST_F(PreviewTest, Paint_drawsPageShadowAndPictureWithTheFormAsSender) {
  std::vector<TObject*> senders;
  bool toolBarHidden = false;
  // The handler runs during the paint, so it records whether the form hid the toolbar while
  // printing.
  m_plot.OnBeforePrint = [&](TObject* sender) {
    senders.push_back(sender);
    toolBarHidden = !m_plot.Master().ToolBarManager().Items(0)->Visible();
  };
  m_plot.OnAfterPrint = [&](TObject* sender) { senders.push_back(sender); };
  ASSERT_EQ(m_form.Preview->Width(), 520);
  ASSERT_EQ(m_form.Preview->Height(), 320);
  // The plot as the preview shows it: without its toolbar.
  TiPlotObject* toolBar = m_plot.Master().ToolBarManager().Items(0);
  // The reference snapshot is taken with the toolbar hidden as well, so it matches what the
  // preview draws.
  toolBar->SetVisible(false);
  const QImage plot = m_plot.GetSnapShotPicture().Graphic()->ToImage();
  toolBar->SetVisible(true);
  // Grabbing the widget triggers the paint, which fires both print events.
  const QImage image = m_form.Preview->grab().toImage();

  // Both events carry the form as sender, not the plot.
  EXPECT_EQ(senders, (std::vector<TObject*>{&m_form, &m_form}));
  EXPECT_TRUE(toolBarHidden);
  // The paint shows the toolbar again afterwards.
  EXPECT_TRUE(m_plot.Master().ToolBarManager().Items(0)->Visible());
  // Page (139, 5) - (371, 305), its shadow 7 pixels right and down.
  EXPECT_TRUE(SameColor(image.pixel(2, 2), clBtnFace));
  EXPECT_TRUE(SameColor(image.pixel(139, 5), clBlack));
  EXPECT_TRUE(SameColor(image.pixel(145, 10), clWhite));
  // The shadow is offset 7 px, so it starts at x 146 and y 12: (373, 308) is inside it, while
  // (373, 8) is above it and (141, 308) is left of it.
  EXPECT_TRUE(SameColor(image.pixel(373, 308), clBlack));
  EXPECT_TRUE(SameColor(image.pixel(373, 8), clBtnFace));
  EXPECT_TRUE(SameColor(image.pixel(141, 308), clBtnFace));
  // The picture at (166, 32), 178 x 119 (scale 0.593): plot pixel (20, 10)
  // lands at (178, 38).
  const QRgb shown = image.pixel(178, 38);
  const QRgb source = plot.pixel(20, 10);
  // Scaling blends neighbouring pixels, so the channels may differ by a total of up to 24.
  EXPECT_LE(std::abs(qRed(shown) - qRed(source)) + std::abs(qGreen(shown) - qGreen(source)) +
                std::abs(qBlue(shown) - qBlue(source)),
            24);
  // (165, 100) is just left of the picture and (250, 152) just below it, both still inside the
  // white page margin.
  EXPECT_TRUE(SameColor(image.pixel(165, 100), clWhite));
  EXPECT_TRUE(SameColor(image.pixel(250, 152), clWhite));
  EXPECT_EQ(plot.size(), QSize(kWidth, kHeight));
}

TEST_F(PreviewTest, PlotWithoutToolBar_isPreviewed) {
  // With no toolbar items the paint still draws the white page.
  m_plot.RemoveAll(m_plot.Master().ToolBarManager());
  const QImage image = m_form.Preview->grab().toImage();
  EXPECT_TRUE(SameColor(image.pixel(145, 10), clWhite));
}

TEST_F(PreviewTest, Settings_okTakesTheValuesAndCancelNone) {
  m_form.PrintDocumentName = QStringLiteral("Untitled");
  struct Case {
    bool ok;
    const char* top;
  };
  int shown = 0;
  bool pressOk = false;
  // The same edits are typed both times; only the press of Button1 (OK) stores them.
  ModalDialogCloser closer([&](QWidget* dialog) {
    auto* settings = dynamic_cast<TiPlotPreviewSettingsForm*>(dialog);
    if (settings == nullptr) return;
    ++shown;
    EXPECT_EQ(settings->PrintMarginLeftEdit->text(), QStringLiteral("1"));
    EXPECT_EQ(settings->PrintDocumentNameEdit->text(), QStringLiteral("Untitled"));
    settings->PrintMarginTopEdit->setText(QStringLiteral("abc"));
    settings->PrintMarginLeftEdit->setText(QStringLiteral("0,5"));
    settings->PrintOrientationRadioGroup->SetAsInteger(1);
    settings->PrintDocumentNameEdit->setText(QStringLiteral("Report"));
    settings->PrintPaperSizeComboBox->SetAsInteger(3);
    (pressOk ? settings->Button1 : settings->Button2)->click();
    // Hidden here so the closer does not handle this dialog again.
    settings->hide();
  });

  m_form.SettingsButtonClick();
  EXPECT_EQ(shown, 1);
  // After Cancel the stored settings and PrintSize keep their defaults.
  EXPECT_EQ(m_plot.StoredSettings().PrintMarginLeft, 1.0);
  EXPECT_EQ(m_plot.StoredSettings().PrintDocumentName, QStringLiteral("Untitled"));
  EXPECT_EQ(m_form.PrintSize, 0);

  pressOk = true;
  m_form.SettingsButtonClick();
  EXPECT_EQ(shown, 2);
  const TiPlotStoredSettings& stored = m_plot.StoredSettings();
  // "abc" is not a number, so the top margin keeps its value, while "0,5" is read with a comma as
  // the decimal separator.
  EXPECT_EQ(stored.PrintMarginTop, 1.0);  // no number: kept
  EXPECT_EQ(stored.PrintMarginLeft, 0.5);
  EXPECT_EQ(stored.PrintOrientation, TPrinterOrientation::poLandscape);
  EXPECT_EQ(stored.PrintDocumentName, QStringLiteral("Report"));
  // Paper size index 3 becomes PrintSize, and the document name builds the caption.
  EXPECT_EQ(m_form.PrintSize, 3);
  EXPECT_EQ(m_form.Caption(), QStringLiteral("Report (Preview)"));
}

TEST_F(PreviewTest, PrintButton_printsThePlot) {
  Printer().PrintToPageImages(20);
  // With the print dialog turned off the button prints straight away, here into one page image.
  m_plot.StoredSettings().PrintShowDialog = false;
  m_form.PrintButton->click();
  EXPECT_EQ(Printer().PageImages().size(), 1u);
  // Switches the shared printer back to the device for the tests that follow.
  Printer().PrintToDevice();
}

TEST(PreviewChart, ShowsTheTranslatedFormModallyUntilClosed) {
  TiPlot plot;
  plot.SetBounds(0, 0, kWidth, kHeight);
  plot.StoredSettings().PrintDocumentName = QStringLiteral("Levels");
  // The translation entry turns the text "Settings" into "Einstellungen" on the preview's button.
  TiPlotTranslationObject& entry = plot.Master().TranslationManager().CreateObject();
  entry.OriginalString = QStringLiteral("Settings");
  entry.ReplacementString = QStringLiteral("Einstellungen");
  QString caption;
  QString settingsText;
  ModalDialogCloser closer([&](QWidget* dialog) {
    auto* preview = dynamic_cast<TiPlotPreviewForm*>(dialog);
    if (preview == nullptr) return;
    // Read inside the callback because PreviewChart shows the form modally and returns only after
    // it is closed.
    caption = preview->Caption();
    settingsText = preview->SettingsButton->text();
    EXPECT_EQ(preview->iComponent, &plot);
    preview->CloseButton->click();
    preview->hide();
  });
  plot.PreviewChart();
  EXPECT_EQ(caption, QStringLiteral("Levels (Preview)"));
  EXPECT_EQ(settingsText, QStringLiteral("Einstellungen"));
}

TEST(TiPlotPreviewSettingsForm, Tab_visitsMarginsOrientationNamePaperOkCancelInTurn) {
  TiPlotPreviewSettingsForm form;
  form.show();
  form.activateWindow();
  ASSERT_TRUE(ProcessEventsUntil([&form] { return form.isActiveWindow(); }));
  // Ends with the first edit again, so the last Tab must wrap around.
  const std::vector<QWidget*> expected = {form.PrintMarginTopEdit,    form.PrintMarginLeftEdit,
                                          form.PrintMarginRightEdit,  form.PrintMarginBottomEdit,
                                          form.PrintOrientationRadioGroup, form.PrintDocumentNameEdit,
                                          form.PrintPaperSizeComboBox, form.Button1,
                                          form.Button2,              form.PrintMarginTopEdit};
  form.PrintMarginTopEdit->setFocus(Qt::OtherFocusReason);
  ASSERT_TRUE(ProcessEventsUntil([&form] { return form.PrintMarginTopEdit->hasFocus(); }));
  for (std::size_t i = 1; i < expected.size(); ++i) {
    QWidget* target = QApplication::focusWidget();
    ASSERT_NE(target, nullptr);
    QKeyEvent tab(QEvent::KeyPress, Qt::Key_Tab, Qt::NoModifier);
    QApplication::sendEvent(target, &tab);
    QWidget* now = QApplication::focusWidget();
    // The radio group may give focus to one of its child buttons, so a descendant of the expected
    // widget also counts.
    EXPECT_TRUE(now == expected[i] || (now != nullptr && expected[i]->isAncestorOf(now))) << "step " << i;
  }
}

}  // namespace
