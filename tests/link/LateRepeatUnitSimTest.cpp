#include <chrono>

#include <QStringList>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

namespace {

/// A late second answer to a resent read that the link takes for the answer
/// to the read after it: that read's own answer must still be waited for,
/// and resent when it does not come.
class LateRepeatUnitSimTest : public UnitExchangeFixture, public ::testing::WithParamInterface<ExchangeLink> {};

TEST_P(LateRepeatUnitSimTest, aReadWhoseAnswerIsLostBehindALateRepeatIsSentAgain) {
  const ExchangeLink link = GetParam();
  WriteFileFor(ExchangePhase::Upload);
  const QStringList filesBefore = Files();
  Connect(link);
  window.calls.clear();
  // Block 3 is answered past one time-out: the answer to its resend moves
  // the upload on to block 4, and block 3's first answer comes in while
  // block 4 waits. Block 4's first request is never answered.
  SimFault late;
  late.code = CMD_READ_PRESET_BLOCK;
  late.skip = 3;
  late.times = 1;
  late.delay = std::chrono::milliseconds(kTimeoutMs * 3 / 2);
  sim->AddFault(late);
  SimFault lost;
  lost.code = CMD_READ_PRESET_BLOCK;
  lost.skip = 4;  // block 0 to 2, and block 3's resend
  lost.times = 1;
  lost.noReply = true;
  sim->AddFault(lost);

  StartPhase(ExchangePhase::Upload, link);

  ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(ExchangePhase::Upload) || Disconnected(); }, kLimit))
      << "the read of block 4 was never sent again; " << Describe();
  ASSERT_TRUE(PhaseDone(ExchangePhase::Upload)) << "the link ended";
  ExpectCompleted(ExchangePhase::Upload);
  ExpectNothingLeft(ExchangePhase::Upload, true, filesBefore);
}

INSTANTIATE_TEST_SUITE_P(Links, LateRepeatUnitSimTest, ::testing::Values(ExchangeLink::Pty, ExchangeLink::Tcp),
                         [](const ::testing::TestParamInfo<ExchangeLink>& info) {
                           return info.param == ExchangeLink::Pty ? "Pty" : "Tcp";
                         });

}  // namespace
