#include <algorithm>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <QString>

#include <gtest/gtest.h>

#include "link/LinkMessages.h"
#include "link/LinkProfile.h"
#include "link/SendQueue.h"
#include "protocol/CommandCodes.h"
#include "tests/link/LinkWorkerUnitFixture.h"

// The link worker against a unit that answers in order, one frame at a
// time, on the driven clock (LinkWorkerUnitFixture): slow units, units
// whose pace changes while linked, lost level replies, and the rules of
// the idle link. The exchange table is LinkWorkerExchangeFaultTest.cpp.

namespace {

using Ms = std::chrono::milliseconds;

// ---------------------------------------------------------------------------
// A unit late at one kind of frame, by a share of the linked time-out.

enum class LateKind { Level, FirBlock, ImageBlock, Name, Ack };

struct LateUnitRow {
  LateKind kind;
  double lateness;  ///< in linked time-outs
};

std::string LateUnitRowName(const LateUnitRow& row) {
  static const char* const kNames[] = {"Level", "FirBlock", "ImageBlock", "Name", "Ack"};
  return std::string(kNames[static_cast<int>(row.kind)]) + "_" + std::to_string(static_cast<int>(row.lateness * 10)) +
         "tenths";
}

void PrintTo(const LateUnitRow& row, std::ostream* out) { *out << LateUnitRowName(row); }

std::uint8_t LateCodeOf(LateKind kind) {
  switch (kind) {
    case LateKind::Level:
      return CMD_LEVELS;
    case LateKind::FirBlock:
      return CMD_READ_FIR_BLOCK;
    case LateKind::ImageBlock:
      return CMD_READ_IMAGE_BLOCK;
    case LateKind::Name:
      return CMD_READ_PRESET_NAME;
    case LateKind::Ack:
      break;
  }
  return CMD_GAIN;
}

class LinkWorkerSlowUnitTest : public LinkWorkerUnitFixture, public ::testing::WithParamInterface<LateUnitRow> {};

TEST_P(LinkWorkerSlowUnitTest, everyFrameIsAnsweredByItsOwnReplyTheUnitHoldsTwoAtMostAndAnEditGoesInTime) {
  const std::uint8_t slowCode = LateCodeOf(GetParam().kind);
  const Ms late{static_cast<int>(GetParam().lateness * kLinkedMs)};
  StartWorker([&](std::uint8_t code, Clock::time_point) { return code == slowCode ? late : kPrompt; });
  // A unit slower than twice the time-out gets its first frames written
  // again, as a silent one would, until its answers raise the time-out:
  // from then on it holds two at most.
  const bool beyondTwice = GetParam().lateness > 2;
  // An edit may wait for the frame the unit works on, a barrier behind it
  // and a tick.
  const Ms editBound = std::max(late, kPrompt) + kLinked + kTick + kSlack;

  if (GetParam().kind == LateKind::Level) {
    polling = true;
    if (beyondTwice) {
      RunFor(Ms(20 * kLinkedMs));
      EXPECT_LE(unit->MostHeld(), 3);
      unit->ResetMostHeld();
    }
    RunFor(Ms(20 * kLinkedMs));
    EXPECT_GE(MeterUpdates(), 5) << "the meters go on";
  } else {
    // A read sequence (or a chain of acknowledged steps), each step handed
    // in on its answer, as the read-out and the exchanges go.
    constexpr int kSteps = 12;
    int steps = 0;
    std::optional<std::size_t> inFlight = Hand(slowCode, true);
    ASSERT_TRUE(inFlight);
    onAnswer = [&](const Delivered& reply) {
      EXPECT_EQ(reply.number, *inFlight) << "an answer was taken for the wrong step";
      if (beyondTwice && steps == kSteps / 2) {
        EXPECT_LE(unit->MostHeld(), 3);
        unit->ResetMostHeld();
      }
      if (++steps < kSteps) {
        inFlight = Hand(slowCode, true);
      }
    };
    ASSERT_TRUE(RunUntil([&] { return steps == kSteps; }, Ms(kSteps * 10 * kLinkedMs))) << "steps done: " << steps;
    onAnswer = {};
    polling = true;
    RunFor(Ms(3 * kLinkedMs));
  }

  const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
  ASSERT_TRUE(edit);
  const Clock::time_point editAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return StartedAt(*edit).has_value(); }, Ms(20 * kLinkedMs)));
  EXPECT_LE(*StartedAt(*edit) - editAt, editBound) << "the edit waited behind requests the unit did not need";

  // A store's name frame, with the store's own time-out.
  RunFor(Ms(2 * kLinkedMs));
  worker->SetReplyTimeout(kStoreMs);
  const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
  ASSERT_TRUE(name);
  const Clock::time_point nameAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return StartedAt(*name).has_value(); }, Ms(20 * kLinkedMs)));
  EXPECT_LE(*StartedAt(*name) - nameAt, editBound);
  RunFor(Ms(3 * kLinkedMs));

  EXPECT_TRUE(owner.errors.empty()) << "the link was given up";
  EXPECT_LE(unit->MostHeld(), 2) << "the unit was left more than two requests";
}

INSTANTIATE_TEST_SUITE_P(
    Lateness, LinkWorkerSlowUnitTest,
    ::testing::Values(LateUnitRow{LateKind::Level, 0.5}, LateUnitRow{LateKind::Level, 1.1},
                      LateUnitRow{LateKind::Level, 1.5}, LateUnitRow{LateKind::Level, 1.9},
                      LateUnitRow{LateKind::Level, 2.5}, LateUnitRow{LateKind::FirBlock, 0.5},
                      LateUnitRow{LateKind::FirBlock, 1.1}, LateUnitRow{LateKind::FirBlock, 1.5},
                      LateUnitRow{LateKind::FirBlock, 1.9}, LateUnitRow{LateKind::FirBlock, 2.5},
                      LateUnitRow{LateKind::ImageBlock, 1.5}, LateUnitRow{LateKind::Name, 1.1},
                      LateUnitRow{LateKind::Ack, 1.1}, LateUnitRow{LateKind::Ack, 1.9}),
    [](const ::testing::TestParamInfo<LateUnitRow>& info) { return LateUnitRowName(info.param); });

// ---------------------------------------------------------------------------
// A unit whose pace changes while linked: the polls run for two minutes,
// and the requests waiting at the unit are counted all along.

struct PaceChangeRow {
  const char* name;
  Ms before;  ///< the unit's time on every frame for the first 20 s
  Ms after;   ///< from then on
};

void PrintTo(const PaceChangeRow& row, std::ostream* out) { *out << row.name; }

class LinkWorkerPaceChangeTest : public LinkWorkerUnitFixture, public ::testing::WithParamInterface<PaceChangeRow> {};

TEST_P(LinkWorkerPaceChangeTest, theUnitNeverHoldsMoreThanTwoRequestsTheMetersGoOnAndAStoreGoesInTime) {
  Clock::time_point changeAt;
  StartWorker([&](std::uint8_t, Clock::time_point now) {
    return now < changeAt ? GetParam().before : GetParam().after;
  });
  changeAt = clock->Now() + Ms(20000);
  polling = true;
  RunFor(Ms(20000));
  unit->ResetMostHeld();
  const int updatesBefore = MeterUpdates();
  // A unit that turns slower than twice the time-out it had gets what a
  // silent one gets until its answers raise the time-out.
  RunFor(Ms(15000));
  EXPECT_LE(unit->MostHeld(), GetParam().after > 2 * kLinked ? 3 : 2) << "requests piled up at the unit";
  unit->ResetMostHeld();
  RunFor(Ms(105000));
  EXPECT_LE(unit->MostHeld(), 2) << "requests piled up at the unit";
  // Each poll costs the unit its time, and a barrier at most as long.
  const Ms slowest = std::max(GetParam().after, kPrompt);
  EXPECT_GE(MeterUpdates() - updatesBefore, static_cast<int>(Ms(120000) / (2 * slowest + kLinked + kTick)))
      << "the meters stalled";

  // A store, as the window asks for it: the polls stop, its name goes with
  // the store's time-out.
  polling = false;
  worker->SetReplyTimeout(kStoreMs);
  const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
  ASSERT_TRUE(name);
  const Clock::time_point askedAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return Answered(*name); }, Ms(60000)));
  EXPECT_LE(*StartedAt(*name) - askedAt, 2 * slowest + kLinked + kSlack)
      << "the store waited behind requests the unit did not need";
  EXPECT_TRUE(owner.errors.empty()) << "the link was given up";
  EXPECT_LE(unit->MostHeld(), 2);
}

INSTANTIATE_TEST_SUITE_P(Paces, LinkWorkerPaceChangeTest,
                         ::testing::Values(PaceChangeRow{"PromptThenLate1200ms", Ms(40), Ms(1200)},
                                           PaceChangeRow{"PromptThenLate1500ms", Ms(40), Ms(1500)},
                                           PaceChangeRow{"PromptThenLate2500ms", Ms(40), Ms(2500)},
                                           PaceChangeRow{"Late2500msThenPrompt", Ms(2500), Ms(40)},
                                           PaceChangeRow{"Late1500msThenLate2900ms", Ms(1500), Ms(2900)}),
                         [](const ::testing::TestParamInfo<PaceChangeRow>& info) {
                           return std::string(info.param.name);
                         });

// ---------------------------------------------------------------------------
// One lost level reply in each state of a prompt unit.

enum class LinkState { Idle, AfterStore, AfterRecall, AfterLoad };

std::string LinkStateName(LinkState state) {
  static const char* const kNames[] = {"Idle", "AfterStore", "AfterRecall", "AfterLoad"};
  return kNames[static_cast<int>(state)];
}

void PrintTo(LinkState state, std::ostream* out) { *out << LinkStateName(state); }

class LinkWorkerLostLevelReplyTest : public LinkWorkerUnitFixture, public ::testing::WithParamInterface<LinkState> {
protected:
  /// Runs an exchange whose steps wait `timeoutMs` as the session does:
  /// each step handed in on the answer to the one before, then the
  /// closing keep-alive without the append request.
  void Exchange(int timeoutMs, std::vector<std::uint8_t> steps) {
    polling = false;
    worker->SetReplyTimeout(timeoutMs);
    std::size_t next = 0;
    bool done = false;
    onAnswer = [&](const Delivered&) {
      if (next < steps.size()) {
        Hand(steps[next++], true);
      } else if (!done) {
        done = true;
        Hand(CMD_KEEP_ALIVE, false);
      }
    };
    Hand(steps[next++], true);
    ASSERT_TRUE(RunUntil([&] { return done; }, Ms(10 * kLinkedMs)));
    onAnswer = {};
    polling = true;
  }
};

TEST_P(LinkWorkerLostLevelReplyTest, thePollsResumeWithinTheLinkedTimeOutTwoRoundTripsAndATick) {
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  polling = true;
  RunFor(Ms(3 * kLinkedMs));
  switch (GetParam()) {
    case LinkState::Idle:
      break;
    case LinkState::AfterStore:
      Exchange(kStoreMs, {CMD_PRESET_NAME, CMD_STORE_PRESET});
      break;
    case LinkState::AfterRecall:
      Exchange(kRecallMs, {CMD_RECALL_PRESET});
      Exchange(kReadMs, {CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, CMD_READ_IMAGE_BLOCK});
      break;
    case LinkState::AfterLoad:
      Exchange(kRecallMs, {CMD_GAIN, CMD_GAIN, CMD_GAIN, CMD_LEVELS});
      break;
  }
  // The next poll taken is the one whose answer is lost.
  polling = false;
  ASSERT_TRUE(RunUntil([&] { return worker->IsIdle() && unit->Quiet(); }, Ms(5 * kLinkedMs)));
  LoseNextAnswerOf(CMD_LEVELS);
  polling = true;
  const std::size_t pollsBefore = pollsTaken.size();
  ASSERT_TRUE(RunUntil([&] { return pollsTaken.size() > pollsBefore; }, Ms(5 * kLinkedMs)));
  const TakenPoll lost = pollsTaken.back();
  ASSERT_TRUE(RunUntil([&] { return pollsTaken.size() > pollsBefore + 1; }, Ms(20 * kLinkedMs)));
  EXPECT_LE(pollsTaken.back().at - lost.at, kLinked + 2 * kPrompt + kTick + kSlack) << "the meters froze";
  EXPECT_EQ(CopiesWritten(lost.number), 2) << "the lost poll is written again once, after its barrier";
  RunFor(Ms(3 * kLinkedMs));
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_LE(unit->MostHeld(), 2);
}

INSTANTIATE_TEST_SUITE_P(States, LinkWorkerLostLevelReplyTest,
                         ::testing::Values(LinkState::Idle, LinkState::AfterStore, LinkState::AfterRecall,
                                           LinkState::AfterLoad),
                         [](const ::testing::TestParamInfo<LinkState>& info) { return LinkStateName(info.param); });

// ---------------------------------------------------------------------------
// Reads and steps one after the other.

class LinkWorkerSequenceTest : public LinkWorkerUnitFixture {
protected:
  /// An edit queued behind one whose answer is lost, while the barrier
  /// behind the lost one waits at a unit that takes a while on it. The
  /// second edit; none when the case failed.
  std::optional<std::size_t> EditQueuedBehindALostOne() {
    StartWorker(
        [](std::uint8_t code, Clock::time_point) { return code == CMD_GAIN ? kPrompt : Ms(kLinkedMs * 4 / 5); });
    const std::optional<std::size_t> first = Hand(CMD_GAIN, true);
    if (!first) {
      return std::nullopt;
    }
    LoseAnswers(*first, 1);
    if (!RunUntil([&] { return NumberOf(written.back()) == kNoNumber; }, Ms(5 * kLinkedMs))) {
      ADD_FAILURE() << "the case needs the barrier written";
      return std::nullopt;
    }
    const std::optional<std::size_t> second = Hand(CMD_GAIN, true);
    RunUntil([] { return false; }, Ms(0));
    if (!second || CopiesWritten(*second) != 0) {
      ADD_FAILURE() << "the case needs the second edit held back";
      return std::nullopt;
    }
    return second;
  }

  /// A prompt unit polled for a while, the polls then stopped and every
  /// one answered.
  void PollAtAPromptUnitThenSettle() {
    StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
    polling = true;
    RunFor(Ms(2 * kLinkedMs));
    polling = false;
    ASSERT_TRUE(RunUntil([&] { return worker->IsIdle() && unit->Quiet(); }, Ms(5 * kLinkedMs)));
  }

  /// A read sequence of `count` blocks, each read handed in on its answer;
  /// true when all were answered, each by its own reply.
  bool ReadBlocks(int count) {
    int steps = 0;
    std::optional<std::size_t> inFlight = Hand(CMD_READ_PRESET_BLOCK, true);
    onAnswer = [&](const Delivered& reply) {
      EXPECT_EQ(reply.number, *inFlight) << "an answer was taken for another read's";
      if (++steps < count) {
        inFlight = Hand(CMD_READ_PRESET_BLOCK, true);
      }
    };
    const bool done = RunUntil([&] { return steps == count; }, Ms(count * 10 * kLinkedMs));
    onAnswer = {};
    return done;
  }
};

TEST_F(LinkWorkerSequenceTest, aRepeatedAnswerIsTakenForNoOtherRead) {
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  RepeatAnswer(3, kPrompt);
  EXPECT_TRUE(ReadBlocks(8));
  EXPECT_TRUE(owner.errors.empty());
}

TEST_F(LinkWorkerSequenceTest, aReadAnsweredPastItsTimeOutIsNotWrittenAgainAndTheNextReadsLostAnswerIsResent) {
  // Block 3 takes the unit one and a half time-outs: a barrier shows it is
  // still at work, so block 3 is not written again. The answer to block 4
  // is lost: its barrier shows that, and block 4 is written again.
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  int worked = 0;
  SetLateness([&](std::uint8_t code, Clock::time_point) {
    return code == CMD_READ_PRESET_BLOCK && ++worked == 4 ? Ms(kLinkedMs * 3 / 2) : kPrompt;
  });
  LoseAnswers(4, 1);
  EXPECT_TRUE(ReadBlocks(8)) << "the read of block 4 was never sent again";
  EXPECT_EQ(CopiesWritten(3), 1) << "a read the unit still worked on was written again";
  EXPECT_EQ(CopiesWritten(4), 2);
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_LE(unit->MostHeld(), 2);
}

TEST_F(LinkWorkerSequenceTest, aLoadAfterALostPollEndsOnItsOwnLevelRequest) {
  ASSERT_NO_FATAL_FAILURE(PollAtAPromptUnitThenSettle());
  LoseNextAnswerOf(CMD_LEVELS);
  const std::optional<std::size_t> poll = Poll();
  ASSERT_TRUE(poll);
  worker->SetReplyTimeout(kRecallMs);
  const Clock::time_point loadAt = clock->Now();
  for (int i = 0; i < 3; ++i) {
    Hand(CMD_GAIN, true);
  }
  const std::optional<std::size_t> closing = Hand(CMD_LEVELS, true);
  ASSERT_TRUE(closing);
  std::optional<Delivered> end;
  onAnswer = [&](const Delivered& reply) {
    if (reply.code == CMD_LEVELS && !end && reply.number != *poll) {
      end = reply;
    }
  };
  ASSERT_TRUE(RunUntil([&] { return end.has_value(); }, Ms(20 * kLinkedMs)));
  EXPECT_EQ(end->number, *closing) << "the load ended on another level reply";
  EXPECT_LE(end->at - loadAt, kLinked + kLinked / 2) << "the load waited past the lost poll's resend";
}

class LinkWorkerFallBehindTest : public LinkWorkerUnitFixture {
protected:
  /// Polls are answered at once, then the unit becomes slow at everything
  /// by `late`; a poll, and an edit handed in on its answer. True when both
  /// were answered.
  bool PollThenEdit(Ms late) {
    bool slow = false;
    StartWorker([&slow, late](std::uint8_t, Clock::time_point) { return slow ? late : kPrompt; });
    polling = true;
    RunFor(Ms(2 * kLinkedMs));
    polling = false;
    if (!RunUntil([&] { return worker->IsIdle(); }, Ms(2 * kLinkedMs))) {
      return false;
    }
    slow = true;
    poll = Poll();
    onAnswer = [&](const Delivered& reply) {
      if (poll && reply.number == *poll && !edit) {
        edit = Hand(CMD_GAIN, false);
      }
    };
    return poll && RunUntil([&] { return edit && Answered(*edit); }, Ms(40 * kLinkedMs));
  }

  std::optional<std::size_t> poll;
  std::optional<std::size_t> edit;
};

TEST_F(LinkWorkerFallBehindTest, aUnitThatAnswersWithinTwiceItsTimeOutIsNotWrittenAgainWhatItStillWorksOn) {
  // The barriers show the unit still at work: no frame is written again,
  // and the unit holds two requests at most.
  ASSERT_TRUE(PollThenEdit(Ms(kLinkedMs * 19 / 10)));
  EXPECT_TRUE(owner.errors.empty()) << "a unit answering within twice its time-out was declared lost";
  EXPECT_EQ(CopiesWritten(*poll), 1);
  EXPECT_EQ(CopiesWritten(*edit), 1);
  EXPECT_LE(unit->MostHeld(), 2);
}

TEST_F(LinkWorkerFallBehindTest, aUnitFarSlowerThanItsTimeOutsGetsFramesAgainAndIsNotGivenUpWhileItAnswers) {
  // Three and a half time-outs late at everything: its frames are written
  // again as to a silent unit, and each frame's give-up counts from when
  // the unit answered what was written before it, so the link stays up.
  ASSERT_TRUE(PollThenEdit(Ms(kLinkedMs * 7 / 2)));
  EXPECT_TRUE(owner.errors.empty()) << "a unit still answering what it was sent was declared lost";
  EXPECT_LE(CopiesWritten(*poll), kRetries + 1);
  EXPECT_LE(CopiesWritten(*edit), kRetries + 1);
}

TEST_F(LinkWorkerSequenceTest, aPollBehindAStoreStepTheUnitStillWorksOnIsNotGivenUpMeanwhile) {
  // The store's name is answered in 15 s, past its 10000 ms time-out: a
  // barrier goes behind it, the name is not written again, and the polls
  // that follow go once the barrier is answered.
  const Ms late{15000};
  StartWorker([&](std::uint8_t code, Clock::time_point) { return code == CMD_PRESET_NAME ? late : kPrompt; });
  worker->SetReplyTimeout(kStoreMs);
  const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
  ASSERT_TRUE(name);
  onAnswer = [&](const Delivered& reply) {
    if (reply.number == *name) {
      worker->SetReplyTimeout(kLinkedMs);
      polling = true;
    }
  };
  ASSERT_TRUE(RunUntil([&] { return MeterUpdates() >= 3; }, Ms(60 * kLinkedMs)));
  EXPECT_TRUE(owner.errors.empty()) << "the link was given up while the unit worked on the name";
  EXPECT_EQ(CopiesWritten(*name), 1);
  EXPECT_LE(unit->MostHeld(), 2);
}

// ---------------------------------------------------------------------------
// The idle link: what it writes on its time-outs, and what it counts.

TEST_F(LinkWorkerSequenceTest, theIdleLinkWritesNothingOnItsTimeOuts) {
  // Nothing is owed: no frame of the window's is made to run twice (a
  // recall, a store), and the keep-alive the transport hands in shows
  // whether the unit is still there.
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  for (const std::uint8_t last : {CMD_RECALL_PRESET, CMD_GAIN, CMD_LEVELS}) {
    const std::optional<std::size_t> frame = Hand(last, true);
    ASSERT_TRUE(frame);
    ASSERT_TRUE(RunUntil([&] { return Answered(*frame); }, 3 * kPrompt + kSlack));
    const std::size_t writtenBefore = written.size();
    RunFor(10 * kLinked);
    EXPECT_EQ(written.size(), writtenBefore) << "the idle link wrote something";
  }
  EXPECT_TRUE(owner.errors.empty());
}

TEST_F(LinkWorkerSequenceTest, aWindowThatHandsInNothingForLongCostsTheLinkNothing) {
  // The window's thread stalls (a slow disk, a busy machine): no poll, no
  // keep-alive, no edit for many time-outs. The unit answers every copy the
  // idle link writes, so nothing counts toward giving it up.
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  for (const std::uint8_t last : {CMD_LEVELS, CMD_GAIN}) {
    ASSERT_TRUE(Hand(last, false));
    RunFor(10 * (kRetries + 1) * kLinked);
    EXPECT_TRUE(owner.errors.empty()) << "the link was given up while its unit answered everything";
  }
}

TEST_F(LinkWorkerSequenceTest, aWindowStalledWhileAnAnswerWaitsUnreadPutsTheWaitsOff) {
  // The window's thread stalls for five linked time-outs as the edit goes,
  // the unit's answer unread meanwhile where that thread reads the unit:
  // from its first time-out on, every wait is put off by the stall, so the
  // link is not given up.
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  StallWindow(5 * kLinked);
  const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
  ASSERT_TRUE(edit);
  ASSERT_TRUE(RunUntil([&] { return Answered(*edit) || !owner.errors.empty(); }, 10 * kLinked));
  EXPECT_TRUE(owner.errors.empty()) << "the link was given up while the window's thread stalled";
}

TEST_F(LinkWorkerSequenceTest, aSlowRecallIsWrittenOnceAndAnEditAfterItGoesAtOnce) {
  // A recall answered in 26 s at its 50000 ms time-out; the exchange ends
  // with it and the linked time-out is in force again. The unit is not
  // made to recall again while the link is idle, and an edit goes at once.
  const Ms late{26000};
  StartWorker([&](std::uint8_t code, Clock::time_point) { return code == CMD_RECALL_PRESET ? late : kPrompt; });
  worker->SetReplyTimeout(kRecallMs);
  const std::optional<std::size_t> recall = Hand(CMD_RECALL_PRESET, true);
  ASSERT_TRUE(recall);
  onAnswer = [&](const Delivered&) { worker->SetReplyTimeout(kLinkedMs); };
  ASSERT_TRUE(RunUntil([&] { return Answered(*recall); }, late + kSlack));
  onAnswer = {};
  RunFor(10 * kLinked);
  const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
  ASSERT_TRUE(edit);
  const Clock::time_point editAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return Answered(*edit); }, 2 * late));
  EXPECT_LE(*StartedAt(*edit) - editAt, kLinked + 2 * kPrompt + kSlack);
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_EQ(CopiesWritten(*recall), 1) << "the unit was made to recall again";
}

TEST_F(LinkWorkerSequenceTest, framesWaitingBehindABarrierGoOutAtOnceWhenTheLinkCloses) {
  // The link then closes without its clock moving.
  const std::optional<std::size_t> second = EditQueuedBehindALostOne();
  ASSERT_TRUE(second);
  worker->DropReplies();
  const std::optional<std::size_t> goodbye = Hand(CMD_GOODBYE, true);
  ASSERT_TRUE(goodbye);
  EXPECT_TRUE(RunUntil([&] { return CopiesWritten(*second) == 1 && CopiesWritten(*goodbye) == 1; }, Ms(0)))
      << "the queued frames waited for the barrier's answer";
}

TEST_F(LinkWorkerSequenceTest, theTrafficMonitorShowsAFrameWhenTheUnitGetsIt) {
  // The edit's line comes when it is written, not when it is handed in.
  const std::optional<std::size_t> second = EditQueuedBehindALostOne();
  ASSERT_TRUE(second);
  RunFor(kLinked / 2);
  ASSERT_EQ(CopiesWritten(*second), 0) << "the case needs the second edit held back";
  const QString secondLine = FormatLinkLogLine(QStringLiteral("W "), NumberedRequest(CMD_GAIN, *second));
  EXPECT_FALSE(log.Lines().contains(secondLine)) << "the edit was shown before the unit got it";
  EXPECT_EQ(log.Lines().size(), 2) << "the first edit and the barrier";
  ASSERT_TRUE(RunUntil([&] { return CopiesWritten(*second) == 1; }, Ms(5 * kLinkedMs)));
  EXPECT_EQ(log.Lines().back(), secondLine);
}

// ---------------------------------------------------------------------------
// A unit that answers nothing, or only the barriers.

TEST_F(LinkWorkerSequenceTest, aSilentUnitIsGivenUpAfterTheRetriesAtTheFramesOwnTimeOut) {
  ASSERT_NO_FATAL_FAILURE(PollAtAPromptUnitThenSettle());
  SetLateness([](std::uint8_t, Clock::time_point) { return Ms(3600 * 1000); });
  const Clock::time_point silentFrom = clock->Now();
  const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
  ASSERT_TRUE(edit);
  ASSERT_TRUE(RunUntil([&] { return !owner.errors.empty(); }, Ms(20 * kLinkedMs)));
  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_NO_REPLY);
  EXPECT_LE(clock->Now() - silentFrom, (kRetries + 1) * kLinked + kSlack) << "given up later than the time-outs";
  EXPECT_GE(clock->Now() - silentFrom, (kRetries + 1) * kLinked - kSlack);
  EXPECT_EQ(CopiesWritten(*edit), 2) << "written again once the unit answered nothing for two time-outs";
}

TEST_F(LinkWorkerSequenceTest, aFrameNeverAnsweredIsWrittenTheRetriesPlusOneTimesThenGivenUp) {
  // The unit answers the barriers but loses every answer to the edit.
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  const std::optional<std::size_t> edit = Hand(CMD_GAIN, false);
  ASSERT_TRUE(edit);
  LoseAnswers(*edit, 100);
  ASSERT_TRUE(RunUntil([&] { return !owner.errors.empty(); }, Ms(20 * kLinkedMs)));
  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_NO_REPLY);
  EXPECT_EQ(CopiesWritten(*edit), kRetries + 1);
  RunFor(Ms(5 * kLinkedMs));
  EXPECT_EQ(CopiesWritten(*edit), kRetries + 1) << "written again once given up";
}

// ---------------------------------------------------------------------------
// A barrier is a frame like any other: its own time-out, and giving up
// counts on the frame it stands for.

TEST_F(LinkWorkerSequenceTest, aRecallWrittenBehindABarrierWhoseAnswerIsLostIsAnsweredAndTheLinkLives) {
  // The unit turns 1.5 s late at level requests: the next poll gets a
  // barrier at its 1000 ms, the poll is answered, the user recalls a preset
  // (50000 ms, the unit takes 6 s) behind the barrier, and the barrier's
  // answer is lost. Its time-out must not count toward giving the recall up.
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  polling = true;
  RunFor(Ms(2 * kLinkedMs));
  SetLateness([](std::uint8_t code, Clock::time_point) {
    return code == CMD_LEVELS ? Ms(1500) : code == CMD_RECALL_PRESET ? Ms(6000) : kPrompt;
  });
  LoseBarrierAnswers(1);
  ASSERT_TRUE(RunUntil([&] { return !written.empty() && NumberOf(written.back()) == kNoNumber; }, Ms(10 * kLinkedMs)))
      << "the case needs a barrier behind a poll";
  polling = false;
  const std::size_t poll = NumberOf(written[written.size() - 2]);
  ASSERT_TRUE(RunUntil([&] { return Answered(poll); }, Ms(5 * kLinkedMs)));
  worker->SetReplyTimeout(kRecallMs);
  const std::optional<std::size_t> recall = Hand(CMD_RECALL_PRESET, true);
  ASSERT_TRUE(recall);
  ASSERT_TRUE(RunUntil([&] { return Answered(*recall) || !owner.errors.empty(); }, Ms(kRecallMs)));
  EXPECT_TRUE(owner.errors.empty()) << "the link was given up while the unit recalled";
  EXPECT_TRUE(Answered(*recall));
  EXPECT_EQ(CopiesWritten(*recall), 1) << "the unit was made to recall again";
}

TEST_F(LinkWorkerSequenceTest, aUnitSilentAfterAStepAnsweredPastItsTimeOutIsGivenUpAtTheNextFramesGiveUpTime) {
  // A store's name answered after 12 s, past its 10000 ms time-out, with a
  // barrier written behind it at 10 s; then the unit falls silent. The
  // closing keep-alive waits its own time-out behind the barrier's, not
  // the store's: the link gives up within the barrier's time-out, the
  // keep-alive's give-up time and a tick.
  StartWorker([](std::uint8_t code, Clock::time_point) {
    return code == CMD_PRESET_NAME ? Ms(12000) : Ms(3600 * 1000);
  });
  worker->SetReplyTimeout(kStoreMs);
  const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
  ASSERT_TRUE(name);
  std::optional<std::size_t> keepAlive;
  onAnswer = [&](const Delivered& reply) {
    if (reply.number == *name) {
      worker->SetReplyTimeout(kLinkedMs);
      keepAlive = Hand(CMD_KEEP_ALIVE, false);
    }
  };
  ASSERT_TRUE(RunUntil([&] { return keepAlive.has_value(); }, Ms(20 * kLinkedMs)));
  const Clock::time_point from = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return !owner.errors.empty(); }, Ms(60 * kLinkedMs)));
  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_NO_REPLY);
  EXPECT_LE(clock->Now() - from, kLinked + (kRetries + 1) * kLinked + kTick) << "given up at the store's time-outs";
  EXPECT_GE(clock->Now() - from, (kRetries + 1) * kLinked);
}

TEST_F(LinkWorkerSequenceTest, aPollAndItsBarrierBothLostThePollGoesAgainAndTheMetersGoOnAfterTheKeepAlive) {
  // The poll's second copy is answered, and that answer may be the first
  // copy's: the second stays in doubt, and no new poll goes while a level
  // request may still be answered. The transport's keep-alive, 2 s after
  // the last frame taken, settles it.
  ASSERT_NO_FATAL_FAILURE(PollAtAPromptUnitThenSettle());
  LoseNextAnswerOf(CMD_LEVELS);
  LoseBarrierAnswers(1);
  const std::optional<std::size_t> poll = Poll();
  ASSERT_TRUE(poll);
  ASSERT_TRUE(RunUntil([&] { return Answered(*poll); }, Ms(5 * kLinkedMs)));
  EXPECT_EQ(CopiesWritten(*poll), 2) << "the poll goes again once it and its barrier went unanswered";
  polling = true;
  RunFor(Ms(2 * kLinkedMs));
  ASSERT_TRUE(worker->HandKeepAlive(NumberedRequest(CMD_KEEP_ALIVE, handed++), 2000));
  const int updates = MeterUpdates();
  RunFor(Ms(5 * kLinkedMs));
  EXPECT_GE(MeterUpdates(), updates + 5) << "the meters stopped";
  EXPECT_TRUE(owner.errors.empty());
}

// Karn: a copy written again is never measured from the frame's first
// write, so a later store's lost answer costs its own time-out.

enum class FirstStoreFault { NameAnswerLost, NameAndBarrierAnswersLost };

void PrintTo(FirstStoreFault fault, std::ostream* out) {
  *out << (fault == FirstStoreFault::NameAnswerLost ? "NameAnswerLost" : "NameAndBarrierAnswersLost");
}

class LinkWorkerKarnTest : public LinkWorkerUnitFixture, public ::testing::WithParamInterface<FirstStoreFault> {
protected:
  /// A store's name and step; the name's first copy loses its answer, and
  /// its barrier's answer too when `withBarrier`.
  void Store(bool withBarrier) {
    const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
    ASSERT_TRUE(name);
    LoseAnswers(*name, 1);
    if (withBarrier) {
      LoseBarrierAnswers(1);
    }
    ASSERT_TRUE(RunUntil([&] { return Answered(*name); }, Ms(5 * kStoreMs)));
    const std::optional<std::size_t> step = Hand(CMD_STORE_PRESET, true);
    ASSERT_TRUE(step);
    ASSERT_TRUE(RunUntil([&] { return Answered(*step) && unit->Quiet(); }, Ms(kStoreMs)));
  }
};

TEST_P(LinkWorkerKarnTest, aLaterStoresLostAnswerCostsItsOwnTimeOutAndTwoRoundTrips) {
  StartWorker([](std::uint8_t, Clock::time_point) { return kPrompt; });
  worker->SetReplyTimeout(kStoreMs);
  ASSERT_NO_FATAL_FAILURE(Store(GetParam() == FirstStoreFault::NameAndBarrierAnswersLost));
  const std::optional<std::size_t> name = Hand(CMD_PRESET_NAME, true);
  ASSERT_TRUE(name);
  LoseAnswers(*name, 1);
  const Clock::time_point from = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return Answered(*name); }, Ms(10 * kStoreMs)));
  EXPECT_LE(clock->Now() - from, Ms(kStoreMs) + 2 * (kPrompt + kSlack))
      << "the first store's lost answer lengthened the second's wait";
  EXPECT_EQ(CopiesWritten(*name), 2);
  EXPECT_TRUE(owner.errors.empty());
}

INSTANTIATE_TEST_SUITE_P(FirstStore, LinkWorkerKarnTest,
                         ::testing::Values(FirstStoreFault::NameAnswerLost, FirstStoreFault::NameAndBarrierAnswersLost),
                         [](const ::testing::TestParamInfo<FirstStoreFault>& info) {
                           return info.param == FirstStoreFault::NameAnswerLost ? std::string("NameAnswerLost")
                                                                                : std::string("NameAndBarrierAnswersLost");
                         });

}  // namespace
