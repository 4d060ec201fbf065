/*
 * Drives the main window's test-signal, channel-name, name-list, source-pair, input/output-type
 * and code-reference dialogs as a user would, and checks the frames a simulated unit behind a pty
 * receives and the bytes its image then holds. One PtyUnitWindow, with every dialog added to it,
 * is built, started and linked once for the whole suite. Each test's SetUp checks the link is
 * still up and forgets earlier frames. InDialog runs the user's actions inside the dialog's modal
 * loop, Settle waits for the unit to have all frames, and Received picks them out by command code.
 * The tests share the unit and the window, so some of them restore values at their end.
 */
#include <chrono>
#include <functional>
#include <vector>

#include <QClipboard>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTimer>
#include <QtTest/QTest>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "dialogs/ChannelNameText.h"
#include "dialogs/TfmChNameList.h"
#include "dialogs/TfmChannelName.h"
#include "dialogs/TfmInOutSelect.h"
#include "dialogs/TfmSourceSelect.h"
#include "dialogs/TfmTest.h"
#include "dialogs/remote/TfmRs232Cmd.h"
#include "dialogs/remote/TfmRs232CmdEnglish.h"
#include "link/LUnitSession.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/TComboBox.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPopupMenu.h"
#include "platform/widgets/TRadioButton.h"
#include "protocol/CommandCodes.h"
#include "protocol/LUnitControl.h"
#include "tests/app/PtyUnitWindow.h"
#include "tests/dialogs/ComboPick.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimUnitImage.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/panels/TRzGroupBox.h"
#include "widgets/trackbar/TAdvTrackBar.h"

using namespace std::chrono_literals;

namespace {

using Payloads = std::vector<std::vector<std::uint8_t>>;

// Builds the event with both the local and the global position and delivers it synchronously, so
// the widget has handled it before the call returns. `held` is the button state after the event:
// LeftButton on a press or a move, NoButton on a release.
void SendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons held) {
  QMouseEvent event(type, QPointF(at), QPointF(widget->mapToGlobal(at)), button, held, Qt::NoModifier);
  QCoreApplication::sendEvent(widget, &event);
}

/// A left click in the middle of a control.
void ClickOn(QWidget* widget) {
  // The control's centre, e.g. (40, 10) for an 80×20 button; a press and a release at the same
  // point make the click.
  const QPoint at(widget->width() / 2, widget->height() / 2);
  SendMouse(widget, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  SendMouse(widget, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

/// The main window with the dialogs of the unit's test signal, names,
/// sources and types, linked over a pty to a simulated unit for the whole
/// suite; each test starts with the unit's frames forgotten.
class UnitDialogsUnitSim : public ::testing::Test {
protected:
  // Runs once before the first test; the unit, the window and the dialogs then live until
  // TearDownTestSuite. A failed ASSERT here only returns early, and each test's SetUp then fails
  // on its own checks.
  static void SetUpTestSuite() {
    unit = new PtyUnitWindow;
    window = &unit->Window();
    sim = &unit->Sim();
    test = unit->Add<TfmTest>(*window);
    channelName = unit->Add<TfmChannelName>(*window);
    nameList = unit->Add<TfmChNameList>(*window);
    sources = unit->Add<TfmSourceSelect>(*window);
    types = unit->Add<TfmInOutSelect>(*window);
    english = unit->Add<TfmRs232CmdEnglish>();
    chinese = unit->Add<TfmRs232Cmd>();
    ASSERT_TRUE(unit->StartUnit());
    // The link and the read-out of the unit's state get up to 60 seconds in all.
    ASSERT_TRUE(unit->LinkAndReadOut(60s));
  }
  static void TearDownTestSuite() {
    // Deleting the unit also ends the window and the sim it handed out, so the pointers into them
    // are cleared.
    delete unit;
    unit = nullptr;
    window = nullptr;
    sim = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(window->IsUnitOnline());
    // Each test compares Received only against its own traffic, so the frames of earlier tests are
    // dropped first.
    sim->ClearReceivedFrames();
  }
  void TearDown() override { unit->PrintTrafficIfFailed(); }

  /// Opens a modal dialog by `open` and runs `act` inside its modal loop,
  /// then closes it. `act` only acts as a user would and looks; it never
  /// waits for the unit, which answers once the dialog's loop runs again.
  static void InDialog(TForm& form, const std::function<void()>& open, const std::function<void()>& act) {
    // A zero-delay timer fires only once an event loop runs, which here is the modal loop that
    // `open` starts; `act` and Close run inside that loop, and Close ends it so `open` returns.
    // `act` is captured by value because the timer runs after this function's arguments could be
    // gone.
    QTimer::singleShot(0, &form, [&form, act] {
      act();
      form.Close();
    });
    open();
    // Once `open` has returned, the dialog must be hidden, which shows that Close ended its loop.
    EXPECT_FALSE(form.isVisible());
  }
  static void OpenMenu(const char* entry) { window->Controls().Find<TMenuItem>(QLatin1String(entry))->Click(); }

  /// Waits until the unit has every frame sent so far.
  static void Settle() { ASSERT_TRUE(unit->Settle()); }
  /// Payloads of the frames with `code` the unit received, markers left out.
  static Payloads Received(std::uint8_t code) {
    // Settle markers are frames the harness sends for Settle; they are left out so that only the
    // dialogs' traffic is counted, in the order the unit received it.
    Payloads payloads;
    for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
      if (frame.frame.code == code && !PtyUnitWindow::IsSettleMarker(frame)) {
        payloads.push_back(frame.frame.payload);
      }
    }
    return payloads;
  }
  static std::uint8_t SimByte(std::size_t offset) { return sim->Image()[offset]; }

  static inline PtyUnitWindow* unit = nullptr;
  static inline TfmMain* window = nullptr;
  static inline UnitSim* sim = nullptr;
  static inline TfmTest* test = nullptr;
  static inline TfmChannelName* channelName = nullptr;
  static inline TfmChNameList* nameList = nullptr;
  static inline TfmSourceSelect* sources = nullptr;
  static inline TfmInOutSelect* types = nullptr;
  static inline TfmRs232CmdEnglish* english = nullptr;
  static inline TfmRs232Cmd* chinese = nullptr;
};

TEST_F(UnitDialogsUnitSim, testSignalModesFrequencyAndLevelReachTheUnit) {
  EXPECT_EQ(test->cbSineFreq->Text(), QStringLiteral("20Hz"));
  EXPECT_EQ(test->lbToneGain->Caption(), QStringLiteral("-20.0 dB"));
  // The pink noise button sends one frame {mode 1, frequency index 0, level 40}; level 40 is the
  // bar's position of -40, shown as -20.0 dB.
  InDialog(*test, [] { OpenMenu("TestTone"); }, [] {
    EXPECT_EQ(test->Caption(), QStringLiteral("Input Signal Select"));
    ClickOn(test->rbPinkNoise);
  });
  Settle();
  EXPECT_EQ(Received(CMD_WORK_MODE), (Payloads{{1, 0, 40}}));
  // Picking item 17 of the frequency box sends mode 3 with index 17. Frames were not cleared in
  // between, so the earlier pink noise frame is still first, and the expectation allows for two
  // identical sine frames.
  InDialog(*test, [] { OpenMenu("TestTone"); }, [] { PickItem(*test->cbSineFreq, 17); });
  Settle();
  EXPECT_EQ(Received(CMD_WORK_MODE), (Payloads{{1, 0, 40}, {3, 17, 40}, {3, 17, 40}}));
  sim->ClearReceivedFrames();
  int moves = 0;
  InDialog(*test, [] { OpenMenu("TestTone"); }, [&moves] {
    // A drag of the thumb to the bar's low end, faster than the unit answers.
    TAdvTrackBar* bar = test->isToneGain;
    const TRect thumb = bar->GetThumbRect();
    QPoint at(thumb.Left + thumb.Width() / 2, thumb.Top + thumb.Height() / 2);
    SendMouse(bar, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
    while (bar->Position() > bar->Min() && at.x() > -50) {
      const int before = bar->Position();
      at.rx() -= 3;
      SendMouse(bar, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
      moves += bar->Position() != before ? 1 : 0;
    }
    SendMouse(bar, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
  });
  Settle();
  // Position -80 maps to level 80 and to -40.0 dB: the level is the negated position and the dB
  // value is half the position.
  EXPECT_EQ(test->isToneGain->Position(), -80);
  EXPECT_EQ(test->lbToneGain->Caption(), QStringLiteral("-40.0 dB"));
  const Payloads levels = Received(CMD_WORK_MODE);
  EXPECT_GT(moves, 5);
  // The dialog sends fewer level frames than there were position changes, but the last frame and
  // the sim's image both hold the final level of 80.
  EXPECT_LT(static_cast<int>(levels.size()), moves);
  ASSERT_FALSE(levels.empty());
  EXPECT_EQ(levels.back(), (std::vector<std::uint8_t>{3, 17, 80}));
  EXPECT_EQ(SimByte(SimImageLayout::kTestLevel), 80);
  EXPECT_EQ(SimByte(SimImageLayout::kTestSineFrequency), 17);
}

TEST_F(UnitDialogsUnitSim, aRefreshShowsTheImagesTestSignalAndSendsNothing) {
  UnitImage& image = window->UnitControl().Image();
  // Writes the window's own image and refreshes, without going through the link. Example: mode 2,
  // index 5, level 12 gives white noise, "63Hz", position -12 and -6.0 dB.
  const auto setTestSignal = [&image](int mode, int index, int level) {
    image.SetWord(UnitImage::kTestSignalMode, mode);
    image.SetByte(UnitImage::kTestSineFrequency, index);
    image.SetByte(UnitImage::kTestLevel, level);
    window->RefreshAllFromUnit();
  };
  setTestSignal(2, 5, 12);
  EXPECT_TRUE(test->rbWhiteNoise->Checked());
  EXPECT_FALSE(test->rbAnalogIn->Checked());
  EXPECT_EQ(test->SignalMode, 2);
  EXPECT_EQ(test->cbSineFreq->Text(), QStringLiteral("63Hz"));
  EXPECT_EQ(test->isToneGain->Position(), -12);
  EXPECT_EQ(test->lbToneGain->Caption(), QStringLiteral("-6.0 dB"));
  setTestSignal(7, 0, 40);  // no radio button of that mode: the last stays checked
  EXPECT_TRUE(test->rbWhiteNoise->Checked());
  EXPECT_EQ(test->SignalMode, 7);
  Settle();
  // A refresh only updates the controls and must send no work-mode frame to the unit.
  EXPECT_TRUE(Received(CMD_WORK_MODE).empty());
  // Puts the image's test signal back to mode 0, index 0 and level 40 for the tests that follow on
  // the shared window.
  setTestSignal(0, 0, 40);
}

TEST_F(UnitDialogsUnitSim, aNameLabelOpensTheChannelNameDialogAndTheNameReachesTheUnit) {
  auto* label = window->Controls().Find<TLabel>(QStringLiteral("lbMatrixChNameInB"));
  InDialog(*channelName, [label] { ClickOn(label); }, [] {
    EXPECT_EQ(channelName->lbChannel->Caption(), QStringLiteral("InB :"));
    auto* line = channelName->edName->findChild<QLineEdit*>();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Kick"));
    channelName->btnOK->Click();
  });
  Settle();
  // The payload is the channel index 1, for InB, followed by the eight name bytes, with the four
  // bytes after the typed name zero-filled.
  EXPECT_EQ(Received(CMD_CHANNEL_NAME), (Payloads{{0x01, 0x4B, 0x69, 0x63, 0x6B, 0, 0, 0, 0}}));
  const std::size_t field = SimImageLayout::ChannelRecord(1);
  // The sim keeps the name as 8 bytes at the channel's record, without a terminator.
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(sim->Image().data()) + field, 8), QByteArrayLiteral("Kick\0\0\0\0"));
  EXPECT_EQ(label->Caption(), QStringLiteral("Kick"));
  EXPECT_EQ(window->Controls().Find<TControl>(QStringLiteral("rzbMenuInB"))->Hint(), QStringLiteral("Kick"));
}

TEST_F(UnitDialogsUnitSim, badNamesAreStoredAsTheUnitCanHoldThem) {
  // Each case enters a name, the eight bytes the unit must receive, and what the box and label
  // show afterwards. Names are held as 8 code-page bytes. Empty gives eight zeros. Twelve
  // characters are cut to eight. "A" and three double-byte characters fill 7 bytes; a fourth would
  // need bytes 8 and 9, so it is dropped and byte 8 is zero. Four double-byte characters fill
  // exactly 8 bytes. A character the code page lacks becomes '?'.
  const struct {
    const char* what;
    std::function<void(QLineEdit*)> enter;
    QByteArray sent;
    QString shown;
  } cases[] = {
      {"empty", [](QLineEdit* line) { line->clear(); }, QByteArray(8, '\0'), QString()},
      {"pasted twelve characters",
       [](QLineEdit* line) {
         QGuiApplication::clipboard()->setText(QStringLiteral("ABCDEFGHIJKL"));
         line->selectAll();
         line->paste();
       },
       QByteArrayLiteral("ABCDEFGH"), QStringLiteral("ABCDEFGH")},
      {"a double-byte character beyond the eighth byte",
       [](QLineEdit* line) {
         line->clear();
         line->insert(QString::fromUtf8("A一二三四"));
       },
       QByteArray::fromHex("41d2bbb6fec8fd00"), QString::fromUtf8("A一二三")},
      {"a long Chinese name pasted",
       [](QLineEdit* line) {
         QGuiApplication::clipboard()->setText(QString::fromUtf8("左声道主扬声器"));
         line->selectAll();
         line->paste();
       },
       QByteArray::fromHex("d7f3c9f9b5c0d6f7"), QString::fromUtf8("左声道主")},
      {"a character outside the code page",
       [](QLineEdit* line) {
         line->clear();
         line->insert(QString::fromUtf8("Aกb"));
       },
       QByteArrayLiteral("A?b\0\0\0\0\0"), QStringLiteral("A?b")},
  };
  auto* label = window->Controls().Find<TLabel>(QStringLiteral("lbMatrixChNameOut2"));
  for (const auto& c : cases) {
    sim->ClearReceivedFrames();
    InDialog(*channelName, [label] { ClickOn(label); }, [&c] {
      c.enter(channelName->edName->findChild<QLineEdit*>());
      // The check runs before OK: the box has already limited the text to what the unit will
      // store.
      EXPECT_EQ(WideToAnsi(channelName->edName->Text()), ChannelNameText::Stored(c.sent))
          << c.what << ": the box holds no more than the unit will keep";
      channelName->btnOK->Click();
      EXPECT_EQ(channelName->edName->Text(), c.shown) << c.what;
    });
    Settle();
    // Every frame starts with the channel index, here 4 for Out2, followed by the case's eight
    // bytes.
    std::vector<std::uint8_t> expected{4};
    expected.insert(expected.end(), c.sent.begin(), c.sent.end());
    EXPECT_EQ(Received(CMD_CHANNEL_NAME), (Payloads{expected})) << c.what;
    EXPECT_EQ(label->Caption(), c.shown) << c.what;
  }
}

TEST_F(UnitDialogsUnitSim, theNameListSendsOnlyTheChangedNames) {
  // The name is set straight on the window with all 8 bytes used; the list must still show all
  // eight characters. The frame this sends is waited for and dropped before the dialog opens.
  window->SetChannelName(0, QByteArrayLiteral("ABCDEFGH"));  // all 8 bytes, no terminator
  Settle();
  sim->ClearReceivedFrames();
  InDialog(*nameList, [] { OpenMenu("ChNameList"); }, [] {
    EXPECT_EQ(nameList->NameEdit(0)->Text(), QStringLiteral("ABCDEFGH"));
    auto* line = nameList->NameEdit(5)->findChild<QLineEdit*>();
    line->selectAll();
    QTest::keyClicks(line, QStringLiteral("Horn"));
    nameList->btnOK->Click();
  });
  Settle();
  // Only row 5 changed, so only row 5's name is sent.
  EXPECT_EQ(Received(CMD_CHANNEL_NAME), (Payloads{{5, 'H', 'o', 'r', 'n', 0, 0, 0, 0}}));

  sim->ClearReceivedFrames();
  // Opening the list and pressing OK without edits must send no name at all.
  InDialog(*nameList, [] { OpenMenu("ChNameList"); }, [] { nameList->btnOK->Click(); });
  Settle();
  EXPECT_TRUE(Received(CMD_CHANNEL_NAME).empty());
}

TEST_F(UnitDialogsUnitSim, sourcePairsAreSetAndShownByChannel) {
  // Opening and closing the dialog untouched sends no source pair.
  InDialog(*sources, [] { OpenMenu("SourceSelect"); }, [] {});
  Settle();
  EXPECT_TRUE(Received(CMD_SOURCE_PAIR).empty());

  InDialog(*sources, [] { OpenMenu("SourceSelect"); }, [] {
    EXPECT_FALSE(sources->SourceCombo(2)->Enabled());
    PickItem(*sources->SourceCombo(1), 1);
    PickItem(*sources->SourceCombo(5), 1);
  });
  Settle();
  // Each pick sends {channel, paired}, and the unit sets that channel's bit in its pair mask: bits
  // 1 and 5 give 34.
  EXPECT_EQ(Received(CMD_SOURCE_PAIR), (Payloads{{1, 1}, {5, 1}}));
  const std::uint16_t mask = ReadWord(sim->Image(), SimImageLayout::kSourcePairMask);
  EXPECT_EQ(mask, (1u << 1) | (1u << 5));
  InDialog(*sources, [] { OpenMenu("SourceSelect"); }, [] {
    EXPECT_EQ(sources->SourceCombo(1)->Text(), QStringLiteral("    InA + InB"));
    EXPECT_EQ(sources->SourceCombo(5)->Text(), QStringLiteral(" Out3 + Out4"));
    EXPECT_EQ(sources->SourceCombo(6)->ItemIndex(), 0);
    // Unpairing both channels brings the mask back to 0, leaving no pairs for later tests.
    PickItem(*sources->SourceCombo(1), 0);
    PickItem(*sources->SourceCombo(5), 0);
  });
  Settle();
  EXPECT_EQ(ReadWord(sim->Image(), SimImageLayout::kSourcePairMask), 0);
}

TEST_F(UnitDialogsUnitSim, sourceTypesAreSentAndShownOnTheMainWindow) {
  auto* in2 = window->Controls().Find<TLabel>(QStringLiteral("lbSelDigitalIn2"));
  auto* out3 = window->Controls().Find<TLabel>(QStringLiteral("lbSelDigitalOut3"));
  auto* out1 = window->Controls().Find<TLabel>(QStringLiteral("lbSelDigitalOut1"));
  InDialog(*types, [] { OpenMenu("InOutSelect"); }, [&] {
    PickItem(*types->cbInCDSel, 2);
    EXPECT_TRUE(in2->Visible());
    EXPECT_EQ(in2->Caption(), QStringLiteral("Dante"));
    PickItem(*types->cbOut56Sel, 1);
    EXPECT_TRUE(out3->Visible());
    EXPECT_EQ(out3->Caption(), QStringLiteral("AES/EBU"));
    PickItem(*types->cbOut56Sel, 0);
    EXPECT_FALSE(out3->Visible());
    const bool out1Shown = out1->Visible();
    PickItem(*types->cbDanteOut12, 1);
    EXPECT_EQ(out1->Visible(), out1Shown);
  });
  Settle();
  // Each pick sends one frame, in pick order, including the pick back to index 0. The test leaves
  // InC/D as Dante (2) and the Dante output choice at 1, which the next test allows for.
  EXPECT_EQ(Received(CMD_SOURCE_TYPE), (Payloads{{0, 1, 2}, {1, 2, 1}, {1, 2, 0}, {2, 0, 1}}));
  EXPECT_EQ(SimByte(SimImageLayout::kInputPairSource + 1), 2);
  EXPECT_EQ(SimByte(SimImageLayout::kDanteOutputSource), 1);
}

TEST_F(UnitDialogsUnitSim, withoutTheDanteOptionTheTypeDialogOffersTwoInputTypes) {
  UnitImage& image = window->UnitControl().Image();
  image.SetByte(UnitImage::kDanteAvailable, 0);
  // With Dante marked absent, an output source of 2 must show as index 0 on cbDanteOut12 and index
  // 1 on cbDanteOut34.
  image.SetByte(UnitImage::kDanteOutputSource, 2);
  window->RefreshAllFromUnit();
  EXPECT_EQ(types->DanteAvailable, 0);
  EXPECT_EQ(types->cbDanteOut12->ItemIndex(), 0);
  EXPECT_EQ(types->cbDanteOut34->ItemIndex(), 1);
  InDialog(*types, [] { OpenMenu("InOutSelect"); }, [] {
    EXPECT_EQ(types->cbInABSel->Items(), (QStringList{"Analog", "AES/EBU"}));
    // The unit's InC type stays shown unless it is Dante, which is not offered.
    const int inC = window->UnitControl().GetInputPairSource(1);
    EXPECT_EQ(types->cbInCDSel->ItemIndex(), inC < 2 ? inC : -1);
    EXPECT_FALSE(types->gbDanteOutSelect->Visible());
    EXPECT_EQ(types->height() + TfmInOutSelect::kFrameHeight, 313);
  });
  // Restores Dante and its output source. Only the window's image and its controls change, so no
  // type frame may reach the unit.
  image.SetByte(UnitImage::kDanteAvailable, 1);
  image.SetByte(UnitImage::kDanteOutputSource, 0);
  window->RefreshAllFromUnit();
  Settle();
  EXPECT_TRUE(Received(CMD_SOURCE_TYPE).empty());
}

TEST_F(UnitDialogsUnitSim, theCodeReferenceOpensInTheLanguageOfTheWindow) {
  InDialog(*english, [] { OpenMenu("Rs232Code"); }, [] { EXPECT_TRUE(english->isVisible()); });
  OpenMenu("ChineseSimplified");
  InDialog(*chinese, [] { OpenMenu("Rs232Code"); }, [] {
    EXPECT_TRUE(chinese->isVisible());
    EXPECT_FALSE(english->isVisible());
  });
  // Switches back to English so that the later tests on the shared window see the default
  // language.
  OpenMenu("English");
  EXPECT_EQ(window->State().LanguageName, QStringLiteral("English"));
}

}  // namespace
