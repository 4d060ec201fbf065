/*
 * Drives an in-process UnitSim through injected SimFaults and checks what a client sees on the
 * wire. The fixture starts a simulator with TCP on a system-chosen port and a pty, and connects
 * one TCP client. Tests add faults keyed by command code before sending, some over a second client
 * on the pty. The simulator's counters then confirm what happened inside, and a last test covers
 * Start and Stop on their own.
 */
#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;

/// A simulator over TCP with a connected client.
class UnitSimFaultsTest : public ::testing::Test {
 protected:
  // A fatal ASSERT here keeps the test body from running when Start or the connection fails.
  void SetUp() override {
    if (!RequireLoopbackOnly()) {
      GTEST_SKIP();
    }
    UnitSimOptions options;
    options.tcp = true;
    options.tcpPort = 0;
    options.pty = true;
    m_sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(m_sim->Start()) << m_sim->LastError();
    ASSERT_TRUE(m_client.ConnectTcp(m_sim->TcpPort()));
  }

  // Every field but the code keeps SimFault's defaults; each test sets the behaviour it needs.
  SimFault Fault(std::uint8_t code) {
    SimFault fault;
    fault.code = code;
    return fault;
  }

  std::unique_ptr<UnitSim> m_sim;
  SimTestClient m_client;
};

// times = 1 withholds only the first hello's reply; ReceivedCount still counts both hellos.
TEST_F(UnitSimFaultsTest, NoReplyForTheFirstHello_thenTheUnitAnswersAgain) {
  SimFault fault = Fault(SimCode::kHello);
  fault.noReply = true;
  fault.times = 1;
  m_sim->AddFault(fault);
  ASSERT_TRUE(m_client.Send(SimCode::kHello));
  ASSERT_TRUE(m_client.Send(SimCode::kKeepAlive));
  // The unanswered hello leaves the keep-alive's acknowledgement first in line.
  const auto first = m_client.Receive();
  ASSERT_TRUE(first);
  EXPECT_EQ(first->code, SimCode::kAck);
  const auto second = m_client.Exchange(SimCode::kHello);
  ASSERT_TRUE(second);
  EXPECT_EQ(second->code, SimCode::kHello);
  EXPECT_EQ(m_sim->ReceivedCount(SimCode::kHello), 2u);
}

// The reply is a bare acknowledgement, yet the state shows the password was still processed.
TEST_F(UnitSimFaultsTest, AckOnly_answersAPasswordWithABareAcknowledgement) {
  m_sim->ModifyState([](SimUnitState& state) { state.lock.adminLockSet = true; });
  SimFault fault = Fault(SimCode::kPassSubmit);
  fault.ackOnly = true;
  m_sim->AddFault(fault);
  const auto reply = m_client.Exchange(SimCode::kPassSubmit, {0, '8', '5', '3', '1'});
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, SimCode::kAck);
  EXPECT_TRUE(reply->payload.empty());
  EXPECT_EQ(m_sim->State().lock.sessionAccess, 1) << "the password is still judged";
}

// While the identity reply is held for 300 ms, the keep-alive sent after it is answered first, so
// replies leave request order.
TEST_F(UnitSimFaultsTest, DelayedReply_arrivesAfterALaterPromptOne) {
  SimFault fault = Fault(SimCode::kIdentity);
  fault.delay = 300ms;
  m_sim->AddFault(fault);
  ASSERT_TRUE(m_client.Send(SimCode::kIdentity));
  ASSERT_TRUE(m_client.Send(SimCode::kKeepAlive));
  const auto first = m_client.Receive();
  const auto second = m_client.Receive();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->code, SimCode::kAck);
  EXPECT_EQ(second->code, SimCode::kIdentity);
}

// Both delayed level replies are held at once, giving 2. The later single read holds only one and
// does not raise it, and the overall maximum matches.
TEST_F(UnitSimFaultsTest, DelayedReplies_theMostHeldAtOnceAreCountedPerCode) {
  SimFault fault = Fault(SimCode::kLevels);
  fault.delay = 300ms;
  m_sim->AddFault(fault);
  ASSERT_TRUE(m_client.Send(SimCode::kLevels));
  ASSERT_TRUE(m_client.Send(SimCode::kLevels));
  ASSERT_TRUE(m_client.Send(SimCode::kKeepAlive));
  for (int n = 0; n < 3; ++n) {
    ASSERT_TRUE(m_client.Receive()) << n;
  }
  ASSERT_TRUE(m_client.Send(SimCode::kLevels));
  ASSERT_TRUE(m_client.Receive());

  EXPECT_EQ(m_sim->MostRepliesHeld(SimCode::kLevels), 2u);
  EXPECT_EQ(m_sim->MostRepliesHeld(SimCode::kKeepAlive), 0u) << "the keep-alive was answered at once";
  EXPECT_EQ(m_sim->MostRepliesHeld(), 2u);
}

// Before any level reply exists, the recall gets only its acknowledgement. Afterwards, the last
// level reply is repeated byte for byte ahead of it.
TEST_F(UnitSimFaultsTest, StaleReply_theLastReplyToAnotherCommandComesAgainFirst) {
  SimFault stale = Fault(SimCode::kRecallPreset);
  stale.staleReplyOf = SimCode::kLevels;
  m_sim->AddFault(stale);
  const auto alone = m_client.Exchange(SimCode::kRecallPreset, {0});
  ASSERT_TRUE(alone);
  EXPECT_EQ(alone->code, SimCode::kAck) << "no level reply given yet: nothing before the answer";

  const auto levels = m_client.Exchange(SimCode::kLevels);
  ASSERT_TRUE(levels);
  ASSERT_TRUE(m_client.Send(SimCode::kRecallPreset, {0}));
  const auto first = m_client.Receive();
  const auto second = m_client.Receive();
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->code, SimCode::kLevels);
  EXPECT_EQ(first->payload, levels->payload);
  EXPECT_EQ(second->code, SimCode::kAck);
}

// skip = 2 lets the first two identity reads pass, and times = 1 cuts only the third to an empty
// payload, so the fourth is whole again.
TEST_F(UnitSimFaultsTest, CountedFault_passesOverTheFirstCommandsThenAppliesOnce) {
  SimFault fault = Fault(SimCode::kIdentity);
  fault.payloadLimit = 0;
  fault.skip = 2;
  fault.times = 1;
  m_sim->AddFault(fault);
  std::vector<std::size_t> sizes;
  for (int n = 0; n < 4; ++n) {
    const auto reply = m_client.Exchange(SimCode::kIdentity);
    ASSERT_TRUE(reply) << n;
    sizes.push_back(reply->payload.size());
  }
  EXPECT_EQ(sizes[2], 0u) << "the third reply is cut";
  EXPECT_GT(sizes[0], 0u);
  EXPECT_EQ(sizes[0], sizes[1]);
  EXPECT_EQ(sizes[0], sizes[3]);
}

// One reply fault, with the unit id, payload size and copy count the lock-status reply must show
// under it.
struct ReplyFaultCase {
  const char* name;
  SimFault fault;
  std::uint8_t expectedId;
  std::size_t expectedPayload;
  int expectedCopies;
};

// ClearFaults before each case keeps one case's fault from carrying into the next. duplicates = 1
// adds one copy, so two replies are read.
TEST_F(UnitSimFaultsTest, ReplyFaults_changeIdPayloadOrCount) {
  SimFault wrongId;
  wrongId.replyUnitId = 7;
  SimFault shortPayload;
  shortPayload.payloadLimit = 4;
  SimFault duplicate;
  duplicate.duplicates = 1;
  const ReplyFaultCase cases[] = {
      {"wrong id", wrongId, 7, 10, 1},
      {"short payload", shortPayload, 1, 4, 1},
      {"duplicate", duplicate, 1, 10, 2},
  };
  for (const ReplyFaultCase& c : cases) {
    m_sim->ClearFaults();
    SimFault fault = c.fault;
    fault.code = SimCode::kLockStatus;
    m_sim->AddFault(fault);
    ASSERT_TRUE(m_client.Send(SimCode::kLockStatus));
    for (int copy = 0; copy < c.expectedCopies; ++copy) {
      const auto reply = m_client.Receive();
      ASSERT_TRUE(reply) << c.name;
      EXPECT_EQ(reply->unitId, c.expectedId) << c.name;
      EXPECT_EQ(reply->payload.size(), c.expectedPayload) << c.name;
    }
    // Nothing more: the next exchange gets its own reply first.
    const auto next = m_client.Exchange(SimCode::kKeepAlive);
    ASSERT_TRUE(next) << c.name;
    EXPECT_EQ(next->code, SimCode::kAck) << c.name;
  }
}

// The pieces go out 200 ms apart, so that a busy machine still reads them apart.
TEST_F(UnitSimFaultsTest, SplitReply_arrivesInPiecesOfAtMostFiveBytesOnThePtyAndTcp) {
  // The same split hello is checked over TCP and over the pty. Since ReadChunks keeps reads apart,
  // any piece over 5 bytes fails, while the joined bytes must equal a normal hello reply.
  SimTestClient serial;
  ASSERT_TRUE(serial.OpenPty(m_sim->PtyPath()));
  SimFault fault = Fault(SimCode::kHello);
  fault.split = true;
  fault.splitPause = 200ms;
  m_sim->AddFault(fault);
  const std::vector<std::uint8_t> expected = BuildUnitFrame(1, SimCode::kHello, {});
  for (SimTestClient* client : {&m_client, &serial}) {
    ASSERT_TRUE(client->Send(SimCode::kHello));
    const auto chunks = client->ReadChunks(expected.size(), 3000ms);
    std::vector<std::uint8_t> joined;
    for (const auto& chunk : chunks) {
      EXPECT_LE(chunk.size(), 5u);
      joined.insert(joined.end(), chunk.begin(), chunk.end());
    }
    EXPECT_EQ(joined, expected);
  }
}

// A single chunk is expected, holding the garbage followed directly by the acknowledgement.
TEST_F(UnitSimFaultsTest, Garbage_goesInFrontOfTheReplyInTheSameWrite) {
  SimFault fault = Fault(SimCode::kKeepAlive);
  fault.garbage = {0xFF, 0x10, 0x03, 0x00};
  m_sim->AddFault(fault);
  ASSERT_TRUE(m_client.Send(SimCode::kKeepAlive));
  std::vector<std::uint8_t> expected = fault.garbage;
  const std::vector<std::uint8_t> ack = BuildUnitFrame(1, SimCode::kAck, {});
  expected.insert(expected.end(), ack.begin(), ack.end());
  EXPECT_EQ(m_client.ReadChunks(expected.size(), 3000ms), std::vector<std::vector<std::uint8_t>>{expected});
}

struct UnitSimBlockShiftCase {
  std::uint8_t command;
  std::vector<std::uint8_t> payload;
  std::uint8_t replyCode;
  std::vector<std::uint8_t> expectedHead;  ///< the reply's first bytes with the block shifted by 2
};

// blockShift = 2 labels the reply 2 higher: image block 3 as 5, name 4 as 6, and FIR block 255
// (sent 0xFF, 0x00, low byte first) as 257, echoed high byte first as 0x01, 0x01. The last part
// marks a byte of image block 3 and finds it in the reply labelled 4.
TEST_F(UnitSimFaultsTest, BlockShift_labelsTheReplyAsAnotherBlockWithTheAskedBlocksContents) {
  m_sim->ModifyState([](SimUnitState& state) { state.image[3 * 50 + 7] = 0x5A; });
  const UnitSimBlockShiftCase cases[] = {
      {SimCode::kReadImageBlock, {3}, SimCode::kImageBlockReply, {5}},
      {SimCode::kReadPresetName, {4}, SimCode::kReadPresetName, {6}},
      {SimCode::kReadFirBlock, {0, 0xFF, 0x00}, SimCode::kReadFirBlock, {0, 0x01, 0x01}},
  };
  for (const UnitSimBlockShiftCase& c : cases) {
    m_sim->ClearFaults();
    SimFault fault = Fault(c.command);
    fault.blockShift = 2;
    m_sim->AddFault(fault);
    const auto reply = m_client.Exchange(c.command, c.payload);
    ASSERT_TRUE(reply) << int(c.command);
    EXPECT_EQ(reply->code, c.replyCode);
    ASSERT_GE(reply->payload.size(), c.expectedHead.size());
    EXPECT_EQ(std::vector<std::uint8_t>(reply->payload.begin(), reply->payload.begin() + c.expectedHead.size()),
              c.expectedHead)
        << int(c.command);
  }
  m_sim->ClearFaults();
  SimFault fault = Fault(SimCode::kReadImageBlock);
  fault.blockShift = 1;
  m_sim->AddFault(fault);
  const auto shifted = m_client.Exchange(SimCode::kReadImageBlock, {3});
  ASSERT_TRUE(shifted);
  ASSERT_GT(shifted->payload.size(), 8u);
  EXPECT_EQ(shifted->payload[8], 0x5A) << "block 3's bytes under block 4's number";
}

// Both acknowledgement copies come in one read over TCP, yet RepliesSent counts two.
TEST_F(UnitSimFaultsTest, DuplicateTcpReplies_arriveTogetherInOneRead) {
  SimFault fault = Fault(SimCode::kKeepAlive);
  fault.duplicates = 1;
  m_sim->AddFault(fault);
  ASSERT_TRUE(m_client.Send(SimCode::kKeepAlive));
  std::vector<std::uint8_t> twice = BuildUnitFrame(1, SimCode::kAck, {});
  twice.insert(twice.end(), twice.begin(), twice.end());
  EXPECT_EQ(m_client.ReadChunks(twice.size(), 3000ms), std::vector<std::vector<std::uint8_t>>{twice});
  EXPECT_TRUE(m_sim->WaitUntil([&] { return m_sim->RepliesSent() == 2; }, 3000ms));
}

// The connection closes instead of a reply, but the simulator keeps listening, so a new connection
// on the same port is answered.
TEST_F(UnitSimFaultsTest, DropLinkFault_closesTheConnectionInsteadOfReplying) {
  SimFault fault = Fault(SimCode::kLevels);
  fault.dropLink = true;
  m_sim->AddFault(fault);
  ASSERT_TRUE(m_client.Send(SimCode::kLevels));
  EXPECT_TRUE(m_client.SeesHangUp(3000ms));
  SimTestClient again;
  ASSERT_TRUE(again.ConnectTcp(m_sim->TcpPort()));
  EXPECT_TRUE(again.Exchange(SimCode::kHello));
}

// The drop waits out the delay as a reply would. The keep-alive answered in the meantime is the
// only reply sent.
TEST_F(UnitSimFaultsTest, DropLinkAfterADelay_answersOtherCommandsMeanwhileThenCloses) {
  SimFault fault = Fault(SimCode::kRecallPreset);
  fault.dropLink = true;
  fault.delay = 300ms;
  m_sim->AddFault(fault);
  ASSERT_TRUE(m_client.Send(SimCode::kRecallPreset, {2}));
  const auto meanwhile = m_client.Exchange(SimCode::kKeepAlive);
  ASSERT_TRUE(meanwhile) << "the unit still answers while it works on the recall";
  EXPECT_EQ(meanwhile->code, SimCode::kAck);
  EXPECT_TRUE(m_client.SeesHangUp(3000ms));
  EXPECT_EQ(m_sim->RepliesSent(), 1u) << "the recall itself is never answered";
}

// The open slave sees the master's close as a hang-up. PtyPath is read again after ReopenLink
// because the new pty may have another path.
TEST_F(UnitSimFaultsTest, DropLink_closesThePtyMasterAndReopenGivesANewPort) {
  SimTestClient serial;
  ASSERT_TRUE(serial.OpenPty(m_sim->PtyPath()));
  ASSERT_TRUE(serial.Exchange(SimCode::kHello));
  m_sim->DropLink(SimLink::Pty);
  EXPECT_TRUE(serial.SeesHangUp(3000ms));
  ASSERT_TRUE(m_sim->ReopenLink(SimLink::Pty));
  SimTestClient reopened;
  ASSERT_TRUE(reopened.OpenPty(m_sim->PtyPath()));
  EXPECT_TRUE(reopened.Exchange(SimCode::kHello));
}

// Flipping the lowest bit of the last byte is enough for rejection; only the keep-alive counts as
// received and is answered.
TEST_F(UnitSimFaultsTest, BrokenFrame_isCountedAndLeftUnanswered) {
  std::vector<std::uint8_t> broken = BuildEditorFrame(1, SimCode::kHello, {});
  broken.back() ^= 0x01;
  ASSERT_TRUE(m_client.SendRaw(broken));
  const auto reply = m_client.Exchange(SimCode::kKeepAlive);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->code, SimCode::kAck);
  EXPECT_EQ(m_sim->RejectedCount(), 1u);
  EXPECT_EQ(m_sim->ReceivedCount(), 1u);
}

// Both setters take effect on a running simulator for the next reply.
TEST_F(UnitSimFaultsTest, ChosenIdAndIdentity_appearInTheReplies) {
  m_sim->SetUnitId(250);
  m_sim->SetIdentity("KRV-71 V009");
  const auto reply = m_client.Exchange(SimCode::kIdentity);
  ASSERT_TRUE(reply);
  EXPECT_EQ(reply->unitId, 250);
  EXPECT_EQ(std::string(reply->payload.begin(), reply->payload.end()), "KRV-71 V009");
}

// A terminal not in raw mode could alter bytes like these. The name is written with kPresetName
// and read back from image block 0, at payload bytes 3 to 16.
TEST_F(UnitSimFaultsTest, BytesThatLookLikeControlCharacters_passThePtyUnchanged) {
  SimTestClient serial;
  ASSERT_TRUE(serial.OpenPty(m_sim->PtyPath()));
  const std::vector<std::uint8_t> name{0x03, 0x0A, 0x0D, 0x11, 0x13, 0x7F, 0x10,
                                       0x03, 0x04, 0x1A, 0x00, 0x0A, 0xFF, 0x7F};
  ASSERT_TRUE(serial.Exchange(SimCode::kPresetName, name));
  const auto block = serial.Exchange(SimCode::kReadImageBlock, {0});
  ASSERT_TRUE(block);
  EXPECT_EQ(std::vector<std::uint8_t>(block->payload.begin() + 3, block->payload.begin() + 17), name);
}

// A second Start on a running simulator returns true, while a second simulator on the same port
// fails and sets LastError. Stop may be called twice, after which the port is free for the second
// simulator.
TEST(UnitSimLifecycle, StopIsIdempotentAndStartReportsABusyPort) {
  if (!RequireLoopbackOnly()) {
    return;
  }
  UnitSimOptions options;
  options.tcp = true;
  options.tcpPort = 0;
  UnitSim first(options);
  ASSERT_TRUE(first.Start());
  EXPECT_TRUE(first.Start());
  options.tcpPort = first.TcpPort();
  UnitSim second(options);
  EXPECT_FALSE(second.Start());
  EXPECT_NE(second.LastError(), "");
  first.Stop();
  first.Stop();
  EXPECT_FALSE(first.IsRunning());
  EXPECT_TRUE(second.Start()) << second.LastError();
}

}  // namespace
