#include "link/ReplyTimeEstimate.h"

#include <chrono>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"

namespace {

using namespace std::chrono_literals;

constexpr int kBase = 1000;
constexpr int kCeiling = 4000;

TEST(ReplyTimeEstimate, neverBelowTheFramesOwnTimeOutAndNeverAboveTheCeiling) {
  ReplyTimeEstimate times;
  EXPECT_EQ(times.TimeoutMs(CMD_LEVELS, kBase, kCeiling), kBase) << "nothing measured yet";
  times.Sample(CMD_LEVELS, 20ms);
  EXPECT_EQ(times.TimeoutMs(CMD_LEVELS, kBase, kCeiling), kBase) << "a prompt unit";
  times.Sample(CMD_READ_FIR_BLOCK, 3900ms);
  EXPECT_EQ(times.TimeoutMs(CMD_READ_FIR_BLOCK, kBase, kCeiling), kCeiling);
}

TEST(ReplyTimeEstimate, aSlowCommandWaitsItsReplyTimeAndHalfItsOwnTimeOutMoreOnceSteady) {
  ReplyTimeEstimate times;
  for (int i = 0; i < 40; ++i) {
    times.Sample(CMD_LEVELS, 1500ms);
  }
  EXPECT_EQ(times.TimeoutMs(CMD_LEVELS, kBase, kCeiling), 2000);
  EXPECT_EQ(times.TimeoutMs(CMD_GAIN, kBase, kCeiling), kBase) << "kept per command";
}

TEST(ReplyTimeEstimate, aCommandWrittenAgainBacksOffUntilAnAnswerIsMeasured) {
  ReplyTimeEstimate times;
  EXPECT_EQ(times.BackoffFactor(CMD_LEVELS), 1);
  times.BackOff(CMD_LEVELS);
  times.BackOff(CMD_LEVELS);
  EXPECT_EQ(times.BackoffFactor(CMD_LEVELS), 4);
  EXPECT_EQ(times.BackoffFactor(CMD_GAIN), 1) << "kept per command";
  for (int i = 0; i < 10; ++i) {
    times.BackOff(CMD_LEVELS);
  }
  EXPECT_EQ(times.BackoffFactor(CMD_LEVELS), 16) << "four doublings at most";
  times.Sample(CMD_LEVELS, 2500ms);
  EXPECT_EQ(times.BackoffFactor(CMD_LEVELS), 1) << "an answer measured ends the backing off";
}

}  // namespace
