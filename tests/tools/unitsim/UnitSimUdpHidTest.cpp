/*
 * Tests the simulator's UDP and HID front ends using plain sockets. A UdpProbe sends datagrams on
 * loopback, to the multicast group, to the loopback broadcast address or to a unit address, and
 * waits up to three seconds for an answer and its sender. The UDP tests check that discovery
 * probes get a short answer that is not a frame, that answers come from the chosen source address
 * and from one that accepts TCP, and that frames are answered only when asked. The HID tests send
 * 65-byte reports on the peer taken from the simulator and expect 64-byte replies.
 */
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

/// A UDP socket on loopback that sends multicast out of lo.
class UdpProbe {
 public:
  UdpProbe() {
    m_fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    // Multicast leaves through the loopback interface, so the test's datagrams stay on this
    // machine.
    in_addr loopback{htonl(INADDR_LOOPBACK)};
    ::setsockopt(m_fd, IPPROTO_IP, IP_MULTICAST_IF, &loopback, sizeof loopback);
    // SO_BROADCAST lets the socket send to a broadcast address, as the discovery tests do.
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  }
  ~UdpProbe() { ::close(m_fd); }

  bool SendTo(const char* address, std::uint16_t port, const Bytes& data) const {
    sockaddr_in to{};
    to.sin_family = AF_INET;
    to.sin_port = htons(port);
    ::inet_pton(AF_INET, address, &to.sin_addr);
    return ::sendto(m_fd, data.data(), data.size(), 0, reinterpret_cast<sockaddr*>(&to), sizeof to) ==
           static_cast<ssize_t>(data.size());
  }

  std::optional<Bytes> Receive(std::string* sender = nullptr) const {
    pollfd p{m_fd, POLLIN, 0};
    // A three-second timeout; a timeout and a poll error both give nullopt.
    if (::poll(&p, 1, 3000) <= 0) {
      return std::nullopt;
    }
    // 256 bytes; recvfrom cuts longer datagrams to this size.
    std::uint8_t buffer[256];
    sockaddr_in from{};
    socklen_t length = sizeof from;
    const ssize_t n = ::recvfrom(m_fd, buffer, sizeof buffer, 0, reinterpret_cast<sockaddr*>(&from), &length);
    if (sender) {
      char text[INET_ADDRSTRLEN] = {};
      *sender = ::inet_ntop(AF_INET, &from.sin_addr, text, sizeof text);
    }
    // A failed recvfrom gives nullopt; otherwise n is the length of the datagram.
    return n < 0 ? std::nullopt : std::optional<Bytes>(Bytes(buffer, buffer + n));
  }

 private:
  int m_fd = -1;
};

bool IsFrameOfValidLength(const Bytes& datagram) {
  // A valid frame is exactly eight bytes longer than the value of its byte at index 4; a value of
  // 3, for example, needs 11 bytes. The size check comes first so the index stays in range.
  return datagram.size() > 4 && datagram.size() == datagram[4] + 8u;
}

std::unique_ptr<UnitSim> StartUdpSim(bool answerFrames, const std::string& source = {}) {
  UnitSimOptions options;
  options.udpSourceAddress = source;
  options.udp = true;
  // Port 0 lets the system choose free ports; the tests read them back with UdpFramePort and
  // UdpDiscoveryPort.
  options.udpFramePort = 0;
  options.udpDiscoveryPort = 0;
  options.answerUdpFrames = answerFrames;
  auto sim = std::make_unique<UnitSim>(options);
  // A failed start is only reported, and the simulator is returned anyway.
  EXPECT_TRUE(sim->Start()) << sim->LastError();
  return sim;
}

const Bytes kProbe{0x10, 0x02, 0x00, 0x01, 0x01, 0x16, 0x10, 0x03, 0x17};

TEST(UnitSimUdp, DiscoveryProbes_getAShortAnswerThatIsNoFrame) {
  if (!RequireLoopbackOnly()) {
    return;
  }
  auto sim = StartUdpSim(false);
  UdpProbe probe;
  ASSERT_TRUE(probe.SendTo("239.254.50.123", sim->UdpFramePort(), kProbe));
  const auto multicastAnswer = probe.Receive();
  ASSERT_TRUE(multicastAnswer);
  EXPECT_FALSE(IsFrameOfValidLength(*multicastAnswer));

  const char text[] = "Discovery: Who is out there?";
  // sizeof text includes the terminating zero, so that zero is sent as part of the datagram.
  ASSERT_TRUE(probe.SendTo("127.0.0.255", sim->UdpDiscoveryPort(), Bytes(text, text + sizeof text)));
  const auto broadcastAnswer = probe.Receive();
  ASSERT_TRUE(broadcastAnswer);
  // Both kinds of probe get the same answer.
  EXPECT_EQ(*broadcastAnswer, *multicastAnswer);
  // Both probes are counted, although neither of them is a frame.
  EXPECT_TRUE(sim->WaitUntil([&] { return sim->DiscoveryProbeCount() == 2; }, 3000ms));
}

TEST(UnitSimUdp, ChosenSourceAddress_isTheSenderOfTheAnswers) {
  if (!RequireLoopbackOnly()) {
    return;
  }
  auto sim = StartUdpSim(true, "127.0.0.20");
  UdpProbe probe;
  ASSERT_TRUE(probe.SendTo("239.254.50.123", sim->UdpFramePort(), kProbe));
  std::string sender;
  ASSERT_TRUE(probe.Receive(&sender));
  EXPECT_EQ(sender, "127.0.0.20");
  // An ordinary frame sent straight to the unit is answered from the same chosen source.
  ASSERT_TRUE(probe.SendTo("127.0.0.1", sim->UdpFramePort(), BuildEditorFrame(1, SimCode::kHello, {})));
  ASSERT_TRUE(probe.Receive(&sender));
  EXPECT_EQ(sender, "127.0.0.20");
}

/// Whether a TCP connection to `address`:`port` is accepted.
bool AcceptsTcp(const std::string& address, std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(port);
  // connect is tried only when the address parses; otherwise the result is false without any
  // attempt.
  const bool accepted = ::inet_pton(AF_INET, address.c_str(), &to.sin_addr) == 1 &&
                        ::connect(fd, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  ::close(fd);
  return accepted;
}

// One discovery setup: the TCP listen address, the UDP source address (empty when none is chosen)
// and the address the answers must come from.
struct AnnounceCase {
  const char* name;
  const char* tcpAddress;
  const char* udpSource;
  const char* announced;
};

TEST(UnitSimUdp, DiscoveryAnswers_comeFromAnAddressThatAcceptsTheTcpConnection) {
  if (!RequireLoopbackOnly()) {
    return;
  }
  // With the wildcard listen address and no source chosen, answers come from loopback, which also
  // accepts the TCP connection.
  const AnnounceCase cases[] = {
      {"one listen address", "127.0.0.30", "", "127.0.0.30"},
      {"the same address as source", "127.0.0.31", "127.0.0.31", "127.0.0.31"},
      {"every address", "0.0.0.0", "", "127.0.0.1"},
  };
  const char text[] = "Discovery: Who is out there?";
  for (const AnnounceCase& c : cases) {
    SCOPED_TRACE(c.name);
    UnitSimOptions options = NetworkOptionsOnFreePorts();
    options.tcpAddress = c.tcpAddress;
    options.udpSourceAddress = c.udpSource;
    UnitSim sim(options);
    ASSERT_TRUE(sim.Start()) << sim.LastError();
    UdpProbe probe;
    ASSERT_TRUE(probe.SendTo("239.254.50.123", sim.UdpFramePort(), kProbe));
    std::string fromProbe;
    ASSERT_TRUE(probe.Receive(&fromProbe));
    ASSERT_TRUE(probe.SendTo("127.0.0.255", sim.UdpDiscoveryPort(), Bytes(text, text + sizeof text)));
    std::string fromText;
    ASSERT_TRUE(probe.Receive(&fromText));
    EXPECT_EQ(fromProbe, c.announced);
    EXPECT_EQ(fromText, c.announced);
    // The announced address is usable: a TCP connection to it on the simulator's port succeeds.
    EXPECT_TRUE(AcceptsTcp(fromProbe, sim.TcpPort()));
  }
}

// A source address that differs from the TCP listen address makes Start fail, with an error that
// names that address.
TEST(UnitSimUdp, SourceAddressOtherThanTheTcpAddress_isRefused) {
  UnitSimOptions options = NetworkOptionsOnFreePorts();
  options.tcpAddress = "127.0.0.32";
  options.udpSourceAddress = "127.0.0.33";
  UnitSim sim(options);
  EXPECT_FALSE(sim.Start());
  EXPECT_NE(sim.LastError().find("127.0.0.33"), std::string::npos) << sim.LastError();
}

TEST(UnitSimUdp, FramesByUdp_areRecordedButNotAnsweredUnlessAsked) {
  if (!RequireLoopbackOnly()) {
    return;
  }
  // Runs once without answering and once with it.
  for (const bool answer : {false, true}) {
    auto sim = StartUdpSim(answer);
    UdpProbe client;
    ASSERT_TRUE(client.SendTo("127.0.0.1", sim->UdpFramePort(), BuildEditorFrame(1, SimCode::kHello, {})));
    // The probe sent after the frame makes sure a datagram comes back even when frames go
    // unanswered; in that case the first datagram received is the probe's short answer.
    ASSERT_TRUE(client.SendTo("127.0.0.1", sim->UdpFramePort(), kProbe));
    const auto first = client.Receive();
    ASSERT_TRUE(first);
    EXPECT_EQ(IsFrameOfValidLength(*first), answer);
    if (answer) {
      EXPECT_EQ(*first, BuildUnitFrame(1, SimCode::kHello, {}));
    }
    EXPECT_TRUE(sim->WaitForFrames(SimCode::kHello, 1, 3000ms));
    // The frame is recorded, together with its link, in both cases.
    EXPECT_EQ(sim->ReceivedFrames().front().link, SimLink::Udp);
  }
}

TEST(UnitSimHid, Reports_carryOneFrameEachWay) {
  UnitSimOptions options;
  options.hid = true;
  UnitSim sim(options);
  ASSERT_TRUE(sim.Start()) << sim.LastError();
  const int peer = sim.TakeHidPeer();
  ASSERT_GE(peer, 0);
  // The peer is handed out only once; the second call gets -1.
  EXPECT_EQ(sim.TakeHidPeer(), -1);

  // A 65-byte report: report ID 0 in byte 0, the frame from byte 1 on, and 0xEE filling the rest.
  Bytes report(65, 0xEE);
  report[0] = 0;
  const Bytes hello = BuildEditorFrame(1, SimCode::kHello, {});
  std::copy(hello.begin(), hello.end(), report.begin() + 1);
  ASSERT_EQ(::send(peer, report.data(), report.size(), 0), 65);

  pollfd p{peer, POLLIN, 0};
  ASSERT_EQ(::poll(&p, 1, 3000), 1);
  std::uint8_t input[256];
  const ssize_t n = ::recv(peer, input, sizeof input, 0);
  // Replies are 64 bytes: the unit frame followed by zeros.
  ASSERT_EQ(n, 64);
  const Bytes reply = BuildUnitFrame(1, SimCode::kHello, {});
  EXPECT_EQ(Bytes(input, input + reply.size()), reply);
  EXPECT_EQ(Bytes(input + reply.size(), input + n), Bytes(64 - reply.size(), 0));
  ASSERT_EQ(sim.ReceivedFrames().size(), 1u);
  // The recorded frame keeps the whole report's length, not the frame's length.
  EXPECT_EQ(sim.ReceivedFrames()[0].reportLength, 65u);

  // Unplug: the peer sees the end of the device; plugging again gives a new peer.
  sim.DropLink(SimLink::Hid);
  // For the peer, recv returning 0 marks the end of the device.
  EXPECT_EQ(::recv(peer, input, sizeof input, 0), 0);
  ::close(peer);
  ASSERT_TRUE(sim.ReopenLink(SimLink::Hid));
  SimTestClient client;
  // Reopening gives a new peer, which the client takes over and uses.
  client.Adopt(sim.TakeHidPeer());
  ASSERT_TRUE(client.SendRaw(report));
  const auto again = client.Receive();
  ASSERT_TRUE(again);
  EXPECT_EQ(again->code, SimCode::kHello);
}

TEST(UnitSimHid, MalformedReport_isRejectedWithoutReply) {
  UnitSimOptions options;
  options.hid = true;
  UnitSim sim(options);
  ASSERT_TRUE(sim.Start());
  SimTestClient client;
  client.Adopt(sim.TakeHidPeer());
  Bytes bad{1, 0x10, 0x02, 0x00, 0x01, 0x01, 0x10, 0x10, 0x03, 0x11};  // report id 1
  ASSERT_TRUE(client.SendRaw(bad));
  // The report is rejected, and nothing is sent back.
  EXPECT_TRUE(sim.WaitUntil([&] { return sim.RejectedCount() == 1; }, 3000ms));
  EXPECT_EQ(sim.RepliesSent(), 0u);
}

}  // namespace
