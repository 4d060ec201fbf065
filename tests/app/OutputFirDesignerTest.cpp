/*
 * Tests the output FIR designer of one offline main window that the whole suite shares over fake
 * link transports. SetUp resets the unit image, puts every output in FIR mode and links Out1 with
 * Out2, so each test starts alike. Helpers build control names from a stem and a channel, pick
 * list items as a user would, and read the pending design the designer edits before OK. The tests
 * cover how the two cut-off bars meet, typed cut-offs, and the FIR tap budget charged or refused
 * on OK and on mode changes. They also check the frames a fake serial link records. The suite-wide
 * information and process dialogs let tests read the refusal message and the progress bar.
 */
#include <vector>

#include <gtest/gtest.h>

#include <QImage>

#include "app/TfmMainControls.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmProcess.h"
#include "editors/filter/FilterEditing.h"
#include "editors/fir/FirEditing.h"
#include "editors/fir/FirTapBudget.h"
#include "link/LUnitSession.h"
#include "platform/widgets/TLabel.h"
#include "protocol/CommandCodes.h"
#include "protocol/LUnitControl.h"
#include "protocol/UnitImage.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/link/support/FakeLinkTransport.h"
#include "tests/support/ModalDialogCloser.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/panels/TRzGroupBox.h"
#include "widgets/smooth/TAdvProgressBar.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"

namespace {

// Channel numbers: the outputs start at channel 3, so Out1 is 3, Out2 is 4 and Out3 is 5.
constexpr int kOut1 = 3;
constexpr int kOut2 = 4;
constexpr int kOut3 = 5;
// Output filter mode value for FIR; 0 is IIR and 2 is IIR + FIR in the mode tests below.
constexpr int kFirMode = 1;

/// One offline window for the suite; each test starts from the default
/// image with every output in FIR mode and Out1 linked with Out2.
class OutputFirDesignerWindow : public SharedMainWindow<FakeLinkTransportFactory> {
public:
  // The dialogs are made after the shared window exists, because both take it. TearDownTestSuite
  // deletes them before the window goes.
  static void SetUpTestSuite() {
    SharedMainWindow::SetUpTestSuite();
    s_information = new TfmInformation(*s_window);
    s_process = new TfmProcess(*s_window);
  }
  static void TearDownTestSuite() {
    delete s_process;
    s_process = nullptr;
    delete s_information;
    s_information = nullptr;
    SharedMainWindow::TearDownTestSuite();
  }

protected:
  // Closing every transport first drops any link a previous test opened. The loop covers channels
  // 3 to 8, the six outputs, and the refresh pushes the new image into the controls.
  void SetUp() override {
    window.Session().CloseAllTransports();
    window.UnitControl().Image() = UnitImage::Default();
    for (int channel = kOut1; channel < 9; ++channel) {
      OutputFilterRecord record = window.UnitControl().GetOutputFilters(channel);
      record.mode = kFirMode;
      window.UnitControl().SetOutputFirRecord(channel, record);
    }
    // Both records get the same mask 0x03, which the tests treat as Out1 and Out2 linked.
    window.UnitControl().SetLinkMask(kOut1, 0x03);
    window.UnitControl().SetLinkMask(kOut2, 0x03);
    window.RefreshAllFromUnit();
  }

  // Name("bnFirOK", kOut3) is the stem followed by ChannelSuffix(5).
  static QString Name(const char* stem, int channel) { return QLatin1String(stem) + ChannelSuffix(channel); }

  // OnChange is called explicitly after the index is set, so the page's handler runs as it would
  // on a user's pick.
  void Choose(const char* stem, int channel, int index) {
    auto& list = Get<TRzComboBox>(Name(stem, channel));
    list.SetItemIndex(index);
    list.OnChange(&list);
  }
  TAdvTrackBar& Bar(bool lowCut, int channel) {
    return Get<TAdvTrackBar>(Name(lowCut ? "isFirLowCut" : "isFirHighCut", channel));
  }
  TCurvyEdit& Box(bool lowCut, int channel) {
    return Get<TCurvyEdit>(Name(lowCut ? "cvdFirLowCut" : "cvdFirHighCut", channel));
  }
  void Ok(int channel) { Get<TRzButton>(Name("bnFirOK", channel)).Click(); }
  // The design being edited, which OK applies and a refused OK restores.
  FirDesignRecord& Pending() { return window.Filters().Views().PendingOutputFirDesign; }

  /// Opens a fake serial link and forgets what opening it sent.
  FakeLinkRecord& OpenLink() {
    window.Session().SetComPortName(QStringLiteral("/dev/ttyS3"));
    window.Session().OpenSerialLink();
    FakeLinkRecord* serial = factory.Last(LinkKind::Serial);
    EXPECT_NE(serial, nullptr);
    serial->frames.clear();
    return *serial;
  }
  // Reads byte 5 of each frame as its command code. A frame of five bytes or fewer gives -1, so it
  // matches no command.
  static std::vector<int> Codes(const FakeLinkRecord& link) {
    std::vector<int> codes;
    for (const FakeLinkRecord::Frame& frame : link.frames) codes.push_back(frame.bytes.size() > 5 ? frame.bytes[5] : -1);
    return codes;
  }

  static inline TfmInformation* s_information = nullptr;
  static inline TfmProcess* s_process = nullptr;
};

// Each case calls SetUp again for a fresh image and parks the bars at 100 and 200 before it sets
// the other bar to 150. For example, with a band pass, moving the low cut to 150 stops it at 149,
// one below the high cut. With a high pass, the same move pushes the high cut to 151. The pending
// design follows the bars, and OK stays enabled.
TEST_F(OutputFirDesignerWindow, cutOffBarsPushOrStopEachOtherByType) {
  struct Case {
    const char* name;
    int type;
    bool moveLow;  ///< the low cut is moved, else the high cut
    int to;
    int low, high;  ///< positions afterwards
  };
  // The other bar stands at 150 each time.
  const Case cases[] = {
      {"high pass pushes the high cut", 2, true, 150, 150, 151},
      {"band pass stops the low cut", 3, true, 150, 149, 150},
      {"low pass pushes the low cut", 1, false, 150, 149, 150},
      {"band pass stops the high cut", 3, false, 150, 150, 151},
      {"low pass lets the low cut pass", 1, true, 160, 160, 150},
      {"bypass lets the high cut pass", 0, false, 140, 150, 140},
  };
  for (const Case& c : cases) {
    SetUp();
    Choose("rzcFirType", kOut3, c.type);
    Bar(true, kOut3).SetPosition(100);
    Bar(false, kOut3).SetPosition(200);
    Bar(!c.moveLow, kOut3).SetPosition(150);
    Bar(c.moveLow, kOut3).SetPosition(c.to);
    EXPECT_EQ(Bar(true, kOut3).Position(), c.low) << c.name;
    EXPECT_EQ(Bar(false, kOut3).Position(), c.high) << c.name;
    EXPECT_EQ(Pending().lowIndex, c.low) << c.name;
    EXPECT_EQ(Pending().highIndex, c.high) << c.name;
    EXPECT_TRUE(Get<TRzButton>(Name("bnFirOK", kOut3)).Enabled()) << c.name;
  }
  // Bar positions map to frequencies: 110 reads " 250.0Hz" and 300 reads "20.16KHz".
  Bar(true, kOut3).SetPosition(110);
  EXPECT_EQ(Box(true, kOut3).GetText(), QStringLiteral(" 250.0Hz"));
  Bar(false, kOut3).SetPosition(300);
  EXPECT_EQ(Box(false, kOut3).GetText(), QStringLiteral("20.16KHz"));
}

// A typed low cut is taken on Enter and a typed high cut on leaving the box. Both handlers take
// the box as sender, so those named Out1 also serve Out3. Readable text lands on the nearest bar
// step, for example "1k" on 170, shown as "1.00KHz". Text that cannot be read puts back the text
// of the current position, and an empty high cut gives back its previous text trimmed.
TEST_F(OutputFirDesignerWindow, typedCutOffsTakeTheRangeEndsAndRestoreABadText) {
  struct Case {
    bool lowCut;
    const char* typed;
    int position;  ///< afterwards; the bar starts at 110 (low) or 200 (high)
    const char* text;
  };
  const Case cases[] = {
      {true, "1k", 170, "1.00KHz"},       {true, "20 kHz", 299, "19.70KHz"}, {true, "0.1k", 88, "150.4Hz"},
      {true, "1.2.3", 110, "250.0Hz"},    {true, "abc", 110, "250.0Hz"},     {true, "250", 110, "250.0Hz"},
      {false, "10", 89, "153.9Hz"},       {false, "30k", 300, "20.16KHz"},   {false, "", 200, nullptr},
  };
  for (const Case& c : cases) {
    // The low and high cuts start at 110 and 200 for every case.
    Choose("rzcFirType", kOut3, 2);  // a high pass: the low cut pushes, nothing stops
    Bar(true, kOut3).SetPosition(110);
    Bar(false, kOut3).SetPosition(200);
    const QString before = Box(c.lowCut, kOut3).GetText();
    Box(c.lowCut, kOut3).SetText(QString::fromUtf8(c.typed));
    // The key is passed by reference. The check below requires that Enter is left as it was.
    WORD enter = VK_RETURN;
    if (c.lowCut) {
      window.Fir().Designer().cvdFirLowCutOut1KeyDown(&Box(true, kOut3), enter, {});
    } else {
      window.Fir().Designer().cvdFirHighCutOut1Exit(&Box(false, kOut3));
    }
    EXPECT_EQ(enter, VK_RETURN) << c.typed;
    EXPECT_EQ(Bar(c.lowCut, kOut3).Position(), c.position) << c.typed;
    EXPECT_EQ(Box(c.lowCut, kOut3).GetText(), c.text != nullptr ? QString::fromLatin1(c.text) : QString(before).trimmed())
        << c.typed;
    EXPECT_EQ(c.lowCut ? Pending().lowIndex : Pending().highIndex, c.position) << c.typed;
  }
  // Any other key leaves the box alone.
  Box(true, kOut3).SetText(QStringLiteral("1k"));
  WORD key = VK_TAB;
  window.Fir().Designer().cvdFirLowCutOut1KeyDown(&Box(true, kOut3), key, {});
  EXPECT_EQ(Box(true, kOut3).GetText(), QStringLiteral("1k"));
}

// OK on Out3's low pass with tap item 8 charges 512 taps. On Out1 the design goes to both linked
// outputs, so it charges twice. Raising Out1 to item 24 charges only the difference: start + 512 +
// 2 × 512 becomes start + 512 + 2 × 1024, which matches a full recount.
TEST_F(OutputFirDesignerWindow, okChargesDesignedTapsForEveryLinkedOutput) {
  const int start = window.State().FirTapsInUse;
  Choose("rzcFirType", kOut3, 1);
  Choose("rzcFirTaps", kOut3, 8);
  Ok(kOut3);
  EXPECT_EQ(window.State().FirTapsInUse, start + 512);
  EXPECT_FALSE(Get<TRzButton>(Name("bnFirOK", kOut3)).Enabled());
  EXPECT_FALSE(Get<TRzGroupBox>(Name("rzgFir", kOut3)).Enabled());  // no file while designed

  Choose("rzcFirType", kOut1, 3);
  Choose("rzcFirWin", kOut1, 2);
  Bar(false, kOut1).SetPosition(220);
  Bar(true, kOut1).SetPosition(120);
  Choose("rzcFirTaps", kOut1, 8);
  Ok(kOut1);
  EXPECT_EQ(window.State().FirTapsInUse, start + 512 + 2 * 512);
  Choose("rzcFirTaps", kOut1, 24);
  Ok(kOut1);
  EXPECT_EQ(window.State().FirTapsInUse, start + 512 + 2 * 1024);
  EXPECT_EQ(window.State().FirTapsInUse, FirTapBudget::CountInUse(window.UnitControl()));
  const FirDesignRecord expected{3, 2, 120, 220, 24};
  for (int channel : {kOut1, kOut2}) {
    EXPECT_EQ(window.UnitControl().GetOutputFilters(channel).fir, expected) << channel;
  }
  EXPECT_EQ(Get<TLabel>(Name("lbNowFirName", kOut1)).Caption(), QStringLiteral("Out1File"));
}

// Out4 is channel 6, in IIR mode with a design whose taps still count. OK with item 24 adds only
// 512 over the old charge, as the recount does.
TEST_F(OutputFirDesignerWindow, okOutsideFirModeChargesWhatTheRecountCounts) {
  constexpr int kOut4 = 6;
  OutputFilterRecord record = window.UnitControl().GetOutputFilters(kOut4);
  record.mode = 0;
  record.fir = {1, 3, 100, 200, 8};  // designed taps stay charged in IIR mode
  window.UnitControl().SetOutputFirRecord(kOut4, record);
  window.RefreshAllFromUnit();
  const int inUse = window.State().FirTapsInUse;
  Choose("rzcFirType", kOut4, 1);
  Choose("rzcFirTaps", kOut4, 24);
  Ok(kOut4);
  EXPECT_EQ(window.State().FirTapsInUse, inUse + 512);
  EXPECT_EQ(window.State().FirTapsInUse, FirTapBudget::CountInUse(window.UnitControl()));
}

// After a designed high pass, bypass gives its 512 taps back. It also resets the coefficients to a
// unit impulse: 1.0 at tap 0 and 0.0 at tap 700. The setter takes the output counted from zero
// (kOut3 - 3); the reader takes the channel.
TEST_F(OutputFirDesignerWindow, okWithBypassGivesTapsBackAndLeavesAUnitImpulse) {
  Choose("rzcFirType", kOut3, 2);
  Choose("rzcFirTaps", kOut3, 8);
  Ok(kOut3);
  const int designed = window.State().FirTapsInUse;
  FirCoefficientStore& store = window.Session().FirCoefficients();
  store.SetOutputFirCoefficient(kOut3 - 3, 0, 0x3F000000);  // 0.5
  store.SetOutputFirCoefficient(kOut3 - 3, 700, 0x3F000000);
  const int firTaps = window.State().FirTaps[kOut3];

  Choose("rzcFirType", kOut3, 0);
  Ok(kOut3);
  EXPECT_EQ(window.State().FirTapsInUse, designed - 512);
  EXPECT_EQ(Get<TLabel>(Name("lbNowFirTaps", kOut3)).Caption(), QStringLiteral("512"));
  const OutputFilterRecord record = window.UnitControl().GetOutputFilters(kOut3);
  EXPECT_EQ(record.fir.firType, 0);
  EXPECT_EQ(record.fir.taps, 512);
  EXPECT_EQ(store.Coefficient(kOut3, 0), 1.0f);
  EXPECT_EQ(store.Coefficient(kOut3, 700), 0.0f);
  EXPECT_EQ(window.State().FirTaps[kOut3], firTaps);
  EXPECT_TRUE(Get<TRzBmpButton>(Name("rzbFirBypass", kOut3)).Down());
  EXPECT_TRUE(Get<TRzGroupBox>(Name("rzgFir", kOut3)).Enabled());
  EXPECT_EQ(window.State().FirTapsInUse, FirTapBudget::CountInUse(window.UnitControl()));
}

// The stored design and a count of 4000 in use leave no room for the 512 more taps that 1024 taps
// need. OK is refused with a dialog, which ModalDialogCloser shuts, and the stored design comes
// back in the lists, the bars and the pending record. No FIR or FIR-name frame is sent.
TEST_F(OutputFirDesignerWindow, refusedOkPutsTheStoredDesignBackAndSendsNothing) {
  OutputFilterRecord stored = window.UnitControl().GetOutputFilters(kOut3);
  stored.fir = {1, 4, 100, 200, 8};
  window.UnitControl().SetOutputFirRecord(kOut3, stored);
  window.RefreshAllFromUnit();
  FakeLinkRecord& link = OpenLink();
  const QString name = Get<TLabel>(Name("lbNowFirName", kOut3)).Caption();
  window.State().FirTapsInUse = 4000;

  Choose("rzcFirType", kOut3, 3);
  Choose("rzcFirWin", kOut3, 9);
  Choose("rzcFirTaps", kOut3, 24);  // 1024 taps: 512 more
  // Cleared so the check below reads only this refusal's message.
  s_information->lbMessage->SetCaption(QString());
  {
    ModalDialogCloser closer;
    Ok(kOut3);
    ASSERT_TRUE(closer.WaitFor(1));
  }
  EXPECT_EQ(s_information->lbMessage->Caption(), QStringLiteral("Run Out of FIR Resource!!"));
  EXPECT_EQ(window.State().FirTapsInUse, 4000);
  EXPECT_EQ(Pending(), stored.fir);
  EXPECT_EQ(window.UnitControl().GetOutputFilters(kOut3).fir, stored.fir);
  EXPECT_EQ(Get<TRzComboBox>(Name("rzcFirType", kOut3)).ItemIndex(), 1);
  EXPECT_EQ(Get<TRzComboBox>(Name("rzcFirWin", kOut3)).ItemIndex(), 4);
  EXPECT_EQ(Get<TRzComboBox>(Name("rzcFirTaps", kOut3)).ItemIndex(), 8);
  EXPECT_FALSE(Bar(true, kOut3).Enabled());  // a low pass has only its high cut
  EXPECT_TRUE(Bar(false, kOut3).Enabled());
  EXPECT_FALSE(Get<TRzButton>(Name("bnFirOK", kOut3)).Enabled());
  EXPECT_EQ(Get<TLabel>(Name("lbNowFirName", kOut3)).Caption(), name);
  for (int code : Codes(link)) {
    EXPECT_NE(code, CMD_FIR);
    EXPECT_NE(code, CMD_FIR_NAME);
  }

  // A stored coefficient set shows its name and taps instead of the lists.
  stored.fir = {4, 0, 0, 0, 300};
  window.UnitControl().SetOutputFirRecord(kOut3, stored);
  Choose("rzcFirType", kOut3, 3);
  {
    ModalDialogCloser closer;
    Ok(kOut3);
    ASSERT_TRUE(closer.WaitFor(1));
  }
  EXPECT_EQ(Get<TRzComboBox>(Name("rzcFirType", kOut3)).ItemIndex(), -1);
  EXPECT_FALSE(Get<TRzGroupBox>(Name("rzgFirWin", kOut3)).Visible());
  EXPECT_FALSE(Get<TRzGroupBox>(Name("rzgFirTaps", kOut3)).Visible());
  EXPECT_TRUE(Get<TRzGroupBox>(Name("rzgShowFirName", kOut3)).Visible());
  EXPECT_TRUE(Get<TRzGroupBox>(Name("rzgShowFirTaps", kOut3)).Visible());
  // The window is shared across tests and SetUp does not restore visibility, so the hidden groups
  // are shown again here.
  for (const char* stem : {"rzgFirWin", "rzgFirTaps"}) Get<TRzGroupBox>(Name(stem, kOut3)).SetVisible(true);
}

// OK on a design sends the name frame first, with the channel in byte 6 and eight name bytes from
// byte 7, then the design frame with the same channel.
TEST_F(OutputFirDesignerWindow, okSendsTheNameBeforeTheDesign) {
  FakeLinkRecord& link = OpenLink();
  Choose("rzcFirType", kOut1, 1);
  Ok(kOut1);
  ASSERT_EQ(Codes(link), (std::vector<int>{CMD_FIR_NAME, CMD_FIR}));
  const std::vector<std::uint8_t>& name = link.frames[0].bytes;
  EXPECT_EQ(name[6], kOut1);
  EXPECT_EQ(QByteArray(reinterpret_cast<const char*>(&name[7]), 8), QByteArrayLiteral("Out1File"));
  EXPECT_EQ(link.frames[1].bytes[6], kOut1);

  // A bypass sends the design alone.
  link.frames.clear();
  Choose("rzcFirType", kOut1, 0);
  Ok(kOut1);
  EXPECT_EQ(Codes(link), std::vector<int>{CMD_FIR});
}

// While RefreshingControls is set, the list, bar and OK handlers change nothing: the pending
// design, the tap count and the stored type all stay as they were. Leaving the low-cut box still
// reads "1k", moves the bar to 170 and rewrites the text.
TEST_F(OutputFirDesignerWindow, handlersAreSilentWhileRefreshingExceptTypedEntry) {
  auto& ok = Get<TRzButton>(Name("bnFirOK", kOut3));
  ok.SetEnabled(false);
  const FirDesignRecord pending = Pending();
  const int inUse = window.State().FirTapsInUse;
  window.State().RefreshingControls = true;
  Choose("rzcFirType", kOut3, 2);
  Choose("rzcFirWin", kOut3, 1);
  Choose("rzcFirTaps", kOut3, 3);
  Bar(true, kOut3).SetPosition(140);
  ok.SetEnabled(true);
  Ok(kOut3);
  Box(true, kOut3).SetText(QStringLiteral("1k"));
  window.Fir().Designer().cvdFirLowCutOut1Exit(&Box(true, kOut3));
  window.State().RefreshingControls = false;
  EXPECT_EQ(Pending(), pending);
  EXPECT_EQ(window.State().FirTapsInUse, inUse);
  EXPECT_EQ(window.UnitControl().GetOutputFilters(kOut3).fir.firType, 0);
  EXPECT_EQ(Bar(true, kOut3).Position(), 170);
  EXPECT_EQ(Box(true, kOut3).GetText(), QStringLiteral("1.00KHz"));
}

// Showing the Out3 page rebuilds the emptied pending design from the page's list and bar
// positions.
TEST_F(OutputFirDesignerWindow, showingAnOutputPageLoadsThePendingDesignFromItsControls) {
  Choose("rzcFirType", kOut3, 2);
  Choose("rzcFirWin", kOut3, 5);
  Choose("rzcFirTaps", kOut3, 12);
  Bar(true, kOut3).SetPosition(131);
  Bar(false, kOut3).SetPosition(250);
  Pending() = {};
  Get<TRzBmpButton>(QStringLiteral("rzbMenuOut3")).Click();
  EXPECT_EQ(Pending(), (FirDesignRecord{2, 5, 131, 250, 12}));
}

// Storing 30 coefficients of Out2 in preset 12 sends three blocks, which carry the preset, the
// output and the block number in bytes 6 to 8. The progress bar steps once, from 7 to 8.
TEST_F(OutputFirDesignerWindow, storedPresetFirStepsTheProgressAndSendsItsBlocks) {
  FakeLinkRecord& link = OpenLink();
  s_process->ProgressBar->SetMax(100);
  s_process->ProgressBar->SetPosition(7);
  window.StoreFirCoefficientsInEeprom(12, kOut2, 30);
  EXPECT_EQ(s_process->ProgressBar->Position(), 8);
  ASSERT_EQ(Codes(link), (std::vector<int>{CMD_FIR_EXT_EEPROM, CMD_FIR_EXT_EEPROM, CMD_FIR_EXT_EEPROM}));
  for (int block = 0; block < 3; ++block) {
    const FakeLinkRecord::Frame& frame = link.frames[std::size_t(block)];
    EXPECT_EQ(frame.bytes[6], 12);
    EXPECT_EQ(frame.bytes[7], kOut2);
    EXPECT_EQ(frame.bytes[8], block);
    EXPECT_TRUE(frame.forceAppend);
  }
  // Byte 4 of the last block is 24 below the first's, six four-byte coefficients fewer. With 12,
  // 12 and 6 the blocks make up the 30 coefficients.
  EXPECT_EQ(link.frames[2].bytes[4], link.frames[0].bytes[4] - 6 * 4);  // 6 coefficients in the last block
}

// Each case sets the mode and tap count directly, then picks the new mode in the list.
TEST_F(OutputFirDesignerWindow, modeChangeIsChargedBeforeItArrangesTheGroups) {
  // Out3 holds a set of 40 coefficients: IIR runs none of them, FIR and
  // IIR + FIR run all, so only a change out of IIR asks for taps. The cut
  // groups work in IIR and IIR + FIR, the FIR group in FIR and IIR + FIR.
  constexpr int kSetTaps = 40;
  struct Case {
    const char* name;
    int from, to;
    int inUse;
    bool refused;
  };
  const Case cases[] = {
      {"IIR to FIR without room", 0, 1, 4090, true},
      {"IIR to IIR + FIR without room", 0, 2, 4090, true},
      {"IIR to FIR with room", 0, 1, 1000, false},
      {"FIR to IIR + FIR, budget full", 1, 2, 4096, false},
      {"IIR + FIR to FIR, above the budget", 2, 1, 5000, false},
      {"FIR to IIR, above the budget", 1, 0, 5000, false},
      {"IIR + FIR to IIR, budget full", 2, 0, 4096, false},
  };
  auto& mode = Get<TRzComboBox>(Name("rzcMode", kOut3));
  for (const Case& c : cases) {
    OutputFilterRecord record = window.UnitControl().GetOutputFilters(kOut3);
    record.mode = std::uint16_t(c.from);
    record.fir = {4, 0, 0, 0, kSetTaps};
    window.UnitControl().SetOutputFirRecord(kOut3, record);
    mode.SetItemIndex(c.from);
    // The groups are arranged for the starting mode before the change is made.
    window.Fir().RefreshOutputModeControls(kOut3);
    window.State().FirTapsInUse = c.inUse;
    s_information->lbMessage->SetCaption(QString());
    {
      ModalDialogCloser closer;
      Choose("rzcMode", kOut3, c.to);
      // A refusal must raise exactly one dialog; every other case must raise none.
      EXPECT_EQ(closer.WaitFor(1, c.refused ? 5000 : 0), c.refused) << c.name;
    }
    const int now = c.refused ? c.from : c.to;
    // The net change in taps. For example, FIR to IIR leaves 0 - 40, so 5000 becomes 4960; a
    // refused case stays in its starting mode and adds nothing.
    const int charge = (now != 0 ? kSetTaps : 0) - (c.from != 0 ? kSetTaps : 0);
    EXPECT_EQ(s_information->lbMessage->Caption(),
              c.refused ? QStringLiteral("Run Out of FIR Resource!!") : QString())
        << c.name;
    EXPECT_EQ(mode.ItemIndex(), now) << c.name;
    EXPECT_EQ(window.UnitControl().GetOutputFilters(kOut3).mode, now) << c.name;
    EXPECT_EQ(window.State().FirTapsInUse, c.inUse + charge) << c.name;
    for (const char* cut : {"rzgLowCut", "rzgHighCut"}) {
      // The cut groups work in every mode but FIR, the FIR group in every mode but IIR.
      EXPECT_EQ(Get<TRzGroupBox>(Name(cut, kOut3)).Enabled(), now != 1) << c.name << " " << cut;
    }
    EXPECT_EQ(Get<TRzGroupBox>(Name("rzgFir", kOut3)).Enabled(), now != 0) << c.name;
  }
}

TEST_F(OutputFirDesignerWindow, eachModeShowsNoPixelOfTheBoxesInTheGroupsBehind) {
  // The cut groups and the designer share their place; the mode puts one
  // set in front. A colour no control uses, given to the value boxes of the
  // groups behind, must not show anywhere on the page, not even between the
  // designer's columns; given to the boxes in front, it shows.
  const std::vector<const char*> cut = {"rzgLowCut", "rzgHighCut"};
  const std::vector<const char*> designer = {"rzgFirType", "rzgFirWin", "rzgFirTaps", "rzgFirLowCut",
                                             "rzgFirHighCut"};
  struct Case {
    const char* name;
    int mode;
    const std::vector<const char*>& front;
    const std::vector<const char*>& behind;
  };
  const Case cases[] = {{"IIR", 0, cut, designer}, {"FIR", 1, designer, cut}, {"IIR + FIR", 2, cut, designer}};
  // A colour no control uses, so any pixel of it on the page comes from a marked box.
  constexpr TColor kMarker = RGB(1, 254, 3);
  TRzGroupBox& page = *window.Form().LowerGroups[kOut2];
  // Each marked box gets its colour back before the pixels are counted. Alpha is masked off on
  // both sides of the compare.
  const auto markedPixels = [&](const std::vector<const char*>& groups) {
    std::vector<std::pair<TCurvyEdit*, TColor>> boxes;
    for (const char* group : groups) {
      for (QWidget* child : Get<TRzGroupBox>(Name(group, kOut2)).findChildren<QWidget*>()) {
        if (auto* box = dynamic_cast<TCurvyEdit*>(child)) {
          boxes.emplace_back(box, box->Color());
          box->SetColor(kMarker);
        }
      }
    }
    const QImage image = page.grab().toImage();
    for (const auto& [box, colour] : boxes) box->SetColor(colour);
    int count = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        count += (image.pixel(x, y) & 0xFFFFFF) == (ColorToQRgb(kMarker) & 0xFFFFFF) ? 1 : 0;
      }
    }
    return count;
  };
  // Both languages are checked, each chosen from its menu item. The loop ends on English.
  for (const char* language : {"ChineseSimplified", "English"}) {
    window.Controls().Find<TMenuItem>(QLatin1String(language))->Click();
    for (const Case& c : cases) {
      // Zero taps in use, so no mode change is refused here.
      window.State().FirTapsInUse = 0;
      Choose("rzcMode", kOut2, c.mode);
      ASSERT_EQ(window.UnitControl().GetOutputFilters(kOut2).mode, c.mode) << c.name;
      EXPECT_EQ(markedPixels(c.behind), 0) << language << ", " << c.name;
      EXPECT_GT(markedPixels(c.front), 0) << language << ", " << c.name;
    }
  }
}

// Applying a 64-coefficient set to Out1 stores type 4 on linked Out2 too. Overlay entries 3 to 8
// and 10 get the bits (1 << 3) | (1 << 4), and every other entry stays 0.
TEST_F(OutputFirDesignerWindow, aCoefficientSetMarksTheOverlaysOfEveryOutputItReaches) {
  // Out1 and Out2 are linked: every plot that copies either shows the new set.
  auto& masks = window.State().CurveOverlayMasks;
  masks = {};
  const std::vector<double> values(64, 0.01);
  window.ApplyOutputFir(kOut1, 64, "Set", values);
  ASSERT_EQ(window.UnitControl().GetOutputFilters(kOut2).fir.firType, 4);
  const std::uint32_t linked = (1u << kOut1) | (1u << kOut2);
  for (std::size_t entry = 0; entry < masks.size(); ++entry) {
    const bool outputPlot = (entry >= 3 && entry <= 8) || entry == 10;
    EXPECT_EQ(masks[entry], outputPlot ? linked : 0u) << entry;
  }
}

}  // namespace
