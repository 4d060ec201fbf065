/*
 * Runs the simulated unit. Start opens the chosen front ends on the caller's thread and starts a
 * loop thread; Stop wakes that thread through an eventfd, joins it and closes everything. Other
 * threads reach loop-owned objects through RunOnLoop, which queues a task under m_requestMutex,
 * wakes the loop and waits for it, or runs the task at once when no loop is alive. Shared unit
 * state and counters live under m_mutex, and changes a waiter may care about call Touch, which
 * wakes WaitUntil.
 */
#include "tools/unitsim/UnitSim.h"

#include <future>
#include <netinet/in.h>
#include <sys/eventfd.h>
#include <unistd.h>

#include "tools/unitsim/SimHidDevice.h"
#include "tools/unitsim/SimPtyPort.h"
#include "tools/unitsim/SimTcpServer.h"
#include "tools/unitsim/SimUdpPorts.h"
#include "tools/unitsim/UnitSimLoopTypes.h"

namespace {

/// A TCP server listening here accepts connections on every address.
constexpr char kEveryAddress[] = "0.0.0.0";

/// The sender address of the unit's datagrams. A discovery answer tells the
/// editor where to connect, so while the TCP server listens on one address
/// every datagram leaves from that address: an editor on this machine hears
/// it from an address that accepts its connection, and one elsewhere hears
/// nothing, since no datagram from a loopback address leaves the machine.
bool ChooseUdpSource(const UnitSimOptions& options, std::string& source, std::string& error) {
  // An explicit source is kept as given when TCP is off or listens on every address; it may stay
  // empty, leaving the choice to the system.
  source = options.udpSourceAddress;
  if (!options.tcp || options.tcpAddress == kEveryAddress) {
    return true;
  }
  if (source.empty()) {
    source = options.tcpAddress;
    return true;
  }
  if (source != options.tcpAddress) {
    error = "UDP source address " + source + " is not the TCP address " + options.tcpAddress +
            ": discovery would announce an address that refuses the connection";
    return false;
  }
  return true;
}

}  // namespace

// Lateness, jitter and the random engine start from the options and can later change under
// m_mutex; the front-end objects are only created here and are opened by Start.
UnitSim::UnitSim(UnitSimOptions options)
    : m_options(std::move(options)),
      m_lateness(m_options.lateness),
      m_jitterMin(m_options.jitterMin),
      m_jitterMax(m_options.jitterMax),
      m_random(m_options.seed),
      m_pty(std::make_unique<SimPtyPort>()),
      m_tcp(std::make_unique<SimTcpServer>()),
      m_udp(std::make_unique<SimUdpPorts>()),
      m_hid(std::make_unique<SimHidDevice>()) {}

UnitSim::~UnitSim() {
  Stop();
  // exchange makes sure a concurrent TakeHidPeer and this close never both get the same
  // descriptor.
  const int peer = m_hidPeer.exchange(-1);
  if (peer >= 0) {
    ::close(peer);
  }
}

std::string UnitSim::LastError() const {
  std::scoped_lock lock(m_mutex);
  return m_lastError;
}

bool UnitSim::OpenHid(std::string& error) {
  int peer = -1;
  if (!m_hid->Create(m_options.hidInputReportLength, peer, error)) {
    return false;
  }
  // A reopen replaces the old peer, closing it if no caller has taken it.
  const int old = m_hidPeer.exchange(peer);
  if (old >= 0) {
    ::close(old);
  }
  return true;
}

bool UnitSim::OpenFrontEnds(std::string& error) {
  if (m_options.pty) {
    if (!m_pty->Open(error)) {
      return false;
    }
    std::scoped_lock lock(m_mutex);
    m_ptyPath = m_pty->SlavePath();
  }
  if (m_options.tcp) {
    if (!m_tcp->Listen(m_options.tcpAddress, m_options.tcpPort, error)) {
      return false;
    }
    // Read back after Listen so that port 0 reports the port the system chose; it is atomic, so
    // other threads read it without the lock.
    m_tcpPort = m_tcp->Port();
  }
  if (m_options.udp) {
    std::string source;
    if (!ChooseUdpSource(m_options, source, error) ||
        !m_udp->Open(m_options.udpFramePort, m_options.udpDiscoveryPort, m_options.multicastGroup, source,
                     error)) {
      return false;
    }
    m_udpFramePort = m_udp->FramePort();
    m_udpDiscoveryPort = m_udp->DiscoveryPort();
  }
  // Any failure returns at once; Start then closes whatever did open.
  return !m_options.hid || OpenHid(error);
}

void UnitSim::CloseFrontEnds() {
  m_pty->Close();
  m_tcp->Close();
  m_udp->Close();
  m_hid->Close();
  // Queued writes and the one-frame-at-a-time bookkeeping go too, so a restart begins with no held
  // replies and no frame in work.
  m_pending.clear();
  m_waiting.clear();
  m_inWork.reset();
  std::scoped_lock lock(m_mutex);
  m_waitingNow.clear();
}

bool UnitSim::Start() {
  if (m_running) {
    return true;
  }
  std::string error;
  // Stop and RunOnLoop write to this eventfd to wake the loop's poll().
  m_wakeFd = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  if (m_wakeFd < 0 || !OpenFrontEnds(error)) {
    CloseFrontEnds();
    if (m_wakeFd >= 0) {
      ::close(m_wakeFd);
      m_wakeFd = -1;
    }
    std::scoped_lock lock(m_mutex);
    // A failed eventfd leaves `error` empty, hence the fixed text.
    m_lastError = error.empty() ? "eventfd failed" : error;
    return false;
  }
  m_stopRequested = false;
  {
    std::scoped_lock lock(m_requestMutex);
    // Set before the thread starts, so tasks queued from here on are handed to the loop rather
    // than run by the caller.
    m_loopAlive = true;
  }
  m_running = true;
  m_thread = std::jthread([this] { Run(); });
  return true;
}

void UnitSim::Stop() {
  if (!m_running) {
    return;
  }
  m_stopRequested = true;
  const std::uint64_t one = 1;
  // The count is ignored: the eventfd only has to become readable for poll() to wake.
  [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
  if (m_thread.joinable()) {
    m_thread.join();
  }
  // The front ends close under m_requestMutex, so a task that RunOnLoop runs directly under that
  // lock cannot overlap the closing.
  std::scoped_lock lock(m_requestMutex);
  CloseFrontEnds();
  ::close(m_wakeFd);
  m_wakeFd = -1;
  m_running = false;
}

void UnitSim::RunOnLoop(const std::function<void()>& task) {
  // Shared with the queued task, which can outlive this call when the wait below times out.
  auto done = std::make_shared<std::promise<void>>();
  std::future<void> finished = done->get_future();
  {
    std::scoped_lock lock(m_requestMutex);
    // With no loop, the task runs on the caller's thread, still holding m_requestMutex.
    if (!m_loopAlive) {
      task();
      return;
    }
    m_requests.push_back([task, done] {
      task();
      done->set_value();
    });
  }
  const std::uint64_t one = 1;
  [[maybe_unused]] const ssize_t written = ::write(m_wakeFd, &one, sizeof one);
  // Returns after at most five seconds even if the loop has not run the task; it may still run
  // later.
  finished.wait_for(std::chrono::seconds(5));
}

void UnitSim::RunRequests() {
  std::vector<std::function<void()>> requests;
  {
    std::scoped_lock lock(m_requestMutex);
    // The queue is swapped out under the lock and run without it, so callers can queue more
    // meanwhile; those tasks run on a later pass.
    requests.swap(m_requests);
  }
  for (const auto& request : requests) {
    request();
  }
}

std::string UnitSim::PtyPath() const {
  std::scoped_lock lock(m_mutex);
  return m_ptyPath;
}

std::uint16_t UnitSim::TcpPort() const { return m_tcpPort; }
std::uint16_t UnitSim::UdpFramePort() const { return m_udpFramePort; }
std::uint16_t UnitSim::UdpDiscoveryPort() const { return m_udpDiscoveryPort; }
int UnitSim::TakeHidPeer() { return m_hidPeer.exchange(-1); }

void UnitSim::DropLink(SimLink link) {
  RunOnLoop([this, link] { DropLinkNow(link); });
}

bool UnitSim::ReopenLink(SimLink link) {
  // Shared with the task, which outlives this call if the loop is slow to take it.
  auto reopened = std::make_shared<bool>(false);  // guards: m_mutex
  RunOnLoop([this, link, reopened] {
    std::string error;
    bool ok = false;
    if (link == SimLink::Pty) {
      ok = m_pty->Open(error);
    } else if (link == SimLink::Hid) {
      ok = OpenHid(error);
    } else {
      // TCP and UDP cannot be reopened; the reason goes to LastError.
      error = "only the pty and the HID device can be reopened";
    }
    std::scoped_lock lock(m_mutex);
    *reopened = ok;
    if (link == SimLink::Pty) {
      // A failed pty reopen clears the path, so PtyPath stays empty until a reopen succeeds.
      m_ptyPath = ok ? m_pty->SlavePath() : std::string();
    }
    if (!ok) {
      m_lastError = error;
    }
    Touch();
  });
  std::scoped_lock lock(m_mutex);
  // Also false when the loop took longer than RunOnLoop's five seconds to run the task.
  return *reopened;
}

void UnitSim::AddFault(const SimFault& fault) { m_faults.Add(fault); }
void UnitSim::ClearFaults() { m_faults.Clear(); }
bool UnitSim::FaultsPending() const { return !m_faults.Empty(); }

void UnitSim::SetLateness(std::optional<std::uint8_t> code, std::chrono::milliseconds lateness) {
  std::scoped_lock lock(m_mutex);
  m_lateness.Set(code, lateness);
}

void UnitSim::SetJitter(std::chrono::milliseconds min, std::chrono::milliseconds max) {
  std::scoped_lock lock(m_mutex);
  m_jitterMin = min;
  m_jitterMax = max;
}

SimUnitState UnitSim::State() const {
  std::scoped_lock lock(m_mutex);
  return m_state;
}

void UnitSim::ModifyState(const std::function<void(SimUnitState&)>& change) {
  std::scoped_lock lock(m_mutex);
  change(m_state);
}

SimImage UnitSim::Image() const {
  std::scoped_lock lock(m_mutex);
  return m_state.image;
}

SimFirArea UnitSim::FirArea(int area) const {
  std::scoped_lock lock(m_mutex);
  // Areas 0 through kPresets are accepted; any other area gives a default SimFirArea.
  return area >= 0 && area <= SimUnitState::kPresets ? m_state.firAreas[static_cast<std::size_t>(area)]
                                                     : SimFirArea();
}

void UnitSim::SetUnitId(std::uint8_t id) {
  ModifyState([id](SimUnitState& s) { s.unitId = id; });
}

void UnitSim::SetIdentity(const std::string& identity) {
  ModifyState([&identity](SimUnitState& s) { s.identity = identity; });
}

void UnitSim::SetFirTaps(int area, const std::array<int, 9>& taps) {
  ModifyState([&](SimUnitState& s) {
    if (area < 0 || area > SimUnitState::kPresets) {
      return;
    }
    for (int c = 0; c < 9; ++c) {
      s.firAreas[static_cast<std::size_t>(area)].FillChannel(c, taps[static_cast<std::size_t>(c)]);
    }
  });
}

void UnitSim::SetPreset(int preset, const SimImage& image) {
  ModifyState([&](SimUnitState& s) {
    if (preset < 1 || preset > SimUnitState::kPresets) {
      return;
    }
    // Presets count from 1: preset 1 is stored at presets[0] but marked at slotTable[1]. Byte 0 of
    // the stored image and the slot entry both get 0xFF, which marks the preset used.
    s.presets[static_cast<std::size_t>(preset - 1)] = image;
    s.presets[static_cast<std::size_t>(preset - 1)][0] = 0xFF;
    s.slotTable[static_cast<std::size_t>(preset)] = 0xFF;
  });
}

std::vector<SimReceivedFrame> UnitSim::ReceivedFrames() const {
  std::scoped_lock lock(m_mutex);
  return m_received;
}

void UnitSim::ClearReceivedFrames() { TakeReceivedFrames(); }

std::vector<SimReceivedFrame> UnitSim::TakeReceivedFrames() {
  std::scoped_lock lock(m_mutex);
  std::vector<SimReceivedFrame> taken;
  taken.swap(m_received);
  Touch();
  return taken;
}

std::vector<SimReceivedFrame> UnitSim::RecentFrames() const {
  std::scoped_lock lock(m_mutex);
  return {m_recent.begin(), m_recent.end()};
}

std::size_t UnitSim::ReceivedCount(std::optional<std::uint8_t> code) const {
  std::scoped_lock lock(m_mutex);
  std::size_t count = 0;
  for (const SimReceivedFrame& r : m_received) {
    count += !code || r.frame.code == *code ? 1 : 0;
  }
  return count;
}

std::size_t UnitSim::RepliesSent() const {
  std::scoped_lock lock(m_mutex);
  return m_repliesSent;
}

std::size_t UnitSim::RepliesLost() const {
  std::scoped_lock lock(m_mutex);
  return m_repliesLost;
}

std::size_t UnitSim::MostRepliesHeld(std::optional<std::uint8_t> code) const {
  std::scoped_lock lock(m_mutex);
  if (!code) {
    return m_mostHeldOfAnyCode;
  }
  const auto most = m_mostHeld.find(*code);
  return most == m_mostHeld.end() ? 0 : most->second;
}

std::size_t UnitSim::FramesWaiting(std::optional<std::uint8_t> code) const {
  std::scoped_lock lock(m_mutex);
  std::size_t count = 0;
  for (const auto& [waitingCode, waiting] : m_waitingNow) {
    count += !code || waitingCode == *code ? waiting : 0;
  }
  return count;
}

void UnitSim::ResetMostRepliesHeld() {
  std::scoped_lock lock(m_mutex);
  // The peak restarts from what waits now: each code's most becomes its current count, and the
  // any-code most becomes their sum, e.g. 2 of code 0x10 and 1 of 0x20 give 3.
  m_mostHeld = m_waitingNow;
  m_mostHeldOfAnyCode = 0;
  for (const auto& [code, waiting] : m_waitingNow) {
    m_mostHeldOfAnyCode += waiting;
  }
}

std::size_t UnitSim::RejectedCount() const {
  std::scoped_lock lock(m_mutex);
  return m_rejected;
}

std::size_t UnitSim::DiscoveryProbeCount() const {
  std::scoped_lock lock(m_mutex);
  return m_discoveryProbes;
}

bool UnitSim::WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  std::unique_lock lock(m_mutex);
  while (true) {
    // Read before the condition is tested without the lock, so a change made while it runs still
    // ends the wait below and the condition is tested again.
    const std::uint64_t seen = m_generation;
    // Unlocked because the condition may call accessors that take m_mutex.
    lock.unlock();
    const bool holds = condition();
    lock.lock();
    if (holds) {
      return true;
    }
    // False once the deadline passes with no Touch since `seen`; any change before then leads to
    // another test.
    if (!m_changed.wait_until(lock, deadline, [&] { return m_generation != seen; })) {
      return false;
    }
  }
}

bool UnitSim::WaitForFrames(std::uint8_t code, std::size_t count, std::chrono::milliseconds timeout) const {
  return WaitUntil([&] { return ReceivedCount(code) >= count; }, timeout);
}

void UnitSim::Touch() {
  // Waiters compare this count with the value they saw, so a notify that arrives before they wait
  // is not lost.
  ++m_generation;
  m_changed.notify_all();
}
