/*
 * Drives the compressor, gate and limiter pages of a window linked to a simulated unit, and checks
 * each edit in three places: the single frame the unit receives, the words the unit then stores
 * for every channel of the link group, and what partner controls, captions and transfer curves
 * show. SetUp waits for anything still queued to settle and then clears the received frames, so
 * OnlyFrame counts only the current edit. The unit image is not reset between tests, so values one
 * test stores stay visible to the tests after it.
 */
#include <chrono>
#include <vector>

#include <gtest/gtest.h>

#include "editors/dynamics/TransferCurve.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TUpDown.h"
#include "plot/channels/TiXYPlotChannel.h"
#include "plot/core/TiXYPlot.h"
#include "protocol/LUnitControl.h"
#include "tests/app/LinkedUnitWindowFixture.h"
#include "widgets/trackbar/TAdvTrackBar.h"

using namespace std::chrono_literals;

namespace {

constexpr std::uint8_t kCompressorCode = 0x30;
constexpr std::uint8_t kGateCode = 0x3E;
constexpr std::uint8_t kLimiterCode = 0x3F;
// These are the codes SetUp and OnlyFrame wait on, so a stray frame of any dynamics kind raises
// OnlyFrame's count above one and fails the check.
constexpr std::uint8_t kDynamicsCodes[] = {kCompressorCode, kGateCode, kLimiterCode};

class DynamicsEditing : public LinkedUnitWindow {
 protected:
  void SetUp() override {
    ASSERT_TRUE(window->Session().IsUnitLinked());
    FramesAfterSettling(kDynamicsCodes);  // what an earlier test queued
    // Clearing after settling, not before, keeps frames from an earlier edit out of this test's
    // record.
    sim->ClearReceivedFrames();
  }

  /// Exactly one frame of `code`, once the queue has drained.
  static Bytes OnlyFrame(std::uint8_t code) {
    // Waits for one frame of the code and discards the result, then counts after settling, so a
    // second frame still on its way is also caught.
    FramesOf(code, 1);
    EXPECT_EQ(FramesAfterSettling(kDynamicsCodes), 1u) << "one frame per edit";
    const std::vector<Bytes> frames = FramesOf(code, 1);
    // An empty Bytes is returned when nothing arrived, so the caller's comparison fails instead of
    // calling front() on an empty vector.
    return frames.empty() ? Bytes{} : frames.front();
  }

  static std::string Text(const char* box) { return Get<TCurvyEdit>(QLatin1String(box)).GetText().toStdString(); }
  static std::string Caption(const char* label) { return Get<TLabel>(QLatin1String(label)).Caption().toStdString(); }
  static int Bar(const char* name) { return Get<TAdvTrackBar>(QLatin1String(name)).Position(); }
  static int UpDown(const char* name) { return Get<TUpDown>(QLatin1String(name)).Position(); }

  // Copies channel 0 of the named plot point by point, in plot order, so it compares directly with
  // a TransferCurve's points vector.
  static std::vector<TransferPoint> CurveOf(const char* plot) {
    const TiXYPlotChannel& channel = *Get<TiXYPlot>(QLatin1String(plot)).Channel(0);
    std::vector<TransferPoint> points;
    for (int i = 0; i < channel.Count(); ++i) {
      points.push_back({channel.GetX(i), channel.GetY(i)});
    }
    return points;
  }
};

// InA's attack bar at 19 must change InA and InB in the unit while InC keeps 49, which makes InB
// the only partner of InA.
TEST_F(DynamicsEditing, compressorAttackBar_sendsTheWholeRecordOnceAndMovesThePartner) {
  ShowPage("rzbMenuComp");
  Get<TAdvTrackBar>(QStringLiteral("isCompAttackInA")).SetPosition(19);
  EXPECT_EQ(OnlyFrame(kCompressorCode),
            (Bytes{0x10, 0x02, 0x00, 0x01, 0x10, 0x30, 0x00, 0x00, 0x00, 0x13, 0x00, 0xF3,
                   0x01, 0x00, 0x00, 0xDC, 0x00, 0xAA, 0x00, 0x23, 0x00, 0x10, 0x03, 0x94}));
  using namespace SimImageLayout;
  // Waits on InB, the partner, and only then reads the other words, which are checked once without
  // waiting.
  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(1, kInCompressor + 2, 0) == 19; }, kUnitLimit));
  EXPECT_EQ(SimWord(0, kInCompressor + 2, 0), 19);
  EXPECT_EQ(SimWord(2, kInCompressor + 2, 0), 49);
  EXPECT_EQ(sim->Image()[ChannelRecord(1) + kInCompressor + 12], 35) << "the carried byte travels with the record";
  EXPECT_EQ(Bar("isCompAttackInB"), 19);
  // Position 19 shows as " 20ms", leading space included, in both linked boxes.
  EXPECT_EQ(Text("cvdCompAttackInA"), " 20ms");
  EXPECT_EQ(Text("cvdCompAttackInB"), " 20ms");
  EXPECT_EQ(Bar("isCompAttackInC"), 49);
  // The caption is read only after tmCompDisp has switched itself off.
  ASSERT_TRUE(ProcessEventsUntil([] { return !Get<TTimer>(QStringLiteral("tmCompDisp")).Enabled(); }, kUnitLimit));
  EXPECT_EQ(Caption("lbCompName"), "In A  RMS Compressor");
}

// Typing -40 dB puts InA's bar at -80, and the unit stores 100 for InA and InB while InC stays 0.
TEST_F(DynamicsEditing, typedGateThreshold_sendsForTheEditedInputAndNamesItOnThePanel) {
  ShowPage("rzbMenuGate");
  Enter(Get<TCurvyEdit>(QStringLiteral("cvdGateThresholdInB")), QStringLiteral("-40"));
  EXPECT_EQ(OnlyFrame(kGateCode), (Bytes{0x10, 0x02, 0x00, 0x01, 0x0A, 0x3E, 0x01, 0x00, 0x00, 0x63, 0x00, 0x0F, 0x00,
                                         0x64, 0x00, 0x10, 0x03, 0x3D}));
  using namespace SimImageLayout;
  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(0, kInGate + 6, 0) == 100; }, kUnitLimit));
  EXPECT_EQ(SimWord(1, kInGate + 6, 0), 100);
  EXPECT_EQ(SimWord(2, kInGate + 6, 0), 0);
  EXPECT_EQ(Bar("isGateThresholdInA"), -80);
  EXPECT_EQ(Text("cvdGateThresholdInA"), "-40.0dB");
  EXPECT_EQ(Text("cvdGateThresholdInB"), "-40.0dB");
  EXPECT_EQ(Caption("lbGateName"), "In B  Gate");
  EXPECT_EQ(Caption("lbHeadGateIn"), "In B") << "the meter's head names the input it shows";
  // The plotted gate curve must equal TransferCurve::Gate built from the bar value -80 and the
  // other arguments given here.
  EXPECT_EQ(CurveOf("ipGate"), TransferCurve::Gate(-80, 15, true).points);

  // Typed above the bar's 0 dB top: the bar ends there and the value is sent
  // even when it already stood there.
  sim->ClearReceivedFrames();
  Enter(Get<TCurvyEdit>(QStringLiteral("cvdGateThresholdInC")), QStringLiteral("10"));
  EXPECT_EQ(Bar("isGateThresholdInC"), 0);
  EXPECT_EQ(OnlyFrame(kGateCode).at(13), 180);
  sim->ClearReceivedFrames();
  Enter(Get<TCurvyEdit>(QStringLiteral("cvdGateThresholdInC")), QStringLiteral("10"));
  const Bytes frame = OnlyFrame(kGateCode);
  ASSERT_GE(frame.size(), 15u);
  // The second typed 10 is sent again for InC even though the bar already stood at 0.
  EXPECT_EQ(frame[6], 2);
  EXPECT_EQ(frame[13], 180);
  // The box shows the clamped +0.0dB, not the 10 that was typed.
  EXPECT_EQ(Text("cvdGateThresholdInC"), "+0.0dB");
}

// Ratio 1:4.0 is up-down position 9. Out1 and Out3 take it along with Out2, while Out4 keeps 15.
TEST_F(DynamicsEditing, typedLimiterRatio_sendsForOut2AndTheGroupFollows) {
  ShowPage("rzbMenuLimit");
  Enter(Get<TCurvyEdit>(QStringLiteral("cvdLimitRatioOut2")), QStringLiteral("4"));
  EXPECT_EQ(OnlyFrame(kLimiterCode), (Bytes{0x10, 0x02, 0x00, 0x01, 0x0C, 0x3F, 0x04, 0x09, 0x00, 0x31,
                                            0x00, 0xF3, 0x01, 0x00, 0x00, 0xDC, 0x00, 0x10, 0x03, 0x21}));
  using namespace SimImageLayout;
  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(5, 0, kOutLimiter) == 9; }, kUnitLimit));
  EXPECT_EQ(SimWord(3, 0, kOutLimiter), 9);
  EXPECT_EQ(SimWord(6, 0, kOutLimiter), 15);
  for (const char* s : {"Out1", "Out2", "Out3"}) {
    EXPECT_EQ(Get<TUpDown>(QStringLiteral("udLimitRatio") + QLatin1String(s)).Position(), 9) << s;
    EXPECT_EQ(Get<TCurvyEdit>(QStringLiteral("cvdLimitRatio") + QLatin1String(s)).GetText(), "1:4.0") << s;
  }
  EXPECT_EQ(UpDown("udLimitRatioOut4"), 15);
  ASSERT_TRUE(ProcessEventsUntil([] { return !Get<TTimer>(QStringLiteral("tmLimitDisp")).Enabled(); }, kUnitLimit));
  EXPECT_EQ(Caption("lbLimitName"), "Out 2  Peak Limit");
  EXPECT_EQ(Caption("lbHeadLimitOut"), "Out 2");
  // The curve is built from Out2's own threshold bar, knee 0 and ratio 9, which ties the plot to
  // the edited output.
  EXPECT_EQ(CurveOf("ipLimit"), TransferCurve::Compressor(Bar("isLimitThresholdOut2"), 0, 9, false).points);
}

// Knee 12 and compressor ratio 0 are end positions, so a step past either must leave the position
// and the text alone.
TEST_F(DynamicsEditing, arrowsBeyondTheEnds_sendNothing) {
  TUpDown& knee = Get<TUpDown>(QStringLiteral("udLimitKneeOut4"));
  knee.SetPosition(12);
  EXPECT_EQ(OnlyFrame(kLimiterCode).at(13), 12);
  EXPECT_EQ(Text("cvdLimitKneeOut4"), "12dB");
  sim->ClearReceivedFrames();
  knee.Step(TUpDownDirection::updUp);
  Get<TUpDown>(QStringLiteral("udCompRatioInC")).Step(TUpDownDirection::updDown);
  EXPECT_EQ(knee.Position(), 12);
  EXPECT_EQ(UpDown("udCompRatioInC"), 0);
  // Zero frames after settling shows that neither out-of-range step reached the unit.
  EXPECT_EQ(FramesAfterSettling(kDynamicsCodes), 0u);
  EXPECT_EQ(Text("cvdLimitKneeOut4"), "12dB");
}

// Builds on the edits of the tests above, which run before it.
TEST_F(DynamicsEditing, reconnect_showsTheSameValuesAndCurves) {
  using namespace SimImageLayout;
  Get<TAdvTrackBar>(QStringLiteral("isLimitThresholdOut1")).SetPosition(-40);
  // The -40 threshold edit must reach channel 4's limiter word as 140 before the link is dropped.
  ASSERT_TRUE(ProcessEventsUntil([] { return SimWord(4, 0, kOutLimiter + 8) == 140; }, kUnitLimit));
  ASSERT_TRUE(sim->WaitUntil([] { return SimWord(0, kInCompressor + 2, 0) == 19; }, kUnitLimit)) << "an earlier edit";
  window->Session().Disconnect();
  // With the link down, the default image is loaded and shown (attack 49, default limiter curve),
  // so any value seen later can only have come back from the unit's read-out.
  window->UnitControl().Image() = UnitImage::Default();
  window->RefreshAllFromUnit();
  EXPECT_EQ(Bar("isCompAttackInA"), 49);
  EXPECT_EQ(CurveOf("ipLimit"), TransferCurve::Compressor(40, 0, 15, true).points);

  window->Session().OpenSerialLink();
  auto& poll = Get<TTimer>(QStringLiteral("tmInLevelDet"));
  // The poll timer switching on marks the end of the read-out that OpenSerialLink starts.
  ASSERT_TRUE(ProcessEventsUntil([&] { return poll.Enabled(); }, 30s)) << "no read-out";
  EXPECT_EQ(Bar("isCompAttackInA"), 19);
  EXPECT_EQ(Text("cvdCompAttackInB"), " 20ms");
  EXPECT_EQ(Bar("isGateThresholdInB"), -80);
  EXPECT_EQ(Text("cvdLimitRatioOut3"), "1:4.0");
  EXPECT_EQ(CurveOf("ipLimit"), TransferCurve::Compressor(-40, 0, 9, false).points);
  EXPECT_EQ(CurveOf("ipGate"), TransferCurve::Gate(-80, 15, true).points);
  EXPECT_EQ(Caption("lbLimitName"), "Out 1  Peak Limit");
  EXPECT_EQ(Caption("lbCompName"), "In A  RMS Compressor");
  EXPECT_EQ(window->State().SelectedCompressorInput, 0);
}

}  // namespace
