#include <cstdint>
#include <ostream>
#include <string>

#include <QStringList>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"
#include "tests/link/UnitExchangeFixture.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFaults.h"

// One lost or repeated reply in each exchange, against a unit that works on
// one frame at a time as its processor does: a repeat goes out before the
// next frame's reply, and a lost reply's frame is written again once the
// barrier behind it showed it lost. Every exchange completes with the right
// data, also when the repeat of a read's answer comes while the next read
// waits and that read's own answer is lost, and when both the answer to a
// read and to its second copy are lost.

namespace {

enum class OneFault {
  Lost,
  /// The answers to the request and to its second copy are lost.
  LostTwice,
  Repeated,
  /// The answer to the command before is sent again in its place, and its
  /// own answer is lost.
  RepeatThenLost,
};

struct OneFaultRow {
  const char* name;
  ExchangeLink link;
  ExchangePhase phase;
  std::uint8_t code;  ///< the command whose reply is lost or repeated
  int skip;           ///< its commands answered well first
  OneFault fault;
};

void PrintTo(const OneFaultRow& row, std::ostream* out) { *out << row.name; }

std::string RowName(const ::testing::TestParamInfo<OneFaultRow>& info) { return info.param.name; }

class OneFrameAtATimeFaultTest : public UnitExchangeFixture, public ::testing::WithParamInterface<OneFaultRow> {
protected:
  OneFrameAtATimeFaultTest() { unitOneFrameAtATime = true; }
};

TEST_P(OneFrameAtATimeFaultTest, TheExchangeCompletesWithTheRightData) {
  const OneFaultRow& row = GetParam();
  WriteFileFor(row.phase);
  const QStringList filesBefore = Files();
  if (row.phase != ExchangePhase::ReadOut) {
    Connect(row.link);
    window.calls.clear();
  }
  SimFault fault;
  fault.code = row.code;
  fault.skip = row.skip;
  fault.times = row.fault == OneFault::LostTwice ? 2 : 1;
  fault.noReply = row.fault != OneFault::Repeated;
  fault.duplicates = row.fault == OneFault::Repeated ? 1 : 0;
  if (row.fault == OneFault::RepeatThenLost) {
    fault.staleReplyOf = row.code;
  }
  sim->AddFault(fault);

  StartPhase(row.phase, row.link);
  const bool downloadEnds = row.phase == ExchangePhase::Download;
  ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(row.phase) || (!downloadEnds && Disconnected()); }, kLimit))
      << "never a hang; " << Describe();
  ASSERT_TRUE(PhaseDone(row.phase)) << "the link ended";
  ExpectCompleted(row.phase);
  ExpectNothingLeft(row.phase, true, filesBefore);
  EXPECT_LE(sim->MostRepliesHeld(), 2u) << "more than two requests waited at the unit";
}

constexpr ExchangeLink kPty = ExchangeLink::Pty;
constexpr ExchangeLink kTcp = ExchangeLink::Tcp;
using Ph = ExchangePhase;

const OneFaultRow kRows[] = {
    {"ReadOutFirBlockLost", kPty, Ph::ReadOut, CMD_READ_FIR_BLOCK, 1, OneFault::Lost},
    {"ReadOutNameRepeatedTcp", kTcp, Ph::ReadOut, CMD_READ_PRESET_NAME, 4, OneFault::Repeated},
    {"ReadOutImageBlockLostTcp", kTcp, Ph::ReadOut, CMD_READ_IMAGE_BLOCK, 3, OneFault::Lost},
    {"EditLostTcp", kTcp, Ph::Edit, CMD_GAIN, 0, OneFault::Lost},
    {"EditRepeated", kPty, Ph::Edit, CMD_GAIN, 0, OneFault::Repeated},
    {"StoreNameLost", kPty, Ph::Store, CMD_PRESET_NAME, 0, OneFault::Lost},
    {"StoreRepeatedTcp", kTcp, Ph::Store, CMD_STORE_PRESET, 0, OneFault::Repeated},
    {"RecallLostTcp", kTcp, Ph::Recall, CMD_RECALL_PRESET, 0, OneFault::Lost},
    {"RecallReadBackRepeated", kPty, Ph::Recall, CMD_READ_IMAGE_BLOCK, 3, OneFault::Repeated},
    {"SettingFileLost", kPty, Ph::SettingFile, CMD_PEQ, 5, OneFault::Lost},
    {"SettingFileClosingLevelLostTcp", kTcp, Ph::SettingFile, CMD_LEVELS, 0, OneFault::Lost},
    {"UploadBlockLostTcp", kTcp, Ph::Upload, CMD_READ_PRESET_BLOCK, 3, OneFault::Lost},
    {"UploadBlockRepeated", kPty, Ph::Upload, CMD_READ_PRESET_BLOCK, 3, OneFault::Repeated},
    {"DownloadSegmentLost", kPty, Ph::Download, CMD_DOWNLOAD, 4, OneFault::Lost},
    {"FirSendRepeatedTcp", kTcp, Ph::FirSend, CMD_EXT_FIR, 2, OneFault::Repeated},
    {"ReadOutFirBlockLostTwiceTcp", kTcp, Ph::ReadOut, CMD_READ_FIR_BLOCK, 1, OneFault::LostTwice},
    {"UploadBlockLostTwice", kPty, Ph::Upload, CMD_READ_PRESET_BLOCK, 3, OneFault::LostTwice},
    {"DownloadSegmentLostTwiceTcp", kTcp, Ph::Download, CMD_DOWNLOAD, 4, OneFault::LostTwice},
    {"UploadBlockRepeatThenLost", kPty, Ph::Upload, CMD_READ_PRESET_BLOCK, 3, OneFault::RepeatThenLost},
    {"UploadBlockRepeatThenLostTcp", kTcp, Ph::Upload, CMD_READ_PRESET_BLOCK, 3, OneFault::RepeatThenLost},
    {"RecallReadBackRepeatThenLost", kPty, Ph::Recall, CMD_READ_IMAGE_BLOCK, 3, OneFault::RepeatThenLost},
    {"RecallReadBackRepeatThenLostTcp", kTcp, Ph::Recall, CMD_READ_IMAGE_BLOCK, 3, OneFault::RepeatThenLost},
};

INSTANTIATE_TEST_SUITE_P(Rows, OneFrameAtATimeFaultTest, ::testing::ValuesIn(kRows), RowName);

}  // namespace
