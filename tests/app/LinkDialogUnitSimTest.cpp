/*
 * Tests the link dialog against a simulated unit reached over a pty. Each test seeds the unit's
 * image, connects the main window and waits for the read-out to finish. It then opens the dialog
 * from the Link menu, where a zero-delay timer acts for the user inside the dialog's modal loop.
 * Finally it compares the frames the unit received, and the unit's channel records, with what a
 * link change should produce. A polling timer acknowledges the information box and keeps its text,
 * so a refusal lands in `messages` instead of blocking the test.
 */
#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include <QTimer>

#include "dialogs/TfmInformation.h"
#include "dialogs/TfmLinkSel.h"
#include "link/LUnitSession.h"
#include "platform/threads/TTimer.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TMainMenu.h"
#include "protocol/CommandCodes.h"
#include "protocol/LUnitControl.h"
#include "protocol/UnitImage.h"
#include "tests/app/LiveWindowFixture.h"
#include "tests/app/MainWindowFixture.h"
#include "tests/app/RecordedTransportFactory.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/support/LinkBarrierFrames.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimUnitImage.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/vr/TVrPowerButton.h"

using namespace std::chrono_literals;

namespace {

// Bounds each ReadBack wait, which covers a full read-out of the unit.
constexpr auto kLinkDialogReadOutLimit = 60s;
using Frame = std::pair<int, std::vector<std::uint8_t>>;
using Frames = std::vector<Frame>;

// Writes a 16-bit word at `offset` inside the channel's record of the simulated image, before the
// window links to it.
void Word(SimUnitState& state, int channel, std::size_t offset, std::uint16_t value) {
  WriteWord(state.image, UnitImage::ChannelRecord(channel) + offset, value);
}

// Sets a tap count and clears the bypass word, so the input's taps count against the window's FIR
// budget.
void InputFir(SimUnitState& state, int input, std::uint16_t taps) {
  Word(state, input, UnitImage::kInFirTaps, taps);
  Word(state, input, UnitImage::kInFirBypass, 0);
}

/// An output running a 1024-tap coefficient set in FIR mode.
void OutputCoefficientSet(SimUnitState& state, int output) {
  Word(state, output, UnitImage::kOutFilter, 1);
  state.image[UnitImage::ChannelRecord(output) + UnitImage::kOutFilter + 8] = 4;
  // With InA at 2048 taps and outputs 3 and 6 at 1024 each, the charge test starts at
  // 2048+1024+1024 = 4096 taps in use.
  Word(state, output, UnitImage::kOutFilter + 14, 1024);
}

/// The main window with its link dialog and information box, on the pty of
/// a simulated unit; the information box is acknowledged as a user would.
class LinkDialogUnitSim : public ::testing::Test {
protected:
  // The pty option gives the simulator the path that Connect hands to the session as its COM port.
  void SetUp() override {
    UnitSimOptions options;
    options.pty = true;
    sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(sim->Start()) << sim->LastError();
    watch.setInterval(5);
    QObject::connect(&watch, &QTimer::timeout, [this] {
      // Only a box still without a modal result is recorded and acknowledged, so each showing adds
      // one entry to `messages`.
      if (information.isVisible() && information.ModalResult() == mrNone) {
        messages << information.lbMessage->Caption();
        information.btnOK->Click();
      }
    });
    watch.start();
  }
  void TearDown() override { factory.Traffic().PrintIfFailed({sim.get()}); }

  // `prepare` edits the unit's state before the link opens, so the read-out that follows brings
  // the edited image into the editor.
  bool Connect(const std::function<void(SimUnitState&)>& prepare = {}) {
    if (prepare) {
      sim->ModifyState(prepare);
    }
    window.Session().SetComPortName(QString::fromStdString(sim->PtyPath()));
    window.Session().OpenSerialLink();
    return ReadBack();
  }

  /// Waits until the editor holds the unit's image again and polls its levels.
  bool ReadBack() {
    // Done only once the level timer runs, the session is idle and bytes 2 to 1005 of the unit's
    // image match the editor's; the first two bytes are not compared.
    return ProcessEventsUntil(
        [&] {
          const SimImage unit = sim->Image();
          const auto editor = window.UnitControl().Image().Bytes();
          return window.Controls().Find<TTimer>(QStringLiteral("tmInLevelDet"))->Enabled() &&
                 window.Session().GetProcessState() == 0 &&
                 std::equal(unit.begin() + 2, unit.begin() + 1006, editor.begin() + 2);
        },
        kLinkDialogReadOutLimit);
  }

  /// Opens the dialog from the Link menu entry and runs `use` inside it.
  void InDialog(const std::function<void()>& use) {
    // Posted before the menu click, so `use` runs from within the modal loop that the click opens;
    // by the time InDialog returns, the loop has ended.
    QTimer::singleShot(0, &window, [&] {
      use();
      // A closing modal form stays visible until its loop has ended.
      if (link.ModalResult() == mrNone) {
        // Closing the form ends its loop, so a test whose `use` forgot to close the dialog fails
        // instead of hanging.
        ADD_FAILURE() << "the link dialog stayed open";
        link.Close();
      }
    });
    window.Controls().Find<TMenuItem>(QStringLiteral("Link"))->Click();
  }

  TRzBmpButton& Cell(const char* name) { return *link.Controls().Find<TRzBmpButton>(QLatin1String(name)); }
  /// A cell pressed as its click presses it, then its click.
  void Press(const char* name) {
    TRzBmpButton& cell = Cell(name);
    cell.SetDown(true);
    cell.Click();
  }

  // Clicks the page button first and then shows it pressed, as the main window's own page buttons
  // look after a user click.
  void ShowPage(int page) {
    TRzBmpButton* button = window.Form().PageButtons[std::size_t(page)];
    button->Click();
    button->SetDown(true);
  }

  /// The frames the unit received, without the level polls, the link's
  /// barriers behind a time-out and the keep-alives that came before
  /// anything else.
  Frames Received() const {
    Frames frames;
    for (const SimReceivedFrame& received :
         WithoutBarriers(sim->ReceivedFrames(), std::chrono::milliseconds(ClampedTimeoutFactory::kPromptUnitFloorMs))) {
      const int code = received.frame.code;
      // A keep-alive is dropped only while nothing else has been kept, so the keep-alive that
      // follows a link change stays in the expected sequence.
      if (code == CMD_LEVELS || (frames.empty() && code == CMD_KEEP_ALIVE)) {
        continue;
      }
      frames.emplace_back(code, received.frame.payload);
    }
    return frames;
  }

  /// No frame of a link change, once the unit has seen two more level polls.
  void ExpectNoLinkChangeSent() {
    // The two extra polls are counted from now, so any frame queued before them has already
    // reached the unit.
    const std::size_t polls = sim->ReceivedCount(CMD_LEVELS);
    ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_LEVELS) >= polls + 2; }, 10s));
    for (const auto& [code, payload] : Received()) {
      EXPECT_TRUE(code != CMD_COPY_CHANNEL && code != CMD_LINK_MASK && code != CMD_READ_PRESET_DIRECTORY) << code;
    }
  }

  // Copies the half-open byte range [from, to) of the channel's record from the simulated image.
  std::vector<std::uint8_t> SimRecordBytes(int channel, std::size_t from, std::size_t to) const {
    const SimImage image = sim->Image();
    const auto start = image.begin() + std::ptrdiff_t(UnitImage::ChannelRecord(channel) + from);
    return {start, start + std::ptrdiff_t(to - from)};
  }

  std::unique_ptr<UnitSim> sim;
  // The unit answers at once: no link waits less than such a unit's floor,
  // whatever the machine's load (the probe's own wait is 100 ms a copy).
  RecordedTransportFactory factory{ClampedTimeoutFactory::kPromptUnitFloorMs};
  // Declaration order is construction order: the factory exists before the window, and the window
  // before the dialogs built on it.
  PromptCountingWindow window{factory, nullptr};
  TfmInformation information{window};
  TfmLinkSel link{window};
  QTimer watch;
  QStringList messages;
};

// One connection for both (a read-out costs seconds): first Set without a
// change and Exit after an edit, which send nothing; then InC joins InA.
TEST_F(LinkDialogUnitSim, unchangedSetAndExitSendNothingAndLinkingInCToInACopiesStoresAndReadsBack) {
  // Gives InA a gain, a delay and 1024 active taps, so that copying InA to InC changes InC's
  // record.
  ASSERT_TRUE(Connect([](SimUnitState& state) {
    Word(state, 0, UnitImage::kInGain, 100);
    Word(state, 0, UnitImage::kInDelay, 960);
    InputFir(state, 0, 1024);
  }));
  // Without this difference, the later equality check could pass without any copy.
  ASSERT_NE(SimRecordBytes(2, UnitImage::kInGate, UnitImage::kInLinkMask),
            SimRecordBytes(0, UnitImage::kInGate, UnitImage::kInLinkMask));
  ShowPage(1);
  // Later comparisons see only frames sent from here on.
  sim->ClearReceivedFrames();
  // Set with no change must leave the page as it was and start no process.
  InDialog([&] { link.bnSet->Click(); });
  EXPECT_EQ(window.State().CurrentPage, 1);
  EXPECT_EQ(window.Session().GetProcessState(), 0);

  InDialog([&] {
    Press("rzb2LinkOut1");
    Press("rzbCLinkInB");
    link.bnExit->Click();
  });
  bool restored = false;
  // On reopening, the cells pressed before Exit are back to the unit's links, so Exit discarded
  // the edits.
  InDialog([&] {
    restored = Cell("rzb2LinkOut2").Down() && Cell("rzbCLinkInC").Down() && Cell("rzb4LinkOut2").Enabled();
    link.bnExit->Click();
  });
  EXPECT_TRUE(restored);
  ExpectNoLinkChangeSent();

  sim->ClearReceivedFrames();
  InDialog([&] {
    Press("rzbCLinkInA");
    link.bnSet->Click();
  });
  // Read before ReadBack, so it is the charge set by Set itself; 1024 taps on both InA and InC
  // gives 2048.
  const int charged = window.State().FirTapsInUse;
  ASSERT_TRUE(ReadBack());

  // Copy from channel 0 to 2, then link masks: channel 0 gets bits 0 and 2 (1+4 = 5) and channel 2
  // is cleared; the keep-alive and the preset-directory read follow.
  const Frames expected{{CMD_COPY_CHANNEL, {0, 2}}, {CMD_LINK_MASK, {0, 5}}, {CMD_LINK_MASK, {2, 0}},
                        {CMD_KEEP_ALIVE, {}}, {CMD_READ_PRESET_DIRECTORY, {}}};
  const Frames received = Received();
  ASSERT_GE(received.size(), expected.size());
  // Only the leading frames are compared; polls after the read-back may follow.
  EXPECT_EQ(Frames(received.begin(), received.begin() + std::ptrdiff_t(expected.size())), expected);
  EXPECT_EQ(SimRecordBytes(2, UnitImage::kInGate, UnitImage::kInLinkMask),
            SimRecordBytes(0, UnitImage::kInGate, UnitImage::kInLinkMask));
  EXPECT_TRUE(link.Grid().IsPressed(2, 0));
  EXPECT_TRUE(Cell("rzbCLinkInA").Down());
  // InC's menu button names the channel it follows.
  EXPECT_EQ(FindControl<TRzBmpButton>(window, QStringLiteral("rzbMenuInC")).Caption(), QStringLiteral("C=A"));
  for (const char* name : {"vrbShowCGain", "vrbShowCInA", "vrbShowCInB"}) {
    EXPECT_FALSE(FindControl<TVrPowerButton>(window, QLatin1String(name)).Visible()) << name;
  }
  EXPECT_TRUE(FindControl<TVrPowerButton>(window, QStringLiteral("vrbShowAInB")).Visible());
  EXPECT_EQ(window.State().CurrentPage, MainWindowState::kPageGain);
  EXPECT_TRUE(window.Form().PageButtons[MainWindowState::kPageGain]->Down());
  EXPECT_EQ(charged, 2048);
  EXPECT_EQ(window.State().FirTapsInUse, charged);
  EXPECT_TRUE(messages.isEmpty());
}


/// The same, for the tap budget: suites of their own, so that they run side by side.
class LinkBudgetUnitSim : public LinkDialogUnitSim {};
class LinkChargeUnitSim : public LinkDialogUnitSim {};

// Two inputs at 2048 taps hold 4096; adding InC to InA's group would charge another 2048, for the
// 6144 that the dialog reports.
TEST_F(LinkBudgetUnitSim, aGroupOverTheTapBudgetIsRefusedInEitherLanguage) {
  ASSERT_TRUE(Connect([](SimUnitState& state) {
    InputFir(state, 0, 2048);
    InputFir(state, 1, 2048);
  }));
  sim->ClearReceivedFrames();
  struct Language {
    const char* menuItem;
    const char* title;
    const char* set;
    const char* exit;
    const char* message;
  };
  const Language languages[] = {{"English", "Link Selection", "Set", "Exit", "Run Out of FIR Resource!!"},
                                {"ChineseSimplified", "联动选择", "设置", "退出", "FIR资源耗尽!!"}};
  for (const Language& language : languages) {
    // Switches the UI language through its menu item before each pass, so the dialog and the
    // refusal box show that language's text.
    window.Controls().Find<TMenuItem>(QLatin1String(language.menuItem))->Click();
    messages.clear();
    bool openAfterSet = false;
    bool putBack = false;
    InDialog([&] {
      EXPECT_EQ(link.Caption(), QString::fromUtf8(language.title));
      EXPECT_EQ(link.bnSet->Caption(), QString::fromUtf8(language.set));
      EXPECT_EQ(link.bnExit->Caption(), QString::fromUtf8(language.exit));
      Press("rzbCLinkInA");
      link.bnSet->Click();
      // A refused Set keeps the dialog open and puts the pressed cell back to the unit's link.
      openAfterSet = link.ModalResult() == mrNone;
      putBack = Cell("rzbCLinkInC").Down();
      link.bnExit->Click();
    });
    EXPECT_EQ(messages, QStringList{QString::fromUtf8(language.message)}) << language.menuItem;
    EXPECT_TRUE(openAfterSet);
    EXPECT_TRUE(putBack);
    EXPECT_EQ(link.TotalTaps(), 6144);
  }
  // The charge is unchanged after both refusals, and ExpectNoLinkChangeSent confirms that nothing
  // went to the unit.
  EXPECT_EQ(window.State().FirTapsInUse, 4096);
  ExpectNoLinkChangeSent();
}

// Two output pairs are joined in one Set; taking channel 3 as bit 0, the masks are 1+2 = 3 for
// channels 3 and 4 and 4+8 = 12 for channels 5 and 6.
TEST_F(LinkChargeUnitSim, groupsThatFitTogetherAreChargedOnceAndSentInColumnOrder) {
  ASSERT_TRUE(Connect([](SimUnitState& state) {
    InputFir(state, 0, 2048);
    OutputCoefficientSet(state, 3);
    OutputCoefficientSet(state, 6);
  }));
  ASSERT_EQ(window.State().FirTapsInUse, 4096);
  sim->ClearReceivedFrames();

  InDialog([&] {
    Press("rzb2LinkOut1");
    Press("rzb4LinkOut3");
    link.bnSet->Click();
  });
  const int charged = window.State().FirTapsInUse;
  ASSERT_TRUE(ReadBack());

  EXPECT_TRUE(messages.isEmpty());
  // Each pair sends its copy and then both masks, and the pair in the lower column goes first.
  const Frames expected{{CMD_COPY_CHANNEL, {3, 4}}, {CMD_LINK_MASK, {3, 3}},  {CMD_LINK_MASK, {4, 0}},
                        {CMD_COPY_CHANNEL, {5, 6}}, {CMD_LINK_MASK, {5, 12}}, {CMD_LINK_MASK, {6, 0}},
                        {CMD_KEEP_ALIVE, {}},       {CMD_READ_PRESET_DIRECTORY, {}}};
  const Frames received = Received();
  ASSERT_GE(received.size(), expected.size());
  EXPECT_EQ(Frames(received.begin(), received.begin() + std::ptrdiff_t(expected.size())), expected);
  EXPECT_EQ(SimRecordBytes(4, UnitImage::kOutFilter, UnitImage::kOutLinkMask),
            SimRecordBytes(3, UnitImage::kOutFilter, UnitImage::kOutLinkMask));
  EXPECT_EQ(SimRecordBytes(6, UnitImage::kOutFilter, UnitImage::kOutLinkMask),
            SimRecordBytes(5, UnitImage::kOutFilter, UnitImage::kOutLinkMask));
  // The charge stays at the 4096 taps in use before the link.
  EXPECT_EQ(charged, 4096);
  EXPECT_EQ(window.State().FirTapsInUse, charged);
  EXPECT_EQ(FindControl<TRzBmpButton>(window, QStringLiteral("rzbMenuOut4")).Caption(), QStringLiteral("4=3"));
}

}  // namespace
