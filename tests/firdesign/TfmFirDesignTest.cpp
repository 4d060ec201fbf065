/*
 * Tests the TfmFirDesign form end to end by driving its FirDesignForm widgets as a user would.
 * Tests set text and send Return or focus-out events to the inner QLineEdit, click buttons, or
 * call the form's handlers directly. Results are read back from the widgets, the plot channels and
 * the form's FirDesignEngine. A RecordingFirDesignHost supplies texts and confirmations and
 * records resets and applied FIRs. CountingDesigner counts ShowCurve calls, so a test can tell how
 * often a change redraws. The TfmFirDesignEq cases show the form first.
 */
#include "firdesign/TfmFirDesign.h"

#include <cmath>

#include <QCoreApplication>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>

#include <gtest/gtest.h>

#include "components/peq/TMyPEQFir.h"
#include "firdesign/FirDesignEngine.h"
#include "firdesign/FirDesignForm.h"
#include "firdesign/FirDesignView.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TRadioButton.h"
#include "plot/channels/TiPlotChannel.h"
#include "plot/core/TiPlot.h"
#include "plot/objects/TiPlotXAxis.h"
#include "plot/objects/TiPlotYAxis.h"
#include "tests/firdesign/RecordingFirDesignHost.h"
#include "tests/support/EditInput.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"
#include "widgets/vr/TVrDemoButton.h"
#include "widgets/vr/TVrPowerButton.h"

namespace {

/// The designer, counting the curves it draws.
class CountingDesigner : public TfmFirDesign {
public:
  using TfmFirDesign::TfmFirDesign;
  // Counts each curve, then draws it as the base form does, so a test can tell a redraw from none.
  void ShowCurve(int channel, const double* x, const double* y, int count) override {
    ++curves;
    TfmFirDesign::ShowCurve(channel, x, y, count);
  }
  int curves = 0;
};

class TfmFirDesignTest : public ::testing::Test {
protected:
  TfmFirDesignTest() {
    // The output group title is built from this host text, as "In B Output Setting" shows.
    host.texts[QStringLiteral("SID_FIR_OUT_TITLE")] = QStringLiteral("Output Setting");
  }

  /// Types text into the edit and presses Enter in it.
  static void TypeAndEnter(TEdit& edit, const QString& text) {
    // The text is set first, then Return goes to the QLineEdit inside the TEdit, which is where
    // the edit commits.
    edit.SetText(text);
    QKeyEvent press(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
    QCoreApplication::sendEvent(edit.findChild<QLineEdit*>(), &press);
  }

  static void Toggle(TRzBmpButton& button) {
    // The down state flips before Click, so the click handler sees the new state.
    button.SetDown(!button.Down());
    button.Click();
  }

  FirDesignForm& c() { return designer.Form(); }
  TiPlotChannel& Channel(int index) { return *c().fftFirDraw->Channel(index); }
  bool Shown(int index) { return Channel(index).Visible(); }

  // host is declared before designer, which is constructed with it.
  RecordingFirDesignHost host;
  CountingDesigner designer{host};
};

TEST_F(TfmFirDesignTest, startsWithTheFormDefaultsAndADelayedUnitImpulse) {
  FirDesignEngine& e = designer.Engine();
  EXPECT_EQ(designer.Caption(), QStringLiteral("FIR Design"));
  // 512 taps with delay 256 give the single tap 0.5(1 + cos(π/511)) at 256; 256 samples at 96 per
  // ms show as 2.667 ms.
  EXPECT_EQ(e.DesignTaps(), 512);
  EXPECT_EQ(e.DesignOutputDelay(), 256);
  EXPECT_NEAR(e.DesignCoefficients()[256], 0.5 * (1.0 + std::cos(M_PI / 511.0)), 1e-6);
  EXPECT_EQ(e.DesignCoefficients()[255], 0.0);
  EXPECT_EQ(c().edFirOutSetTaps->Text(), QStringLiteral("512"));
  EXPECT_EQ(c().edFirOutSetDelay->Text(), QStringLiteral("2.667ms"));
  EXPECT_EQ(c().edFirName->Text(), QStringLiteral("FirName"));
  EXPECT_EQ(c().isFirOutSetTaps->Position(), 512);
  EXPECT_EQ(c().isFirMagMaxFreq->Position(), 300);
  EXPECT_TRUE(c().rzbFirEq[0]->Down());
  // Every on/off toggle starts up and may be raised again after being pressed.
  for (TRzBmpButton* toggle : {c().sbAutoGain, c().sbAutoDelay, c().sbFirOutSetDelay, c().rzbFirMagRangeOnOff,
                               c().rzbFirPhaseRangeOnOff, c().rzblbTargetOnOff}) {
    EXPECT_FALSE(toggle->Down()) << toggle->Name().toStdString();
    EXPECT_TRUE(toggle->AllowAllUp());
  }
  const double bandHz[] = {20.1, 40.3, 84.4, 176.8, 370.3, 757.9, 1587.4, 3325.0, 6805.3, 14254.4};
  // Ten Peak bands at Q 3, roughly an octave apart from 20 Hz to 14 kHz.
  for (int b = 0; b < 10; ++b) {
    EXPECT_NEAR(c().peqFirEq->GetFreqValue(b), bandHz[b], 0.06) << b;
    EXPECT_EQ(c().peqFirEq->GetTypeValue(b), 0);
    EXPECT_NEAR(c().peqFirEq->GetQValue(b), 3.0, 1e-6);
  }
  // Of the 12 channels, only 0, 4 and 10 are visible at start.
  for (int channel = 0; channel < 12; ++channel) {
    EXPECT_EQ(Shown(channel), channel == 0 || channel == 4 || channel == 10) << channel;
  }
  EXPECT_GT(Channel(10).Count(), 4000);  // the predicted result, up to 95.7 kHz before an import
}

// Curves on the FFT bin grid (0, 23.4, 46.9 Hz ...) start at the axis'
// left edge (11 Hz), not at the first bin: the 0 Hz bin cannot be drawn
// on the log axis, but the segment from it is cut at the edge.
TEST_F(TfmFirDesignTest, binGridCurvesStartAtTheAxisLeftEdge) {
  const double left = c().fftFirDraw->XAxis(0)->Min();
  ASSERT_EQ(left, 11.0);
  // The FIR curves drawn at start already begin at the edge.
  for (const int channel : {int(FirDesignView::FirMagnitude), int(FirDesignView::FirPhase)}) {
    EXPECT_EQ(Channel(channel).GetX(0), left) << channel;
  }
  const double bin = FirDesignEngine::kBinWidth;
  const double x[] = {0.0, bin, 2 * bin};
  const double y[] = {-6.0, 6.0, 0.0};
  // The points sit at 0, 23.4375 and 46.875 Hz; the first is moved to 11 Hz on the line towards
  // the second: -6 + 12 × 11 / 23.4375 ≈ -0.368.
  designer.ShowCurve(FirDesignView::FirMagnitude, x, y, 3);
  TiPlotChannel& curve = Channel(FirDesignView::FirMagnitude);
  ASSERT_EQ(curve.Count(), 3);
  EXPECT_EQ(curve.GetX(0), left);
  EXPECT_DOUBLE_EQ(curve.GetY(0), -6.0 + 12.0 * left / bin);
  EXPECT_EQ(curve.GetX(1), bin);
  // A curve that already reaches below the edge is drawn as it is.
  const double low[] = {1.0, 10.0, 100.0};
  designer.ShowCurve(FirDesignView::FirMagnitude, low, y, 3);
  EXPECT_EQ(curve.Count(), 3);
  EXPECT_EQ(curve.GetX(0), 1.0);
}

TEST_F(TfmFirDesignTest, showTitlesTheOutputGroupAndLimitsAnOutputTo1024Taps) {
  // Channel 1 puts "In B" before the host text and allows up to 2048 taps.
  designer.SetDesignChannel(1);
  designer.FormShow();
  EXPECT_EQ(c().lbFirOutSet->Caption(), QStringLiteral("In B Output Setting"));
  EXPECT_EQ(c().isFirOutSetTaps->Max(), 2048);
  TypeAndEnter(*c().edFirOutSetTaps, QStringLiteral("2048"));
  EXPECT_EQ(designer.Engine().DesignTaps(), 2048);
  // 2048 taps show a delay of 10.667 ms, 1024 samples, half the taps.
  EXPECT_EQ(c().edFirOutSetDelay->Text(), QStringLiteral("10.667ms"));

  // Channel 5 is an output: the maximum drops to 1024, and the taps already set are cut to it,
  // with the delay at 512 samples, 5.333 ms.
  designer.SetDesignChannel(5);
  designer.FormShow();
  EXPECT_EQ(c().lbFirOutSet->Caption(), QStringLiteral("Out 3 Output Setting"));
  EXPECT_EQ(c().isFirOutSetTaps->Max(), 1024);
  EXPECT_EQ(designer.Engine().DesignTaps(), 1024);
  EXPECT_EQ(designer.Engine().DesignOutputDelay(), 512);
  EXPECT_EQ(c().edFirOutSetTaps->Text(), QStringLiteral("1024"));
  EXPECT_EQ(c().edFirOutSetDelay->Text(), QStringLiteral("5.333ms"));

  // Back on an input, the maximum returns to 2048, but the taps stay at 1024.
  designer.SetDesignChannel(0);
  designer.FormShow();
  EXPECT_EQ(designer.Engine().DesignTaps(), 1024);
  EXPECT_EQ(c().isFirOutSetTaps->Max(), 2048);
}

TEST_F(TfmFirDesignTest, tapCountAboveAnOutputsLimitDesignsTheCountShown) {
  designer.SetDesignChannel(5);
  designer.FormShow();
  // A typed count above an output's maximum is shown and designed as 1024, and the applied FIR
  // carries that count.
  TypeAndEnter(*c().edFirOutSetTaps, QStringLiteral("2000"));
  EXPECT_EQ(c().edFirOutSetTaps->Text(), QStringLiteral("1024"));
  EXPECT_EQ(designer.Engine().DesignTaps(), 1024);
  EXPECT_EQ(designer.Engine().DesignOutputDelay(), 512);
  designer.ApplyDesignedFir();
  ASSERT_EQ(host.receiver.calls.size(), 1u);
  EXPECT_TRUE(host.receiver.calls[0].output);
  EXPECT_EQ(host.receiver.calls[0].taps, 1024);

  // Text that is no number ends at the minimum of 32 taps, with the delay at 16.
  TypeAndEnter(*c().edFirOutSetTaps, QStringLiteral("abc"));
  EXPECT_EQ(c().edFirOutSetTaps->Text(), QStringLiteral("32"));
  EXPECT_EQ(designer.Engine().DesignOutputDelay(), 16);
  // 5 ms would be 480 samples, far above half of 32 taps.
  TypeAndEnter(*c().edFirOutSetDelay, QStringLiteral("5ms"));
  EXPECT_EQ(c().edFirOutSetDelay->Text(), QStringLiteral("0.167ms"));  // held at taps / 2
}

TEST_F(TfmFirDesignTest, typedGainDelayAndRangesCommitOrShowTheValueInForce) {
  struct Case {
    TEdit* edit;
    const char* typed;
    const char* shown;
  };
  // A gain takes an optional sign and unit; 15 is held at +12.0, "-3.25" and "x" leave the value
  // in force, and "1,5" reads as 1. A delay of 10.1 ms is held at 10 ms. Frequencies take a k
  // suffix: 100 Hz shows as 99.2 Hz, 30 kHz is held at 24.25 kHz, and 0 leaves 1.00 kHz in force.
  const Case cases[] = {
      {c().edFirImportGain, "+5dB", "+5.0dB"},      {c().edFirImportGain, "15", "+12.0dB"},
      {c().edFirImportGain, "-3.25", "+12.0dB"},    {c().edFirImportGain, "1,5", "+1.0dB"},
      {c().edFirImportGain, "0.3", "+0.3dB"},       {c().edFirImportDelay, "1.25", "1.250ms"},
      {c().edFirImportDelay, "10.1", "10.000ms"},   {c().edFirImportDelay, "x", "10.000ms"},
      {c().edFirMagMinFreq, "1k", "1.00KHz"},       {c().edFirMagMaxFreq, "30k", "24.25KHz"},
      {c().edFirMagMinFreq, "0", "1.00KHz"},        {c().edFirPhaseMinFreq, "100", "99.2Hz"},
  };
  for (const Case& k : cases) {
    TypeAndEnter(*k.edit, QString::fromLatin1(k.typed));
    EXPECT_EQ(k.edit->Text(), QString::fromLatin1(k.shown)) << k.typed;
  }
  FirDesignEngine& e = designer.Engine();
  EXPECT_FLOAT_EQ(e.ImportGain(), 0.3f);
  EXPECT_EQ(e.ImportDelay(), 960.0f);
  // Positions 170 and 308 stand for 1.00 kHz and 24.25 kHz; all range cases fit 500·2^((p -
  // 140)/30) Hz.
  EXPECT_EQ(e.MagnitudeRangeLow(), 170);
  EXPECT_EQ(e.MagnitudeRangeHigh(), 308);
  // The delay slider follows the committed 960 samples.
  EXPECT_EQ(c().isFirImportDelay->Position(), 960);

  TypeAndEnter(*c().edFirName, QStringLiteral("LongNameOf12"));
  // Committing keeps the first 8 bytes, so LongNameOf12 becomes LongName.
  EXPECT_EQ(c().edFirName->Text(), QStringLiteral("LongName"));
  EXPECT_EQ(e.DesignFirName(), QByteArrayLiteral("LongName"));

  LineOf(*c().edFirName).selectAll();
  // Typing seven double-byte characters stops after four, at 8 bytes, before any commit; Enter
  // then stores those 8 bytes as the FIR name.
  TypeInto(*c().edFirName, QString::fromUtf8("左声道主扬声器"));
  EXPECT_EQ(c().edFirName->Text(), QString::fromUtf8("左声道主")) << "typing stops at the 8 bytes the unit keeps";
  QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
  QCoreApplication::sendEvent(&LineOf(*c().edFirName), &enter);
  EXPECT_EQ(e.DesignFirName(), QByteArray::fromHex("d7f3c9f9b5c0d6f7"));
}

TEST_F(TfmFirDesignTest, anUnchangedDelayRecomputesNothingAndAChangedOneRecomputesOnce) {
  // 1.25 ms is 120 samples; typing it again with its unit changes no value, so nothing is redrawn,
  // though the text is rewritten as 1.250ms.
  TypeAndEnter(*c().edFirImportDelay, QStringLiteral("1.25"));
  designer.curves = 0;
  TypeAndEnter(*c().edFirImportDelay, QStringLiteral("1.25ms"));
  EXPECT_EQ(designer.curves, 0);
  EXPECT_EQ(c().edFirImportDelay->Text(), QStringLiteral("1.250ms"));
  // 2.667 ms is the 256-sample delay already in force.
  TypeAndEnter(*c().edFirOutSetDelay, QStringLiteral("2.667"));
  EXPECT_EQ(designer.curves, 0);
  // 1 ms is 96 samples; the change redesigns the FIR once and redraws four curves.
  TypeAndEnter(*c().edFirOutSetDelay, QStringLiteral("1"));
  EXPECT_EQ(designer.Engine().DesignOutputDelay(), 96);
  EXPECT_EQ(designer.curves, 4);  // FIR magnitude and phase, predicted magnitude and phase
  // Leaving the edit commits as Enter does.
  c().edFirOutSetDelay->SetText(QStringLiteral("2"));
  QFocusEvent out(QEvent::FocusOut);
  QCoreApplication::sendEvent(c().edFirOutSetDelay->findChild<QLineEdit*>(), &out);
  // 2 ms is 192 samples.
  EXPECT_EQ(designer.Engine().DesignOutputDelay(), 192);
}

TEST_F(TfmFirDesignTest, viewsShowTheActiveCurvesAndZoomOnlyInMagnitude) {
  // Each curve button is set active and its click handler called, as a click would do.
  c().vrbCurvePeq->SetActive(true);
  designer.vrbCurveLoadClick(c().vrbCurvePeq);
  EXPECT_TRUE(Shown(6));
  c().rbFirShowPhase->SetChecked(true);
  designer.rbFirShowGainClick(c().rbFirShowPhase);
  // In phase view only 1, 5 and 11 are visible, the zoom buttons are hidden, and the axis runs
  // from -180 to 180.
  for (int channel = 0; channel < 12; ++channel) {
    EXPECT_EQ(Shown(channel), channel == 1 || channel == 5 || channel == 11) << channel;
  }
  EXPECT_FALSE(c().vrbFirZoomIn->Visible());
  EXPECT_EQ(c().fftFirDraw->YAxis(0)->Min(), -180.0);
  EXPECT_EQ(c().fftFirDraw->YAxis(0)->Span(), 360.0);
  // A zoom click in phase view still moves the stored magnitude zoom.
  designer.vrbFirZoomInClick(c().vrbFirZoomOut);
  EXPECT_EQ(designer.YMinimum(), -27);
  c().vrbCurveExpect->SetActive(true);
  designer.vrbCurveLoadClick(c().vrbCurveExpect);
  EXPECT_TRUE(Shown(3));
  EXPECT_FALSE(Shown(2));

  c().rbFirShowGain->SetChecked(true);
  designer.rbFirShowGainClick(c().rbFirShowGain);
  EXPECT_TRUE(c().vrbFirZoomIn->Visible());
  for (int channel = 0; channel < 12; ++channel) {
    EXPECT_EQ(Shown(channel), channel == 0 || channel == 2 || channel == 4 || channel == 6 || channel == 10)
        << channel;
  }
  // Each zoom-out step lowers the minimum by 9 dB and widens the span by 9 dB, so the top stays at
  // +27 dB: from -27/54, ten steps give -117/144.
  for (int step = 0; step < 10; ++step) designer.vrbFirZoomInClick(c().vrbFirZoomOut);
  EXPECT_EQ(designer.YMinimum(), -117);
  EXPECT_EQ(designer.YSpan(), 144);
  // Leaving magnitude view and coming back restores its axis.
  designer.rbFirShowGainClick(c().rbFirShowPhase);
  designer.rbFirShowGainClick(c().rbFirShowGain);
  EXPECT_EQ(c().fftFirDraw->YAxis(0)->Min(), -117.0);
  EXPECT_EQ(c().fftFirDraw->YAxis(0)->Span(), 144.0);
  // Ten zoom-in steps bring it back to -27/54.
  for (int step = 0; step < 10; ++step) designer.vrbFirZoomInClick(c().vrbFirZoomIn);
  EXPECT_EQ(designer.YMinimum(), -27);
  EXPECT_EQ(designer.YSpan(), 54);

  // Magnitude labels gain a + sign except at 0 and end in dB, frequency labels add Hz, and phase
  // labels end in a degree sign.
  QString label = QStringLiteral("6");
  designer.fftFirDrawYAxisCustomizeLabel(0, 6.0, label);
  EXPECT_EQ(label, QStringLiteral("+6dB"));
  label = QStringLiteral("0");
  designer.fftFirDrawYAxisCustomizeLabel(0, 0.0, label);
  EXPECT_EQ(label, QStringLiteral("0dB"));
  label = QStringLiteral("1k");
  designer.fftFirDrawXAxisCustomizeLabel(0, 1000.0, label);
  EXPECT_EQ(label, QStringLiteral("1kHz"));
  designer.rbFirShowGainClick(c().rbFirShowPhase);
  label = QStringLiteral("-60");
  designer.fftFirDrawYAxisCustomizeLabel(0, -60.0, label);
  EXPECT_EQ(label, QString(QStringLiteral("-60") + QChar(0x00B0)));
}

TEST_F(TfmFirDesignTest, resizeFollowsTheOuterSize) {
  struct Case {
    int w;
    int h;
  };
  for (const Case& size : {Case{1125, 626}, Case{1300, 800}}) {
    // Sizes follow the outer size by fixed offsets; the parameter group, the channel group and the
    // zoom buttons move by half the growth beyond 1125 × 626.
    designer.FormResize(size.w, size.h);
    EXPECT_EQ(c().rzgFirMain->Height(), size.h - 26);
    EXPECT_EQ(c().rzgFirMain->Width(), size.w - 10);
    EXPECT_EQ(c().rzgFirFft->Height(), size.h - 341);
    EXPECT_EQ(c().rzgFirFft->Width(), size.w - 45);
    EXPECT_EQ(c().rzgFirParam->Top(), size.h - 334);
    EXPECT_EQ(c().rzgFirParam->Left(), (size.w - 1125) / 2 + 16);
    // The plot height is rounded down to even: 1300 × 800 gives 800 - 371 = 429, drawn as 428.
    EXPECT_EQ(c().fftFirDraw->Height(), (size.h - 371) / 2 * 2);
    EXPECT_EQ(c().fftFirDraw->Width(), size.w - 55);
    EXPECT_EQ(c().fftFirDraw->Left(), 15);
    EXPECT_EQ(c().fftFirDraw->Top(), 22);
    EXPECT_EQ(c().imLeftDownBase->Top(), size.h - 370);
    EXPECT_EQ(c().imRightUpBase->Left(), size.w - 48);
    EXPECT_EQ(c().rzgFirFftShowCh->Left(), (size.w - 1125) / 2 + 370);
    EXPECT_EQ(c().vrbFirEqBypass->Left(), size.w - 325);
    EXPECT_EQ(c().vrbFirEqReset->Left(), size.w - 225);
    EXPECT_EQ(c().vrbFirZoomIn->Top(), (size.h - 626) / 2 + 110);
    EXPECT_EQ(c().vrbFirZoomOut->Top(), (size.h - 626) / 2 + 150);
    EXPECT_TRUE(c().rzgFirParam->Visible());
    EXPECT_FALSE(designer.AutoScroll());
  }
  EXPECT_EQ(c().fftFirDraw->Height(), 428);  // 429 rounded down to even
  // Below 1125 × 626 the form scrolls instead and keeps the previous layout, 1300 - 10 = 1290
  // wide.
  designer.FormResize(1000, 600);
  EXPECT_TRUE(designer.AutoScroll());
  EXPECT_EQ(c().rzgFirMain->Width(), 1290);  // left as it was
}

/// The designer shown, as the equaliser acts only then.
class TfmFirDesignEq : public TfmFirDesignTest {
protected:
  void SetUp() override {
    designer.show();
    // Band 2 is selected through its button handler once the form is shown.
    designer.rzbFirEq1Click(c().rzbFirEq[2]);
  }
  void TearDown() override { designer.hide(); }

  // Keys go straight to the parameter edit's key-down handler with no modifier state.
  void Key(WORD key) { designer.cvdFirEqParamKeyDown(c().cvdFirEqParam, key, {}); }
  TMyPEQFir& peq() { return *c().peqFirEq; }
};

TEST_F(TfmFirDesignEq, everyKeyMovesItsValueOneStepAcrossItsWholeRange) {
  struct Bar {
    TAdvTrackBar* bar;
    WORD up;
    WORD down;
  };
  // Each bar has its own key pair, and the Q bar answers two pairs; each press moves one step, and
  // a press at an end does not move it.
  const Bar bars[] = {{c().isFirEqFreq, VK_RIGHT, VK_LEFT}, {c().isFirEqBw, VK_ADD, VK_SUBTRACT},
                      {c().isFirEqBw, 187, 189},              {c().isFirEqGain, VK_UP, VK_DOWN}};
  for (const Bar& b : bars) {
    while (b.bar->Position() > b.bar->Min()) {
      const int before = b.bar->Position();
      Key(b.down);
      ASSERT_EQ(b.bar->Position(), before - 1);
    }
    Key(b.down);
    EXPECT_EQ(b.bar->Position(), b.bar->Min());
    while (b.bar->Position() < b.bar->Max()) {
      const int before = b.bar->Position();
      Key(b.up);
      ASSERT_EQ(b.bar->Position(), before + 1);
    }
    Key(b.up);
    EXPECT_EQ(b.bar->Position(), b.bar->Max());
  }
  // After the sweeps, band 2 holds the top of each range: +12 dB and about 20158.7 Hz, still Peak.
  EXPECT_EQ(peq().GetNowIndex(), 2);
  EXPECT_NEAR(peq().GetGainValue(2), 12.0, 1e-9);
  EXPECT_NEAR(peq().GetFreqValue(2), 20158.7, 1.0);
  EXPECT_EQ(peq().GetTypeValue(2), 0);
  const int frequency = c().isFirEqFreq->Position();
  const int q = c().isFirEqBw->Position();
  // Shift, a letter and Return move no bar.
  for (WORD other : {WORD(VK_SHIFT), WORD('A'), WORD(VK_RETURN)}) Key(other);
  EXPECT_EQ(c().isFirEqGain->Position(), 240);
  EXPECT_EQ(c().isFirEqFreq->Position(), frequency);
  EXPECT_EQ(c().isFirEqBw->Position(), q);
}

TEST_F(TfmFirDesignEq, typeChangesFollowTheQRulesAndAResetKeepsTheRememberedType) {
  // Choosing a shelf sets Q to 0.71, bar position 10.
  peq().SetTypeValue(2, 1);  // Low Shelf chosen
  EXPECT_NEAR(peq().GetQValue(2), 0.71, 0.01);
  EXPECT_EQ(c().isFirEqBw->Position(), 10);
  // 40 presses would pass 3.0, but a shelf stops there.
  for (int step = 0; step < 40; ++step) Key(VK_ADD);  // a shelf stops at Q 3.0
  EXPECT_NEAR(peq().GetQValue(2), 3.0, 0.01);
  peq().SetTypeValue(2, 0);  // back to Peak
  EXPECT_NEAR(peq().GetQValue(2), 3.0, 0.01);
  // Back on Peak the Q is kept and may pass 3.0; choosing High Shelf then resets it to 0.71.
  for (int step = 0; step < 20; ++step) Key(VK_ADD);
  EXPECT_GT(peq().GetQValue(2), 3.0);  // a Peak may go beyond
  peq().SetTypeValue(2, 2);  // High Shelf
  EXPECT_NEAR(peq().GetQValue(2), 0.71, 0.01);

  // When asked to confirm, the host runs ResetDesignEq, which leaves every band Peak at 0 dB and Q
  // 3 with band 0 selected; the host records one reset, with 9.
  host.onConfirm = [&] { designer.ResetDesignEq(); };
  designer.vrbFirEqResetClick(c().vrbFirEqReset);
  EXPECT_EQ(host.resets, std::vector<int>{9});
  for (int b = 0; b < 10; ++b) {
    EXPECT_EQ(peq().GetTypeValue(b), 0) << b;
    EXPECT_NEAR(peq().GetGainValue(b), 0.0, 1e-9) << b;
    EXPECT_NEAR(peq().GetQValue(b), 3.0, 0.01) << b;
  }
  EXPECT_EQ(peq().GetNowIndex(), 0);
  // High Shelf is still the band's remembered type: choosing it again, after
  // a click into the band's row, keeps Q.
  peq().SetNowIndex(2);
  peq().SetTypeValue(2, 2);
  EXPECT_NEAR(peq().GetQValue(2), 3.0, 0.01);
}

TEST_F(TfmFirDesignEq, bypassTakesTheEqualiserOutOfTheDesign) {
  // One step is 0.1 dB; 30 steps from position 120 reach 150, +3 dB.
  for (int step = 0; step < 30; ++step) Key(VK_UP);
  EXPECT_EQ(designer.Form().isFirEqGain->Position(), 150);
  EXPECT_TRUE(c().rzbFirEq[2]->Down());
  // With the magnitude range on, the design carries the band, so a bypass visibly changes it.
  Toggle(*c().rzbFirMagRangeOnOff);
  const FirDesignEngine::Curve withEq = designer.Engine().DesignMagnitude();
  // Bypass toggles on each click: the button changes colour and the design leaves the band out,
  // and a second click restores the design exactly.
  designer.vrbFirEqBypassClick(c().vrbFirEqBypass);
  EXPECT_TRUE(designer.Engine().EqBypassed());
  EXPECT_EQ(c().vrbFirEqBypass->Color(), TColor(0x000000FF));
  EXPECT_NE(designer.Engine().DesignMagnitude(), withEq);
  designer.vrbFirEqBypassClick(c().vrbFirEqBypass);
  EXPECT_EQ(designer.Engine().DesignMagnitude(), withEq);
  EXPECT_EQ(c().vrbFirEqBypass->Color(), clBlack);
}

}  // namespace
