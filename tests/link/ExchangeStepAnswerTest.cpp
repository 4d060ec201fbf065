#include <cstdint>
#include <ostream>
#include <string>

#include <QStringList>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

namespace {

/// One step of an exchange that the unit's acknowledgement moves on.
struct AcknowledgedStep {
  const char* name;
  ExchangePhase phase;
  std::uint8_t code;     ///< the command whose acknowledgement the step awaits
  std::uint8_t staleOf;  ///< the command whose last reply comes again, late, before that acknowledgement
};

void PrintTo(const AcknowledgedStep& step, std::ostream* os) { *os << step.name; }

/// Each acknowledgement-driven step of the exchanges, on the serial link.
class ExchangeStepAnswerTest : public UnitExchangeFixture, public ::testing::WithParamInterface<AcknowledgedStep> {
protected:
  /// Links to the unit, writes the file the exchange opens and polls the
  /// levels once, so that the unit has a level reply to repeat.
  void Prepare() {
    WriteFileFor(GetParam().phase);
    filesBefore = Files();
    Connect(ExchangeLink::Pty);
    ASSERT_NO_FATAL_FAILURE(PollLevelsOnce());
  }

  QStringList filesBefore;
};

TEST_P(ExchangeStepAnswerTest, LateReplyOfAnotherCodeBeforeTheAcknowledgement_theExchangeStillEndsWithUnitAndModelEqual) {
  const AcknowledgedStep& step = GetParam();
  Prepare();
  SimFault stale;
  stale.code = step.code;
  stale.staleReplyOf = step.staleOf;
  stale.times = 1;
  sim->AddFault(stale);

  StartPhase(step.phase, ExchangeLink::Pty);

  ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(step.phase) || Disconnected(); }, kLimit))
      << "never a stall; state " << session.GetProcessState() << ", " << Describe();
  ASSERT_TRUE(PhaseDone(step.phase)) << "the link ended";
  EXPECT_FALSE(sim->FaultsPending()) << "the late reply was sent";
  ExpectCompleted(step.phase);
  ExpectNothingLeft(step.phase, true, filesBefore);
}

TEST_P(ExchangeStepAnswerTest, StepNeverAnswered_endsWithTheLinkErrorAndClosesItsProgress) {
  const AcknowledgedStep& step = GetParam();
  Prepare();
  const ModelState before = Model();
  SimFault silent;
  silent.code = step.code;
  silent.noReply = true;
  sim->AddFault(silent);

  StartPhase(step.phase, ExchangeLink::Pty);
  const ModelState edited = Model();

  ASSERT_TRUE(ProcessEventsUntil([&] { return Disconnected(); }, kLimit))
      << "never a wait for ever; state " << session.GetProcessState();
  EXPECT_TRUE(window.Has("LinkBroken"));
  ExpectDisconnected(step.phase, before, edited);
  ExpectNothingLeft(step.phase, false, filesBefore);
}

// The late replies: a level poll resent after its time-out and answered
// twice; a second slot-table reply of an upload; a second transfer-mode
// reply of a download (the download sends it right before its reset).
const AcknowledgedStep kAcknowledgedSteps[] = {
    {"Recall", ExchangePhase::Recall, CMD_RECALL_PRESET, CMD_LEVELS},
    {"StoreName", ExchangePhase::Store, CMD_PRESET_NAME, CMD_LEVELS},
    {"StoreEnd", ExchangePhase::Store, CMD_STORE_PRESET, CMD_LEVELS},
    {"ReloadAfterFactoryReset", ExchangePhase::FactoryReset, CMD_FACTORY_RESET, CMD_LEVELS},
    {"ReloadAfterLinkChange", ExchangePhase::LinkReload, CMD_KEEP_ALIVE, CMD_LEVELS},
    {"ReloadAfterCopy", ExchangePhase::CopyReload, CMD_COPY_CHANNEL, CMD_LEVELS},
    {"UploadPresetSelection", ExchangePhase::Upload, CMD_SELECT_PRESET, CMD_READ_EEPROM},
    {"DownloadReset", ExchangePhase::Download, CMD_FACTORY_RESET, CMD_TRANSFER_MODE},
    {"DownloadSlotTable", ExchangePhase::Download, CMD_WRITE_EEPROM, CMD_TRANSFER_MODE},
};

INSTANTIATE_TEST_SUITE_P(Steps, ExchangeStepAnswerTest, ::testing::ValuesIn(kAcknowledgedSteps),
                         [](const ::testing::TestParamInfo<AcknowledgedStep>& info) {
                           return std::string(info.param.name);
                         });

}  // namespace
