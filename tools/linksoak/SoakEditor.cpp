/*
 * Holds what the soak and pace runs share: a wait that keeps the Qt event loop turning, the
 * simulator options for a pty or TCP link, and the editor-side objects wired to the simulator. The
 * constructor points the host at the session and the session at the exchange. For TCP it also
 * builds network glue on the simulator's ports and gives the glue's port to the transport factory.
 * A QTimer polls levels every kLevelPollMs while the window's flag is on. The equality checks
 * compare the simulator's state with the editor's model.
 */
#include "tools/linksoak/SoakEditor.h"

#include <algorithm>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

#include "link/INetworkView.h"
#include "link/NetworkGlue.h"
#include "tools/unitsim/SimFirAreaStore.h"
#include "tools/unitsim/UnitSim.h"

namespace {

constexpr std::uint32_t kLoopbackAddress = 0x7F000001;

/// The main window's address list and traffic monitor, reduced to the unit
/// address the link goes to.
class SoakNetworkView : public INetworkView {
public:
  // Only the selected unit address is kept. The list and log calls do nothing, so the list reads
  // as empty with no selection.
  int AddressCount() const override { return 0; }
  QString AddressAt(int) const override { return {}; }
  void InsertAddress(int, const QString&) override {}
  void ClearAddresses() override {}
  int SelectedAddressIndex() const override { return -1; }
  void SelectAddress(int) override {}
  void ShowAddressList() override {}
  std::uint32_t GetSelectedUnitAddress() const override { return m_address; }
  void SetSelectedUnitAddress(std::uint32_t address) override { m_address = address; }
  void SetHostCheckEnabled(bool) override {}
  void SetSearchStatus(const QString&) override {}
  void ShowAddress(std::uint32_t) override {}
  void AddTrafficLogLine(const QString&) override {}

private:
  std::uint32_t m_address = kLoopbackAddress;
};

}  // namespace

bool WaitWithEvents(const std::function<bool()>& condition, std::chrono::milliseconds limit) {
  QElapsedTimer clock;
  clock.start();
  while (!condition()) {
    // The condition is tested before the clock, so a condition that already holds returns true
    // even with a zero limit.
    if (clock.elapsed() > limit.count()) {
      return false;
    }
    // Handles pending events for up to 10 ms, then sleeps 1 ms so the loop does not spin while
    // nothing is due.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    ::usleep(1000);
  }
  return true;
}

UnitSimOptions SimOptionsFor(SoakLink link) {
  UnitSimOptions options;
  if (link == SoakLink::Tcp) {
    options.tcp = true;
    // Every port is 0 here; the constructor reads the real ones back through TcpPort, UdpFramePort
    // and UdpDiscoveryPort.
    options.tcpPort = 0;
    options.udp = true;
    options.udpFramePort = 0;
    options.udpDiscoveryPort = 0;
  } else {
    options.pty = true;
  }
  return options;
}

SoakEditor::SoakEditor(UnitSim& sim, SoakLink link) : m_sim(sim), m_link(link) {
  host.session = &session;
  session.SetPresetExchange(&exchange);
  if (link == SoakLink::Tcp) {
    NetworkEndpoints endpoints;
    endpoints.tcpPort = sim.TcpPort();
    endpoints.framePort = sim.UdpFramePort();
    endpoints.broadcastPort = sim.UdpDiscoveryPort();
    endpoints.defaultUnitAddress = kLoopbackAddress;
    m_view = std::make_unique<SoakNetworkView>();
    m_glue = std::make_unique<NetworkGlue>(endpoints, *m_view, traffic.Sink());
    factory.SetNetworkPort(m_glue->Port());
  }
  m_levelPoll.setInterval(kLevelPollMs);
  // The timer runs whenever RunLevelMeters(true) has started it, but it polls only while the
  // window's levelPollOn flag is set.
  QObject::connect(&m_levelPoll, &QTimer::timeout, [this] {
    if (window.levelPollOn) {
      session.PollLevels();
    }
  });
}

// Runs before the members are destroyed, so the transports close while the glue and view still
// exist.
SoakEditor::~SoakEditor() { session.CloseAllTransports(); }

void SoakEditor::Open() {
  if (m_link == SoakLink::Tcp) {
    session.OpenNetworkLink();
    return;
  }
  session.SetComPortName(QString::fromStdString(m_sim.PtyPath()));
  session.OpenSerialLink();
}

void SoakEditor::RunLevelMeters(bool on) {
  if (on) {
    m_levelPoll.start();
  } else {
    m_levelPoll.stop();
  }
}

bool SoakEditor::Linked() const { return session.IsUnitLinked() && session.HasAnyTransport(); }

bool SoakEditor::Idle() const {
  return session.GetProcessState() == 0 && session.GetBulkMode() == 0 && !exchange.IsTransferRunning() &&
         !window.progressOpen;
}

bool SoakEditor::ImageEqual() const {
  const SimImage image = m_sim.Image();
  const auto model = unit.Image().Bytes();
  // Compares the simulator's image from byte 2 to its end with the model from byte 2; the first
  // two bytes of each are left out.
  return std::equal(image.begin() + 2, image.end(), model.begin() + 2);
}

// Only the simulator's FIR area 0, turned into a store, is compared with the session's
// coefficients.
bool SoakEditor::FirEqual() const { return session.FirCoefficients() == StoreOfFirArea(m_sim.FirArea(0)); }
