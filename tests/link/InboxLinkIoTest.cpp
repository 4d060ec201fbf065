#include "link/InboxLinkIo.h"

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <span>
#include <vector>

#include <gtest/gtest.h>

#include "link/LinkInbox.h"
#include "link/LinkMessages.h"
#include "link/LinkTransport.h"
#include "tests/link/DrivenLinkWorker.h"
#include "tests/link/RecordingOwner.h"
#include "tests/support/ProcessEventsUntil.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

const Bytes kHello{0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11};
const Bytes kHelloReply{0x10, 0x02, 0x01, 0x00, 0x01, 0x10, 0x10, 0x03, 0x10};
const Bytes kAckReply{0x10, 0x02, 0x01, 0x00, 0x02, 0x01, 0x07, 0x10, 0x03, 0x04};

// The frames a link wrote through the owner's write routine, which its
// worker calls on its own thread.
class WrittenFrames {
public:
  InboxLinkIo::Writer Writer() {
    return [this](std::span<const std::uint8_t> frame) {
      std::scoped_lock lock(m_mutex);
      m_frames.emplace_back(frame.begin(), frame.end());
    };
  }
  std::vector<Bytes> Frames() const {
    std::scoped_lock lock(m_mutex);
    return m_frames;
  }

private:
  mutable std::mutex m_mutex;
  std::vector<Bytes> m_frames;  // guards: m_mutex
};

// A link as USB and the network build it: bytes handed in by the owner,
// frames written through a routine of the owner.
class InboxOnlyTransport : public LinkTransport {
public:
  InboxOnlyTransport(QObject* owner, LinkProfile profile) : LinkTransport(owner, 1, std::move(profile), {}) {}

  bool Open() { return Start(std::make_unique<InboxLinkIo>(m_inbox, m_written.Writer())); }
  void PutReceived(const Bytes& bytes) { m_inbox->Put(bytes); }
  std::vector<Bytes> Written() const { return m_written.Frames(); }

private:
  std::shared_ptr<LinkInbox> m_inbox = std::make_shared<LinkInbox>();
  WrittenFrames m_written;
};

LinkProfile UsbLikeProfile() {
  LinkProfile profile;
  profile.replyCompleteFrom = 9;
  profile.silentTimeouts = 4;
  profile.keepAliveTimeout = 5000;
  return profile;
}

TEST(InboxLinkIo, HandOversBeforeTheWorkerReadsThem_areAllDeliveredInOrder) {
  RecordingOwner owner;
  InboxOnlyTransport transport(&owner, UsbLikeProfile());
  ASSERT_TRUE(transport.Open());
  transport.SetTimeout(5000);
  transport.SetKeepAliveSuppressed(true);

  transport.QueueFrame(kHello, true);
  transport.PutReceived(Bytes(kHelloReply.begin(), kHelloReply.begin() + 4));
  Bytes rest(kHelloReply.begin() + 4, kHelloReply.end());
  rest.insert(rest.end(), kAckReply.begin(), kAckReply.end());
  transport.PutReceived(rest);

  // The worker reads before it sends, so the hello may go out after the
  // replies were handed over.
  ASSERT_TRUE(ProcessEventsUntil([&] { return owner.replies.size() == 2 && !transport.Written().empty(); }));
  EXPECT_EQ(owner.replies[0].frame, kHelloReply);
  EXPECT_EQ(owner.replies[1].frame, kAckReply);
  EXPECT_EQ(transport.Written(), std::vector<Bytes>{kHello});
}

// The worker over an inbox link on a clock the test moves: every time-out
// counted on the link's own clock, however busy the machine.
TEST(InboxLinkIo, UnansweredFrame_isWrittenAgainAfterTwoTimeOutsAndTheLinkGivesUpAtItsGiveUpTime) {
  constexpr std::chrono::milliseconds kTimeout = 1s;
  constexpr int kRetries = 3;
  // On this clock a write takes no time; the worker rounds its waits up to whole milliseconds.
  constexpr auto kSlack = 5ms;
  const LinkProfile profile = UsbLikeProfile();
  RecordingOwner owner;
  WrittenFrames written;
  DrivenLinkWorker driven(profile, &owner, 1);
  LinkWorker& worker = driven.Worker();
  worker.SetReplyTimeout(static_cast<int>(kTimeout.count()));
  worker.SetRetryCount(kRetries);
  ASSERT_TRUE(worker.Start(std::make_unique<InboxLinkIo>(std::make_shared<LinkInbox>(), written.Writer())));

  ASSERT_TRUE(worker.Hand(kHello, true));
  ASSERT_TRUE(driven.Settle());
  std::vector<std::chrono::milliseconds> hellosAt;
  std::size_t seen = 0;
  for (;;) {
    const std::vector<Bytes> frames = written.Frames();
    for (; seen < frames.size(); ++seen) {
      if (frames[seen] == kHello) {
        hellosAt.push_back(driven.Elapsed());
      }
    }
    if (!owner.errors.empty()) {
      break;
    }
    ASSERT_TRUE(driven.PassTimeOut());
    ASSERT_LE(driven.Elapsed(), 60 * kTimeout) << "never given up";
  }
  const std::chrono::milliseconds givenUpAt = driven.Elapsed();

  EXPECT_EQ(owner.errors.front().code, LINK_ERROR_NO_REPLY);
  EXPECT_EQ(owner.errors.front().argument, 1);
  ASSERT_GE(hellosAt.size(), 2u) << "the frame and a barrier unanswered: the frame goes again";
  EXPECT_LE(hellosAt.size(), static_cast<std::size_t>(kRetries + 1)) << "written more than the retries + 1 times";
  EXPECT_EQ(written.Frames().front(), kHello);
  for (std::size_t i = 1; i < hellosAt.size(); ++i) {
    const auto gap = hellosAt[i] - hellosAt[i - 1];
    EXPECT_GE(gap, 2 * kTimeout) << "copy " << i << " written again before two time-outs";
    EXPECT_LE(gap, 2 * kTimeout + kSlack)
        << "copy " << i << " not written again once it and its barrier passed their time-outs";
  }
  const auto wholeWait = (kRetries + 1 + profile.silentTimeouts) * kTimeout;
  EXPECT_GE(givenUpAt, wholeWait);
  EXPECT_LE(givenUpAt, wholeWait + kSlack) << "the frame's whole wait from its first write";
}

}  // namespace
