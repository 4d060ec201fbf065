#include <atomic>
#include <chrono>
#include <cstdint>
#include <thread>
#include <vector>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "platform/io/HostAddresses.h"
#include "platform/io/TcpClientSocket.h"
#include "platform/io/UdpSocket.h"
#include "platform/threads/TTimer.h"
#include "tests/link/LoopbackTcpPeer.h"
#include "tests/support/NetworkConfinement.h"
#include "tests/support/ProcessEventsUntil.h"

namespace {

using namespace std::chrono_literals;

/// A client connected to a loopback peer, with its events counted.
class TcpClientSocketTest : public ::testing::Test {
protected:
  void SetUp() override {
    ASSERT_TRUE(RequireLoopbackOnly());
    ASSERT_TRUE(peer.IsListening());
    client.OnConnect = [this] { ++connects; };
    client.OnDisconnect = [this] { ++closes; };
    client.OnError = [this](int&) { ++errors; };
    client.SetAddress(kLoopback);
    client.SetPort(peer.Port());
    client.SetActive(true);
    ASSERT_TRUE(ProcessEventsUntil([&] { return connects == 1 && peer.Accept(); }));
  }

  LoopbackTcpPeer peer;
  TcpClientSocket client;
  int connects = 0;
  int closes = 0;
  int errors = 0;
};

TEST_F(TcpClientSocketTest, eachReadTakesAtMostWhatTheHandlerAsksFor) {
  std::vector<int> reads;
  client.OnRead = [&] {
    std::uint8_t buffer[100];
    reads.push_back(client.ReceiveBuf(buffer, 100));
  };
  ASSERT_TRUE(peer.Write(std::vector<std::uint8_t>(250, 0x5A)));
  ASSERT_TRUE(ProcessEventsUntil([&] { return reads.size() == 3; }));
  EXPECT_EQ(reads, (std::vector<int>{100, 100, 50}));
}

TEST_F(TcpClientSocketTest, peerCloseGivesOneClosedEventAndLaterSendsFailWithoutSigpipe) {
  const std::vector<std::uint8_t> frame(9, 0x10);
  peer.CloseConnection();
  // Sends after the peer closed, before this end has noticed: the second
  // meets the peer's reset and would raise SIGPIPE without MSG_NOSIGNAL.
  bool failed = false;
  for (int i = 0; i < 100 && !failed; ++i) {
    failed = !client.Send(frame);
  }
  ASSERT_TRUE(ProcessEventsUntil([&] { return !client.Active(); }));
  ProcessEventsUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(closes, 1) << "the end of stream or the reset after it ends the connection once";
  EXPECT_FALSE(client.Send(frame));
}

TEST_F(TcpClientSocketTest, peerEndingTheConnectionGivesOneClosedEventWhetherTheHandlerReadsOrNot) {
  struct Case {
    const char* name;
    bool reset;
    bool handlerReads;  ///< the end is met by the read handler's ReceiveBuf, else by the socket itself
    int errors;
  };
  for (const Case& c : {Case{"closed", false, false, 0}, Case{"reset", true, false, 1},
                        Case{"closed after a reply", false, true, 0}}) {
    SCOPED_TRACE(c.name);
    if (!client.Active()) {
      client.SetActive(true);
      ASSERT_TRUE(ProcessEventsUntil([&] { return client.Active() && connects == 1 && peer.Accept(); }));
    }
    closes = 0;
    errors = 0;
    std::vector<int> reads;
    client.OnRead = [&] {
      std::uint8_t buffer[100];
      reads.push_back(client.ReceiveBuf(buffer, 100));
      // A reader that keeps reading meets the end itself.
      while (c.handlerReads && reads.back() > 0) {
        reads.push_back(client.ReceiveBuf(buffer, 100));
      }
    };
    if (c.handlerReads) {
      // The last reply and the end come together: the handler reads past the reply.
      ASSERT_TRUE(peer.Write(std::vector<std::uint8_t>(9, 0x10)));
    }
    c.reset ? peer.ResetConnection() : peer.CloseConnection();
    ASSERT_TRUE(ProcessEventsUntil([&] { return !client.Active(); }));
    ProcessEventsUntil([] { return false; }, std::chrono::milliseconds(100));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(errors, c.errors);
    if (c.handlerReads) {
      EXPECT_EQ(reads, (std::vector<int>{9, -1}));
    }
    connects = 0;
  }
}

TEST_F(TcpClientSocketTest, closingThisEndRaisesNothing) {
  client.Close();
  peer.CloseConnection();
  ProcessEventsUntil([] { return false; }, std::chrono::milliseconds(100));
  EXPECT_EQ(closes, 0);
  EXPECT_EQ(errors, 0);
}

TEST_F(TcpClientSocketTest, sendWaitingForRoomEndsWhenTheSocketCloses) {
  // The peer reads nothing, so a large send waits for room until Close.
  std::atomic<bool> sending{false};
  std::atomic<bool> result{true};
  std::thread worker([&] {
    sending = true;
    result = client.Send(std::vector<std::uint8_t>(64 << 20, 0x10));
  });
  const bool waiting = ProcessEventsUntil([&] { return sending && peer.Pending() > 0; }, 60s);
  // Close ends the send and the thread is joined whether or not the wait
  // saw it start: a thread left joinable would end the whole process.
  client.Close();
  worker.join();
  ASSERT_TRUE(waiting) << "the send never started";
  EXPECT_FALSE(result);
  EXPECT_FALSE(client.Active());
}

/// A loopback port that refuses every connection: bound, never listening.
class RefusingPort {
public:
  RefusingPort() : m_fd(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0)) {
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(kLoopback);
    socklen_t length = sizeof address;
    if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 &&
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) == 0) {
      m_port = ntohs(address.sin_port);
    }
  }
  ~RefusingPort() {
    if (m_fd >= 0) {
      ::close(m_fd);
    }
  }
  RefusingPort(const RefusingPort&) = delete;
  RefusingPort& operator=(const RefusingPort&) = delete;
  std::uint16_t Port() const { return m_port; }

private:
  int m_fd;
  std::uint16_t m_port = 0;
};

/// A client with its events counted, not yet active.
struct CountedClient {
  explicit CountedClient(std::uint16_t port) {
    client.OnConnect = [this] { ++connects; };
    client.OnDisconnect = [this] { ++closes; };
    client.OnError = [this](int&) { ++errors; };
    client.SetAddress(kLoopback);
    client.SetPort(port);
  }
  TcpClientSocket client;
  int connects = 0;
  int closes = 0;
  int errors = 0;
};

/// What a send gave: -1 while it runs.
int Outcome(bool sent) { return sent ? 1 : 0; }

TEST(TcpClientConnectTest, refusedConnectWithASendRightAfterActivating_raisesOneErrorAndNothingElse) {
  ASSERT_TRUE(RequireLoopbackOnly());
  // The link writes its first frame from its worker as soon as the client
  // is active; a send on the GUI thread at once finds the refusal waiting.
  for (const bool fromWorker : {false, true}) {
    SCOPED_TRACE(fromWorker ? "sent from a worker thread" : "sent from the GUI thread");
    RefusingPort port;
    ASSERT_NE(port.Port(), 0);
    CountedClient counted(port.Port());
    const std::vector<std::uint8_t> frame(9, 0x10);
    std::atomic<int> sent{-1};
    counted.client.SetActive(true);
    std::jthread worker;
    if (fromWorker) {
      worker = std::jthread([&] { sent = Outcome(counted.client.Send(frame)); });
    } else {
      sent = Outcome(counted.client.Send(frame));
    }
    // Once inactive the client watches its socket no more: nothing follows.
    ASSERT_TRUE(ProcessEventsUntil([&] { return !counted.client.Active() && sent >= 0; }));
    EXPECT_EQ(sent, 0) << "nothing is written to a connection that was never made";
    EXPECT_EQ(counted.errors, 1);
    EXPECT_EQ(counted.connects, 0);
    EXPECT_EQ(counted.closes, 0) << "no connection, so none ended";
  }
}

TEST(TcpClientConnectTest, sendFromAWorkerRightAfterActivating_goesOutOnceConnected) {
  ASSERT_TRUE(RequireLoopbackOnly());
  LoopbackTcpPeer peer;
  ASSERT_TRUE(peer.IsListening());
  CountedClient counted(peer.Port());
  const std::vector<std::uint8_t> frame{0x10, 0x02, 0x01, 0x00, 0x00, 0x10, 0x03, 0x12};
  std::atomic<int> sent{-1};
  counted.client.SetActive(true);
  std::jthread worker([&] { sent = Outcome(counted.client.Send(frame)); });
  std::vector<std::uint8_t> received;
  ASSERT_TRUE(ProcessEventsUntil([&] {
    if (peer.IsConnected() || peer.Accept()) {
      const std::vector<std::uint8_t> bytes = peer.ReadAvailable();
      received.insert(received.end(), bytes.begin(), bytes.end());
    }
    return sent >= 0 && received.size() >= frame.size();
  }));
  EXPECT_EQ(sent, 1);
  EXPECT_EQ(received, frame);
  EXPECT_EQ(counted.connects, 1);
  EXPECT_EQ(counted.errors, 0);
}

TEST(UdpSocketTest, datagramsArriveWholeWithTheirSender) {
  ASSERT_TRUE(RequireLoopbackOnly());
  UdpSocket socket;
  ASSERT_TRUE(socket.Open());
  std::vector<std::size_t> sizes;
  std::vector<std::uint32_t> senders;
  socket.OnDatagram = [&](std::span<const std::uint8_t> data, std::uint32_t sender, std::uint16_t) {
    sizes.push_back(data.size());
    senders.push_back(sender);
  };
  for (const std::size_t size : {std::size_t{3}, std::size_t{300}, std::size_t{9000}}) {
    ASSERT_TRUE(socket.SendTo(kLoopback, socket.LocalPort(), std::vector<std::uint8_t>(size, 0x10)));
  }
  ASSERT_TRUE(ProcessEventsUntil([&] { return sizes.size() == 3; }));
  EXPECT_EQ(sizes, (std::vector<std::size_t>{3, 300, 9000}));
  EXPECT_EQ(senders, (std::vector<std::uint32_t>(3, kLoopback)));
  socket.Close();
  EXPECT_FALSE(socket.SendTo(kLoopback, 9, std::vector<std::uint8_t>(3, 0)));
}

TEST(UdpSocketTest, aFloodOfDatagramsLeavesTheEventLoopRunning) {
  ASSERT_TRUE(RequireLoopbackOnly());
  constexpr int kBurst = 100000;
  constexpr int kInFlight = 64;
  UdpSocket socket;
  UdpSocket flood;
  ASSERT_TRUE(socket.Open());
  ASSERT_TRUE(flood.Open());
  const std::vector<std::uint8_t> datagram(9, 0x10);
  int sent = 0;
  const auto sendOne = [&] {
    flood.SendTo(kLoopback, socket.LocalPort(), datagram);
    ++sent;
  };
  // Every datagram taken sends the next, so the socket stays readable
  // until the timer has run, or the whole burst has gone when it cannot run
  // before; the timer starts with the flood.
  TTimer timer;
  timer.SetEnabled(false);
  timer.SetInterval(1);
  int sentWhenTimerRan = -1;
  timer.OnTimer = [&](TObject*) {
    timer.SetEnabled(false);
    sentWhenTimerRan = sent;
  };
  socket.OnDatagram = [&](std::span<const std::uint8_t>, std::uint32_t, std::uint16_t) {
    if (sentWhenTimerRan < 0 && !timer.Enabled()) {
      timer.SetEnabled(true);
    }
    if (sentWhenTimerRan < 0 && sent < kBurst) {
      sendOne();
    }
  };
  for (int i = 0; i < kInFlight; ++i) {
    sendOne();
  }
  // A loop that serves its timers stops the flood at once; one that does
  // not stops it only after the whole burst.
  ASSERT_TRUE(ProcessEventsUntil([&] { return sentWhenTimerRan >= 0; }, 120s)) << sent << " datagrams sent";
  EXPECT_LT(sentWhenTimerRan, kBurst) << "the timer ran only after the flood";
}

TEST(HostAddressesTest, loopbackIsNoHostAddressAndTheHookAnswersInstead) {
  ASSERT_TRUE(RequireLoopbackOnly());
  EXPECT_TRUE(HostAddresses::List().empty());
  HostAddresses::SetHook([] { return std::vector<std::uint32_t>{kLoopback}; });
  EXPECT_EQ(HostAddresses::List(), std::vector<std::uint32_t>{kLoopback});
  HostAddresses::SetHook({});
  EXPECT_TRUE(HostAddresses::List().empty());
}

}  // namespace
