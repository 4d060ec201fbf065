#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>

#include <gtest/gtest.h>

#include "link/LinkMessages.h"
#include "protocol/CommandCodes.h"
#include "tests/link/LinkWorkerUnitFixture.h"

// What earlier trouble leaves behind, on the driven clock
// (LinkWorkerUnitFixture): after a frame and its barrier both lost, or a
// unit that was slow for a while, a later frame waits and is given up at
// its own time-outs, as if nothing had happened before; and an answer no
// copy written before its own could have sent reaches the window at once.

namespace {

using Ms = std::chrono::milliseconds;

/// A prompt unit loses a gain edit's answer and then its barrier's: the
/// edit goes again after two time-outs and is answered.
class AfterTroubleFixture : public LinkWorkerUnitFixture {
protected:
  void StartPrompt() {
    StartWorker([this](std::uint8_t, Clock::time_point) { return m_silent ? Ms(3600 * 1000) : kPrompt; });
  }

  /// True when the edit was answered and the unit has nothing left.
  bool EditLosingItsAnswerAndItsBarriers() {
    const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
    if (!edit) {
      return false;
    }
    LoseAnswers(*edit, 1);
    LoseBarrierAnswers(1);
    return RunUntil([&] { return Answered(*edit) && unit->Quiet(); }, 10 * kLinked) &&
           CopiesWritten(*edit) == 2;
  }

  /// From now on the unit answers nothing.
  void FallSilent() { m_silent = true; }

private:
  bool m_silent = false;
};

enum class Then { EditSilent, LoadSilent, LoadLosesOneAnswer, EditLosesOneAnswer };

struct AfterDoubleLossRow {
  const char* name;
  int episodes;  ///< gain edits that lost their answer and their barrier's, one after the other
  Then then;
};

void PrintTo(const AfterDoubleLossRow& row, std::ostream* out) { *out << row.name; }

class LinkWorkerAfterDoubleLossTest : public AfterTroubleFixture,
                                      public ::testing::WithParamInterface<AfterDoubleLossRow> {};

TEST_P(LinkWorkerAfterDoubleLossTest, theNextFrameWaitsAndIsGivenUpAtItsOwnTimeOuts) {
  StartPrompt();
  for (int episode = 0; episode < GetParam().episodes; ++episode) {
    ASSERT_TRUE(EditLosingItsAnswerAndItsBarriers()) << "episode " << episode;
  }
  const bool load = GetParam().then == Then::LoadSilent || GetParam().then == Then::LoadLosesOneAnswer;
  const Ms timeout = load ? Ms(kRecallMs) : kLinked;
  if (load) {
    // A setting-file load: its first frame is a gain, with the load's time-out.
    worker->SetReplyTimeout(kRecallMs);
  }
  const bool silent = GetParam().then == Then::EditSilent || GetParam().then == Then::LoadSilent;
  if (silent) {
    FallSilent();
  }
  const std::optional<std::size_t> frame = Hand(CMD_GAIN, load);
  ASSERT_TRUE(frame);
  const Clock::time_point from = clock->Now();
  if (silent) {
    ASSERT_TRUE(RunUntil([&] { return !owner.errors.empty(); }, 10 * (kRetries + 1) * timeout));
    EXPECT_EQ(owner.errors.front().code, LINK_ERROR_NO_REPLY);
    EXPECT_LE(clock->Now() - from, (kRetries + 1) * timeout + kSlack) << "given up later than its own time-outs";
    EXPECT_GE(clock->Now() - from, (kRetries + 1) * timeout - kSlack);
    return;
  }
  LoseAnswers(*frame, 1);
  ASSERT_TRUE(RunUntil([&] { return Answered(*frame); }, 10 * timeout));
  EXPECT_LE(clock->Now() - from, timeout + 2 * (kPrompt + kSlack))
      << "a lost answer cost more than its own time-out and two round trips";
  EXPECT_EQ(CopiesWritten(*frame), 2);
  EXPECT_TRUE(owner.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(
    Rows, LinkWorkerAfterDoubleLossTest,
    ::testing::Values(AfterDoubleLossRow{"EditThenSilentAtTheNextEdit", 1, Then::EditSilent},
                      AfterDoubleLossRow{"EditThenSilentAtALoad", 1, Then::LoadSilent},
                      AfterDoubleLossRow{"ThreeEditsThenSilentAtALoad", 3, Then::LoadSilent},
                      AfterDoubleLossRow{"ThreeEditsThenALoadLosesOneAnswer", 3, Then::LoadLosesOneAnswer},
                      AfterDoubleLossRow{"EditThenTheNextEditLosesOneAnswer", 1, Then::EditLosesOneAnswer}),
    [](const ::testing::TestParamInfo<AfterDoubleLossRow>& info) { return std::string(info.param.name); });

// A unit that falls silent while the meters poll, on a fresh link and
// after it was 1.5 s late at everything for 150 s and then prompt for 60 s;
// the window's thread prompt, or taking the worker's probes 2 ms late, as
// on a busy machine.

struct SilentUnitRow {
  const char* name;
  bool slowFirst;  ///< 1.5 s late at everything for 150 s before the 60 s of prompt answers
  int lateProbes;  ///< probes the window's thread takes 2 ms late once the unit is silent
};

void PrintTo(const SilentUnitRow& row, std::ostream* out) { *out << row.name; }

class LinkWorkerSilentUnitTest : public LinkWorkerUnitFixture, public ::testing::WithParamInterface<SilentUnitRow> {};

TEST_P(LinkWorkerSilentUnitTest, isGivenUpAtTheLastPollsOwnTimeOuts) {
  Clock::time_point promptAt;
  Clock::time_point silentAt;
  StartWorker([&](std::uint8_t, Clock::time_point now) {
    return now < promptAt ? Ms(1500) : now < silentAt ? kPrompt : Ms(3600 * 1000);
  });
  promptAt = clock->Now() + (GetParam().slowFirst ? Ms(150000) : Ms(0));
  silentAt = promptAt + Ms(60000);
  polling = true;
  ASSERT_TRUE(RunUntil([&] { return clock->Now() >= silentAt; }, Ms(300000)));
  ASSERT_TRUE(owner.errors.empty());
  SetWindowLag(Ms(2), GetParam().lateProbes);
  ASSERT_TRUE(RunUntil([&] { return !owner.errors.empty(); }, Ms(300000))) << "never given up";
  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_NO_REPLY);
  Clock::time_point lastAnswer;
  for (const Delivered& reply : delivered) {
    lastAnswer = std::max(lastAnswer, reply.at);
  }
  EXPECT_GE(lastAnswer, silentAt - kLinked) << "the link was given up before the unit fell silent";
  EXPECT_LE(clock->Now() - lastAnswer, (kRetries + 1) * kLinked + kTick + kSlack)
      << "given up later than the next poll's own time-outs";
}

INSTANTIATE_TEST_SUITE_P(Rows, LinkWorkerSilentUnitTest,
                         ::testing::Values(SilentUnitRow{"FreshLink", false, 0},
                                           SilentUnitRow{"FreshLinkWindowLateTwice", false, 2},
                                           SilentUnitRow{"FreshLinkWindowAlwaysLate", false, 1000000},
                                           SilentUnitRow{"SlowThenPrompt", true, 0},
                                           SilentUnitRow{"SlowThenPromptWindowLateTwice", true, 2},
                                           SilentUnitRow{"SlowThenPromptWindowAlwaysLate", true, 1000000}),
                         [](const ::testing::TestParamInfo<SilentUnitRow>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// An answer no copy written before its own could have sent: the copy before
// it is a barrier whose answer was lost.

struct HeldAnswerRow {
  const char* name;
  Ms barrierLate;  ///< how long the unit takes on a barrier
};

void PrintTo(const HeldAnswerRow& row, std::ostream* out) { *out << row.name; }

class LinkWorkerAnswerPastALostBarrierTest : public LinkWorkerUnitFixture,
                                             public ::testing::WithParamInterface<HeldAnswerRow> {};

TEST_P(LinkWorkerAnswerPastALostBarrierTest, reachesTheWindowAtOnceAndTheEditIsWrittenOnce) {
  // Every read a barrier can be takes the unit `barrierLate`, and the link
  // has learnt that from the reads of the link's start; a gain edit takes
  // it 1.2 s, past the linked time-out, so a barrier goes behind it, and
  // the next gain edit is handed in on its answer.
  const Ms late = GetParam().barrierLate;
  bool lateEdit = true;
  StartWorker([&](std::uint8_t code, Clock::time_point) {
    const bool barrierCode = code == CMD_CURRENT_PRESET || code == CMD_LEVELS || code == CMD_IDENTITY ||
                             code == CMD_READ_PRESET_DIRECTORY;
    return barrierCode ? late : code == CMD_GAIN && lateEdit ? Ms(1200) : kPrompt;
  });
  for (const std::uint8_t read : {CMD_IDENTITY, CMD_READ_PRESET_DIRECTORY, CMD_CURRENT_PRESET, CMD_LEVELS}) {
    const std::optional<std::size_t> frame = Hand(read, true);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(RunUntil([&] { return Answered(*frame) && unit->Quiet(); }, 20 * kLinked));
  }

  const std::optional<std::size_t> lateOne = Hand(CMD_GAIN, false);
  ASSERT_TRUE(lateOne);
  LoseBarrierAnswers(1);
  std::optional<std::size_t> next;
  onAnswer = [&](const Delivered& reply) {
    if (reply.number == *lateOne && !next) {
      lateEdit = false;
      next = Hand(CMD_GAIN, false);
    }
  };
  ASSERT_TRUE(RunUntil([&] { return next && Answered(*next); }, 20 * kLinked));
  const Clock::time_point answeredAt = *StartedAt(*next) + kPrompt;
  const auto reached = std::find_if(delivered.begin(), delivered.end(),
                                    [&](const Delivered& reply) { return reply.number == *next; });
  ASSERT_NE(reached, delivered.end());
  EXPECT_TRUE(reached->answeredCode.has_value()) << "the edit's answer reached the window as an answer to nothing";
  EXPECT_LE(reached->at - answeredAt, kSlack) << "the answer was held back";
  RunFor(5 * kLinked);
  EXPECT_EQ(CopiesWritten(*next), 1) << "the edit was written again though the unit had answered it";
  EXPECT_TRUE(owner.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(Barriers, LinkWorkerAnswerPastALostBarrierTest,
                         ::testing::Values(HeldAnswerRow{"PromptBarrier", Ms(40)},
                                           HeldAnswerRow{"BarrierTakes1400ms", Ms(1400)}),
                         [](const ::testing::TestParamInfo<HeldAnswerRow>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
