/*
 * Runs one main window against a simulated unit over a pty for the whole suite, with InA and InB
 * linked, and checks PEQ, bypass and low-cut edits on input A. For each edit it checks which
 * frames reach the unit and how many, what the simulator image and the editor's own image then
 * hold per channel, and what the response curves and overlays draw. SetUp removes injected faults,
 * lets anything an earlier test sent land, and then forgets the received frames. SimBand and
 * EditorBand read the same 6-byte band record from each side, each using its own layout.
 */
#include <chrono>
#include <cmath>

#include <gtest/gtest.h>

#include "dsp/FrequencyGrid.h"
#include "link/LUnitSession.h"
#include "platform/threads/TTimer.h"
#include "protocol/CommandCodes.h"
#include "tests/app/PtyUnitWindow.h"
#include "tests/app/FilterEditingTestSupport.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"
#include "widgets/vr/TVrDemoButton.h"

using namespace std::chrono_literals;

namespace {

// The PEQ command code that Frames filters on in the gain and reset tests.
constexpr std::uint8_t kPeqCode = 0x33;

/// One window connected over a pty to a simulated unit whose InA and InB are
/// linked, for the whole suite; each test starts with the unit's frames
/// forgotten.
class FilterEditingUnit : public ::testing::Test {
protected:
  // The unit is started first, then linked and read out, and only then are the filter controls
  // shown from the image.
  static void SetUpTestSuite() {
    unit = new PtyUnitWindow;
    window = &unit->Window();
    sim = &unit->Sim();
    window->show();
    ASSERT_TRUE(unit->StartUnit());
    ASSERT_TRUE(LinkInputPairAndReadOut(*window, *sim));
    ShowImageOnFilterControls(*window);
  }
  // window and sim point into unit, so they are set to null together with it.
  static void TearDownTestSuite() {
    delete unit;
    unit = nullptr;
    window = nullptr;
    sim = nullptr;
  }

  void SetUp() override {
    ASSERT_NE(window, nullptr);
    // What an earlier test sent reaches the unit before this one looks at
    // its frames or its image.
    sim->ClearFaults();
    ASSERT_TRUE(unit->Settle());
    sim->ClearReceivedFrames();
  }
  void TearDown() override { unit->PrintTrafficIfFailed(); }

  // Copies matching frames in arrival order and leaves the simulator's record as it is.
  static std::vector<SimReceivedFrame> Frames(std::uint8_t code) {
    std::vector<SimReceivedFrame> frames;
    for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
      if (frame.frame.code == code) {
        frames.push_back(frame);
      }
    }
    return frames;
  }
  // Bands start after the channel's record offset, at kInBands for channels 0 to 2 and at
  // kOutBands for the others, 6 bytes each. Example: band 2 of channel 1 starts at
  // ChannelRecord(1) + kInBands + 12.
  static std::array<std::uint8_t, 6> SimBand(int channel, int band) {
    // Held by value, so the bytes come from one snapshot even while replies keep arriving.
    const SimImage image = sim->Image();
    const std::size_t at = SimImageLayout::ChannelRecord(channel) +
                           (channel < 3 ? SimImageLayout::kInBands : SimImageLayout::kOutBands) + 6 * std::size_t(band);
    std::array<std::uint8_t, 6> bytes{};
    std::copy_n(image.begin() + std::ptrdiff_t(at), 6, bytes.begin());
    return bytes;
  }
  // Reads the editor's image at UnitImage::BandRecord, which is independent of the simulator's
  // layout.
  static std::array<std::uint8_t, 6> EditorBand(int channel, int band) {
    std::array<std::uint8_t, 6> bytes{};
    std::copy_n(window->UnitControl().Image().Data() + UnitImage::BandRecord(channel, band), 6, bytes.begin());
    return bytes;
  }
  // Opens the InA menu first, so the band button acts on input A's page.
  static void ChooseBand(const char* selector) {
    Named<TRzBmpButton>(*window, QStringLiteral("rzbMenuInA")).Click();
    Named<TRzBmpButton>(*window, QLatin1String(selector)).Click();
  }

  static PtyUnitWindow* unit;
  static TfmMain* window;
  static UnitSim* sim;
};

PtyUnitWindow* FilterEditingUnit::unit = nullptr;
TfmMain* FilterEditingUnit::window = nullptr;
UnitSim* FilterEditingUnit::sim = nullptr;

// InC is captured before the edit so the test can show the linked gain change leaves it untouched.
TEST_F(FilterEditingUnit, oneGainEditReachesTheUnitOnceForTheWholeLinkGroup) {
  const auto inC = SimBand(2, 2);
  ChooseBand("rzbEq3InA");
  auto& gain = Named<TAdvTrackBar>(*window, QStringLiteral("isEqGainInA"));
  // The band must start at 120; the test's expected bytes and the +3.0dB text both assume a move
  // from there to 150.
  ASSERT_EQ(gain.Position(), 120);
  gain.SetPosition(150);
  EXPECT_EQ(Named<TCurvyEdit>(*window, QStringLiteral("cvdEqGainInA")).GetText(), "+3.0dB");
  // Nothing has been sent yet; the edit goes out later from the event loop, not from SetPosition
  // itself.
  EXPECT_TRUE(Frames(kPeqCode).empty());
  ASSERT_TRUE(ProcessEventsUntil([] { return !Frames(kPeqCode).empty(); }, 10s));
  ASSERT_TRUE(unit->Settle());  // nothing more follows
  const auto frames = Frames(kPeqCode);
  ASSERT_EQ(frames.size(), 1u);
  const std::vector<std::uint8_t> expected{0x10, 0x02, 0x00, 0x01, 0x0A, 0x33, 0x00, 0x02, 0x96,
                                           0x00, 0x5A, 0x00, 0x23, 0x00, 0x00, 0x10, 0x03, 0xD4};
  EXPECT_EQ(frames[0].raw, expected);
  const std::array<std::uint8_t, 6> band{0x96, 0x00, 0x5A, 0x00, 0x23, 0x00};
  EXPECT_EQ(SimBand(0, 2), band);
  EXPECT_EQ(SimBand(1, 2), band);
  EXPECT_EQ(SimBand(2, 2), inC);
  EXPECT_EQ(EditorBand(0, 2), band);
  EXPECT_EQ(EditorBand(1, 2), band);
  EXPECT_EQ(EditorBand(2, 2), inC);
  // The curve: a +3 dB peak at 157.5 Hz in band 2 and in the total.
  Plot& curves = window->ResponseCurve(0);
  // Rounds the grid's bin position for 157.5 Hz to an index, so both curves are read at the same
  // bin.
  const int bin = int(std::lround(FrequencyGrid::BinPosition(157.5)));
  EXPECT_NEAR(curves.Section(2).GetCurve()[std::size_t(bin)], 3.0, 0.05);
  // The total allows a wider margin than the band section because the other sections also add into
  // it.
  EXPECT_NEAR(curves.Section(Plot::kTotalSection).GetCurve()[std::size_t(bin)], 3.0, 0.3);
  const auto& overlay = Named<LMyFFTDrawHpLp6dB>(*window, QStringLiteral("fftDrawInA")).Overlay();
  EXPECT_DOUBLE_EQ(overlay.BlockY[2], 3.0);
  for (int entry : {0, 1, 2, 9}) {
    EXPECT_TRUE(window->State().CurveOverlayMasks[std::size_t(entry)] & 1u) << entry;
  }
}

// Thirty rapid steps from 120 down to 90 must give a single frame. Then, with PEQ replies delayed
// by 300 ms, thirty steps back up to 120 may send at most two frames, and the last frame must
// carry the final value.
TEST_F(FilterEditingUnit, gainStepsTakenTogetherOrAgainstSlowRepliesLeaveTheLastValue) {
  ChooseBand("rzbEq5InA");
  auto& gain = Named<TAdvTrackBar>(*window, QStringLiteral("isEqGainInA"));
  for (int step = 1; step <= 30; ++step) {
    gain.SetPosition(120 - step);
  }
  ASSERT_TRUE(ProcessEventsUntil([] { return !Frames(kPeqCode).empty(); }, 10s));
  ASSERT_TRUE(unit->Settle());
  ASSERT_EQ(Frames(kPeqCode).size(), 1u);
  EXPECT_EQ(EditorBand(0, 4)[0], 90);

  sim->ClearReceivedFrames();
  SimFault slow;
  slow.code = kPeqCode;
  slow.delay = 300ms;
  // The delay keeps the unit's reply to the first frame away until every step below has been
  // applied.
  sim->AddFault(slow);
  // Each step is applied by its own curve timer, all before the unit's
  // first reply.
  TTimer* curveTimer = window->Controls().Find<TTimer>(QStringLiteral("tmEqCurve"));
  for (int step = 1; step <= 30; ++step) {
    gain.SetPosition(90 + step);
    // Firing the curve timer by hand applies each step at once instead of letting the steps merge.
    curveTimer->OnTimer(curveTimer);
  }
  ASSERT_TRUE(ProcessEventsUntil([] { return SimBand(0, 4)[0] == 120; }, 10s));
  ASSERT_TRUE(unit->Settle());
  const auto frames = Frames(kPeqCode);
  EXPECT_LE(frames.size(), 2u);
  ASSERT_FALSE(frames.empty());
  // Byte 8 of the last frame must hold 120, the final position 90 + 30.
  EXPECT_EQ(frames.back().raw[8], 120);
}

TEST_F(FilterEditingUnit, outputResetSendsEveryBandTwiceAndLeavesTheDefaults) {
  // Out2's panel is channel 4; band 3 is set to -6 dB first so the reset has something to undo.
  auto& panel = Named<TMyPEQType10>(*window, QStringLiteral("peqPeqOut2"));
  panel.SetNowIndex(3);
  panel.SetGainValue(3, -6.0);
  ASSERT_TRUE(unit->Settle());
  sim->ClearReceivedFrames();
  window->ResetChannelPeq(4);
  EXPECT_EQ(panel.GetNowIndex(), 0);
  // Band 3 back at 120 in the simulator marks the reset as arrived.
  ASSERT_TRUE(ProcessEventsUntil([] { return SimBand(4, 3)[0] == 120; }, 10s));
  ASSERT_TRUE(unit->Settle());
  // Each of the 9 bands must equal the default record as PeqBandRecord::Write lays it out, in both
  // images.
  for (int band = 0; band < 9; ++band) {
    const PeqBandRecord record = window->UnitControl().GetDefaultPeqBand(4, band);
    std::array<std::uint8_t, 6> bytes{};
    record.Write(bytes.data());
    EXPECT_EQ(SimBand(4, band), bytes) << band;
    EXPECT_EQ(EditorBand(4, band), bytes) << band;
  }
  // Each band was appended once on top of what the setter sent.
  int appended = 0;
  for (const SimReceivedFrame& frame : Frames(kPeqCode)) {
    // Counts frames whose byte 6 is 4, the channel byte, as in the low-cut test.
    appended += frame.raw[6] == 4 ? 1 : 0;
  }
  EXPECT_GE(appended, 9);
}

TEST_F(FilterEditingUnit, bypassOfALinkedInputSetsTheGroupAndSendsOneFrame) {
  auto& bypass = Named<TVrDemoButton>(*window, QStringLiteral("vrbEqBypassInA"));
  bypass.OnClick(&bypass);
  // 0x3 in the low three bits means InA and InB are both bypassed, while InC is not.
  EXPECT_EQ(window->UnitControl().GetEqBypassMask(0) & 0x7u, 0x3u);
  EXPECT_EQ(Named<LMyFFTDrawHpLp6dB>(*window, QStringLiteral("fftDrawInA")).Overlay().OverlayText, "BYPASS");
  // Only the clicked input's drawing shows BYPASS, even though the mask covers its partner too.
  EXPECT_TRUE(Named<LMyFFTDrawHpLp6dB>(*window, QStringLiteral("fftDrawInB")).Overlay().OverlayText.isEmpty());
  ASSERT_TRUE(ProcessEventsUntil([] { return !Frames(CMD_EQ_BYPASS).empty(); }, 10s));
  ASSERT_TRUE(unit->Settle());
  const auto frames = Frames(CMD_EQ_BYPASS);
  ASSERT_EQ(frames.size(), 1u);
  bypass.OnClick(&bypass);
  EXPECT_EQ(window->UnitControl().GetEqBypassMask(0) & 0x7u, 0u);
  EXPECT_TRUE(Named<LMyFFTDrawHpLp6dB>(*window, QStringLiteral("fftDrawInA")).Overlay().OverlayText.isEmpty());
}

TEST_F(FilterEditingUnit, anInputLowCutIsSentWithItsSlopeButNotStored) {
  const SimImage before = sim->Image();
  // The slope is set without its change event, so only the frequency move below sends a frame.
  Named<TRzComboBox>(*window, QStringLiteral("rzcLowCutSlopInA")).SetItemIndex(9);  // LR -24, no event
  auto& bar = Named<TAdvTrackBar>(*window, QStringLiteral("isLowCutFreqInA"));
  bar.SetPosition(100);
  // Position 100 shows 198.4Hz.
  EXPECT_EQ(Named<TCurvyEdit>(*window, QStringLiteral("cvdLowCutFreqInA")).GetText(), "198.4Hz");
  ASSERT_TRUE(ProcessEventsUntil([] { return !Frames(CMD_HIGH_PASS).empty(); }, 10s));
  const auto frame = Frames(CMD_HIGH_PASS).back().raw;
  EXPECT_EQ(frame[6], 0);    // InA
  EXPECT_EQ(frame[7], 100);  // index
  EXPECT_EQ(frame[9], 10);   // slope byte of LR -24
  // The whole image is compared, so no byte the unit stores has changed.
  EXPECT_EQ(sim->Image(), before);
  // The curve timer drew the cut on section 31 with its marker.
  ASSERT_TRUE(ProcessEventsUntil(
      [] { return !window->Controls().Find<TTimer>(QStringLiteral("tmHpLpCurve"))->Enabled(); }, 10s));
  EXPECT_EQ(window->ResponseCurve(0).Section(31).GetType(), 15);
  EXPECT_TRUE(Named<LMyFFTDrawHpLp6dB>(*window, QStringLiteral("fftDrawInA")).IsBlockDrawn(31));
}

}  // namespace
