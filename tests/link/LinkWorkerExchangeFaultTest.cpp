#include <algorithm>
#include <numeric>
#include <chrono>
#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"
#include "tests/link/LinkWorkerUnitFixture.h"

// One fault in an exchange on a link that did the exchange before and on
// one that meets it for the first time, at a prompt unit, one 1.5 time-outs
// late at every frame it is asked (each barrier 1.5 linked time-outs) and a
// jittery one (0.1 to 1.8 s by turns); and, at the prompt unit, two or three
// losses in a row: the exchange ends, each read on its own answer, the link
// stays up and no frame is written more than the retries + 1 times. At a
// prompt unit a lost answer or request costs its frame's time-out and two
// round trips (the barrier's and the frame's again), whether the link met
// the command before or not; a frame and its barrier both lost cost two of
// the frame's time-outs; the unit holds no more than two requests; and an
// edit after the exchange goes within the linked time-out and a tick. A
// frame the unit answers late within twice its time-out is not written
// again, and leaves the unit two requests at most (MostHeldAllowed says
// what a loss or a repeat may leave a slow unit).

namespace {

using Ms = std::chrono::milliseconds;

enum class ExchangeKind { ReadOut, Store, Recall, Load, Upload, Download, Edits };
enum class FaultAt { First, Middle, Last, ClosingKeepAlive };
enum class ExchangeFault {
  Lost,
  LostTwice,
  RequestLost,
  AnsweredLate,
  Repeated,
  RepeatedThenNextLost,
  LostWithItsBarrier,         ///< the frame's answer, then its barrier's
  RequestLostWithItsBarrier,  ///< the frame's request, then its barrier's
  ThreeLost,                  ///< the frame's answer, its barrier's, the frame's next one
  ThreeRequestsLost,          ///< the frame's request, its barrier's, the frame's next one
};
enum class UnitPace { Prompt, Late, Jittery };

struct ExchangeFaultRow {
  ExchangeKind kind;
  FaultAt at;
  ExchangeFault fault;
  bool known;  ///< the link did the exchange before the faulty one
  UnitPace pace;
};

std::string ExchangeFaultRowName(const ExchangeFaultRow& row) {
  static const char* const kKinds[] = {"ReadOut", "Store", "Recall", "Load", "Upload", "Download", "Edits"};
  static const char* const kPlaces[] = {"First", "Middle", "Last", "ClosingKeepAlive"};
  static const char* const kFaults[] = {"Lost",
                                        "LostTwice",
                                        "RequestLost",
                                        "AnsweredLate",
                                        "Repeated",
                                        "RepeatedThenNextLost",
                                        "LostWithItsBarrier",
                                        "RequestLostWithItsBarrier",
                                        "ThreeLost",
                                        "ThreeRequestsLost"};
  static const char* const kPaces[] = {"", "Late_", "Jittery_"};
  return std::string(kPaces[static_cast<int>(row.pace)]) + (row.known ? "Known" : "FirstTime") + "_" +
         kKinds[static_cast<int>(row.kind)] + "_" + kPlaces[static_cast<int>(row.at)] + "_" +
         kFaults[static_cast<int>(row.fault)];
}

void PrintTo(const ExchangeFaultRow& row, std::ostream* out) { *out << ExchangeFaultRowName(row); }

/// An exchange's steps as the session hands them in, and the time-out they wait.
struct ExchangeSteps {
  int timeoutMs;
  std::vector<std::uint8_t> codes;
  bool append;
};

ExchangeSteps StepsOf(ExchangeKind kind) {
  constexpr int kReadMs = 5000;
  constexpr int kStoreMs = 10000;
  constexpr int kLoadMs = 50000;
  switch (kind) {
    case ExchangeKind::ReadOut:
      return {kReadMs,
              {CMD_READ_FIR_BLOCK, CMD_READ_FIR_BLOCK, CMD_READ_IMAGE_BLOCK, CMD_READ_IMAGE_BLOCK,
               CMD_READ_PRESET_NAME, CMD_READ_PRESET_NAME},
              true};
    case ExchangeKind::Store:
      return {kStoreMs, {CMD_PRESET_NAME, CMD_STORE_PRESET}, true};
    case ExchangeKind::Recall:
      return {kLoadMs, {CMD_RECALL_PRESET}, true};
    case ExchangeKind::Load:
      return {kLoadMs, {CMD_GAIN, CMD_PEQ, CMD_GATE, CMD_LEVELS}, true};
    case ExchangeKind::Upload:
      return {kStoreMs, {CMD_SELECT_PRESET, CMD_READ_PRESET_BLOCK, CMD_READ_PRESET_BLOCK, CMD_READ_PRESET_BLOCK},
              true};
    case ExchangeKind::Download:
      return {kStoreMs, {CMD_FACTORY_RESET, CMD_DOWNLOAD, CMD_DOWNLOAD, CMD_DOWNLOAD}, true};
    case ExchangeKind::Edits:
      return {1000, {CMD_GAIN, CMD_DELAY, CMD_MUTE}, false};
  }
  return {};
}

/// Whether the unit's answer to a request of `code` names the request.
bool NamedRequest(std::uint8_t code) {
  return code == CMD_READ_FIR_BLOCK || code == CMD_READ_IMAGE_BLOCK || code == CMD_READ_PRESET_NAME ||
         code == CMD_READ_PRESET_BLOCK || code == CMD_DOWNLOAD;
}

/// The frame a fault at `at` falls on, counted from the exchange's first.
std::size_t FaultIndexOf(const ExchangeSteps& steps, FaultAt at) {
  switch (at) {
    case FaultAt::First:
      return 0;
    case FaultAt::Middle:
      return steps.codes.size() / 2;
    case FaultAt::Last:
      return steps.codes.size() - 1;
    case FaultAt::ClosingKeepAlive:
      break;
  }
  return steps.codes.size();
}

std::vector<ExchangeFaultRow> ExchangeFaultRows() {
  std::vector<ExchangeFaultRow> rows;
  for (const ExchangeKind kind : {ExchangeKind::ReadOut, ExchangeKind::Store, ExchangeKind::Recall, ExchangeKind::Load,
                                  ExchangeKind::Upload, ExchangeKind::Download, ExchangeKind::Edits}) {
    const ExchangeSteps steps = StepsOf(kind);
    for (const FaultAt at : {FaultAt::First, FaultAt::Middle, FaultAt::Last, FaultAt::ClosingKeepAlive}) {
      for (const ExchangeFault fault :
           {ExchangeFault::Lost, ExchangeFault::LostTwice, ExchangeFault::RequestLost, ExchangeFault::AnsweredLate,
            ExchangeFault::Repeated, ExchangeFault::RepeatedThenNextLost, ExchangeFault::LostWithItsBarrier,
            ExchangeFault::RequestLostWithItsBarrier, ExchangeFault::ThreeLost, ExchangeFault::ThreeRequestsLost}) {
        if ((steps.codes.size() == 1 && at != FaultAt::First && at != FaultAt::ClosingKeepAlive) ||
            (at == FaultAt::ClosingKeepAlive && fault == ExchangeFault::RepeatedThenNextLost)) {
          continue;  // the same row again, or no frame after the last
        }
        // At a prompt unit only: two or three losses in a row fit in the
        // frame's give-up time where the unit answers within its time-out,
        // while at a slower one the barrier and the copy written again each
        // take the unit's time on top, and the link ends as the transports'
        // resend rule ends it. And a repeat taken for the next step's answer,
        // that step's own answer then lost, leaves the frame after it
        // waiting behind the unit's work on that step, which at a slow unit
        // may outlast its give-up time (the price docs/reliability.md states).
        const bool promptOnly = fault == ExchangeFault::LostWithItsBarrier ||
                                fault == ExchangeFault::RequestLostWithItsBarrier ||
                                fault == ExchangeFault::ThreeLost || fault == ExchangeFault::ThreeRequestsLost ||
                                fault == ExchangeFault::RepeatedThenNextLost;
        for (const UnitPace pace : {UnitPace::Prompt, UnitPace::Late, UnitPace::Jittery}) {
          if (promptOnly && pace != UnitPace::Prompt) {
            continue;
          }
          for (const bool known : {true, false}) {
            rows.push_back({kind, at, fault, known, pace});
          }
        }
      }
    }
  }
  return rows;
}

/// Runs exchanges as the session does.
class ExchangeRunner : public LinkWorkerUnitFixture {
protected:
  /// Runs the exchange as the session does (each step handed in on the
  /// answer to the one before, then the closing keep-alive without the
  /// append request); how long it took, or nothing when it did not end.
  std::optional<Ms> RunExchange(const ExchangeSteps& steps) {
    worker->SetReplyTimeout(steps.timeoutMs);
    std::size_t next = 0;
    std::optional<std::size_t> inFlight;
    std::uint8_t inFlightCode = 0;
    bool done = false;
    const auto handNext = [&] {
      inFlightCode = steps.codes[next++];
      inFlight = Hand(inFlightCode, steps.append);
    };
    onAnswer = [&](const Delivered& reply) {
      if (NamedRequest(inFlightCode)) {
        EXPECT_EQ(reply.number, *inFlight) << "a read was taken for another read's answer";
      }
      if (next < steps.codes.size()) {
        handNext();
      } else if (!done) {
        done = true;
        inFlightCode = CMD_KEEP_ALIVE;
        inFlight = Hand(CMD_KEEP_ALIVE, false);
      }
    };
    const Clock::time_point from = clock->Now();
    handNext();
    const bool ended = RunUntil([&] { return (done && worker->IsIdle()) || !owner.errors.empty(); },
                                40 * Ms(steps.timeoutMs)) &&
                       owner.errors.empty();
    onAnswer = {};
    worker->SetReplyTimeout(kLinkedMs);
    if (!ended) {
      return std::nullopt;
    }
    return std::chrono::duration_cast<Ms>(clock->Now() - from);
  }
};

class LinkWorkerExchangeFaultTest : public ExchangeRunner, public ::testing::WithParamInterface<ExchangeFaultRow> {
protected:

  /// The time-out the frame at `index` waits.
  static Ms TimeoutAt(const ExchangeSteps& steps, std::size_t index) {
    return index < steps.codes.size() ? Ms(steps.timeoutMs) : kLinked;
  }

  /// How long the unit works on a frame of `code`: a late unit 1.5 times
  /// the frame's time-out, a jittery one 0.1 to 1.8 s by turns.
  Ms LatenessOf(const ExchangeSteps& steps, std::uint8_t code) {
    switch (GetParam().pace) {
      case UnitPace::Prompt:
        break;
      case UnitPace::Late: {
        const bool step = std::find(steps.codes.begin(), steps.codes.end(), code) != steps.codes.end();
        return (step ? Ms(steps.timeoutMs) : kLinked) * 3 / 2;
      }
      case UnitPace::Jittery:
        m_jitter = (m_jitter * 7 + 5) % 18;
        return Ms(100 * (m_jitter + 1));
    }
    return kPrompt;
  }

  /// What one lost answer or request of the frame at `index` may cost: at
  /// a prompt unit its time-out and two round trips, the barrier's and its
  /// own again; elsewhere the link's whole wait and the unit's time.
  Ms LostCopyCost(const ExchangeSteps& steps, std::size_t index) const {
    const Ms timeout = TimeoutAt(steps, index);
    if (GetParam().pace == UnitPace::Prompt) {
      return timeout + 2 * (kPrompt + kSlack);
    }
    return (kRetries + 1) * timeout + timeout * 3 / 2 + Ms(1800);
  }

  /// What the frame at `index` and its barrier both lost may cost: at a
  /// prompt unit two of its time-outs (the barrier's is the linked one, no
  /// longer) and a round trip; elsewhere the link's whole wait twice.
  Ms LostWithItsBarrierCost(const ExchangeSteps& steps, std::size_t index) const {
    const Ms timeout = TimeoutAt(steps, index);
    if (GetParam().pace == UnitPace::Prompt) {
      return 2 * timeout + kPrompt + kSlack;
    }
    return 2 * LostCopyCost(steps, index);
  }

  /// The most copies of any one frame written.
  int CopiesWrittenMost() const {
    int most = 0;
    for (std::size_t number = 0; number < handed; ++number) {
      most = std::max(most, CopiesWritten(number));
    }
    return most;
  }

  /// Two at a prompt unit, and at a slow one where nothing is lost or
  /// repeated. After a loss at a slow unit three: the link counts a
  /// barrier's time-out from when the lost copy passed its own, the earliest
  /// the unit could be free for it, and a unit slower than that on the lost
  /// copy holds the barrier longer than the link counts. After a repeat at a
  /// slow unit no bound: the pairing runs one answer ahead, so the frame
  /// after the one taken for answered waits behind the unit's work on that
  /// one, and the link, seeing the unit silent past that frame's time-outs,
  /// writes what it writes to a silent unit.
  std::optional<int> MostHeldAllowed() const {
    if (GetParam().pace == UnitPace::Prompt) {
      return 2;
    }
    switch (GetParam().fault) {
      case ExchangeFault::AnsweredLate:
        return 2;
      case ExchangeFault::Repeated:
        return std::nullopt;
      default:
        return 3;
    }
  }

  /// At a slow unit a repeated answer passes for the next frame's, as a
  /// link without pairing takes it, and the frame handed in on it waits
  /// behind the unit's work on the one it passed for: where that work
  /// outlasts its give-up time, the link is given up.
  bool RepeatMayEndTheLink() const {
    return GetParam().pace != UnitPace::Prompt && GetParam().fault == ExchangeFault::Repeated;
  }

private:
  int m_jitter = 0;
};

TEST_P(LinkWorkerExchangeFaultTest, endsWithEachReadOnItsOwnAnswerAndCostsOneTimeOutAndTwoRoundTripsALoss) {
  const ExchangeSteps steps = StepsOf(GetParam().kind);
  StartWorker([&](std::uint8_t code, Clock::time_point) { return LatenessOf(steps, code); });
  if (GetParam().pace == UnitPace::Late) {
    SetBarrierLateness([](std::uint8_t, Clock::time_point) { return kLinked * 3 / 2; });
  }
  const bool prompt = GetParam().pace == UnitPace::Prompt;
  // A link that has done this exchange before knows the unit's reply times;
  // at a steady unit the exchange takes as long as that run. A prompt unit
  // meeting it first answers every frame at once. A jittery unit is not
  // timed, nor a late one meeting it first.
  std::optional<Ms> faultFree;
  if (GetParam().known) {
    faultFree = RunExchange(steps);
    ASSERT_TRUE(faultFree);
    ASSERT_TRUE(RunUntil([&] { return unit->Quiet(); }, Ms(10 * kLinkedMs)));
    if (GetParam().pace == UnitPace::Jittery) {
      faultFree.reset();
    }
  } else if (prompt) {
    faultFree = static_cast<int>(steps.codes.size() + 1) * (kPrompt + kSlack);
  }

  const std::size_t index = FaultIndexOf(steps, GetParam().at);
  const std::size_t faulted = handed + index;
  Ms cost{0};
  int copies = 1;
  switch (GetParam().fault) {
    case ExchangeFault::Lost:
      LoseAnswers(faulted, 1);
      cost = LostCopyCost(steps, index);
      copies = 2;
      break;
    case ExchangeFault::LostTwice:
      LoseAnswers(faulted, 2);
      cost = 2 * LostCopyCost(steps, index);
      copies = 3;
      break;
    case ExchangeFault::RequestLost:
      LoseRequests(faulted, 1);
      cost = LostCopyCost(steps, index);
      copies = 2;
      break;
    case ExchangeFault::AnsweredLate: {
      // This one frame takes the unit nearly twice its time-out.
      const Ms late = TimeoutAt(steps, index) * 19 / 10;
      MakeLate(faulted, late);
      cost = late + kPrompt + kSlack;
      break;
    }
    case ExchangeFault::Repeated:
      RepeatAnswer(faulted, kPrompt);
      cost = kPrompt;
      break;
    case ExchangeFault::RepeatedThenNextLost:
      RepeatAnswer(faulted, kPrompt);
      LoseAnswers(faulted + 1, 1);
      cost = kPrompt + LostCopyCost(steps, index + 1);
      break;
    case ExchangeFault::LostWithItsBarrier:
      LoseAnswers(faulted, 1);
      LoseBarrierAnswers(1);
      cost = LostWithItsBarrierCost(steps, index);
      copies = 2;
      break;
    case ExchangeFault::RequestLostWithItsBarrier:
      LoseRequests(faulted, 1);
      LoseBarrierRequests(1);
      cost = LostWithItsBarrierCost(steps, index);
      copies = 2;
      break;
    case ExchangeFault::ThreeLost:
      LoseAnswers(faulted, 2);
      LoseBarrierAnswers(1);
      cost = LostWithItsBarrierCost(steps, index) + LostCopyCost(steps, index);
      copies = 3;
      break;
    case ExchangeFault::ThreeRequestsLost:
      LoseRequests(faulted, 2);
      LoseBarrierRequests(1);
      cost = LostWithItsBarrierCost(steps, index) + LostCopyCost(steps, index);
      copies = 3;
      break;
  }
  const int heldBefore = unit->MostHeld();
  const std::optional<Ms> took = RunExchange(steps);
  if (!took && RepeatMayEndTheLink()) {
    // The repeat passed for the next frame's answer, and the frame after
    // that one waited behind the unit's work on it past its give-up time.
    EXPECT_FALSE(owner.errors.empty()) << "the exchange never ended";
    EXPECT_LE(CopiesWrittenMost(), kRetries + 1) << "a frame was written more than the retries + 1 times";
    return;
  }
  ASSERT_TRUE(took) << "the exchange never ended";
  if (faultFree) {
    EXPECT_LE(*took, *faultFree + cost + kTick) << "the fault cost more than the time-outs and round trips it needs";
  }
  if (prompt) {
    EXPECT_EQ(CopiesWritten(faulted), copies) << "the faulted frame was not written as often as its copies were lost";
  }

  const std::optional<std::size_t> edit = Hand(CMD_DELAY, false);
  ASSERT_TRUE(edit);
  const Clock::time_point editAt = clock->Now();
  ASSERT_TRUE(RunUntil([&] { return StartedAt(*edit).has_value(); }, Ms(40 * kLinkedMs)));
  if (prompt) {
    EXPECT_LE(*StartedAt(*edit) - editAt, kLinked + kTick) << "an edit after the exchange waited";
  }
  RunFor(3 * kLinked);
  EXPECT_TRUE(owner.errors.empty()) << "the link was given up";
  EXPECT_LE(CopiesWrittenMost(), kRetries + 1) << "a frame was written more than the retries + 1 times";
  if (const std::optional<int> allowed = MostHeldAllowed()) {
    EXPECT_LE(std::max(heldBefore, unit->MostHeld()), *allowed) << "the unit was left too many requests";
  }
}

INSTANTIATE_TEST_SUITE_P(Faults, LinkWorkerExchangeFaultTest, ::testing::ValuesIn(ExchangeFaultRows()),
                         [](const ::testing::TestParamInfo<ExchangeFaultRow>& info) {
                           return ExchangeFaultRowName(info.param);
                         });

// ---------------------------------------------------------------------------
// Nothing in doubt: every answer comes within its time-out, none is lost or
// repeated. The unit then gets exactly the frames handed in, each once and
// in order, and no barrier: each exchange, an edit burst and the polls, at
// a prompt unit and at one 30 ms and 100 ms late at every frame.

enum class NothingInDoubtRun { Exchange, EditBurst, Polls };

struct NothingInDoubtRow {
  NothingInDoubtRun run;
  ExchangeKind kind;  ///< of an Exchange run
  int lateMs;
};

std::string NothingInDoubtRowName(const NothingInDoubtRow& row) {
  static const char* const kKinds[] = {"ReadOut", "Store", "Recall", "Load", "Upload", "Download", "Edits"};
  const std::string what = row.run == NothingInDoubtRun::Exchange  ? kKinds[static_cast<int>(row.kind)]
                           : row.run == NothingInDoubtRun::EditBurst ? "EditBurst"
                                                                     : "Polls";
  return what + "_" + std::to_string(row.lateMs) + "ms";
}

void PrintTo(const NothingInDoubtRow& row, std::ostream* out) { *out << NothingInDoubtRowName(row); }

std::vector<NothingInDoubtRow> NothingInDoubtRows() {
  std::vector<NothingInDoubtRow> rows;
  constexpr int kPromptMs = 5;
  for (const int lateMs : {kPromptMs, 30, 100}) {
    for (const ExchangeKind kind : {ExchangeKind::ReadOut, ExchangeKind::Store, ExchangeKind::Recall,
                                    ExchangeKind::Load, ExchangeKind::Upload, ExchangeKind::Download,
                                    ExchangeKind::Edits}) {
      rows.push_back({NothingInDoubtRun::Exchange, kind, lateMs});
    }
    rows.push_back({NothingInDoubtRun::EditBurst, ExchangeKind::Edits, lateMs});
    rows.push_back({NothingInDoubtRun::Polls, ExchangeKind::Edits, lateMs});
  }
  return rows;
}

class LinkWorkerNothingInDoubtTest : public ExchangeRunner, public ::testing::WithParamInterface<NothingInDoubtRow> {
protected:
  /// The numbers of the frames written, in order.
  std::vector<std::size_t> WrittenNumbers() const {
    std::vector<std::size_t> numbers;
    for (const Bytes& frame : written) {
      numbers.push_back(NumberOf(frame));
    }
    return numbers;
  }
};

TEST_P(LinkWorkerNothingInDoubtTest, theUnitGetsExactlyTheFramesHandedInEachOnceAndInOrder) {
  const Ms late{GetParam().lateMs};
  StartWorker([late](std::uint8_t, Clock::time_point) { return late; });
  switch (GetParam().run) {
    case NothingInDoubtRun::Exchange:
      ASSERT_TRUE(RunExchange(StepsOf(GetParam().kind)));
      break;
    case NothingInDoubtRun::EditBurst: {
      // A slider drag: thirty steps of one gain, faster than the unit
      // answers; the queue keeps the latest of those waiting.
      for (int step = 0; step < 30; ++step) {
        ASSERT_TRUE(Hand(CMD_GAIN, false));
        RunFor(Ms(10));
      }
      const std::size_t last = handed - 1;
      ASSERT_TRUE(RunUntil([&] { return Answered(last); }, Ms(10 * kLinkedMs))) << "the last value never went";
      break;
    }
    case NothingInDoubtRun::Polls:
      polling = true;
      RunFor(Ms(10 * kLinkedMs));
      polling = false;
      ASSERT_TRUE(RunUntil([&] { return worker->IsIdle(); }, Ms(2 * kLinkedMs)));
      EXPECT_GE(pollsTaken.size(), 10u);
      break;
  }
  const std::vector<std::size_t> numbers = WrittenNumbers();
  EXPECT_EQ(std::count(numbers.begin(), numbers.end(), kNoNumber), 0) << "a barrier went where nothing was in doubt";
  EXPECT_TRUE(std::is_sorted(numbers.begin(), numbers.end()) &&
              std::adjacent_find(numbers.begin(), numbers.end()) == numbers.end())
      << "a frame was written twice or out of order";
  if (GetParam().run == NothingInDoubtRun::Exchange) {
    std::vector<std::size_t> handedIn(handed);
    std::iota(handedIn.begin(), handedIn.end(), std::size_t{0});
    EXPECT_EQ(numbers, handedIn) << "the unit did not get exactly the frames handed in";
  }
  EXPECT_TRUE(owner.errors.empty());
  EXPECT_LE(unit->MostHeld(), 1) << "the unit held more than the frame it works on";
}

INSTANTIATE_TEST_SUITE_P(Paces, LinkWorkerNothingInDoubtTest, ::testing::ValuesIn(NothingInDoubtRows()),
                         [](const ::testing::TestParamInfo<NothingInDoubtRow>& info) {
                           return NothingInDoubtRowName(info.param);
                         });

}  // namespace
