#include "link/LinkWorker.h"

#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <span>
#include <vector>

#include <QCoreApplication>

#include <gtest/gtest.h>

#include "link/LinkIo.h"
#include "link/LinkMessages.h"
#include "platform/threads/EventFd.h"
#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"
#include "tests/link/DrivenLinkWorker.h"
#include "tests/link/LatchedLinkIo.h"
#include "tests/link/RecordingOwner.h"
#include "tests/support/ProcessEventsUntil.h"

namespace {

using namespace std::chrono_literals;
using WorkerBytes = std::vector<std::uint8_t>;

// A frame of unit 1 with this code and payload; the worker does not look
// into it beyond its code.
WorkerBytes Frame(std::uint8_t code, std::uint8_t payload = 0) {
  return {0x10, 0x02, 0x00, 0x01, 0x02, code, payload, 0x10, 0x03, 0x00};
}

// Requests the unit answers with a reply of their own code, so that one
// frame stands for the request and its answer.
constexpr std::uint8_t kFirst = CMD_CURRENT_PRESET;
constexpr std::uint8_t kSecond = CMD_READ_PRESET_DIRECTORY;
constexpr std::uint8_t kThird = CMD_LEVELS;

// A worker on a LatchedLinkIo whose replies the test sends, on a clock the
// test moves: no time-out passes unless the test lets it.
class LatchedWorkerTest : public ::testing::Test {
protected:
  void SetUp() override {
    worker.SetReplyTimeout(60000);
    ASSERT_TRUE(worker.Start(std::make_unique<LatchedLinkIo>(io)));
  }

  bool WaitForWrites(std::size_t count) {
    return ProcessEventsUntil([&] { return io->WrittenCount() >= count; }, 5s);
  }

  RecordingOwner owner;
  std::shared_ptr<LinkIoRecord> io = std::make_shared<LinkIoRecord>();
  DrivenLinkWorker driven{LinkProfile{}, &owner, 3};
  LinkWorker& worker = driven.Worker();
};

TEST_F(LatchedWorkerTest, TwoRepliesInOneRead_writeTheNextFrameAndMoveTheQueueOnOnce) {
  worker.Hand(Frame(kFirst), true);
  ASSERT_TRUE(WaitForWrites(1));
  worker.Hand(Frame(kSecond), true);
  worker.Hand(Frame(kThird), true);

  // The answer to the first frame and a second answer (to a resend) arrive together.
  WorkerBytes twice = Frame(kFirst);
  const WorkerBytes again = Frame(kFirst);
  twice.insert(twice.end(), again.begin(), again.end());
  io->Receive(twice);

  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 2 && io->WrittenCount() >= 2; }, 5s));
  EXPECT_EQ(io->Written(), (std::vector<WorkerBytes>{Frame(kFirst), Frame(kSecond)})) << "both replies delivered, one frame taken";
  EXPECT_FALSE(worker.IsIdle());

  io->Receive(Frame(kSecond));
  ASSERT_TRUE(WaitForWrites(3));
  io->Receive(Frame(kThird));
  ASSERT_TRUE(ProcessEventsUntil([&] { return worker.IsIdle(); }, 5s));
  EXPECT_EQ(io->Written(), (std::vector<WorkerBytes>{Frame(kFirst), Frame(kSecond), Frame(kThird)}));
  EXPECT_EQ(owner.replies.size(), 4u);
}

TEST_F(LatchedWorkerTest, FrameCount_countsEveryFrameHandedInAndEachAnsweredOnce) {
  worker.Hand(Frame(kFirst), true);
  ASSERT_TRUE(WaitForWrites(1));
  worker.Hand(Frame(kSecond), true);
  worker.HandPoll(Frame(kThird));
  worker.HandPoll(Frame(kThird));  // a second poll while one waits: not taken
  EXPECT_EQ(worker.FrameCount().handedIn, 3u);
  EXPECT_EQ(worker.FrameCount().answered, 0u);

  WorkerBytes twice = Frame(kFirst);
  const WorkerBytes again = Frame(kFirst);
  twice.insert(twice.end(), again.begin(), again.end());
  io->Receive(twice);
  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 2 && io->WrittenCount() >= 2; }, 5s));
  EXPECT_EQ(worker.FrameCount().answered, 1u) << "a second answer answers nothing";
  io->Receive(Frame(kSecond));
  ASSERT_TRUE(WaitForWrites(3));
  EXPECT_EQ(worker.FrameCount().answered, 2u);
  io->Receive(Frame(kThird));
  ASSERT_TRUE(ProcessEventsUntil([&] { return worker.IsIdle(); }, 5s));
  EXPECT_EQ(worker.FrameCount().handedIn, 3u);
  EXPECT_EQ(worker.FrameCount().answered, 3u);
}

TEST_F(LatchedWorkerTest, AReplyOfAnotherCode_answersNothingAndTheFrameWaitsForItsOwnAnswer) {
  worker.Hand(Frame(CMD_RECALL_PRESET, 2), true);
  ASSERT_TRUE(WaitForWrites(1));
  worker.Hand(Frame(kFirst), true);

  // A late second answer to an earlier level poll comes in while the
  // recall waits for its acknowledgement.
  io->Receive(Frame(CMD_LEVELS));
  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 1; }, 5s));
  EXPECT_FALSE(owner.replies[0].answeredCode) << "delivered as answering nothing";
  EXPECT_EQ(worker.FrameCount().answered, 0u);

  io->Receive(Frame(CMD_ACK));
  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 2 && io->WrittenCount() >= 2; }, 5s));
  EXPECT_EQ(owner.replies[1].answeredCode, std::optional<std::uint8_t>(CMD_RECALL_PRESET));
  EXPECT_EQ(worker.FrameCount().answered, 1u);
  EXPECT_EQ(io->Written(), (std::vector<WorkerBytes>{Frame(CMD_RECALL_PRESET, 2), Frame(kFirst)}))
      << "the next frame goes out only after the recall's own answer";
}

TEST_F(LatchedWorkerTest, FrameHandedInDuringABarrier_neverTearsTheFrameOnTheWire) {
  worker.Hand(Frame(1, 0x11), true);
  ASSERT_TRUE(WaitForWrites(1));
  // The time-out writes a barrier behind the unanswered frame: hold that
  // write halfway and hand the next frame in meanwhile.
  io->latch.Close();
  ASSERT_TRUE(driven.MoveToTimeOut());
  ASSERT_TRUE(io->latch.WaitUntilHolding());
  worker.Hand(Frame(2, 0x22), true);
  io->latch.Open();
  ASSERT_TRUE(driven.Settle());
  ASSERT_EQ(io->WrittenCount(), 2u) << "the next frame waits for the first one's answer";
  const WorkerBytes barrier = SerializeCommand(LCmd(1, CMD_CURRENT_PRESET), SERIALIZE_FRAME);
  ASSERT_EQ(io->Written()[1], barrier) << "the held write is the barrier, whole";

  // The first frame's answer and the barrier's let the second go.
  io->Receive(Frame(1, 0x11));
  io->Receive(barrier);
  ASSERT_TRUE(WaitForWrites(3));
  EXPECT_EQ(io->Written(), (std::vector<WorkerBytes>{Frame(1, 0x11), barrier, Frame(2, 0x22)}))
      << "each frame whole, the second once the first was answered";
}

// Where a link's write hangs, and what became of the worker's I/O.
struct WriteGate {
  bool Wait(const bool& flag) {
    std::unique_lock lock(mutex);
    return changed.wait_for(lock, 5s, [&] { return flag; });
  }
  void Set(bool& flag) {
    {
      std::scoped_lock lock(mutex);
      flag = true;
    }
    changed.notify_all();
  }

  std::mutex mutex;
  std::condition_variable changed;
  bool entered = false;    // guards: mutex
  bool released = false;   // guards: mutex
  bool destroyed = false;  // guards: mutex
};

// A link whose write ignores the stop request until the test releases it.
class HangingIo : public LinkIo {
public:
  explicit HangingIo(std::shared_ptr<WriteGate> gate) : m_gate(std::move(gate)) {}
  ~HangingIo() override { m_gate->Set(m_gate->destroyed); }
  HangingIo(const HangingIo&) = delete;
  HangingIo& operator=(const HangingIo&) = delete;

  int ReadFd() const override { return m_never.Fd(); }
  bool ReadAvailable(std::vector<std::uint8_t>&) override { return true; }
  void Write(std::span<const std::uint8_t>, int) override {
    m_gate->Set(m_gate->entered);
    m_gate->Wait(m_gate->released);
  }

private:
  std::shared_ptr<WriteGate> m_gate;
  EventFd m_never;
};

TEST(LinkWorker, WorkerThatDoesNotStopInTime_isLeftToEndWithoutTheTransport) {
  RecordingOwner owner;
  auto gate = std::make_shared<WriteGate>();
  {
    LinkWorker worker(LinkProfile{}, &owner, 7, {});
    ASSERT_TRUE(worker.Start(std::make_unique<HangingIo>(gate)));
    worker.Hand({0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11}, true);
    ASSERT_TRUE(gate->Wait(gate->entered));

    EXPECT_FALSE(worker.Stop(20ms));
  }  // the transport's side is gone while its worker still runs

  gate->Set(gate->released);
  EXPECT_TRUE(gate->Wait(gate->destroyed)) << "the worker ended on its own";
  ASSERT_TRUE(ProcessEventsUntil([&] { return !owner.errors.empty(); }));
  QCoreApplication::processEvents();
  ASSERT_EQ(owner.errors.size(), 1u);
  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_STOP_TIMEOUT);
  EXPECT_EQ(owner.errors.front().generation, 7u);
}

}  // namespace
