/*
 * Pins how ReplyTimeEstimate turns measured reply times into each command's time-out. TimeoutMs
 * never drops below the base passed in and never rises above the ceiling. A steady slow command
 * waits its reply time plus half its base. A run of kPromptRun prompt answers brings down
 * time-outs learnt while the unit was slow, but not a store's.
 */
#include "link/ReplyTimeEstimate.h"

#include <chrono>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"

namespace {

using namespace std::chrono_literals;

// Figures in ms handed to each call: a frame's own time-out, a store's longer one, and the cap.
constexpr int kBase = 1000;
constexpr int kStoreBase = 10000;
constexpr int kCeiling = 4000;

TEST(ReplyTimeEstimate, neverBelowTheFramesOwnTimeOutAndNeverAboveTheCeiling) {
  ReplyTimeEstimate times;
  EXPECT_EQ(times.TimeoutMs(CMD_LEVELS, kBase, kCeiling), kBase) << "nothing measured yet";
  times.Sample(CMD_LEVELS, kBase, 20ms);
  EXPECT_EQ(times.TimeoutMs(CMD_LEVELS, kBase, kCeiling), kBase) << "a prompt unit";
  times.Sample(CMD_READ_FIR_BLOCK, kBase, 3900ms);
  // 3900 ms already sits near the 4000 ceiling, so any margin the estimate adds is cut to
  // kCeiling.
  EXPECT_EQ(times.TimeoutMs(CMD_READ_FIR_BLOCK, kBase, kCeiling), kCeiling);
}

TEST(ReplyTimeEstimate, aSlowCommandWaitsItsReplyTimeAndHalfItsOwnTimeOutMoreOnceSteady) {
  ReplyTimeEstimate times;
  for (int i = 0; i < 40; ++i) {
    times.Sample(CMD_LEVELS, kBase, 1500ms);
  }
  // Forty equal samples make the estimate steady: 1500 ms measured plus 500, half the 1000 ms
  // base, gives 2000.
  EXPECT_EQ(times.TimeoutMs(CMD_LEVELS, kBase, kCeiling), 2000);
  EXPECT_EQ(times.TimeoutMs(CMD_GAIN, kBase, kCeiling), kBase) << "kept per command";
}

TEST(ReplyTimeEstimate, aTimeOutLearntWhileTheUnitWasSlowComesDownOnceItIsPromptAgain) {
  ReplyTimeEstimate times;
  times.Sample(CMD_CURRENT_PRESET, kBase, 1500ms);
  times.Sample(CMD_STORE_PRESET, kStoreBase, 14000ms);
  times.Sample(CMD_LEVELS, kBase, 1500ms);
  // The 1500 ms LEVELS answer just before is not prompt, so kPromptRun - 1 prompt answers fall one
  // short of a run.
  for (int i = 0; i < ReplyTimeEstimate::kPromptRun - 1; ++i) {
    times.Sample(CMD_LEVELS, kBase, 40ms);
  }
  EXPECT_GT(times.TimeoutMs(CMD_CURRENT_PRESET, kBase, kCeiling), kBase) << "not yet a run of prompt answers";
  // 900 ms is past 500, half the 1000 ms base, so this answer restarts the count of prompt
  // answers.
  times.Sample(CMD_GAIN, kBase, 900ms);
  for (int i = 0; i < ReplyTimeEstimate::kPromptRun - 1; ++i) {
    times.Sample(CMD_LEVELS, kBase, 40ms);
  }
  EXPECT_GT(times.TimeoutMs(CMD_CURRENT_PRESET, kBase, kCeiling), kBase) << "an answer past half its base breaks the run";
  times.Sample(CMD_LEVELS, kBase, 40ms);
  EXPECT_EQ(times.TimeoutMs(CMD_CURRENT_PRESET, kBase, kCeiling), kBase)
      << "what the unit took on a command not asked since, while it was slow, was kept";
  EXPECT_EQ(times.TimeoutMs(CMD_LEVELS, kBase, kCeiling), kBase) << "the command asked comes down with its answers";
  // The ceiling is raised to 80000 so the store's learnt figure, 42000, is seen unclamped.
  EXPECT_EQ(times.TimeoutMs(CMD_STORE_PRESET, kStoreBase, 2 * kCeiling * 10), 14000 + 4 * 7000)
      << "prompt edits say nothing of a store's time";
}

}  // namespace
