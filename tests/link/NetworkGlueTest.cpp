/*
 * Tests how the glue finds units: it probes for them, lists the units that answer in a recording
 * view and makes the chosen one the unit address that the port's UDP destination and TCP client
 * follow. The fixture starts a UnitSim on system-chosen UDP ports and points the glue at them. It
 * answers host address queries from hostAddresses through a hook. HearFrom feeds answers straight
 * into IdUDPServerUDPRead, so the ordering and selection tests need no traffic, while the probe
 * tests wait on the simulator's probe count.
 */
#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/LNetProc.h"
#include "link/NetworkGlue.h"
#include "link/NetworkPort.h"
#include "platform/io/HostAddresses.h"
#include "platform/io/TcpClientSocket.h"
#include "platform/io/UdpSocket.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "protocol/LCmd.h"
#include "tests/link/RecordingNetworkView.h"
#include "tests/link/RecordingOwner.h"
#include "tests/protocol/HexBytes.h"
#include "tests/support/NetworkConfinement.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;
using Bytes = std::vector<std::uint8_t>;

// The checks below look only at the sender address that comes with these bytes, never at the bytes
// themselves.
const Bytes kAnswer{'K', 'R', 'V', '-', '7', '1'};

// Every address literal in these tests goes through here, so a text that ParseAddress rejects
// fails at value().
std::uint32_t Address(const char* text) { return NetworkGlue::ParseAddress(QString::fromLatin1(text)).value(); }

/// The glue probing a simulated unit on loopback, with the host's
/// addresses answered by a hook (127.0.0.1 unless a test says otherwise).
class NetworkGlueTest : public ::testing::Test {
protected:
  void SetUp() override {
    // A fatal failure in SetUp keeps the test body from running, so nothing is probed unless
    // RequireLoopbackOnly holds.
    ASSERT_TRUE(RequireLoopbackOnly());
    // The hook reads the member each time it is asked, so a test that changes hostAddresses before
    // calling the glue changes what the glue sees.
    HostAddresses::SetHook([this] { return hostAddresses; });
    UnitSimOptions options;
    options.udp = true;
    // Port 0 lets the system choose free ports, which are read back below through UdpFramePort and
    // UdpDiscoveryPort.
    options.udpFramePort = 0;
    options.udpDiscoveryPort = 0;
    sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(sim->Start()) << sim->LastError();
    NetworkEndpoints endpoints;
    endpoints.framePort = sim->UdpFramePort();
    endpoints.broadcastPort = sim->UdpDiscoveryPort();
    endpoints.defaultUnitAddress = kLoopback;
    glue = std::make_unique<NetworkGlue>(endpoints, view);
  }

  // The hook captures this fixture's this pointer, so it must be cleared before the fixture is
  // destroyed.
  void TearDown() override { HostAddresses::SetHook({}); }

  /// Datagrams from each sender, as units answering a probe.
  void HearFrom(const std::vector<const char*>& senders) {
    for (const char* sender : senders) {
      // Each call stands for one reply datagram from that sender, delivered synchronously without
      // a socket.
      glue->IdUDPServerUDPRead(kAnswer, Address(sender));
    }
  }

  std::vector<std::uint32_t> hostAddresses{kLoopback};
  RecordingNetworkView view;
  std::unique_ptr<UnitSim> sim;
  std::unique_ptr<NetworkGlue> glue;
};

TEST_F(NetworkGlueTest, aPassProbesTheGroupAndTheBroadcastAddressAndListsTheUnitThatAnswers) {
  // Fixes the serialized discovery command, so a change in framing shows here and not only as a
  // timed-out probe count.
  EXPECT_EQ(Hex(SerializeCommand(CM_MCS_CMD(1, CMD_DISCOVERY), SERIALIZE_FRAME)), "10 02 00 01 01 16 10 03 17");
  glue->MakeHostBroadcastAddress();
  glue->BuildHostBroadcastList();
  EXPECT_EQ(glue->HostBroadcastList(), (std::vector<QString>{"127.0.0.255", "127.0.0.255"}));
  EXPECT_EQ(glue->HostScanCount(), 2);

  glue->SendDiscovery();
  // The simulator counts the exact probe frame and the exact 29-byte text.
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->DiscoveryProbeCount() == 2 && view.AddressCount() == 1; }, 5s));
  EXPECT_EQ(view.TrafficStartingWith("Scan Host"), QStringList{"Scan Host 0/2: 127.0.0.255, ListIndex = -1"});
  EXPECT_EQ(view.addresses, QStringList{"127.0.0.1"});
  EXPECT_EQ(view.selected, 0);
  // The single answer becomes entry 0, the selection and the unit address.
  EXPECT_EQ(view.unitAddress, kLoopback);
  EXPECT_TRUE(view.listShown);
  EXPECT_EQ(glue->Port()->UdpDestination(), kLoopback);
  EXPECT_EQ(glue->Port()->ClientSocket().Address(), kLoopback);
}

TEST_F(NetworkGlueTest, aHostWithTwoAddressesMakesThreePassesAfterTheScanButton) {
  // A second host address adds a third list entry, and so a third pass.
  hostAddresses = {kLoopback, Address("127.0.0.2")};
  glue->MakeHostBroadcastAddress();
  // A unit already heard from before the scan; the click clears the list, as the next checks show.
  HearFrom({"127.0.0.7"});
  glue->sbIpScanClick();
  EXPECT_TRUE(view.addresses.isEmpty());
  EXPECT_EQ(glue->Port()->UdpDestination(), std::nullopt);
  // Ticks until the view's hostCheck goes false, at most 10 times, so a scan that never ends fails
  // the check below instead of hanging.
  for (int tick = 0; tick < 10 && view.hostCheck; ++tick) {
    glue->tmHostCheckTimer();
  }
  EXPECT_FALSE(view.hostCheck);
  EXPECT_EQ(view.TrafficStartingWith("Scan Host").size(), 3);
  // Each pass probes the group and one broadcast address, so three passes make six probes.
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->DiscoveryProbeCount() == 6; }, 5s)) << sim->DiscoveryProbeCount();
}

// The search dialog's status is the dialog's own, from the language
// tables: a probe that goes nowhere writes no text of the link's into it.
TEST_F(NetworkGlueTest, aProbeThatCannotBeSentWritesNothingIntoTheSearchStatus) {
  // The first probe must really go out, so the empty status below covers a probe that was sent as
  // well as one that was not.
  glue->sbIpScanClick();
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->DiscoveryProbeCount() >= 1; }, 20s));
  EXPECT_TRUE(view.searchStatus.isEmpty());
  // As on a host without any network: the probe goes nowhere.
  glue->Port()->UdpServer().Close();
  glue->sbIpScanClick();
  EXPECT_TRUE(view.searchStatus.isEmpty()) << view.searchStatus.join(QLatin1Char('|')).toStdString();
}

TEST_F(NetworkGlueTest, aHostWithoutAddressesProbesTheGroupOnlyAndLongListsAndDatagramsAreWhole) {
  hostAddresses.clear();
  glue->MakeHostBroadcastAddress();
  glue->BuildHostBroadcastList();
  glue->SendDiscovery();
  // With no host address, a pass sends only the group probe, so the count stops at one.
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->DiscoveryProbeCount() == 1 && view.AddressCount() == 1; }, 5s));

  for (int i = 1; i <= 6; ++i) {
    hostAddresses.push_back(0x0A000000u | static_cast<std::uint32_t>(i) << 8 | 1u);
  }
  glue->BuildHostBroadcastList();
  // Six host entries plus one more, just as one host address gave two above.
  EXPECT_EQ(glue->HostBroadcastList().size(), 7u);
  EXPECT_EQ(glue->HostBroadcastList().back(), "10.0.6.255");
  EXPECT_EQ(glue->HostScanCount(), 7);
  glue->IdUDPServerUDPRead(Bytes(3, 0x10), kLoopback);
  glue->IdUDPServerUDPRead(Bytes(300, 0x10), kLoopback);
  // The 300-byte datagram's log line must match the line for 24 bytes (0x10 + 8), so the line
  // shows no more than that many of its bytes.
  EXPECT_EQ(view.TrafficStartingWith("UDP R ").back(), FormatLinkLogLine("UDP R ", Bytes(0x10 + 8, 0x10)));
}

struct OrderCase {
  std::string name;
  std::vector<const char*> senders;
  QStringList listed;
};

TEST_F(NetworkGlueTest, sendersAreListedLastOctetFirstAndEntryZeroIsTheUnitAddressAfterEachInsertion) {
  const std::vector<OrderCase> cases{
      {"one subnet", {"127.0.0.20", "127.0.0.5", "127.0.0.9"}, {"127.0.0.5", "127.0.0.9", "127.0.0.20"}},
      {"the last octet weighs most", {"127.0.1.5", "127.0.2.3"}, {"127.0.2.3", "127.0.1.5"}},
  };
  for (const OrderCase& c : cases) {
    SCOPED_TRACE(c.name);
    view.ClearAddresses();
    for (const char* sender : c.senders) {
      HearFrom({sender});
      EXPECT_EQ(view.selected, 0);
      EXPECT_EQ(view.unitAddress, Address(view.AddressAt(0).toLatin1().constData()));
      EXPECT_EQ(glue->Port()->UdpDestination(), view.unitAddress);
      EXPECT_EQ(view.shownAddresses.back(), view.unitAddress);
    }
    EXPECT_EQ(view.addresses, c.listed);
  }
}

TEST_F(NetworkGlueTest, aListedSenderLeavesTheSelectionOnTheUnitAddress) {
  HearFrom({"127.0.0.5", "127.0.0.9"});
  const std::size_t shown = view.shownAddresses.size();
  // A repeat from a listed sender neither reorders nor reselects, and shows no new address.
  HearFrom({"127.0.0.9"});
  EXPECT_EQ(view.selected, 0);
  EXPECT_EQ(view.unitAddress, Address("127.0.0.5"));
  EXPECT_EQ(glue->Port()->UdpDestination(), Address("127.0.0.5"));
  EXPECT_EQ(view.shownAddresses.size(), shown);
}

TEST_F(NetworkGlueTest, whileANetworkTransportExistsANewSenderOnlyJoinsTheList) {
  HearFrom({"127.0.0.9"});
  RecordingOwner owner;
  LNetProc transport(&owner, 1, glue->Port());
  HearFrom({"127.0.0.5", "127.0.0.20"});
  EXPECT_EQ(view.addresses, (QStringList{"127.0.0.5", "127.0.0.9", "127.0.0.20"}));
  EXPECT_EQ(view.selected, 1);
  EXPECT_EQ(view.unitAddress, Address("127.0.0.9"));
  EXPECT_EQ(glue->Port()->UdpDestination(), Address("127.0.0.9"));
  EXPECT_EQ(glue->Port()->ClientSocket().Address(), Address("127.0.0.9"));
}

TEST_F(NetworkGlueTest, sendersThatJoinedUnselectedDuringALinkAreListedOnceAfterItEnds) {
  {
    RecordingOwner owner;
    LNetProc transport(&owner, 1, glue->Port());
    HearFrom({"127.0.0.9", "127.0.0.5"});
    ASSERT_EQ(view.selected, -1);
  }
  HearFrom({"127.0.0.9", "127.0.0.5", "127.0.0.9"});
  EXPECT_EQ(view.addresses, (QStringList{"127.0.0.5", "127.0.0.9"}));
  EXPECT_EQ(view.selected, 1);
  EXPECT_EQ(view.unitAddress, Address("127.0.0.9"));
  EXPECT_EQ(glue->Port()->UdpDestination(), Address("127.0.0.9"));
  EXPECT_EQ(glue->Port()->ClientSocket().Address(), Address("127.0.0.9"));
}

TEST_F(NetworkGlueTest, pickingAnAddressMakesItTheUnitAddress) {
  HearFrom({"127.0.0.5", "127.0.0.9"});
  view.SelectAddress(1);
  // SelectAddress changes only the view; this call carries the choice to the unit address, the UDP
  // destination and the client.
  glue->rzcIpAddressChange();
  EXPECT_EQ(view.unitAddress, Address("127.0.0.9"));
  EXPECT_EQ(view.shownAddresses.back(), Address("127.0.0.9"));
  EXPECT_EQ(glue->Port()->UdpDestination(), Address("127.0.0.9"));
  EXPECT_EQ(glue->Port()->ClientSocket().Address(), Address("127.0.0.9"));
}

struct HandSetCase {
  std::string name;
  std::vector<const char*> senders;
  const char* address;
  QStringList listed;
};

TEST_F(NetworkGlueTest, anAddressSetByHandIsTheEntrySelectedInTheList) {
  const std::vector<HandSetCase> cases{
      {"a listed unit", {"127.0.0.5", "127.0.0.9"}, "127.0.0.9", {"127.0.0.5", "127.0.0.9"}},
      {"an address no unit answered from", {"127.0.0.5", "127.0.0.9"}, "127.0.0.7",
       {"127.0.0.5", "127.0.0.7", "127.0.0.9"}},
      {"an empty list", {}, "127.0.0.7", {"127.0.0.7"}},
  };
  for (const HandSetCase& c : cases) {
    SCOPED_TRACE(c.name);
    view.ClearAddresses();
    // listShown is reset so that each case proves ListUnitAddress shows the list itself.
    view.listShown = false;
    HearFrom(c.senders);
    view.SetSelectedUnitAddress(Address(c.address));
    glue->ListUnitAddress();
    EXPECT_EQ(view.addresses, c.listed);
    EXPECT_EQ(view.AddressAt(view.selected), c.address);
    EXPECT_EQ(view.unitAddress, Address(c.address));
    EXPECT_TRUE(view.listShown);
  }
}

}  // namespace
