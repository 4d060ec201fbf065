/*
 * Tests FIR coefficient editing against a simulated unit reached over a pty: importing files,
 * designed sets, bypass toggles and output modes must keep the tap charge, the labels, the
 * session's coefficient store and the unit image in step, and refused input must change none of
 * them. SetUpTestSuite builds one window for the whole suite, so each test sees the modes, bypass
 * states and charge the earlier ones left. SetUp settles the link and then clears the simulator's
 * received frames, so frame counts cover only the running test. Import answers the file chooser
 * through a hook and clicks an open button, while CoefficientFile writes the file into a temporary
 * folder that goes with it.
 */
#include <algorithm>
#include <bit>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "dialogs/TfmInformation.h"
#include "editors/fir/FirEditing.h"
#include "editors/fir/FirTapBudget.h"
#include "link/LUnitSession.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/TLabel.h"
#include "protocol/CommandCodes.h"
#include "protocol/LUnitControl.h"
#include "tests/app/PtyUnitWindow.h"
#include "tests/app/FilterEditingTestSupport.h"
#include "tests/support/ModalDialogCloser.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"

using namespace std::chrono_literals;

namespace {

// Frame code that ExtFirFrames and the block count in the output test treat as a coefficient
// block.
constexpr std::uint8_t kExtFirCode = 78;

// Gives values of alternating sign that grow by `step`, so a word landing in the wrong place
// shows. For example, Ramp(3, 0.01f) yields 0.01, -0.02 and 0.03, and the last of Ramp(1500,
// 1.0e-4f) is about -0.15.
std::vector<float> Ramp(int count, float step) {
  std::vector<float> values;
  for (int k = 0; k < count; ++k) values.push_back(step * float(k + 1) * (k % 2 == 0 ? 1.0f : -1.0f));
  return values;
}

/// Writes a coefficient file, one value a line, in a folder of its own
/// that goes at the end.
class CoefficientFile {
public:
  // m_folder is declared before m_path, so it is built before this initializer reads its path.
  // Swapping the two fields would ask an unconstructed folder for a path.
  CoefficientFile(const std::string& stem, const std::string& text)
      : m_path(m_folder.filePath(QString::fromStdString(stem + ".csv")).toStdString()) {
    // Writes the text unchanged, so the "\r\n" ends made by Lines stay as they are, and empty text
    // gives an empty file.
    std::ofstream(m_path, std::ios::binary | std::ios::trunc) << text;
  }
  CoefficientFile(const std::string& stem, const std::vector<float>& values)
      : CoefficientFile(stem, Lines(values)) {}
  CoefficientFile(const CoefficientFile&) = delete;
  CoefficientFile& operator=(const CoefficientFile&) = delete;

  QString Path() const { return QString::fromStdString(m_path.string()); }

private:
  static std::string Lines(const std::vector<float>& values) {
    std::string text;
    char line[32];
    for (float value : values) {
      // Nine significant digits are enough for a float to read back to the same bits, which the
      // bit-for-bit comparison in the first test relies on.
      std::snprintf(line, sizeof line, "%.9g\r\n", double(value));
      text += line;
    }
    return text;
  }
  QTemporaryDir m_folder;
  std::filesystem::path m_path;
};

/// One window connected over a pty to a simulated unit whose InA and InB are
/// linked, for the whole suite.
class FirEditingUnit : public ::testing::Test {
protected:
  // Links InA and InB and recounts the charge once, so FirTapsInUse starts from what the unit
  // actually runs. The tests measure their changes against this value.
  static void SetUpTestSuite() {
    unit = new PtyUnitWindow;
    window = &unit->Window();
    sim = &unit->Sim();
    information = unit->Add<TfmInformation>(*window);
    window->show();
    ASSERT_TRUE(unit->StartUnit());
    ASSERT_TRUE(LinkInputPairAndReadOut(*window, *sim));
    ShowImageOnFilterControls(*window);
    window->RecountFirTapsInUse();
  }
  static void TearDownTestSuite() {
    // Clears the hook so that no later chooser is answered with a path from this suite.
    FileChooser::SetHook({});
    delete unit;
    unit = nullptr;
    window = nullptr;
    sim = nullptr;
    information = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window, nullptr);
    // Settling before the clear keeps frames from the previous test's traffic out of this test's
    // counts.
    ASSERT_TRUE(unit->Settle());
    sim->ClearReceivedFrames();
  }
  void TearDown() override { unit->PrintTrafficIfFailed(); }

  // The hook checks the filter and starting path the editor passes, then returns `path`. The
  // chooser is asked during Click, so the hook is cleared once Click returns.
  static void Import(const QString& button, const QString& path) {
    FileChooser::SetHook([path](const FileChoice& choice) -> std::optional<QString> {
      EXPECT_EQ(choice.filter, QStringLiteral("FIR files (*.csv)|*.Csv|FIR files (*.txt)|*.Txt"));
      EXPECT_EQ(choice.initialPath, QStringLiteral("*.csv"));
      return path;
    });
    Named<TRzButton>(*window, button).Click();
    FileChooser::SetHook({});
  }

  /// What a click on a toggle does: the new state, then the click event.
  static void Toggle(TRzBmpButton& button) {
    button.SetDown(!button.Down());
    button.Click();
  }

  // Counts coefficient block frames received since the last ClearReceivedFrames.
  static int ExtFirFrames() {
    int count = 0;
    for (const SimReceivedFrame& frame : sim->ReceivedFrames()) count += frame.frame.code == kExtFirCode;
    return count;
  }

  // Owns the window and the simulator. The other three pointers borrow from it and are nulled once
  // it is deleted.
  static PtyUnitWindow* unit;
  static TfmMain* window;
  static TfmInformation* information;
  static UnitSim* sim;
};

PtyUnitWindow* FirEditingUnit::unit = nullptr;
TfmMain* FirEditingUnit::window = nullptr;
TfmInformation* FirEditingUnit::information = nullptr;
UnitSim* FirEditingUnit::sim = nullptr;

TEST_F(FirEditingUnit, inputImportReachesEveryLinkedChannelOfTheUnitBitForBit) {
  const std::vector<float> values = Ramp(1500, 1.0e-4f);
  const CoefficientFile file("Horn.Low", values);
  // InA is bypassed here, so importing into it adds its taps, and the linked InB's taps, to the
  // charge.
  const int before = window->State().FirTapsInUse;
  Import(QStringLiteral("sbOpenFirFileInA"), file.Path());

  EXPECT_EQ(window->State().FirTapsInUse, before + 1500 * 2);  // InA was bypassed; InB follows it
  EXPECT_EQ(window->State().FirTapsInUse, FirTapBudget::CountInUse(window->UnitControl()));
  EXPECT_EQ(Named<TLabel>(*window, QStringLiteral("lbNowFirNameInA")).Caption(), QStringLiteral("Horn.Low"));
  EXPECT_EQ(Named<TLabel>(*window, QStringLiteral("lbNowFirTapsInA")).Caption(), QStringLiteral("1500"));
  EXPECT_FALSE(Named<TRzBmpButton>(*window, QStringLiteral("rzbFirBypassInA")).Down());
  // 1500 coefficients in blocks of twelve make 125 frames.
  ASSERT_TRUE(ProcessEventsUntil([] { return ExtFirFrames() == 125; }, 30s)) << ExtFirFrames();
  // Compared by bits rather than by value, so any rounding on the way shows as a mismatch.
  const std::uint32_t last = std::bit_cast<std::uint32_t>(values.back());
  // Waits until the last coefficient has reached channel 1's area before the whole area is read
  // below.
  ASSERT_TRUE(ProcessEventsUntil([last] { return sim->FirArea(0).Word(1, 1499) == last; }, 30s));
  const SimFirArea area = sim->FirArea(0);
  for (int channel : {0, 1}) {
    EXPECT_EQ(window->State().FirTaps[std::size_t(channel)], 1500);
    for (int k = 0; k < 1500; ++k) {
      ASSERT_EQ(area.Word(channel, k), std::bit_cast<std::uint32_t>(values[std::size_t(k)])) << channel << " " << k;
      // The session's own store must hold the same words as the unit.
      ASSERT_EQ(window->Session().FirCoefficients().ChannelWord(channel, k), area.Word(channel, k));
    }
  }
  // The bypass word in channel 0's record must fall to 0 once the import lifts InA's bypass.
  EXPECT_TRUE(ProcessEventsUntil(
      [] { return ReadWord(sim->Image(), SimImageLayout::ChannelRecord(0) + SimImageLayout::kInFirBypass) == 0; },
      10s));
}

TEST_F(FirEditingUnit, refusedFileShowsOneTextAndChangesNothing) {
  // 2049 lines, one more than the 2048 named in the refusal.
  const std::string taps2049 = [] {
    std::string text;
    for (int k = 0; k < 2049; ++k) text += "0.001\n";
    return text;
  }();
  struct Case {
    const char* name;
    std::string text;
    // The "budget" case sets 4095 in use, which leaves too little room for its two taps.
    int tapsInUse;  ///< -1: as it stands
    const char* message;
  };
  const Case cases[] = {
      {"header", "Taps\n0.5\n", -1, "FIR Coefficient Error!!"},
      {"above 50", "0.5\n50.01\n", -1, "FIR Coefficient Error!!"},
      {"overflowing float", "-1e39\n", -1, "FIR Coefficient Error!!"},
      {"empty", "", -1, "FIR Coefficient Error!!"},
      {"2049 values", taps2049, -1, "Taps Over Maximum 2048!!"},
      {"budget", "0.5\n0.25\n", 4095, "Run Out of FIR Resource!!"},
  };
  const int inUse = window->State().FirTapsInUse;
  for (const Case& c : cases) {
    const CoefficientFile file("Refused", c.text);
    // Set before the snapshots, so `charged` holds the forced value that must survive the refusal.
    if (c.tapsInUse >= 0) window->State().FirTapsInUse = c.tapsInUse;
    const auto store = window->Session().FirCoefficients();
    const auto taps = window->State().FirTaps;
    const auto image = window->UnitControl().Image();
    const QString label = Named<TLabel>(*window, QStringLiteral("lbNowFirTapsInC")).Caption();
    const int charged = window->State().FirTapsInUse;
    // Cleared so that the check below sees this case's message and not one left from an earlier
    // case.
    information->lbMessage->SetCaption(QString());
    // Closes the message box the refusal opens; WaitFor(1) expects exactly one.
    ModalDialogCloser closer;
    Import(QStringLiteral("sbOpenFirFileInC"), file.Path());
    ASSERT_TRUE(closer.WaitFor(1)) << c.name;
    EXPECT_EQ(information->lbMessage->Caption(), QString::fromUtf8(c.message)) << c.name;
    EXPECT_TRUE(window->Session().FirCoefficients() == store) << c.name;
    EXPECT_EQ(window->State().FirTaps, taps) << c.name;
    EXPECT_EQ(window->State().FirTapsInUse, charged) << c.name;
    EXPECT_TRUE(std::ranges::equal(window->UnitControl().Image().Bytes(), image.Bytes())) << c.name;
    EXPECT_EQ(Named<TLabel>(*window, QStringLiteral("lbNowFirTapsInC")).Caption(), label) << c.name;
    // Puts back the charge the "budget" case forced, so the next case and test start from the real
    // value.
    window->State().FirTapsInUse = inUse;
  }
  ASSERT_TRUE(unit->Settle());
  // No refused file may send any coefficient block to the unit.
  EXPECT_EQ(ExtFirFrames(), 0);
}

TEST_F(FirEditingUnit, designedSetACoefficientFileCouldNotCarryIsRefusedAndChangesNothing) {
  struct Case {
    const char* name;
    int channel;
    const char* tapsLabel;
    // Channel 2 is InC and goes through ApplyInputFir; channel 6 is Out4 and goes through
    // ApplyOutputFir, as the branch below shows.
    double value;  ///< put at place 7 of a small set
  };
  const Case cases[] = {
      {"input, 3.4e7", 2, "lbNowFirTapsInC", 3.4e7},
      {"input, above the float range", 2, "lbNowFirTapsInC", 1e39},
      {"input, below the float range", 2, "lbNowFirTapsInC", -1e39},
      {"output, 50.01", 6, "lbNowFirTapsOut4", 50.01},
      {"output, not a number", 6, "lbNowFirTapsOut4", std::nan("")},
      {"output, 3.4e7", 6, "lbNowFirTapsOut4", 3.4e7},
  };
  for (const Case& c : cases) {
    // 256 harmless values with one bad value at place 7, so only that value can cause the refusal.
    std::vector<double> values(256, 0.001);
    values[7] = c.value;
    const auto store = window->Session().FirCoefficients();
    const auto taps = window->State().FirTaps;
    const auto image = window->UnitControl().Image();
    const int charged = window->State().FirTapsInUse;
    const QString label = Named<TLabel>(*window, QString::fromLatin1(c.tapsLabel)).Caption();
    information->lbMessage->SetCaption(QString());
    ModalDialogCloser closer;
    if (c.channel < 3) {
      window->ApplyInputFir(c.channel, 256, "Design", values);
    } else {
      window->ApplyOutputFir(c.channel, 256, "Design", values);
    }
    ASSERT_TRUE(closer.WaitFor(1)) << c.name;
    EXPECT_EQ(information->lbMessage->Caption(), QStringLiteral("FIR Coefficient Error!!")) << c.name;
    EXPECT_TRUE(window->Session().FirCoefficients() == store) << c.name;
    EXPECT_EQ(window->State().FirTaps, taps) << c.name;
    EXPECT_EQ(window->State().FirTapsInUse, charged) << c.name;
    EXPECT_TRUE(std::ranges::equal(window->UnitControl().Image().Bytes(), image.Bytes())) << c.name;
    EXPECT_EQ(Named<TLabel>(*window, QString::fromLatin1(c.tapsLabel)).Caption(), label) << c.name;
  }
  ASSERT_TRUE(unit->Settle());
  EXPECT_EQ(ExtFirFrames(), 0);
}

TEST_F(FirEditingUnit, inputBypassGivesTapsBackEvenAboveTheBudgetAndARefusedReleaseStaysBypassed) {
  auto& bypass = Named<TRzBmpButton>(*window, QStringLiteral("rzbFirBypassInB"));
  // Sets the unit's record and the button to the same running state directly, then recounts, so
  // `taps` and `inUse` describe a running InA and InB pair.
  window->UnitControl().SetInputFirBypass(1, 0);  // the FIR of InA and InB runs
  bypass.SetDown(false);
  window->RecountFirTapsInUse();
  const int taps = window->UnitControl().GetInputFirTaps(1);
  const int inUse = window->State().FirTapsInUse;
  ASSERT_FALSE(window->UnitControl().GetInputFirBypass(1));
  ASSERT_GT(taps, 0);

  // Forces a charge above the budget to show that bypassing still gives taps back.
  window->State().FirTapsInUse = 5000;  // a recount may stand above the budget
  // Bypassing InB also bypasses the linked InA, so the charge drops by both channels' taps.
  Toggle(bypass);
  EXPECT_TRUE(bypass.Down());
  EXPECT_EQ(window->State().FirTapsInUse, 5000 - 2 * taps);
  EXPECT_TRUE(window->UnitControl().GetInputFirBypass(0));  // InA is linked

  information->lbMessage->SetCaption(QString());
  ModalDialogCloser closer;
  // Releasing would add 2 * taps to a charge already over the budget, so it is refused and InB
  // stays bypassed.
  Toggle(bypass);
  ASSERT_TRUE(closer.WaitFor(1));
  EXPECT_EQ(information->lbMessage->Caption(), QStringLiteral("Run Out of FIR Resource!!"));
  EXPECT_TRUE(bypass.Down());
  EXPECT_TRUE(window->UnitControl().GetInputFirBypass(1));
  EXPECT_EQ(window->State().FirTapsInUse, 5000 - 2 * taps);

  // Leaves exactly room for the pair, so the release below brings the charge back to `inUse`.
  window->State().FirTapsInUse = inUse - 2 * taps;
  Toggle(bypass);
  EXPECT_FALSE(bypass.Down());
  EXPECT_FALSE(window->UnitControl().GetInputFirBypass(1));
  EXPECT_EQ(window->State().FirTapsInUse, inUse);
  // Channel 1's bypass word in the unit image must fall to 0.
  EXPECT_TRUE(ProcessEventsUntil(
      [] { return ReadWord(sim->Image(), SimImageLayout::ChannelRecord(1) + SimImageLayout::kInFirBypass) == 0; },
      10s));
}

TEST_F(FirEditingUnit, outputImportSendsBlocksOfTwelveAndTheModeDecidesTheCharge) {
  // Channel index of Out3; Out4 is 6 and Out5 is 7 in the tests that follow.
  constexpr int kOut3 = 5;
  auto& mode = Named<TRzComboBox>(*window, QStringLiteral("rzcModeOut3"));
  // Sets the index and then calls the change handler itself, as a user's pick would.
  const auto setMode = [&mode](int index) {
    mode.SetItemIndex(index);
    mode.OnChange(&mode);
  };
  setMode(0);
  ASSERT_EQ(window->UnitControl().GetOutputFilters(kOut3).mode, 0);
  // Clears after the mode change, so the block count below sees only the import's frames.
  sim->ClearReceivedFrames();
  const int inUse = window->State().FirTapsInUse;

  const std::vector<float> values = Ramp(30, 0.01f);
  const CoefficientFile file("Sub", values);
  Import(QStringLiteral("sbOpenFirFileOut3"), file.Path());
  // In mode 0 the imported set is loaded but not charged.
  EXPECT_EQ(window->State().FirTapsInUse, inUse);  // IIR mode runs no coefficient set
  EXPECT_EQ(Named<TLabel>(*window, QStringLiteral("lbNowFirTapsOut3")).Caption(), QStringLiteral("30"));
  EXPECT_EQ(Named<TLabel>(*window, QStringLiteral("lbNowFirNameOut3")).Caption(), QStringLiteral("Sub"));
  EXPECT_EQ(window->UnitControl().GetOutputFilters(kOut3).fir.firType, 4);
  const std::uint32_t last = std::bit_cast<std::uint32_t>(values.back());
  ASSERT_TRUE(ProcessEventsUntil([last] { return sim->FirArea(0).Word(kOut3, 29) == last; }, 30s));
  std::vector<int> counts;
  for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
    // The payload's first four bytes are not coefficients. The remaining bytes hold four per
    // value, so a 52-byte payload counts as 12.
    if (frame.frame.code == kExtFirCode) counts.push_back(int(frame.frame.payload.size() - 4) / 4);
  }
  // 30 values split into 12 + 12 + 6.
  EXPECT_EQ(counts, (std::vector<int>{12, 12, 6}));
  for (int k = 0; k < 30; ++k) EXPECT_EQ(sim->FirArea(0).Word(kOut3, k), std::bit_cast<std::uint32_t>(values[std::size_t(k)]));

  // Modes 1 and 2 charge the 30 taps, and mode 0 gives them back.
  setMode(1);  // FIR: the set is charged
  EXPECT_EQ(window->State().FirTapsInUse, inUse + 30);
  setMode(2);  // IIR + FIR: still runs it
  EXPECT_EQ(window->State().FirTapsInUse, inUse + 30);
  setMode(0);
  EXPECT_EQ(window->State().FirTapsInUse, inUse);
  EXPECT_EQ(window->State().FirTapsInUse, FirTapBudget::CountInUse(window->UnitControl()));

  // Bypassing in IIR mode charges nothing.
  auto& bypass = Named<TRzBmpButton>(*window, QStringLiteral("rzbFirBypassOut3"));
  // In mode 0 the bypass only clears firType; the charge does not move.
  Toggle(bypass);
  EXPECT_EQ(window->UnitControl().GetOutputFilters(kOut3).fir.firType, 0);
  EXPECT_EQ(window->State().FirTapsInUse, inUse);
  // Mode changes queued back to back may replace each other before they are
  // written (one parameter address), so the unit sees at least one.
  const auto modeFrames = [] {
    int n = 0;
    for (const SimReceivedFrame& frame : sim->ReceivedFrames()) n += frame.frame.code == CMD_OUTPUT_MODE;
    return n;
  };
  EXPECT_TRUE(ProcessEventsUntil([&] { return modeFrames() >= 1; }));
}

TEST_F(FirEditingUnit, designedFirMeetingIirPlusFirGoesOffWith512Taps) {
  constexpr int kOut5 = 7;
  // Puts Out5 in mode 1 with a set whose charge does not depend on the mode, then recounts so
  // `inUse` includes it.
  OutputFilterRecord record = window->UnitControl().GetOutputFilters(kOut5);
  record.mode = 1;
  record.fir.firType = 1;
  record.fir.taps = 8;  // 512 taps, charged whatever the mode
  window->UnitControl().SetOutputFirRecord(kOut5, record);
  window->RecountFirTapsInUse();
  const int inUse = window->State().FirTapsInUse;
  auto& mode = Named<TRzComboBox>(*window, QStringLiteral("rzcModeOut5"));
  // Shows mode 1 in the combo and refreshes its controls without running OnChange, so nothing is
  // sent before the switch below.
  mode.SetItemIndex(1);
  window->Fir().RefreshOutputModeControls(kOut5);
  mode.SetItemIndex(2);
  // Switching to mode 2 clears firType and gives back the 512 taps. The first stored coefficient
  // becomes 1 and coefficient 1023 becomes 0.
  mode.OnChange(&mode);
  const OutputFilterRecord after = window->UnitControl().GetOutputFilters(kOut5);
  EXPECT_EQ(after.mode, 2);
  EXPECT_EQ(after.fir.firType, 0);
  EXPECT_EQ(after.fir.taps, 512);
  EXPECT_EQ(Named<TLabel>(*window, QStringLiteral("lbNowFirTapsOut5")).Caption(), QStringLiteral("512"));
  EXPECT_EQ(window->State().FirTapsInUse, inUse - 512);
  EXPECT_EQ(window->State().FirTapsInUse, FirTapBudget::CountInUse(window->UnitControl()));
  EXPECT_EQ(window->Session().FirCoefficients().Coefficient(kOut5, 0), 1.0f);
  EXPECT_EQ(window->Session().FirCoefficients().Coefficient(kOut5, 1023), 0.0f);
}

}  // namespace
