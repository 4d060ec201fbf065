#include <chrono>
#include <functional>
#include <memory>
#include <optional>

#include <QApplication>
#include <QGuiApplication>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include "components/LMyFFTDrawHpLp6dB.h"
#include "components/peq/TMyPEQType10.h"
#include "platform/widgets/TRadioButton.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/UserMouse.h"
#include "tests/link/support/FakeLinkTransport.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/smooth/TEmptyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"

using namespace std::chrono_literals;

namespace {

// Where a click leaves the keyboard on the main window. On an X server
// (app/CMakeLists.txt runs this suite once more under Xvfb with a window
// manager) the clicks go through the server, which delivers them to the
// window under the pointer; on the offscreen platform they enter as the
// window system's events to the window. Either way the window finds the
// control under the point, as for a user's click.

constexpr auto kLimit = 10s;

/// A point of `widget` (global) on no visible child of it: the widget's
/// own surface.
std::optional<QPoint> EmptyPartOf(const QWidget& widget) {
  for (int y = 3; y < widget.height() - 3; y += 3) {
    for (int x = 3; x < widget.width() - 3; x += 3) {
      if (widget.childAt(x, y) == nullptr) {
        return widget.mapToGlobal(QPoint(x, y));
      }
    }
  }
  return std::nullopt;
}

QPoint CentreOf(const QWidget& widget) { return widget.mapToGlobal(widget.rect().center()); }

/// Whether the keyboard focus is on `control` or on a widget inside it
/// (the edit of a value box).
bool FocusIsIn(const QWidget& control) {
  const QWidget* focus = QApplication::focusWidget();
  return focus != nullptr && (focus == &control || control.isAncestorOf(focus));
}

/// The widget with the keyboard focus, by name, for failure messages.
std::string FocusName() {
  const QWidget* focus = QApplication::focusWidget();
  if (focus == nullptr) {
    return "none";
  }
  const QWidget* named = focus;
  while (named != nullptr && named->objectName().isEmpty()) {
    named = named->parentWidget();
  }
  return named != nullptr ? named->objectName().toStdString() : "unnamed";
}

/// The main window on InA's page, shown and active, with a user's mouse.
class MainWindowClickFocus : public SharedMainWindow<FakeLinkTransportFactory> {
protected:
  void SetUp() override {
    ASSERT_TRUE(ShownActive(window, kLimit)) << "the window is not active";
    Get<TRzBmpButton>(QStringLiteral("rzbMenuInA")).Click();
    ASSERT_TRUE(ProcessEventsUntil([this] { return plot.isVisible() && window.windowHandle()->isExposed(); }, kLimit));
    mouse = std::make_unique<UserMouse>(window);
    ASSERT_TRUE(mouse->Ready()) << "no connection to the X server";
  }

  /// Chooses band 2 with a click on its button: the band's zero-width box
  /// takes the focus, and the arrow keys move the band.
  void ChooseBand2() {
    mouse->Click(CentreOf(Get<TRzBmpButton>(QStringLiteral("rzbEq2InA"))));
    ASSERT_TRUE(ProcessEventsUntil([this] { return bandBox.Focused(); }, kLimit)) << "the focus is on " << FocusName();
  }
  /// Whether Right, pressed where the keyboard is, moves the chosen band
  /// one frequency step up (which is then taken back).
  bool RightMovesTheBand() {
    const int band = panel.GetNowIndex();
    const double hertz = panel.GetFreqValue(band);
    const int before = frequency.Position();
    QTest::keyClick(QGuiApplication::focusWindow(), Qt::Key_Right);
    const bool moved = frequency.Position() == before + 1 && panel.GetFreqValue(band) > hertz;
    frequency.SetPosition(before);
    return moved;
  }

  TCurvyEdit& bandBox = Get<TCurvyEdit>(QStringLiteral("cvdEqParamInA"));
  TAdvTrackBar& frequency = Get<TAdvTrackBar>(QStringLiteral("isEqFreqInA"));
  TMyPEQType10& panel = Get<TMyPEQType10>(QStringLiteral("peqPeqInA"));
  LMyFFTDrawHpLp6dB& plot = Get<LMyFFTDrawHpLp6dB>(QStringLiteral("fftDrawInA"));
  std::unique_ptr<UserMouse> mouse;
};

TEST_F(MainWindowClickFocus, aClickOnEmptySpaceOrOnTextLeavesTheChosenBandItsKeys) {
  auto& band = Get<TRzBmpButton>(QStringLiteral("rzbEq2InA"));
  const auto emptyPartOf = [this](const char* name) { return EmptyPartOf(Get<QWidget>(QLatin1String(name))); };
  const auto centreOf = [this](const char* name) -> std::optional<QPoint> {
    return CentreOf(Get<QWidget>(QLatin1String(name)));
  };
  const struct {
    const char* what;
    std::function<std::optional<QPoint>()> where;
  } cases[] = {
      {"the window's own surface", [this] { return EmptyPartOf(window); }},
      {"the page panel's empty part", [&] { return emptyPartOf("rzgParamInA"); }},
      {"the band panel's empty part", [&] { return emptyPartOf("peqPeqInA"); }},
      {"the label \"PEQ Parameter\"", [&] { return centreOf("lbEqParamInA"); }},
      // Above every marker: the bands stand at 0 dB.
      {"the PEQ plot's background", [this] { return plot.mapToGlobal(QPoint(plot.width() / 2, 12)); }},
      {"the preset bar's empty part", [&] { return emptyPartOf("rzgPreset"); }},
      {"the preset bar's label \"Preset\"", [&] { return centreOf("lPreset"); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseBand2();
    const std::optional<QPoint> at = c.where();
    ASSERT_TRUE(at.has_value()) << "no empty part";
    mouse->Click(*at);
    EXPECT_TRUE(bandBox.Focused()) << "the focus went to " << FocusName();
    EXPECT_TRUE(band.Down());
    EXPECT_TRUE(RightMovesTheBand());
  }
}

// A drag of a band's marker on the plot chooses that band, and the arrow
// keys then move it.
TEST_F(MainWindowClickFocus, draggingABandsMarkerChoosesItsBandForTheKeys) {
  ChooseBand2();
  constexpr int kBand = 3;
  ASSERT_TRUE(ProcessEventsUntil([&] { return plot.IsBlockDrawn(kBand); }, kLimit));
  // The marker's block lies right of the plot's 42-pixel axis margin; its
  // level is 7 pixels below the block's top.
  const TPoint block = plot.GetBlockPos(kBand);
  const QPoint marker = plot.mapToGlobal(QPoint(block.X + 42, block.Y + 7));
  mouse->Press(marker);
  mouse->Release(marker + QPoint(0, 1));
  const bool chosen =
      ProcessEventsUntil([&] { return panel.GetNowIndex() == kBand && bandBox.Focused(); }, kLimit);
  EXPECT_TRUE(chosen) << "the band is " << panel.GetNowIndex() << ", the focus is on " << FocusName();
  EXPECT_TRUE(chosen && RightMovesTheBand());
  // The drag moved the band a pixel.
  window.ResetChannelPeq(0);
}

// The controls that take the focus by a click still do; the bitmap buttons
// take it on the press (released away from them, they click nothing).
TEST_F(MainWindowClickFocus, aClickOnAControlThatTakesTheFocusGivesItThere) {
  auto& gain = Get<TAdvTrackBar>(QStringLiteral("isEqGainInA"));
  auto& slope = Get<TRzComboBox>(QStringLiteral("rzcLowCutSlopInA"));
  // The row controls have no meta-object of their own: findChild cannot tell their classes apart.
  auto* bandFrequency = dynamic_cast<TEmptyEdit*>(panel.findChild<QWidget*>(QStringLiteral("Frequency1")));
  auto* bandType = dynamic_cast<TRzComboBox*>(panel.findChild<QWidget*>(QStringLiteral("PeqType1")));
  ASSERT_NE(bandFrequency, nullptr);
  ASSERT_NE(bandType, nullptr);
  const int gainPosition = gain.Position();
  const auto named = [this](const char* name) { return &Get<TControl>(QLatin1String(name)); };
  const struct {
    const char* what;
    QWidget* control;
    /// Pressed only, then released away from it.
    bool pressOnly;
    std::function<void()> tidy;
  } cases[] = {
      {"Store", named("bStore"), true, {}},
      {"Recall", named("bRecall"), true, {}},
      {"Mute", named("rzbMuteInA"), true, {}},
      {"Normal", named("rzbPhaseInA"), true, {}},
      {"a value box", named("cvdEqFreqInA"), false, {}},
      {"a band's frequency box", bandFrequency, false, {}},
      {"a track bar", &gain, false, [&] { gain.SetPosition(gainPosition); }},
      {"a list to type in", &slope, false, [&] { slope.SetDroppedDown(false); }},
      {"a band's type list", bandType, false, [&] { bandType->SetDroppedDown(false); }},
      {"a radio button", named("rbShowGainInA"), false, {}},
  };
  const std::optional<QPoint> away = EmptyPartOf(Get<TRzGroupBox>(QStringLiteral("rzgPreset")));
  ASSERT_TRUE(away.has_value());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    ChooseBand2();
    const auto focused = [&c] { return FocusIsIn(*c.control); };
    mouse->Press(CentreOf(*c.control));
    if (c.pressOnly) {
      EXPECT_TRUE(focused()) << "the focus is on " << FocusName();
      mouse->Release(*away);
      continue;
    }
    mouse->Release(CentreOf(*c.control));
    if (c.tidy) {
      c.tidy();
    }
    EXPECT_TRUE(ProcessEventsUntil(focused, kLimit)) << "the focus is on " << FocusName();
  }
}

}  // namespace
