/*
 * Tests for editing gain, polarity, mute, delay, routing, mix, equaliser and cut values in a main
 * window linked to a simulated unit. Each test works the window's widgets through Type, Key,
 * ClickWidget, focus events or their handlers, then checks four things: the frames the unit
 * received, picked out by code with FramesOf; the unit's stored words read with SimWord; the texts
 * and positions shown on every page; and the window's UnitControl state. The LevelEditing fixture
 * first lets out the frames earlier tests queued and clears the simulator's record, so each test
 * counts only its own frames. Tests that move to another page or unit go back to the gain page or
 * unit 0 before they end.
 */
#include <chrono>
#include <string>

#include <gtest/gtest.h>

#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TUpDown.h"
#include "protocol/LUnitControl.h"
#include "tests/app/LinkedUnitWindowFixture.h"
#include "widgets/trackbar/TAdvTrackBar.h"

using namespace std::chrono_literals;

namespace {

// Codes used to pick each kind of frame out of those the unit received. The mute tests count
// frames with code 0x35.
constexpr std::uint8_t kGainCode = 0x34;
constexpr std::uint8_t kPolarityCode = 0x36;
constexpr std::uint8_t kDelayCode = 0x38;
constexpr std::uint8_t kRoutingCode = 0x3A;
constexpr std::uint8_t kMixCode = 0x41;
constexpr std::uint8_t kDelayUnitCode = 0x15;
// Every code counted by EditFramesAfterSettling. A test that expects "nothing sent" sees a frame
// of any of these kinds.
constexpr std::uint8_t kEditCodes[] = {kGainCode, 0x35, kPolarityCode, kDelayCode, kRoutingCode, kMixCode,
                                       kDelayUnitCode};

// The linked window with a settled, empty frame record at the start of each test.
class LevelEditing : public LinkedUnitWindow {
protected:
  void SetUp() override {
    ASSERT_TRUE(window->Session().IsUnitLinked());
    EditFramesAfterSettling();  // what an earlier test queued
    // Cleared only after settling, because frames that arrive late from a previous test would
    // otherwise land in this test's record.
    sim->ClearReceivedFrames();
  }

  /// Lets every queued frame out, then the number of edit frames received.
  static std::size_t EditFramesAfterSettling() { return FramesAfterSettling(kEditCodes); }
};

TEST_F(LevelEditing, typedGain_reachesTheUnitForTheLinkGroupAndShowsOnEveryMemberOnBothPages) {
  TCurvyEdit& box = Get<TCurvyEdit>(QStringLiteral("cvdGainInA"));
  Type(box, QStringLiteral("-20.5"));
  Key(box.InnerEdit(), Qt::Key_Return);
  const Bytes expected{0x10, 0x02, 0x00, 0x01, 0x04, 0x34, 0x00, 0x4F, 0x00, 0x10, 0x03, 0x7F};
  const auto frames = FramesOf(kGainCode, 1);
  // One or two frames are accepted, but each must be byte for byte the expected one.
  ASSERT_GE(frames.size(), 1u);
  EXPECT_LE(frames.size(), 2u);
  for (const Bytes& frame : frames) {
    EXPECT_EQ(frame, expected);
  }
  // The frame reaches the simulator asynchronously, so this waits for member 1 first. Only then
  // are the other words read: member 0 of the link group holds 79 too, while member 2, outside the
  // group, keeps 280.
  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(1, SimImageLayout::kInGain, 0) == 79; }, kUnitLimit));
  EXPECT_EQ(SimWord(0, SimImageLayout::kInGain, 0), 79);
  EXPECT_EQ(SimWord(2, SimImageLayout::kInGain, 0), 280);
  for (const char* s : {"InA", "InB"}) {
    EXPECT_EQ(Get<TCurvyEdit>(QStringLiteral("cvdGain") + QLatin1String(s)).GetText(), "-20.5dB") << s;
    EXPECT_EQ(Get<TCurvyEdit>(QStringLiteral("cvdGainBackup") + QLatin1String(s)).GetText(), "-20.5dB") << s;
    // Both the main and backup boxes and bars of InA and InB show the typed value. The test
    // expects bar position -201 for "-20.5".
    EXPECT_EQ(Get<TAdvTrackBar>(QStringLiteral("isGain") + QLatin1String(s)).Position(), -201) << s;
    EXPECT_EQ(Get<TAdvTrackBar>(QStringLiteral("isGainBackup") + QLatin1String(s)).Position(), -201) << s;
  }
  // InC is not in the group, and its bar stays at 0.
  EXPECT_EQ(Get<TAdvTrackBar>(QStringLiteral("isGainInC")).Position(), 0);
  EXPECT_EQ(window->UnitControl().GetGain(1), 79);
}

TEST_F(LevelEditing, phaseOfOut2FromTheGainPage_invertsTheWholeOutputGroup) {
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbPhaseBackupOut2")));
  const auto frames = FramesOf(kPolarityCode, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], (Bytes{0x10, 0x02, 0x00, 0x01, 0x03, 0x36, 0x04, 0x01, 0x10, 0x03, 0x30}));
  // Inverting Out2 sets polarity on simulator channels 3 to 5, while channel 6 stays at 0. This
  // matches the Out1 to Out3 buttons on both pages showing "Inverse" and Out4 staying up.
  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(5, 0, SimImageLayout::kOutPolarity) == 1; }, kUnitLimit));
  EXPECT_EQ(SimWord(3, 0, SimImageLayout::kOutPolarity), 1);
  EXPECT_EQ(SimWord(4, 0, SimImageLayout::kOutPolarity), 1);
  EXPECT_EQ(SimWord(6, 0, SimImageLayout::kOutPolarity), 0);
  for (const char* s : {"Out1", "Out2", "Out3"}) {
    for (const char* stem : {"rzbPhase", "rzbPhaseBackup"}) {
      auto& button = Get<TRzBmpButton>(QLatin1String(stem) + QLatin1String(s));
      EXPECT_TRUE(button.Down()) << stem << s;
      EXPECT_EQ(button.Caption(), "Inverse") << stem << s;
    }
  }
  EXPECT_FALSE(Get<TRzBmpButton>(QStringLiteral("rzbPhaseOut4")).Down());
}

TEST_F(LevelEditing, muteOfOut6FromTheGainPage_mutesItWithoutItsChannelPageHandler) {
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbMuteBackupOut6")));
  const auto frames = FramesOf(0x35, 1);
  ASSERT_EQ(frames.size(), 1u);
  // Only bytes 6 and 7 of the frame are checked here.
  EXPECT_EQ(Bytes(frames[0].begin() + 6, frames[0].begin() + 8), (Bytes{0x08, 0x01}));
  // The channel page's button follows, even though its own click handler never ran.
  EXPECT_TRUE(Get<TRzBmpButton>(QStringLiteral("rzbMuteOut6")).Down());
  EXPECT_TRUE(window->UnitControl().GetMute(8));
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbMuteBackupOut6")));
  // The record is not cleared between clicks, so the unmute click makes the count two.
  EXPECT_EQ(FramesOf(0x35, 2).size(), 2u);
  EXPECT_FALSE(Get<TRzBmpButton>(QStringLiteral("rzbMuteOut6")).Down());
}

// A linked channel's page shows its leader's controls: the mute button
// there mutes the channel of the page shown, with its whole group.
TEST_F(LevelEditing, channelPageMute_mutesTheChannelOfThePageShown) {
  ShowPage("rzbMenuOut3");
  // On Out3's page this button is named for Out1, the leader, but the frame carries the bytes for
  // the shown channel.
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbMuteOut1")));
  const auto frames = FramesOf(0x35, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(Bytes(frames[0].begin() + 6, frames[0].begin() + 8), (Bytes{0x05, 0x01}));
  for (const char* s : {"Out1", "Out2", "Out3"}) {
    EXPECT_TRUE(Get<TRzBmpButton>(QStringLiteral("rzbMuteBackup") + QLatin1String(s)).Down()) << s;
  }
  EXPECT_FALSE(Get<TRzBmpButton>(QStringLiteral("rzbMuteBackupOut4")).Down());
  // Unmuting Out2 from the gain page releases the channel page's button. This also leaves later
  // tests on the gain page.
  ShowPage("rzbMenuGain");
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbMuteBackupOut2")));
  EXPECT_FALSE(Get<TRzBmpButton>(QStringLiteral("rzbMuteOut1")).Down());
}

TEST_F(LevelEditing, routeAndMixLevel_changeTheEditedOutputAlone) {
  ShowPage("rzbMenuMatrix");
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbCMatrixOut1")));
  const auto routes = FramesOf(kRoutingCode, 1);
  ASSERT_EQ(routes.size(), 1u);
  // The routing click on Out1 sends exactly one frame.
  EXPECT_EQ(routes[0], (Bytes{0x10, 0x02, 0x00, 0x01, 0x03, 0x3A, 0x03, 0x05, 0x10, 0x03, 0x3F}));

  TCurvyEdit& box = Get<TCurvyEdit>(QStringLiteral("cvdAMatrixOut1"));
  Type(box, QStringLiteral("-21.25dB"));
  Key(box.InnerEdit(), Qt::Key_Return);
  const auto mixes = FramesOf(kMixCode, 1);
  ASSERT_EQ(mixes.size(), 1u);
  EXPECT_EQ(mixes[0], (Bytes{0x10, 0x02, 0x00, 0x01, 0x05, 0x41, 0x03, 0x00, 0x4E, 0x00, 0x10, 0x03, 0x09}));
  // The shown text and the arrow position are pinned as the test expects them. The text is not
  // echoed back as typed.
  EXPECT_EQ(box.GetText(), "-21.0dB");
  EXPECT_EQ(Get<TUpDown>(QStringLiteral("udMixGainAOut1")).Position(), -202);

  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(3, 0, SimImageLayout::kOutMix) == 78; }, kUnitLimit));
  // Out1 (channel 3) gets routing 5. Out2 (channel 4) keeps routing 2, mix 280 and "+0.0dB", so
  // only the edited output changed.
  EXPECT_EQ(SimWord(3, 0, SimImageLayout::kOutRouting), 5);
  EXPECT_EQ(SimWord(4, 0, SimImageLayout::kOutRouting), 2);
  EXPECT_EQ(SimWord(4, 0, SimImageLayout::kOutMix), 280);
  EXPECT_EQ(Get<TCurvyEdit>(QStringLiteral("cvdAMatrixOut2")).GetText(), "+0.0dB");
}

TEST_F(LevelEditing, mixArrows_stopAtTheEndsAndStepHalfDecibelsBelowMinus20) {
  auto& level = Get<TUpDown>(QStringLiteral("udMixGainBOut5"));
  TCurvyEdit& box = Get<TCurvyEdit>(QStringLiteral("cvdBMatrixOut5"));
  // Step up at the top end leaves the position at 0 and sends no edit frame.
  level.Step(TUpDownDirection::updUp);  // at 0 dB already
  EXPECT_EQ(level.Position(), 0);
  EXPECT_EQ(EditFramesAfterSettling(), 0u);
  level.SetPosition(-200);
  // From -200, one step down shows "-20.5dB", half a decibel. UnitControl then holds 79 for output
  // 7, mix input 1.
  level.Step(TUpDownDirection::updDown);
  EXPECT_EQ(box.GetText(), "-20.5dB");
  EXPECT_EQ(window->UnitControl().GetMixLevel(7, 1), 79);
  level.SetPosition(-280);
  // -280 is the bottom end: a further step stays there and the box shows "-60.0dB".
  level.Step(TUpDownDirection::updDown);
  EXPECT_EQ(level.Position(), -280);
  EXPECT_EQ(box.GetText(), "-60.0dB");
}

TEST_F(LevelEditing, delayInMetres_reachesTheGroupAndKeepsItsSampleWhenTheBoxIsLeft) {
  ShowPage("rzbMenuDelay");
  auto& metres = Get<TRzBmpButton>(QStringLiteral("rzbUnit1"));
  ClickWidget(&metres);
  // Switching to metres sends one delay-unit frame before the delay is typed.
  ASSERT_EQ(FramesOf(kDelayUnitCode, 1).size(), 1u);
  TCurvyEdit& box = Get<TCurvyEdit>(QStringLiteral("cvdDelayInA"));
  Type(box, QStringLiteral("1"));
  Key(box.InnerEdit(), Qt::Key_Return);
  const auto frames = FramesOf(kDelayCode, 1);
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0], (Bytes{0x10, 0x02, 0x00, 0x01, 0x04, 0x38, 0x00, 0x17, 0x01, 0x10, 0x03, 0x2A}));
  EXPECT_EQ(box.GetText(), "0.998m");
  // The caret ends at 6, the end of the six-character text "0.998m".
  EXPECT_EQ(box.InnerEdit()->cursorPosition(), 6);
  EXPECT_EQ(Get<TCurvyEdit>(QStringLiteral("cvdDelayInB")).GetText(), "0.998m");
  // InB, linked to InA, shows the same text, bar 279 and label. Simulator channels 0 and 1 both
  // get 279.
  EXPECT_EQ(Get<TAdvTrackBar>(QStringLiteral("isDelayInB")).Position(), 279);
  EXPECT_EQ(Get<TLabel>(QStringLiteral("lbFftDelayTimeInB")).Caption(), "0.998m");
  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(1, SimImageLayout::kInDelay, 0) == 279; }, kUnitLimit));
  EXPECT_EQ(SimWord(0, SimImageLayout::kInDelay, 0), 279);

  // Leaving the box as it stands re-reads "0.998m": the delay stays 279.
  sim->ClearReceivedFrames();
  // OnExit and then Return each re-read the displayed "0.998m". Neither may round the value away
  // from 279 or send a frame.
  box.OnExit(&box);
  Key(box.InnerEdit(), Qt::Key_Return);
  EXPECT_EQ(EditFramesAfterSettling(), 0u);
  EXPECT_EQ(window->UnitControl().GetDelay(0), 279);
}

TEST_F(LevelEditing, unitChange_rewritesTheNineBoxesAndSendsOneFrame) {
  ShowPage("rzbMenuDelay");
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbUnit2")));
  EXPECT_EQ(FramesOf(kDelayUnitCode, 1).size(), 1u);
  // Exactly one edit frame of any kind is sent. Rewriting the nine boxes in feet must not send
  // delay frames.
  EXPECT_EQ(EditFramesAfterSettling(), 1u);
  // Channel suffixes 0 to 8 cover the nine delay boxes and their labels.
  for (int c = 0; c < 9; ++c) {
    EXPECT_TRUE(Get<TCurvyEdit>(QStringLiteral("cvdDelay") + ChannelSuffix(c)).GetText().endsWith("ft")) << c;
    EXPECT_TRUE(Get<TLabel>(QStringLiteral("lbFftDelayTime") + ChannelSuffix(c)).Caption().endsWith("ft")) << c;
  }
  EXPECT_TRUE(Get<TRzBmpButton>(QStringLiteral("rzbUnit2")).Down());
  EXPECT_FALSE(Get<TRzBmpButton>(QStringLiteral("rzbUnit0")).Down());
  // Back to unit 0, so later tests see the starting unit.
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbUnit0")));
  EXPECT_EQ(window->UnitControl().GetDelayUnit(), 0);
}

TEST_F(LevelEditing, rejectedTexts_sendNothingAndPutTheCaretAtTheEnd) {
  TCurvyEdit& box = Get<TCurvyEdit>(QStringLiteral("cvdGainOut4"));
  const QString shown = box.GetText();
  for (const char* text : {"abc", "12dBx", "5.", "--3", "1e3"}) {
    Type(box, QLatin1String(text));
    // The caret is moved to the start first, so the check after Return shows that a rejected text
    // puts it at the end, shown.size().
    box.InnerEdit()->setCursorPosition(0);
    Key(box.InnerEdit(), Qt::Key_Return);
    EXPECT_EQ(box.GetText(), shown) << text;
    EXPECT_EQ(box.InnerEdit()->cursorPosition(), shown.size()) << text;
  }
  // None of the five rejected texts may send an edit frame.
  EXPECT_EQ(EditFramesAfterSettling(), 0u);
}

// Enter, Tab and a click elsewhere take an entry; other keys and a switch
// to another window do not.
TEST_F(LevelEditing, entry_isTakenByEnterTabAndClickElsewhereOnly) {
  TCurvyEdit& box = Get<TCurvyEdit>(QStringLiteral("cvdGainOut5"));
  auto& bar = Get<TAdvTrackBar>(QStringLiteral("isGainOut5"));
  Type(box, QStringLiteral("3"));
  // Escape, Up, a switch to another window and a popup focus change all leave the bar at 0 and the
  // typed "3" in the box.
  Key(box.InnerEdit(), Qt::Key_Escape);
  Key(box.InnerEdit(), Qt::Key_Up);
  Focus(box.InnerEdit(), QEvent::FocusOut, Qt::ActiveWindowFocusReason);
  Focus(box.InnerEdit(), QEvent::FocusOut, Qt::PopupFocusReason);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(box.GetText(), "3");
  Key(box.InnerEdit(), Qt::Key_Return);
  // Return takes the entry: position 30 for "3".
  EXPECT_EQ(bar.Position(), 30);

  Type(box, QStringLiteral("4"));
  // A Tab focus-out takes "4" as 40, and a mouse focus-out takes "5" as 50. The box then shows the
  // formatted "+5.0dB", and so does the backup box.
  Focus(box.InnerEdit(), QEvent::FocusOut, Qt::TabFocusReason);
  EXPECT_EQ(bar.Position(), 40);
  Type(box, QStringLiteral("5"));
  Focus(box.InnerEdit(), QEvent::FocusOut, Qt::MouseFocusReason);
  EXPECT_EQ(bar.Position(), 50);
  EXPECT_EQ(box.GetText(), "+5.0dB");
  EXPECT_EQ(Get<TCurvyEdit>(QStringLiteral("cvdGainBackupOut5")).GetText(), "+5.0dB");
}

// Tabbing through every box of every page re-reads each shown text: none
// may change a value.
TEST_F(LevelEditing, leavingEveryBoxAsShown_sendsNothing) {
  // In metres, the delay bar is set to 1, a value whose short text "0.004m" must still re-read to
  // 1.
  window->UnitControl().SetDelayUnit(1);
  auto& bar = Get<TAdvTrackBar>(QStringLiteral("isDelayOut6"));
  bar.SetPosition(1);  // 0.004m
  ClickWidget(&Get<TRzBmpButton>(QStringLiteral("rzbUnit1")));
  // Frames from this setup are let out and discarded, so only the tab-through is counted.
  EditFramesAfterSettling();
  sim->ClearReceivedFrames();
  int boxes = 0;
  for (const QString& name : window->Controls().Names()) {
    auto* box = window->Controls().Find<TCurvyEdit>(name);
    // Only boxes with an exit handler are left, and counted.
    if (box != nullptr && box->OnExit) {
      box->OnExit(box);
      ++boxes;
    }
  }
  // At least 67 boxes must have been left, so a lookup that found few boxes cannot pass.
  EXPECT_GE(boxes, 9 + 18 + 9 + 9 + 9 + 6 + 7);
  EXPECT_EQ(EditFramesAfterSettling(), 0u);
  EXPECT_EQ(bar.Position(), 1);
}

TEST_F(LevelEditing, draggingADelayPicture_followsTheMouseWithinTheLine) {
  auto& line = Get<TLabel>(QStringLiteral("lbDelayLineInC"));
  auto& picture = Get<TImage>(QStringLiteral("imDelayInC"));
  auto& bar = Get<TAdvTrackBar>(QStringLiteral("isDelayInC"));
  // The pixel positions below assume a 475-wide line.
  ASSERT_EQ(line.Width(), 475);
  const int y = line.Height() / 2;
  // Near the picture (x 15) the cursor is a hand. Away from it (x 200) it is the default.
  line.OnMouseMove(&line, {}, 15, y);
  EXPECT_EQ(line.Cursor(), crHandPoint);
  line.OnMouseMove(&line, {}, 200, y);
  EXPECT_EQ(line.Cursor(), crDefault);
  line.OnMouseDown(&line, TMouseButton::mbLeft, {}, 15, y);
  // While dragging, x 400 gives delay 65280, the picture's left edge at 425 and a caption of 64
  // dashes. UnitControl delay 2 holds the same value.
  line.OnMouseMove(&line, {}, 400, y);
  EXPECT_EQ(bar.Position(), 65280);
  EXPECT_EQ(picture.Left(), 425);
  EXPECT_EQ(line.Caption(), QString(64, QLatin1Char('-')));
  EXPECT_EQ(window->UnitControl().GetDelay(2), 65280);
  // Moving further right to x 470 stays at 65280.
  line.OnMouseMove(&line, {}, 470, y);
  EXPECT_EQ(bar.Position(), 65280);
  // x 5 gives delay 0, picture left 40 and an empty caption.
  line.OnMouseMove(&line, {}, 5, y);
  EXPECT_EQ(bar.Position(), 0);
  EXPECT_EQ(picture.Left(), 40);
  EXPECT_EQ(line.Caption(), QString());
  // After the button is released, moves no longer drag.
  line.OnMouseUp(&line, TMouseButton::mbLeft, {}, 5, y);
  line.OnMouseMove(&line, {}, 400, y);
  EXPECT_EQ(bar.Position(), 0);
}

// For a moment after a delay bar takes the focus, whatever moves it is
// undone: the stored delay stays.
TEST_F(LevelEditing, delayBarJustFocused_keepsTheStoredDelay) {
  auto& bar = Get<TAdvTrackBar>(QStringLiteral("isDelayOut4"));
  auto& slider = Get<TTimer>(QStringLiteral("tmSlider"));
  const int stored = window->UnitControl().GetDelay(6);
  // Entering the bar starts tmSlider. While it runs, SetPosition is undone and the stored delay 6
  // is kept.
  bar.OnEnter(&bar);
  EXPECT_TRUE(slider.Enabled());
  bar.SetPosition(stored + 500);
  EXPECT_EQ(bar.Position(), stored);
  EXPECT_EQ(window->UnitControl().GetDelay(6), stored);
  // Once the timer has disabled itself, the same move changes the stored delay.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !slider.Enabled(); }, kUnitLimit));
  bar.SetPosition(stored + 500);
  EXPECT_EQ(window->UnitControl().GetDelay(6), stored + 500);
}

TEST_F(LevelEditing, nudgingKeys_moveTheSelectedBandsBarsWithinTheirRange) {
  TCurvyEdit& param = Get<TCurvyEdit>(QStringLiteral("cvdEqParamOut1"));
  auto& freq = Get<TAdvTrackBar>(QStringLiteral("isEqFreqOut1"));
  auto& bw = Get<TAdvTrackBar>(QStringLiteral("isEqBwOut1"));
  auto& gain = Get<TAdvTrackBar>(QStringLiteral("isEqGainOut1"));
  int changes = 0;
  const TNotifyEvent kept = freq.OnChange;
  // OnChange is swapped for a counter and restored below, so later steps use the window's handler
  // again.
  freq.OnChange = [&](TObject*) { ++changes; };
  freq.SetPosition(300);
  changes = 0;
  // 300 is the top end: Right leaves the frequency bar there with no change event, and Left moves
  // it to 299 with exactly one.
  Key(param.InnerEdit(), Qt::Key_Right);
  EXPECT_EQ(freq.Position(), 300);
  EXPECT_EQ(changes, 0);
  Key(param.InnerEdit(), Qt::Key_Left);
  EXPECT_EQ(freq.Position(), 299);
  EXPECT_EQ(changes, 1);
  freq.OnChange = kept;
  const int q = bw.Position();
  // Plus and minus step the bandwidth bar by one each way.
  Key(param.InnerEdit(), Qt::Key_Plus, QStringLiteral("+"));
  EXPECT_EQ(bw.Position(), q + 1);
  Key(param.InnerEdit(), Qt::Key_Minus, QStringLiteral("-"));
  EXPECT_EQ(bw.Position(), q);
  Key(param.InnerEdit(), Qt::Key_Up);
  // Up moves the gain bar to 121 and Down back to 120. Shift alone moves nothing.
  EXPECT_EQ(gain.Position(), 121);
  Key(param.InnerEdit(), Qt::Key_Down);
  Key(param.InnerEdit(), Qt::Key_Shift);
  EXPECT_EQ(gain.Position(), 120);
}

TEST_F(LevelEditing, typedEqualiserAndCutValues_moveTheirBars) {
  const struct {
    const char* box;
    const char* bar;
    const char* text;
    int position;
    const char* shown;
  } cases[] = {{"cvdEqBwInB", "isEqBwInB", "10", 56, "10.10"},
               {"cvdEqGainOut3", "isEqGainOut3", "3.75", 157, "+3.7dB"},
               {"cvdLowCutFreqOut2", "isLowCutFreqOut2", "1.5kHz", 188, "1.52KHz"},
               {"cvdHighCutFreqOut6", "isHighCutFreqOut6", "100", 70, "99.2Hz"}};
  for (const auto& c : cases) {
    TCurvyEdit& box = Get<TCurvyEdit>(QLatin1String(c.box));
    Type(box, QLatin1String(c.text));
    Key(box.InnerEdit(), Qt::Key_Return);
    EXPECT_EQ(Get<TAdvTrackBar>(QLatin1String(c.bar)).Position(), c.position) << c.box;
    EXPECT_EQ(box.GetText(), c.shown) << c.box;
  }
}

// An input's cut boxes take no typed value: on Return, and when the box is
// left, each shows the value in force again, and its bar stays.
TEST_F(LevelEditing, typedInputCutValues_giveWayToTheValueInForce) {
  for (const char* tail : {"LowCutFreqInA", "LowCutFreqInB", "LowCutFreqInC", "HighCutFreqInA", "HighCutFreqInB",
                           "HighCutFreqInC"}) {
    TCurvyEdit& box = Get<TCurvyEdit>(QStringLiteral("cvd") + QLatin1String(tail));
    const TAdvTrackBar& bar = Get<TAdvTrackBar>(QStringLiteral("is") + QLatin1String(tail));
    const int position = bar.Position();
    const QString inForce = box.GetText();
    for (const bool byReturn : {true, false}) {
      SCOPED_TRACE(std::string(tail) + (byReturn ? ", Return" : ", left"));
      Type(box, QStringLiteral("1k"));
      // Asserted first, so the restored text below cannot pass by never having changed.
      ASSERT_NE(box.GetText(), inForce);
      if (byReturn) {
        Key(box.InnerEdit(), Qt::Key_Return);
      } else {
        ASSERT_TRUE(box.OnExit);
        box.OnExit(&box);
      }
      // Both Return and leaving the box restore the value in force and keep the bar's position.
      EXPECT_EQ(box.GetText(), inForce);
      EXPECT_EQ(bar.Position(), position);
    }
  }
}

TEST_F(LevelEditing, limitLabel_opensTheLimiterPage) {
  // Clicking Out3's limit label on the matrix page moves to the limiter page and its menu button.
  Get<TLabel>(QStringLiteral("lbMatrixLimitOut3")).Click();
  EXPECT_EQ(window->State().CurrentPage, MainWindowState::kPageLimit);
  EXPECT_TRUE(Get<TRzBmpButton>(QStringLiteral("rzbMenuLimit")).Down());
  EXPECT_FALSE(Get<TRzBmpButton>(QStringLiteral("rzbMenuMatrix")).Down());
  // Back to the gain page for the tests that follow.
  ShowPage("rzbMenuGain");
}

}  // namespace
