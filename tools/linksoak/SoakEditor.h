#pragma once

#include <chrono>
#include <functional>
#include <memory>

#include <QTimer>

#include "link/LPresetExchange.h"
#include "link/LUnitSession.h"
#include "link/LinkTransportFactory.h"
#include "link/SessionUnitHost.h"
#include "protocol/LUnitControl.h"
#include "tools/linksoak/CountingTransportFactory.h"
#include "tools/linksoak/SoakTraffic.h"
#include "tools/linksoak/SoakWindow.h"
#include "tools/unitsim/UnitSim.h"

class INetworkView;
class NetworkGlue;

/// Handles the thread's events until `condition` holds; false after `limit`.
bool WaitWithEvents(const std::function<bool()>& condition, std::chrono::milliseconds limit);

/// The link a run goes over.
enum class SoakLink { Pty, Tcp };

/// The simulator's options for a run over `link`: a pty, or TCP with the
/// UDP ports the network glue also sends each frame to (the unit records
/// those copies and answers only the TCP one).
UnitSimOptions SimOptionsFor(SoakLink link);

/// The editor's side of a run against the simulator: the unit model, the
/// session and the preset exchange over the real transports, the window
/// stand-in with the main window's level-meter timer, and the network glue
/// for a TCP link. The transports log into `traffic` and hand their frames
/// through `counting`. Made after the simulator has started, which it must
/// not outlive; GUI thread.
class SoakEditor {
public:
  /// The main window's level-meter poll interval.
  static constexpr int kLevelPollMs = 300;

  SoakEditor(UnitSim& sim, SoakLink link);
  ~SoakEditor();
  SoakEditor(const SoakEditor&) = delete;
  SoakEditor& operator=(const SoakEditor&) = delete;

  /// Opens the link to the simulator (its pty path as it is now); the
  /// handshake and the read-out follow.
  void Open();
  /// Polls the levels every kLevelPollMs while the window has the meters on
  /// (`StartLevelPoll` until `StopLiveDisplay`), as the main window does.
  void RunLevelMeters(bool on);
  bool Linked() const;
  /// No exchange under way and no progress window open.
  bool Idle() const;
  bool ImageEqual() const;
  bool FirEqual() const;

  SoakTraffic traffic;
  SessionUnitHost host;
  LUnitControl unit{host};
  SoakWindow window;
  LinkTransportFactory factory{traffic.Sink()};
  CountingTransportFactory counting{factory};
  LUnitSession session{unit, window, counting};
  LPresetExchange exchange{session, unit, window, window};

private:
  UnitSim& m_sim;
  const SoakLink m_link;
  std::unique_ptr<INetworkView> m_view;
  std::unique_ptr<NetworkGlue> m_glue;
  QTimer m_levelPoll;
};
