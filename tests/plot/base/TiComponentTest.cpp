/*
 * Tests when a component repaints in answer to InvalidateChange: at once, or, with auto frame rate
 * on and a repaint less than a frame ago, on a later TimerTick of the global update object, while
 * update blocks and nested change groups hold repaints until they end. The fixture hooks
 * TiUpdateClock to the field now, so a test moves time by adding nanoseconds, and TearDown unhooks
 * it. CountingComponent counts every InvalidateNow and can be made to throw while painting.
 */
#include "plot/base/TiCustomComponent.h"

#include <gtest/gtest.h>

#include <chrono>
#include <stdexcept>
#include <string>

#include "plot/base/TiChangeGroup.h"
#include "plot/base/TiUpdateClock.h"

namespace {

// Clock readings are in nanoseconds; this is one millisecond.
constexpr std::int64_t kMs = 1'000'000;

/// A component that counts the repaints it carries out and can fail while
/// painting.
class CountingComponent : public TiCustomComponent {
public:
  void InvalidateNow() override {
    ++repaints;
    TiCustomComponent::InvalidateNow();
  }
  // A non-empty failWith makes painting throw with that text, which the paint error test then
  // reads back as pixels.
  void iPaintTo(TCanvas& canvas) override {
    if (failWith.isEmpty()) {
      DrawBackGround(canvas, BackGroundColor());
      return;
    }
    throw std::runtime_error(failWith.toStdString());
  }
  int repaints = 0;
  QString failWith;
};

class TiComponentTest : public ::testing::Test {
protected:
  void SetUp() override {
    TiUpdateClock::SetHook([this] { return now; });
  }
  void TearDown() override { TiUpdateClock::SetHook(nullptr); }
  std::int64_t now = 1000 * kMs;
};

TEST_F(TiComponentTest, WithoutAutoFrameRate_everyChangeRepaints) {
  CountingComponent c;
  c.InvalidateChange();
  c.InvalidateChange();
  EXPECT_EQ(c.repaints, 2);
}

TEST_F(TiComponentTest, AutoFrameRate_secondChangeWithinFrameWaitsForTimerTick) {
  CountingComponent c;
  c.SetAutoFrameRate(true);
  // 100 ms after the start the first change is due and repaints; 5 ms later the next is within a
  // frame, so it only sets NeedsRepaint, and the tick 20 ms after that carries it out.
  now += 100 * kMs;
  // Zeroed after enabling auto frame rate so only the changes below are counted.
  c.repaints = 0;
  c.InvalidateChange();
  EXPECT_EQ(c.repaints, 1);
  now += 5 * kMs;
  c.InvalidateChange();
  EXPECT_EQ(c.repaints, 1);
  EXPECT_TRUE(c.GetNeedsRepaint());
  now += 20 * kMs;
  GlobalUpdateObject().TimerTick();
  EXPECT_EQ(c.repaints, 2);
  EXPECT_FALSE(c.GetNeedsRepaint());
}

TEST_F(TiComponentTest, AutoFrameRate_clockIsMonotonicNotWallTime) {
  // Unhooked, the throttle reads the monotonic clock: its reading lies
  // between two steady-clock readings (a wall-clock one lies decades away).
  TiUpdateClock::SetHook(nullptr);
  // Reads std::chrono::steady_clock as nanoseconds since its epoch, for comparison with the
  // unhooked reading.
  const auto steadyNs = [] {
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
  };
  const std::int64_t before = steadyNs();
  const std::int64_t reading = TiUpdateClock::NowNs();
  const std::int64_t after = steadyNs();
  EXPECT_LE(before, reading);
  EXPECT_LE(reading, after);
  TiUpdateClock::SetHook([this] { return now; });

  CountingComponent c;
  c.SetAutoFrameRate(true);
  now += 100 * kMs;
  c.repaints = 0;
  c.InvalidateChange();
  // 17 ms is past one frame here, so unlike the 5 ms gap both changes repaint.
  now += 17 * kMs;
  c.InvalidateChange();
  EXPECT_EQ(c.repaints, 2);
}

TEST_F(TiComponentTest, CoarseClock_isTheMonotonicClockNeverAhead) {
  TiUpdateClock::SetHook(nullptr);
  const std::int64_t before = TiUpdateClock::NowNs();
  const std::int64_t coarse = TiUpdateClock::CoarseNowNs();
  const std::int64_t after = TiUpdateClock::NowNs();
  EXPECT_LE(coarse, after);
  // One kernel tick behind at most, not a wall-clock reading decades away.
  EXPECT_GT(coarse, before - 1000 * kMs);
  TiUpdateClock::SetHook([this] { return now; });
  EXPECT_EQ(TiUpdateClock::CoarseNowNs(), now);
}

// Each case prepares two identical components; one takes its changes one by one, the other the
// same changes inside two nested TiChangeGroups. After the outer group closes both must agree in
// repaints, pending repaint and last update time, across due and not-due changes, frame rate 0,
// auto frame rate off, an open update block and no changes at all.
TEST_F(TiComponentTest, ChangeGroup_endsAsItsChangesMadeOneAfterAnotherAtOneInstant) {
  struct Case {
    bool autoFrameRate;
    int frameRate;
    bool block;
    std::int64_t sinceLastUpdate;
    int changes;
  };
  const Case cases[] = {
      {true, 60, false, 100 * kMs, 1}, {true, 60, false, 100 * kMs, 2}, {true, 60, false, 100 * kMs, 3},
      {true, 60, false, 5 * kMs, 2},   {true, 0, false, 0, 2},          {false, 60, false, 0, 3},
      {true, 60, true, 100 * kMs, 2},  {true, 60, false, 100 * kMs, 0},
  };
  for (const Case& k : cases) {
    CountingComponent alone;
    CountingComponent grouped;
    for (CountingComponent* c : {&alone, &grouped}) {
      c->SetAutoFrameRate(k.autoFrameRate);
      c->SetUpdateFrameRate(k.frameRate);
      // Repaints once so that the last update is the current now before time is advanced.
      c->InvalidateNow();
      c->repaints = 0;
      if (k.block) {
        c->BeginUpdate();
      }
    }
    now += k.sinceLastUpdate;
    for (int i = 0; i < k.changes; ++i) {
      alone.InvalidateChange();
    }
    {
      const TiChangeGroup outer(grouped);
      {
        const TiChangeGroup inner(grouped);
        for (int i = 0; i < k.changes; ++i) {
          grouped.InvalidateChange();
        }
      }
      EXPECT_EQ(grouped.repaints, 0) << "closing an inner group carries nothing out";
    }
    const std::string label = std::to_string(k.frameRate) + " " + std::to_string(k.changes);
    EXPECT_EQ(grouped.repaints, alone.repaints) << label;
    EXPECT_EQ(grouped.GetNeedsRepaint(), alone.GetNeedsRepaint()) << label;
    EXPECT_EQ(grouped.GetLastUpdate(), alone.GetLastUpdate()) << label;
  }
}

// Frame rate 0 throttles nothing, so each change repaints.
TEST_F(TiComponentTest, FrameRateZero_isAlwaysDue) {
  CountingComponent c;
  c.SetAutoFrameRate(true);
  c.SetUpdateFrameRate(0);
  c.repaints = 0;
  c.InvalidateChange();
  c.InvalidateChange();
  EXPECT_EQ(c.repaints, 2);
}

TEST_F(TiComponentTest, UpdateBlock_tenChangesGiveOneRepaintAtEnd) {
  CountingComponent c;
  c.BeginUpdate();
  for (int i = 0; i < 10; ++i) {
    c.InvalidateChange();
  }
  EXPECT_EQ(c.repaints, 0);
  // A tick while the block is open does not repaint either.
  GlobalUpdateObject().TimerTick();
  EXPECT_EQ(c.repaints, 0);
  c.EndUpdate();
  EXPECT_EQ(c.repaints, 1);
}

TEST_F(TiComponentTest, SwitchingAutoFrameRateOff_endsOpenBlock) {
  CountingComponent c;
  c.SetAutoFrameRate(true);
  c.BeginUpdate();
  c.InvalidateChange();
  now += 100 * kMs;
  c.repaints = 0;
  // Turning auto frame rate off closes the block opened above and repaints the change it held.
  c.SetAutoFrameRate(false);
  EXPECT_FALSE(c.GetUpdateActive());
  EXPECT_EQ(c.repaints, 1);
}

TEST_F(TiComponentTest, UpdateTimer_runsWhileControlsAreRegistered) {
  // Counted relative to before, since other components may already be registered; the timer stays
  // on afterwards only if some are.
  const int before = GlobalUpdateObject().ControlCount();
  {
    CountingComponent c;
    EXPECT_TRUE(GlobalUpdateObject().TimerEnabled());
    EXPECT_EQ(GlobalUpdateObject().ControlCount(), before + 1);
  }
  EXPECT_EQ(GlobalUpdateObject().ControlCount(), before);
  EXPECT_EQ(GlobalUpdateObject().TimerEnabled(), before > 0);
}

TEST_F(TiComponentTest, PaintError_showsMessageWhiteOnBlack) {
  CountingComponent c;
  c.SetBounds(0, 0, 200, 40);
  c.failWith = QStringLiteral("Broken");
  const QImage image = c.grab().toImage().convertToFormat(QImage::Format_RGB32);
  int white = 0;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      const QRgb p = image.pixel(x, y);
      // Every pixel must be grey, the message drawn white on black; the corner pixel (199, 39) of
      // the 200 x 40 image is checked to be black.
      EXPECT_TRUE(qRed(p) == qGreen(p) && qGreen(p) == qBlue(p)) << x << "," << y;
      white += p == qRgb(255, 255, 255) ? 1 : 0;
    }
  }
  EXPECT_GT(white, 0);
  EXPECT_EQ(image.pixel(199, 39), qRgb(0, 0, 0));
}

TEST_F(TiComponentTest, InternalTimer_startsOnlyWithADelayOrInterval) {
  CountingComponent c;
  // A delay and an interval of 0 do not start the timer.
  c.InternalTimerStart(0, 0);
  EXPECT_FALSE(c.InternalTimerActive());
  c.InternalTimerStart(500, 100);
  EXPECT_TRUE(c.InternalTimerActive());
  c.InternalTimerStop();
  EXPECT_FALSE(c.InternalTimerActive());
}

}  // namespace
