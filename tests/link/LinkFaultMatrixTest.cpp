#include <chrono>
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

using namespace std::chrono_literals;

enum class MatrixFault {
  NoReply,         ///< never answered, nor any resend
  LatePastOne,     ///< answered after one time-out: the resend is answered too
  LatePastEvery,   ///< every answer comes after the link gave up
  OtherUnitId,     ///< one reply with another unit's id
  ShortPayload,    ///< one reply cut to ten payload bytes: its block named, its data short
  Duplicate,       ///< a few replies sent twice in one write
  OtherBlock,      ///< one reply labelled as the next block's
  Split,           ///< a few replies in pieces of 5 bytes, one read each
  Garbage,         ///< noise before a few replies
  ClosedMidFrame,  ///< seven bytes of the reply, then the link closes
  Unplugged,       ///< the link closes instead of the reply
};

enum class MatrixOutcome {
  Completes,   ///< the exchange ends as without the fault, the link stays up
  Disconnects, ///< the link ends with its message, nothing claimed as done
};

struct MatrixRow {
  const char* name;
  ExchangeLink link;
  ExchangePhase phase;
  std::uint8_t code;  ///< the command whose replies are faulty
  int skip;           ///< its commands answered well first
  MatrixFault fault;
  MatrixOutcome outcome;
};

void PrintTo(const MatrixRow& row, std::ostream* os) { *os << row.name; }

SimFault ToSimFault(const MatrixRow& row) {
  SimFault f;
  f.code = row.code;
  f.skip = row.skip;
  f.times = 1;
  switch (row.fault) {
    case MatrixFault::NoReply:
      f.noReply = true;
      f.times = -1;
      break;
    case MatrixFault::LatePastOne:
      f.delay = std::chrono::milliseconds(UnitExchangeFixture::kTimeoutMs * 3 / 2);
      break;
    case MatrixFault::LatePastEvery:
      f.delay = 30s;
      f.times = -1;
      break;
    case MatrixFault::OtherUnitId:
      f.replyUnitId = 9;
      break;
    case MatrixFault::ShortPayload:
      f.payloadLimit = 10;
      break;
    case MatrixFault::Duplicate:
      f.duplicates = 1;
      f.times = 3;
      break;
    case MatrixFault::OtherBlock:
      f.blockShift = 1;
      break;
    case MatrixFault::Split:
      f.split = true;
      f.splitPause = 5ms;
      f.times = 3;
      break;
    case MatrixFault::Garbage:
      f.garbage = {0xFF, 0x00, 0x10, 0x03, 0x55, 0x10, 0x10, 0xAA, 0x02, 0x7E, 0x03, 0x10};
      f.times = 3;
      break;
    case MatrixFault::ClosedMidFrame:
      f.cutAndDrop = 7;
      break;
    case MatrixFault::Unplugged:
      f.dropLink = true;
      break;
  }
  return f;
}

/// The fault matrix: each row one exchange on one link with one fault.
class LinkFaultMatrixTest : public UnitExchangeFixture, public ::testing::WithParamInterface<MatrixRow> {};

TEST_P(LinkFaultMatrixTest, ExchangeCompletesOrDisconnectsCleanly) {
  const MatrixRow& row = GetParam();
  const bool connectPhase = row.phase == ExchangePhase::Handshake || row.phase == ExchangePhase::ReadOut;
  WriteFileFor(row.phase);
  const QStringList filesBefore = Files();
  if (!connectPhase) {
    Connect(row.link);
    window.calls.clear();
  }
  const ModelState before = Model();
  sim->AddFault(ToSimFault(row));

  StartPhase(row.phase, row.link);
  const ModelState edited = Model();

  if (row.outcome == MatrixOutcome::Disconnects) {
    ASSERT_TRUE(ProcessEventsUntil([&] { return Disconnected(); }, kLimit))
        << "the link never ended: a hang, or an exchange that ended as if the fault had not been";
    ExpectDisconnected(row.phase, before, edited);
  } else {
    const bool downloadEnds = row.phase == ExchangePhase::Download;
    ASSERT_TRUE(ProcessEventsUntil([&] { return PhaseDone(row.phase) || (!downloadEnds && Disconnected()); },
                                   kLimit))
        << "never a hang; " << Describe();
    ASSERT_TRUE(PhaseDone(row.phase)) << "the link ended";
    ExpectCompleted(row.phase);
  }
  ExpectNothingLeft(row.phase, row.outcome == MatrixOutcome::Completes, filesBefore);
}

// Which faults go with which phase, and why not all with all:
// - No reply and a reply past every resend end any exchange the same way
//   (the worker's "no reply"); each phase has one such row, since each ends
//   its own state (progress, bulk mode, the transfer, the download message).
//   Late past one resend (the reply and the resend's both arrive) is tried
//   where a step is keyed (names, blocks, segments, store, recall, FIR).
// - Another unit id, a short payload and another block are judged by each
//   reply handler apart: one row per handler that reads a block or an index
//   (names, FIR blocks, image blocks, preset blocks, download segments).
// - A split reply, noise between frames, a duplicate, a reply cut off with
//   the link, and the unit unplugged meet the transport's framer and its
//   loss path, which differ between the serial and the network link but
//   not between exchanges: on both links in the read-out (every reply kind
//   of the chain), and the losses once more in each exchange, which each
//   clean up on their own.
// The network link's keep-alive time-out (5 s) is not cut, so its rows
// that wait for a silent unit after the link went idle stay on the pty.
constexpr ExchangeLink kMxPty = ExchangeLink::Pty;
constexpr ExchangeLink kMxTcp = ExchangeLink::Tcp;
constexpr MatrixOutcome kMxDone = MatrixOutcome::Completes;
constexpr MatrixOutcome kMxLost = MatrixOutcome::Disconnects;
using MxF = MatrixFault;
using MxPh = ExchangePhase;

const MatrixRow kMatrixRows[] = {
    {"HelloNoReplyPty", kMxPty, MxPh::Handshake, CMD_HELLO, 0, MxF::NoReply, kMxLost},
    {"HelloNoReplyTcp", kMxTcp, MxPh::Handshake, CMD_HELLO, 0, MxF::NoReply, kMxLost},
    {"HelloOtherUnitId", kMxPty, MxPh::Handshake, CMD_HELLO, 0, MxF::OtherUnitId, kMxDone},
    {"IdentityLatePastOne", kMxPty, MxPh::Handshake, CMD_IDENTITY, 0, MxF::LatePastOne, kMxDone},
    {"IdentityUnpluggedTcp", kMxTcp, MxPh::Handshake, CMD_IDENTITY, 0, MxF::Unplugged, kMxLost},
    {"DirectoryDuplicate", kMxPty, MxPh::ReadOut, CMD_READ_PRESET_DIRECTORY, 0, MxF::Duplicate, kMxDone},
    {"NamesLatePastOne", kMxPty, MxPh::ReadOut, CMD_READ_PRESET_NAME, 3, MxF::LatePastOne, kMxDone},
    {"NamesLatePastEvery", kMxPty, MxPh::ReadOut, CMD_READ_PRESET_NAME, 3, MxF::LatePastEvery, kMxLost},
    {"NamesOtherUnitId", kMxPty, MxPh::ReadOut, CMD_READ_PRESET_NAME, 2, MxF::OtherUnitId, kMxDone},
    {"NamesShort", kMxPty, MxPh::ReadOut, CMD_READ_PRESET_NAME, 2, MxF::ShortPayload, kMxDone},
    {"NamesOtherBlock", kMxPty, MxPh::ReadOut, CMD_READ_PRESET_NAME, 2, MxF::OtherBlock, kMxDone},
    {"FirBlocksNoReply", kMxPty, MxPh::ReadOut, CMD_READ_FIR_BLOCK, 1, MxF::NoReply, kMxLost},
    {"FirBlocksShort", kMxPty, MxPh::ReadOut, CMD_READ_FIR_BLOCK, 1, MxF::ShortPayload, kMxDone},
    {"FirBlocksOtherBlock", kMxPty, MxPh::ReadOut, CMD_READ_FIR_BLOCK, 1, MxF::OtherBlock, kMxDone},
    {"FirBlocksSplitPty", kMxPty, MxPh::ReadOut, CMD_READ_FIR_BLOCK, 0, MxF::Split, kMxDone},
    {"FirBlocksSplitTcp", kMxTcp, MxPh::ReadOut, CMD_READ_FIR_BLOCK, 0, MxF::Split, kMxDone},
    {"FirBlocksClosedMidFramePty", kMxPty, MxPh::ReadOut, CMD_READ_FIR_BLOCK, 2, MxF::ClosedMidFrame, kMxLost},
    {"FirBlocksClosedMidFrameTcp", kMxTcp, MxPh::ReadOut, CMD_READ_FIR_BLOCK, 2, MxF::ClosedMidFrame, kMxLost},
    {"ImageBlocksLatePastEveryTcp", kMxTcp, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 4, MxF::LatePastEvery, kMxLost},
    {"ImageBlocksShort", kMxPty, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 4, MxF::ShortPayload, kMxDone},
    {"ImageBlocksOtherBlock", kMxPty, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 4, MxF::OtherBlock, kMxDone},
    {"ImageBlocksOtherUnitIdTcp", kMxTcp, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 4, MxF::OtherUnitId, kMxDone},
    {"ImageBlocksGarbagePty", kMxPty, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 2, MxF::Garbage, kMxDone},
    {"ImageBlocksGarbageTcp", kMxTcp, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 2, MxF::Garbage, kMxDone},
    {"ImageBlocksDuplicateTcp", kMxTcp, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 2, MxF::Duplicate, kMxDone},
    {"ImageBlocksUnpluggedPty", kMxPty, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 6, MxF::Unplugged, kMxLost},
    {"ImageBlocksUnpluggedTcp", kMxTcp, MxPh::ReadOut, CMD_READ_IMAGE_BLOCK, 6, MxF::Unplugged, kMxLost},
    {"EditNoReply", kMxPty, MxPh::Edit, CMD_GAIN, 0, MxF::NoReply, kMxLost},
    {"EditLatePastOne", kMxPty, MxPh::Edit, CMD_GAIN, 0, MxF::LatePastOne, kMxDone},
    {"EditDuplicate", kMxPty, MxPh::Edit, CMD_GAIN, 0, MxF::Duplicate, kMxDone},
    {"EditOtherUnitIdTcp", kMxTcp, MxPh::Edit, CMD_GAIN, 0, MxF::OtherUnitId, kMxDone},
    {"EditUnpluggedTcp", kMxTcp, MxPh::Edit, CMD_GAIN, 0, MxF::Unplugged, kMxLost},
    {"StoreNoReply", kMxPty, MxPh::Store, CMD_STORE_PRESET, 0, MxF::NoReply, kMxLost},
    {"StoreLatePastOne", kMxPty, MxPh::Store, CMD_STORE_PRESET, 0, MxF::LatePastOne, kMxDone},
    {"StoreDuplicate", kMxPty, MxPh::Store, CMD_STORE_PRESET, 0, MxF::Duplicate, kMxDone},
    {"StoreClosedMidFrame", kMxPty, MxPh::Store, CMD_STORE_PRESET, 0, MxF::ClosedMidFrame, kMxLost},
    {"StoreNameOtherUnitId", kMxPty, MxPh::Store, CMD_PRESET_NAME, 0, MxF::OtherUnitId, kMxDone},
    {"RecallOtherUnitIdTcp", kMxTcp, MxPh::Recall, CMD_RECALL_PRESET, 0, MxF::OtherUnitId, kMxDone},
    {"RecallNoReply", kMxPty, MxPh::Recall, CMD_RECALL_PRESET, 0, MxF::NoReply, kMxLost},
    {"RecallLatePastOne", kMxPty, MxPh::Recall, CMD_RECALL_PRESET, 0, MxF::LatePastOne, kMxDone},
    {"RecallReadBackOtherBlock", kMxPty, MxPh::Recall, CMD_READ_IMAGE_BLOCK, 3, MxF::OtherBlock, kMxDone},
    {"RecallReadBackUnpluggedTcp", kMxTcp, MxPh::Recall, CMD_READ_IMAGE_BLOCK, 3, MxF::Unplugged, kMxLost},
    {"SettingFileNoReply", kMxPty, MxPh::SettingFile, CMD_PEQ, 5, MxF::NoReply, kMxLost},
    {"SettingFileLatePastOne", kMxPty, MxPh::SettingFile, CMD_EXT_FIR, 2, MxF::LatePastOne, kMxDone},
    {"SettingFileUnplugged", kMxPty, MxPh::SettingFile, CMD_PEQ, 5, MxF::Unplugged, kMxLost},
    {"UploadDirectoryLatePastOne", kMxPty, MxPh::Upload, CMD_READ_EEPROM, 0, MxF::LatePastOne, kMxDone},
    {"UploadBlocksShort", kMxPty, MxPh::Upload, CMD_READ_PRESET_BLOCK, 3, MxF::ShortPayload, kMxDone},
    {"UploadBlocksOtherBlock", kMxPty, MxPh::Upload, CMD_READ_PRESET_BLOCK, 3, MxF::OtherBlock, kMxDone},
    {"UploadBlocksLatePastEvery", kMxPty, MxPh::Upload, CMD_READ_PRESET_BLOCK, 3, MxF::LatePastEvery, kMxLost},
    {"UploadBlocksSplitTcp", kMxTcp, MxPh::Upload, CMD_READ_PRESET_BLOCK, 3, MxF::Split, kMxDone},
    {"UploadFirClosedMidFrame", kMxPty, MxPh::Upload, CMD_READ_FIR_BLOCK, 3, MxF::ClosedMidFrame, kMxLost},
    {"DownloadSegmentsLatePastOne", kMxPty, MxPh::Download, CMD_DOWNLOAD, 4, MxF::LatePastOne, kMxDone},
    {"DownloadSegmentsOtherBlock", kMxPty, MxPh::Download, CMD_DOWNLOAD, 4, MxF::OtherBlock, kMxDone},
    {"DownloadSegmentsDuplicate", kMxPty, MxPh::Download, CMD_DOWNLOAD, 4, MxF::Duplicate, kMxDone},
    {"DownloadSegmentsNoReply", kMxPty, MxPh::Download, CMD_DOWNLOAD, 4, MxF::NoReply, kMxLost},
    {"DownloadFirUnpluggedTcp", kMxTcp, MxPh::Download, CMD_ERASE_FIR_SECTOR, 5, MxF::Unplugged, kMxLost},
    {"FirSendNoReply", kMxPty, MxPh::FirSend, CMD_EXT_FIR, 2, MxF::NoReply, kMxLost},
    {"FirSendLatePastOne", kMxPty, MxPh::FirSend, CMD_EXT_FIR, 2, MxF::LatePastOne, kMxDone},
    {"FirSendDuplicate", kMxPty, MxPh::FirSend, CMD_EXT_FIR, 2, MxF::Duplicate, kMxDone},
    {"FirSendClosedMidFrameTcp", kMxTcp, MxPh::FirSend, CMD_EXT_FIR, 2, MxF::ClosedMidFrame, kMxLost},
};

INSTANTIATE_TEST_SUITE_P(Rows, LinkFaultMatrixTest, ::testing::ValuesIn(kMatrixRows),
                         [](const ::testing::TestParamInfo<MatrixRow>& info) { return std::string(info.param.name); });

}  // namespace
