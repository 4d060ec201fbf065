/*
 * Tests of the network link search against two simulated units on loopback addresses that share
 * one set of ports: picking an address in the IP box, entering an id and address in the setup
 * dialog, and linking through the search dialog. The suite builds the units, the main window and
 * its search and setup dialogs once, and only when the host has no non-loopback interface. Each
 * test starts from the two addresses a scan found and ends by disconnecting and quieting the
 * search dialog. TcpHellos and StatusRecordingWindow let the tests tell which unit the TCP link
 * reached and what the window showed before it did.
 */
#include <arpa/inet.h>
#include <chrono>
#include <cstdint>
#include <memory>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <utility>
#include <vector>

#include <gtest/gtest.h>

#include "app/TfmMain.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "link/LUnitSession.h"
#include "link/NetworkGlue.h"
#include "link/NetworkPort.h"
#include "platform/io/HostAddresses.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "protocol/LUnitControl.h"
#include "tests/app/LinkSearchTestSupport.h"
#include "tests/app/RecordedTransportFactory.h"
#include "tests/support/NetworkConfinement.h"
#include "tests/support/ProcessEventsUntil.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/labels/TRzLabel.h"

namespace {

using namespace std::chrono_literals;

// IPv4 addresses in host byte order, since UdpListener applies htonl to them; kUnitOne and
// kUnitTwo are the two units' addresses, and kListener is one on which no simulator is started.
constexpr std::uint32_t kLoopback = 0x7F000001;
constexpr std::uint32_t kUnitOne = 0x7F000005;
constexpr std::uint32_t kUnitTwo = 0x7F000009;
constexpr std::uint32_t kListener = 0x7F000007;

/// The main window that keeps every text the network link shows in the
/// search dialog, with how many hellos unit two had then received.
class StatusRecordingWindow : public TfmMain {
public:
  using TfmMain::TfmMain;
  // Records each status with unit two's hello count at that moment, so a test can tell whether a
  // text came before any hello reached it; unitTwo stays null until the suite sets it, and
  // statuses recorded until then carry zero.
  void SetSearchStatus(const QString& text) override {
    statuses.emplace_back(text, unitTwo != nullptr ? unitTwo->ReceivedCount(CMD_HELLO) : 0);
    TfmMain::SetSearchStatus(text);
  }
  std::vector<std::pair<QString, std::size_t>> statuses;
  UnitSim* unitTwo = nullptr;
};

// Counts only the hellos received over TCP, the one link that tells the two units apart.
std::size_t TcpHellos(const UnitSim& sim) {
  std::size_t count = 0;
  for (const SimReceivedFrame& frame : sim.ReceivedFrames()) {
    count += frame.link == SimLink::Tcp && frame.frame.code == CMD_HELLO ? 1 : 0;
  }
  return count;
}

/// A UDP socket of the test on a loopback address: what reaches it.
class UdpListener {
public:
  // The socket is non-blocking, so Take returns at once when nothing is queued.
  UdpListener(std::uint32_t address, std::uint16_t port) : m_fd(::socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK, 0)) {
    // Address reuse is set before binding, since the port bound is the one the simulators also use
    // for frames.
    const int on = 1;
    ::setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_port = htons(port);
    addr.sin_addr.s_addr = htonl(address);
    // A failed socket or bind leaves m_bound false; the tests check Bound before relying on Take.
    m_bound = ::bind(m_fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr) == 0;
  }
  ~UdpListener() { ::close(m_fd); }
  bool Bound() const { return m_bound; }
  /// The next datagram, or an empty one.
  std::vector<std::uint8_t> Take() {
    std::vector<std::uint8_t> data(2048);
    const ssize_t n = ::recv(m_fd, data.data(), data.size(), 0);
    // recv gives -1 when no datagram is waiting on the non-blocking socket, and that becomes an
    // empty vector; a datagram longer than 2048 bytes is cut to that length.
    data.resize(n > 0 ? static_cast<std::size_t>(n) : 0);
    return data;
  }

private:
  int m_fd;
  bool m_bound = false;
};

/// Two simulated units on the network, 127.0.0.5 (id 1) and 127.0.0.9
/// (id 2), on the same ports, and the main window with its search and
/// setup dialogs on those ports.
class LinkSearchNetworkTest : public ::testing::Test {
protected:
  // Builds nothing when the host has any non-loopback interface; window then stays null and SetUp
  // fails each test.
  static void SetUpTestSuite() {
    if (!NonLoopbackInterfaces().empty()) {
      return;
    }
    // The host's addresses are hooked to report the loopback address only.
    HostAddresses::SetHook([] { return std::vector<std::uint32_t>{kLoopback}; });
    // Unit one is started with zero ports, and unit two is then started on the ports unit one
    // reports, so both units sit on the same ports at different addresses.
    unitOne = StartUnit("127.0.0.5", 0, 0, 0, 1);
    if (unitOne == nullptr) {
      return;
    }
    unitTwo = StartUnit("127.0.0.9", unitOne->TcpPort(), unitOne->UdpFramePort(), unitOne->UdpDiscoveryPort(), 2);
    if (unitTwo == nullptr) {
      return;
    }
    // The window is pointed at the units' ports, with unit one as its default address.
    NetworkEndpoints endpoints;
    endpoints.tcpPort = unitOne->TcpPort();
    endpoints.framePort = unitOne->UdpFramePort();
    endpoints.broadcastPort = unitOne->UdpDiscoveryPort();
    endpoints.defaultUnitAddress = kUnitOne;
    factory = std::make_unique<RecordedTransportFactory>();
    window = std::make_unique<StatusRecordingWindow>(*factory, nullptr, endpoints);
    window->unitTwo = unitTwo.get();
    factory->SetNetworkPort(window->Network()->Port());
    network = std::make_unique<TfmNetwork>(*window);
    setup = std::make_unique<TfmNetworkSetup>(*window);
  }
  // Releases in the reverse of construction: the dialogs built on the window first, then the
  // window, then the factory it was built on, then the units, and last the address hook.
  static void TearDownTestSuite() {
    setup.reset();
    network.reset();
    window.reset();
    factory.reset();
    unitTwo.reset();
    unitOne.reset();
    HostAddresses::SetHook({});
  }

  static std::unique_ptr<UnitSim> StartUnit(const char* address, std::uint16_t tcp, std::uint16_t frame,
                                           std::uint16_t discovery, std::uint8_t id) {
    UnitSimOptions options;
    options.tcp = true;
    options.tcpAddress = address;
    options.tcpPort = tcp;
    options.udp = true;
    options.udpFramePort = frame;
    options.udpDiscoveryPort = discovery;
    options.udpSourceAddress = address;
    auto sim = std::make_unique<UnitSim>(options);
    if (!sim->Start()) {
      return nullptr;
    }
    sim->SetUnitId(id);
    return sim;
  }

  void SetUp() override {
    ASSERT_TRUE(RequireLoopbackOnly());
    ASSERT_NE(window, nullptr);
    // Two addresses means the window's scan has listed both units; up to 10 s of event processing
    // is allowed for it.
    ASSERT_TRUE(ProcessEventsUntil([] { return window->AddressCount() == 2; }, 10s));
  }
  void TearDown() override {
    // A null factory means SetUpTestSuite stopped early, so there is nothing to tear down.
    if (factory == nullptr) {
      return;
    }
    factory->Traffic().PrintIfFailed({unitOne.get(), unitTwo.get()});
    window->Session().Disconnect();
    window->ReportLinkBroken();
    QuietSearchDialog();
    setup->Hide();
    // An address set by hand joins the list: the next test starts from the
    // two units a scan finds.
    if (window->AddressCount() != 2) {
      window->Network()->sbIpScanClick();
    }
  }

  /// The setup dialog's Set with this id and address, as a user enters them.
  static void SetUpLink(int id, std::uint32_t address) {
    setup->Show();
    setup->edId->SetText(QString::number(id));
    // Fills the four address fields from the most significant byte down: for kUnitTwo, 0x7F000009,
    // i = 0 gives 0x7F = 127, i = 1 and i = 2 give 0, and i = 3 gives 9.
    for (int i = 0; i < 4; ++i) {
      setup->AddressFields()[i]->SetText(QString::number((address >> (24 - 8 * i)) & 0xFF));
    }
    setup->bnSet->Click();
  }

  static inline std::unique_ptr<UnitSim> unitOne;
  static inline std::unique_ptr<UnitSim> unitTwo;
  static inline std::unique_ptr<RecordedTransportFactory> factory;
  static inline std::unique_ptr<StatusRecordingWindow> window;
  static inline std::unique_ptr<TfmNetwork> network;
  static inline std::unique_ptr<TfmNetworkSetup> setup;
  HookedSerialUnits noPorts;
};

TEST_F(LinkSearchNetworkTest, PickedAddressAndId_linkTheSecondUnitOverTcpAndReadIt) {
  auto& list = *window->Controls().Find<TRzComboBox>(QStringLiteral("rzcIpAddress"));
  ASSERT_EQ(list.Items(), (QStringList{"127.0.0.5", "127.0.0.9"}));
  list.SetItemIndex(1);
  list.OnChange(&list);
  EXPECT_EQ(window->State().SelectedUnitAddress, kUnitTwo);
  SetUpLink(2, kUnitTwo);
  EXPECT_FALSE(setup->isVisible());
  EXPECT_EQ(window->GetUnitId(), 2);
  // A mark in unit two's image: seeing it in the editor's image proves the read-out came from unit
  // two.
  unitTwo->ModifyState([](SimUnitState& state) { state.image[2] = 'T'; });

  auto& link = *window->Controls().Find<TRzBmpButton>(QStringLiteral("rzbMenuLink"));
  ASSERT_TRUE(RunBoundedModal([&] { link.Click(); }, 30s));
  ASSERT_TRUE(window->Session().IsUnitLinked());
  EXPECT_EQ(window->Controls().Find<TLabel>(QStringLiteral("lbShowIp"))->Caption(), "IP : 127.0.0.9");
  // The search counter reads 1/1: a single candidate was tried.
  EXPECT_EQ(network->lblDeviceID->Caption(), "1/1");
  ASSERT_TRUE(ProcessEventsUntil([] { return window->UnitControl().Image().Bytes()[2] == 'T'; }, 60s));
  // Datagrams to either unit may reach either simulator (both listen on
  // every address); the link itself is the TCP connection.
  EXPECT_EQ(TcpHellos(*unitOne), 0u);
  EXPECT_GE(TcpHellos(*unitTwo), 1u);
  // Holds when some "Network Connecting" status was recorded while unit two had received no hello
  // yet, so that text was shown before the connection's first hello.
  bool connectingBeforeHello = false;
  for (const auto& [text, hellos] : window->statuses) {
    connectingBeforeHello = connectingBeforeHello || (text == "Network Connecting" && hellos == 0);
  }
  EXPECT_TRUE(connectingBeforeHello);
}

TEST_F(LinkSearchNetworkTest, AddressSetByHand_isTheOneTheIpBoxShowsOnceLinked) {
  auto& list = *window->Controls().Find<TRzComboBox>(QStringLiteral("rzcIpAddress"));
  // Unit one is picked in the list, but the setup dialog then names unit two: the link has to
  // follow the address set by hand.
  list.SetItemIndex(0);
  list.OnChange(&list);
  ASSERT_EQ(window->State().SelectedUnitAddress, kUnitOne);
  SetUpLink(2, kUnitTwo);
  // Cleared so the hello counts below belong to this link only.
  unitOne->ClearReceivedFrames();
  unitTwo->ClearReceivedFrames();
  unitTwo->ModifyState([](SimUnitState& state) { state.image[2] = 'H'; });

  auto& link = *window->Controls().Find<TRzBmpButton>(QStringLiteral("rzbMenuLink"));
  ASSERT_TRUE(RunBoundedModal([&] { link.Click(); }, 30s));
  ASSERT_TRUE(window->Session().IsUnitLinked());
  ASSERT_TRUE(ProcessEventsUntil([] { return window->UnitControl().Image().Bytes()[2] == 'H'; }, 60s));
  EXPECT_EQ(window->Controls().Find<TLabel>(QStringLiteral("lbShowIp"))->Caption(), "IP : 127.0.0.9");
  // The IP box's selection moves to the linked address.
  EXPECT_EQ(list.Items().value(list.ItemIndex()), "127.0.0.9");
  EXPECT_EQ(TcpHellos(*unitOne), 0u);
  EXPECT_GE(TcpHellos(*unitTwo), 1u);
}

TEST_F(LinkSearchNetworkTest, ManualAddress_isTheDestinationOfTheUdpFramesToo) {
  // Listens at an address where no simulator runs, on the units' frame port, so a datagram
  // arriving here can only be one sent to the manual address.
  UdpListener listener(kListener, unitOne->UdpFramePort());
  ASSERT_TRUE(listener.Bound());
  unitOne->ClearReceivedFrames();
  unitTwo->ClearReceivedFrames();
  SetUpLink(1, kListener);
  EXPECT_EQ(window->Network()->Port()->UdpDestination(), kListener);
  // The link is opened directly, without the search dialog.
  window->Session().OpenNetworkLink();
  std::vector<std::uint8_t> datagram;
  ASSERT_TRUE(ProcessEventsUntil([&] { return !(datagram = listener.Take()).empty(); }, 5s));
  ASSERT_GT(datagram.size(), 5u);
  // Byte 5 of the datagram is compared with the hello command code; the size check before it keeps
  // the index in range.
  EXPECT_EQ(datagram[5], CMD_HELLO);
  // Neither simulator received a hello, so the frames went to the manual address alone.
  EXPECT_EQ(unitOne->ReceivedCount(CMD_HELLO) + unitTwo->ReceivedCount(CMD_HELLO), 0u);
}

}  // namespace
