/*
 * Tests the serial link transport against a simulated unit on a pseudo-terminal, driving it only
 * through its public calls and checking what the simulator received, what the owner was handed and
 * what the link logged. Each test gets a fresh simulator and a transport with keep-alives off.
 * Replies reach the owner through the Qt event loop, so most tests run that loop until a condition
 * holds, and a few deliberately wait without it so replies stay queued. Faults added to the
 * simulator before opening decide which codes are delayed, left unanswered or only acknowledged.
 */
#include "link/LCommProc.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "link/LinkMessages.h"
#include "platform/io/SerialPort.h"
#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"
#include "tests/link/RecordingOwner.h"
#include "tests/link/support/ClampedTimeoutFactory.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// Unit number written into every frame built here and expected back as the argument of a no-reply
// error.
constexpr std::uint8_t kUnitId = 1;
/// How long a test waits for a write or for what the unit receives: as
/// long as the event loop's waits, far beyond what a loaded machine holds
/// the link's threads for. A wait that ends sooner costs nothing.
constexpr auto kArrivesWithin = 20s;

// Builds one complete serialized frame for the test unit, with an optional payload, so tests can
// compare raw bytes the simulator received against exactly what was queued.
Bytes FrameOf(std::uint8_t code, const Bytes& payload = {}) {
  LCmd command(kUnitId, code);
  command.GetPayload() = payload;
  return SerializeCommand(command, SERIALIZE_FRAME);
}

// Waits on another thread's progress without running the GUI thread's event
// loop, so that replies stay undelivered meanwhile.
bool WaitWithoutEvents(const std::function<bool()>& condition) {
  // Fixed 5 s limit on the sleep-and-poll loop below; the caller sees false rather than the test
  // hanging.
  const auto deadline = std::chrono::steady_clock::now() + 5s;
  while (!condition()) {
    if (std::chrono::steady_clock::now() >= deadline) {
      return false;
    }
    // Polls every millisecond instead of blocking on a signal, because the condition belongs to
    // another thread and no events may be processed here.
    std::this_thread::sleep_for(1ms);
  }
  return true;
}

// Fixture owning a pty-backed unit simulator, a recording owner and log, and the transport under
// test; owner and log outlive the transport because they are declared before it.
class LCommProcTest : public ::testing::Test {
protected:
  // The simulator must be running before the transport is built, since opening the link needs its
  // pty path.
  void SetUp() override {
    UnitSimOptions options;
    options.pty = true;
    sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(sim->Start()) << sim->LastError();
    transport = MakeTransport();
  }

  // The link goes first so its worker stops while the pty still exists; dropping the simulator
  // first would pull the pty from under a running link, which the closed-pty test shows ends in a
  // port failure.
  void TearDown() override {
    transport.reset();
    sim.reset();
  }

  // Every transport made here starts with keep-alives suppressed, so the simulator's received
  // codes hold only frames a test queued unless it turns them back on.
  std::unique_ptr<LCommProc> MakeTransport() {
    auto made = std::make_unique<LCommProc>(&owner, kUnitId, [this](const QString& line) { log.Add(line); });
    made->SetKeepAliveSuppressed(true);
    return made;
  }

  // Opens at 115200 baud, 8 data bits, no parity and one stop bit on the simulator's pty.
  bool OpenLink(LCommProc& link) {
    return link.Open(QString::fromStdString(sim->PtyPath()), 115200, 8, SerialPort::NOPARITY, SerialPort::ONESTOPBIT);
  }

  // The fault makes the simulator answer every frame with this code only after the delay.
  void DelayReplies(std::uint8_t code, std::chrono::milliseconds delay) {
    SimFault slow;
    slow.code = code;
    slow.delay = delay;
    sim->AddFault(slow);
  }

  // The simulator reads frames with this code but never answers them, which is how tests force
  // time-outs.
  void LeaveUnanswered(std::uint8_t code) {
    SimFault silent;
    silent.code = code;
    silent.noReply = true;
    sim->AddFault(silent);
  }

  // Codes in the order the simulator received them, resends and barriers included.
  std::vector<std::uint8_t> ReceivedCodes() const {
    std::vector<std::uint8_t> codes;
    for (const SimReceivedFrame& received : sim->ReceivedFrames()) {
      codes.push_back(received.frame.code);
    }
    return codes;
  }

  RecordingOwner owner;
  RecordingLog log;
  std::unique_ptr<UnitSim> sim;
  std::unique_ptr<LCommProc> transport;
};

// Covers four refusals: a path that does not exist, a second open of an open transport, a second
// transport on a port already in use, and reopening after Close.
TEST_F(LCommProcTest, Open_refusesMissingBusyAndReopenedPorts) {
  auto missing = MakeTransport();
  EXPECT_FALSE(missing->Open("/nonexistent/ttyKRV", 115200, 8, SerialPort::NOPARITY, SerialPort::ONESTOPBIT));
  EXPECT_FALSE(missing->IsOpen());

  ASSERT_TRUE(OpenLink(*transport));
  EXPECT_TRUE(transport->IsOpen());
  EXPECT_FALSE(OpenLink(*transport)) << "already open";
  auto second = MakeTransport();
  EXPECT_FALSE(OpenLink(*second)) << "the port is in use";

  transport->Close();
  EXPECT_FALSE(transport->IsOpen());
  EXPECT_FALSE(OpenLink(*transport)) << "a closed transport is not opened again";
  // Queueing on a closed transport must not reopen it.
  transport->QueueFrame(FrameOf(CMD_HELLO), true);
  EXPECT_FALSE(transport->IsOpen());
}

TEST_F(LCommProcTest, Hello_isDeliveredWithElapsedTimeAndLogged) {
  DelayReplies(CMD_HELLO, 60ms);
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);  // far past the delay: the hello goes once

  transport->QueueFrame(FrameOf(CMD_HELLO), true);

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 1; }));
  const RecordingOwner::Reply& reply = owner.replies.front();
  ASSERT_GE(reply.frame.size(), 9u);
  EXPECT_EQ(reply.frame[5], CMD_HELLO);
  // The reply's length byte plus eight framing bytes gives the whole frame size.
  EXPECT_EQ(reply.frame.size(), reply.frame[4] + 8u);
  // Elapsed time counts from the write, so it cannot be shorter than the 60 ms reply delay.
  EXPECT_GE(reply.elapsedMs, 60u);
  EXPECT_EQ(reply.generation, transport->Generation());
  EXPECT_EQ(sim->ReceivedCount(CMD_HELLO), 1u);
  const QStringList lines = log.Lines();
  // Exactly one write line and one read line: with the time-out far beyond the delay no barrier or
  // resend happens.
  ASSERT_EQ(lines.size(), 2);
  EXPECT_EQ(lines[0], "COM W 10 02 00 01 01 10 10 03 11 ");
  EXPECT_TRUE(lines[1].startsWith("COM R 10 02 ")) << lines[1].toStdString();
  EXPECT_TRUE(owner.errors.empty());
}

TEST_F(LCommProcTest, UnansweredFrame_isWrittenAgainOnlyBehindABarrierAndAtMostTheRetriesThenNoReply) {
  LeaveUnanswered(CMD_HELLO);
  ASSERT_TRUE(OpenLink(*transport));
  // The unit answers each barrier at once: a time-out that a loaded
  // machine's delay of that answer cannot pass (kPromptUnitFloorMs).
  transport->SetTimeout(ClampedTimeoutFactory::kPromptUnitFloorMs);
  transport->SetRetryCount(3);

  transport->QueueFrame(FrameOf(CMD_HELLO), true);

  // With three retries the error can only come after the fourth unanswered hello has had its
  // barrier answered.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !owner.errors.empty(); }));
  const RecordingOwner::Error error = owner.errors.front();
  EXPECT_EQ(error.code, LINK_ERROR_NO_REPLY);
  EXPECT_EQ(error.argument, kUnitId);
  EXPECT_EQ(error.generation, transport->Generation());
  // Each time-out writes a barrier (a harmless read) behind the hello; its
  // answer shows the hello's lost, and only then is the hello written again.
  const std::vector<std::uint8_t> codes = ReceivedCodes();
  // Eight codes are four hellos, the first write plus three retries, each followed by one barrier.
  ASSERT_EQ(codes.size(), 8u);
  for (std::size_t i = 0; i < codes.size(); i += 2) {
    EXPECT_EQ(codes[i], CMD_HELLO);
    EXPECT_TRUE(codes[i + 1] == CMD_CURRENT_PRESET || codes[i + 1] == CMD_LEVELS) << int(codes[i + 1]);
  }
  // Bounds what the simulator reports as the most replies it held at once to two, the hello and
  // the barrier behind it.
  EXPECT_LE(sim->MostRepliesHeld(), 2u);
  // Five write lines are one logged hello plus four barriers, since resends are not logged.
  EXPECT_EQ(log.Lines().filter(QStringLiteral("COM W ")).size(), 5)
      << "the hello once (resends are not logged) and each barrier";
}

// Checks that frames queued from inside the reply handler are held until it returns and that a
// later non-critical frame of the same code takes the place of an earlier one.
TEST_F(LCommProcTest, FrameQueuedByReplyHandler_isWrittenAfterTheHandlerReturns) {
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);
  bool queuedWhileHandling = false;
  owner.onReply = [&](const RecordingOwner::Reply& reply) {
    if (reply.frame[5] != CMD_HELLO) {
      return;
    }
    // Both are queued behind the reply being handled; the second replaces the first.
    transport->QueueFrame(FrameOf(CMD_GAIN, {0, 1}), false);
    transport->QueueFrame(FrameOf(CMD_GAIN, {0, 2}), false);
    // Not idle here means the queued frames are waiting behind the reply still being handled
    // rather than having been dropped.
    queuedWhileHandling = !transport->IsIdle();
  };

  transport->QueueFrame(FrameOf(CMD_HELLO), true);

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 2; }));
  EXPECT_TRUE(queuedWhileHandling);
  // Only one gain frame reaches the unit, so the first queued gain never went out.
  EXPECT_EQ(ReceivedCodes(), (std::vector<std::uint8_t>{CMD_HELLO, CMD_GAIN}));
  // The payload shows the frame that went out is the one queued second.
  EXPECT_EQ(sim->ReceivedFrames().back().raw, FrameOf(CMD_GAIN, {0, 2}));
  EXPECT_TRUE(ProcessEventsUntil([&] { return transport->IsIdle(); }));
}

TEST_F(LCommProcTest, KeepAlive_isSentWhenIdleAfterTheLastFrame) {
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);
  transport->SetKeepAliveSuppressed(false);

  transport->QueueFrame(FrameOf(CMD_HELLO), true);

  // Two replies are the hello's and the keep-alive's, the keep-alive sent once the link fell idle
  // after the hello.
  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 2; }));
  EXPECT_EQ(ReceivedCodes(), (std::vector<std::uint8_t>{CMD_HELLO, CMD_KEEP_ALIVE}));
  EXPECT_EQ(transport->ReplyTimeout(), 5000) << "the keep-alive's own time-out is for the keep-alive alone";
}

TEST_F(LCommProcTest, KeepAlive_sendsNothingWhileSuppressedOrBusy) {
  LeaveUnanswered(CMD_KEEP_ALIVE);
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);

  // Each call stands in for one tick of the keep-alive timer.
  transport->OnKeepAliveTimer();  // suppressed
  EXPECT_EQ(transport->ReplyTimeout(), 5000);
  EXPECT_TRUE(transport->IsIdle());

  transport->SetKeepAliveSuppressed(false);
  transport->OnKeepAliveTimer();  // idle: sent
  // The keep-alive is left unanswered by the simulator, so the link stays busy waiting for it.
  EXPECT_FALSE(transport->IsIdle());

  // A tick while a reply is pending must send nothing, leaving the count at one.
  transport->OnKeepAliveTimer();  // its reply is pending
  ASSERT_TRUE(sim->WaitForFrames(CMD_KEEP_ALIVE, 1, kArrivesWithin));
  EXPECT_EQ(sim->ReceivedCount(CMD_KEEP_ALIVE), 1u);
}

TEST_F(LCommProcTest, ClosedPtyMaster_endsTheLinkWithPortFailed) {
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);

  // Closing the pty master from the simulator side makes the link's reads fail.
  sim->DropLink(SimLink::Pty);

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.HasError(LINK_ERROR_PORT_FAILED); }));
  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_PORT_FAILED);
  EXPECT_TRUE(ProcessEventsUntil([&] { return !transport->IsOpen(); }));
  // Closing a link that already failed must not report a second error.
  transport->Close();
  QCoreApplication::processEvents();
  EXPECT_EQ(owner.errors.size(), 1u);
}

TEST_F(LCommProcTest, ControlBytes_passUnchangedBothWays) {
  const Bytes control{0x03, 0x0A, 0x0D, 0x11, 0x13, 0x7F};
  // The identity carries the same control bytes as the payload, so both directions pass through
  // them.
  const std::string identity = std::string("KRV-71 ") + std::string(control.begin(), control.end());
  sim->SetIdentity(identity);
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);
  // Code 200 is used only to carry the control bytes out; the first received raw frame must match
  // it byte for byte.
  const Bytes sent = FrameOf(200, control);

  transport->QueueFrame(sent, true);
  transport->QueueFrame(FrameOf(CMD_IDENTITY), true);

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 2; }));
  EXPECT_EQ(sim->ReceivedFrames().front().raw, sent);
  const Bytes& reply = owner.replies[1].frame;
  // The nine bytes beyond the identity are the six before it and the three after it that the next
  // check slices off.
  ASSERT_EQ(reply.size(), identity.size() + 9);
  EXPECT_EQ(std::string(reply.begin() + 6, reply.end() - 3), identity);
}

TEST_F(LCommProcTest, Close_fromTheReplyHandler_doesNotWaitForTheBlockedWorker) {
  ASSERT_TRUE(OpenLink(*transport));
  // Close is called on the owner's thread while the worker may still be busy.
  owner.onReply = [&](const RecordingOwner::Reply&) { transport->Close(); };

  transport->QueueFrame(FrameOf(CMD_HELLO), true);

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 1; }));
  EXPECT_FALSE(transport->IsOpen());
  QCoreApplication::processEvents();
  // No stop time-out means Close returned without waiting for the worker to finish.
  EXPECT_FALSE(owner.HasError(LINK_ERROR_STOP_TIMEOUT));
}

// Checks that a reply the worker already posted is dropped, not delivered, once the link has
// closed.
TEST_F(LCommProcTest, Close_beforeTheReplyIsHandled_makesTheReplyStale) {
  ASSERT_TRUE(OpenLink(*transport));

  transport->QueueFrame(FrameOf(CMD_HELLO), true);
  // A barrier behind a hello answered late would be logged too.
  ASSERT_TRUE(WaitWithoutEvents([&] { return !log.Lines().filter(QStringLiteral("COM R ")).isEmpty(); }))
      << "the reply was logged";
  transport->Close();
  // The worker has ended: whatever it posted is waiting in the event queue.
  QCoreApplication::processEvents();

  // The reply was in the queue when Close ran, and processing it afterwards hands nothing to the
  // owner.
  EXPECT_TRUE(owner.replies.empty());
  EXPECT_FALSE(owner.HasError(LINK_ERROR_STOP_TIMEOUT));
}

}  // namespace

namespace {

TEST_F(LCommProcTest, WaitUntilWritten_holdsUntilTheFrameIsWritten) {
  LeaveUnanswered(CMD_HELLO);
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);

  transport->QueueFrame(FrameOf(CMD_HELLO), true);
  // True as soon as the hello is on the wire, although its reply never comes.
  EXPECT_TRUE(transport->WaitUntilWritten(kArrivesWithin));
  EXPECT_TRUE(sim->WaitForFrames(CMD_HELLO, 1, kArrivesWithin));

  transport->QueueFrame(FrameOf(CMD_GOODBYE), true);  // behind the unanswered hello
  // The goodbye stays queued behind the unanswered hello, so a short wait for it to be written
  // returns false.
  EXPECT_FALSE(transport->WaitUntilWritten(50ms));
}

}  // namespace

namespace {

// Opening at 9600 baud means the unit's replies do not arrive as frames the link accepts.
TEST_F(LCommProcTest, ReplyAtAnotherBaudRate_isDroppedAndTheQueueMovesOn) {
  ASSERT_TRUE(transport->Open(QString::fromStdString(sim->PtyPath()), 9600, 8, SerialPort::NOPARITY,
                              SerialPort::ONESTOPBIT));
  transport->SetTimeout(5000);

  transport->QueueFrame(FrameOf(CMD_HELLO), true);
  transport->QueueFrame(FrameOf(CMD_GAIN, {0, 1}), true);

  // The gain still reaches the unit, so an undeliverable reply does not stall the queue.
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_GAIN) == 1 && transport->IsIdle(); }));
  EXPECT_TRUE(owner.replies.empty());
  EXPECT_EQ(log.Lines().filter("COM R ").size(), 2) << "replies are still logged";
}

TEST_F(LCommProcTest, FrameHandedInDuringResends_isNeverTornOnTheWire) {
  ASSERT_TRUE(OpenLink(*transport));
  // At 1 ms time-outs nearly every frame gets a barrier written behind it,
  // so the worker writes while the next frame is handed in.
  transport->SetTimeout(1);
  // A retry count this high keeps the link from giving up with a no-reply error during the test.
  transport->SetRetryCount(1000000);
  constexpr std::size_t kFrames = 40;
  for (std::size_t i = 0; i < kFrames; ++i) {
    // Payloads alternate between 2 and 40 bytes, each filled with the frame's index, so a torn or
    // mixed frame would not parse.
    transport->QueueFrame(FrameOf(CMD_CHANNEL_NAME, Bytes(i % 2 == 0 ? 2 : 40, static_cast<std::uint8_t>(i))), false);
    ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() >= i + 1 && transport->IsIdle(); }));
  }
  // The simulator rejected nothing, so every frame it read arrived whole.
  EXPECT_EQ(sim->RejectedCount(), 0u);
  // At least, not equal: a frame can be written again after its barrier.
  EXPECT_GE(sim->ReceivedCount(CMD_CHANNEL_NAME), kFrames);
}

}  // namespace

namespace {

TEST_F(LCommProcTest, LetFramesOut_onADeadLinkReturnsAtOnce) {
  ASSERT_TRUE(OpenLink(*transport));
  sim->DropLink(SimLink::Pty);
  // Waits until the worker itself has seen the dead port before any frame is queued.
  ASSERT_TRUE(WaitWithoutEvents([&] { return !transport->IsOpen(); }));

  // A limit no loaded machine comes near: returning before it means the
  // wait did not wait for a write that cannot happen.
  constexpr auto kLimit = 60s;
  const auto start = std::chrono::steady_clock::now();
  transport->QueueFrame(FrameOf(CMD_GOODBYE), true);
  transport->LetFramesOut(kLimit);
  transport->Close();

  EXPECT_LT(std::chrono::steady_clock::now() - start, kLimit / 2);
}

TEST_F(LCommProcTest, LetFramesOut_writesTheGoodbyePastARequestTheUnitOnlyAcknowledged) {
  SimFault noVerdict;
  noVerdict.code = CMD_PASS_SUBMIT;
  // The unit acknowledges the password but never sends its verdict.
  noVerdict.ackOnly = true;
  sim->AddFault(noVerdict);
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);
  transport->QueueFrame(FrameOf(CMD_PASS_SUBMIT, {0, '8', '5', '3', '1'}), true);
  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 1; }, 5s));
  ASSERT_FALSE(owner.replies[0].answeredCode) << "an acknowledgement is no verdict";
  transport->QueueFrame(FrameOf(CMD_GOODBYE), true);  // behind the password, which waits for its verdict

  // The goodbye must still go out although the password ahead of it is waiting for a verdict.
  transport->LetFramesOut(kArrivesWithin);
  transport->Close();

  EXPECT_TRUE(sim->WaitForFrames(CMD_GOODBYE, 1, kArrivesWithin));
}

TEST_F(LCommProcTest, LetFramesOut_writesTheGoodbyeOnceBehindAnOwedPollAndAnEditAnsweredOnlyAfterIt) {
  // A unit that answers in order: the edit's answer comes after the poll's,
  // both long after the goodbye must have gone, however busy the machine.
  constexpr auto kLetOutLimit = 10s;
  // The poll's answer comes after 30 s and the edit's 500 ms later, both well past the 10 s
  // let-out limit.
  DelayReplies(CMD_LEVELS, 3 * kLetOutLimit);
  DelayReplies(CMD_GAIN, 3 * kLetOutLimit + 500ms);
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(1000);
  transport->QueuePoll(FrameOf(CMD_LEVELS));
  // The poll is on the wire before the edit is queued, so the unit owes its answer first.
  ASSERT_TRUE(transport->WaitUntilWritten(kArrivesWithin));
  transport->QueueFrame(FrameOf(CMD_GAIN, {0, 1}), false);  // an edit, queued behind the poll the unit owes
  transport->QueueFrame(FrameOf(CMD_GOODBYE), true);        // the quit dialog's

  transport->LetFramesOut(kLetOutLimit);
  transport->Close();

  ASSERT_TRUE(sim->WaitForFrames(CMD_GOODBYE, 1, kArrivesWithin)) << "the goodbye waited for the late answers";
  // One goodbye and one gain: letting frames out must not write either twice.
  EXPECT_EQ(sim->ReceivedCount(CMD_GOODBYE), 1u);
  EXPECT_EQ(sim->ReceivedCount(CMD_GAIN), 1u);
}

TEST_F(LCommProcTest, LetFramesOut_writesTheLastFrameWithoutTheOwnersThread) {
  DelayReplies(CMD_HELLO, 100ms);
  ASSERT_TRUE(OpenLink(*transport));
  transport->SetTimeout(5000);
  transport->QueueFrame(FrameOf(CMD_HELLO), true);
  transport->QueueFrame(FrameOf(CMD_GOODBYE), true);  // behind the hello's reply

  // The hello's reply arrives while this thread handles no events.
  transport->LetFramesOut(5s);
  transport->Close();

  EXPECT_TRUE(sim->WaitForFrames(CMD_GOODBYE, 1, kArrivesWithin));
  QCoreApplication::processEvents();
  // After Close the posted reply is dropped rather than delivered.
  EXPECT_TRUE(owner.replies.empty()) << "replies are not handed over any more";
}

}  // namespace
