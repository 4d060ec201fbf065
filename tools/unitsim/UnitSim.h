#pragma once

#include <array>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "tools/unitsim/SimFaults.h"
#include "tools/unitsim/SimFrame.h"
#include "tools/unitsim/SimLateness.h"
#include "tools/unitsim/SimLink.h"
#include "tools/unitsim/SimRandom.h"
#include "tools/unitsim/SimUnitState.h"

struct sockaddr_in;
class SimHidDevice;
class SimPtyPort;
class SimTcpServer;
class SimUdpPorts;

/// Which front ends a simulator opens, and how the unit behaves on them.
struct UnitSimOptions {
  bool pty = false;
  bool tcp = false;
  std::string tcpAddress = "127.0.0.1";
  std::uint16_t tcpPort = 9761;  ///< 0 picks a free port
  bool udp = false;
  std::uint16_t udpFramePort = 39030;    ///< 0 picks a free port
  std::uint16_t udpDiscoveryPort = 30303;  ///< 0 picks a free port
  std::string multicastGroup = "239.254.50.123";
  /// Sender address of the unit's datagrams (e.g. 127.0.0.20). Empty: the
  /// TCP address while TCP listens on one address, else the system's
  /// choice. With TCP on one address it must be that address, so that a
  /// discovery answer names an address that accepts the editor's connection.
  std::string udpSourceAddress;
  /// Answer command frames that arrive by UDP too (off: they are recorded only).
  bool answerUdpFrames = false;
  /// The datagram that answers a discovery probe; never a frame of valid length.
  std::vector<std::uint8_t> discoveryAnswer{'K', 'R', 'V', '-', '7', '1'};
  bool hid = false;
  std::size_t hidInputReportLength = 64;
  /// Leave frames addressed to another unit id (frame byte 3) unanswered.
  bool ignoreOtherUnitIds = false;
  /// Work on one frame at a time, as the unit's processor does: frames
  /// (from every link) are answered strictly in the order received, and the
  /// next one is taken up only once everything sent for the last one is
  /// out, so a frame's lateness counts from when the unit starts on it. Off:
  /// every frame is answered on its own, its lateness counted from arrival.
  bool oneFrameAtATime = false;
  /// How long the unit works on a frame of each code (see `SetLateness`).
  SimLateness lateness;
  /// A jittery unit: each frame's work takes a further time drawn between
  /// these bounds when the lateness is (see `SetJitter`).
  std::chrono::milliseconds jitterMin{0};
  std::chrono::milliseconds jitterMax{0};
  /// A lossy unit: this share (percent, 0-100) of the replies it would send
  /// is lost, each drawn when its frame arrives, as a fault is. The command
  /// is applied and, one frame at a time, still takes the unit its time.
  double lostReplyPercent = 0.0;
  /// Seed of the random draws (lost replies, jitter).
  std::uint32_t seed = 1;
};

/// TCP and UDP on, every port chosen free: the simulator as a test reaches
/// it over loopback.
inline UnitSimOptions NetworkOptionsOnFreePorts() {
  UnitSimOptions options;
  options.tcp = true;
  options.tcpPort = 0;
  options.udp = true;
  options.udpFramePort = 0;
  options.udpDiscoveryPort = 0;
  return options;
}

/// One frame the simulator received, as it arrived.
struct SimReceivedFrame {
  SimLink link = SimLink::Pty;
  SimFrame frame;  ///< unit id = frame byte 3
  std::vector<std::uint8_t> raw;
  std::size_t reportLength = 0;  ///< HID only: the output report's length
  std::chrono::steady_clock::time_point at;  ///< when it was complete
  bool replyLost = false;  ///< the lossy unit lost its reply (`UnitSimOptions::lostReplyPercent`)
};

/// A stand-in KRV-71 for tests: answers the unit's protocol over a
/// pseudo-terminal, TCP, UDP and a fake HID device, with injectable faults.
///
/// Start opens the chosen front ends on the calling thread (so their paths
/// and ports are known when it returns) and runs the simulator on a thread of
/// its own, which waits with poll() on the front ends and an eventfd. Stop
/// (also run by the destructor) is bounded and idempotent. Every public
/// function may be called from any thread; state accessors return copies.
class UnitSim {
 public:
  explicit UnitSim(UnitSimOptions options = {});
  ~UnitSim();
  UnitSim(const UnitSim&) = delete;
  UnitSim& operator=(const UnitSim&) = delete;

  /// Opens the front ends and starts the thread; false with `LastError`.
  bool Start();
  void Stop();
  bool IsRunning() const { return m_running.load(); }
  std::string LastError() const;

  // Links.
  std::string PtyPath() const;
  std::uint16_t TcpPort() const;
  std::uint16_t UdpFramePort() const;
  std::uint16_t UdpDiscoveryPort() const;
  /// The editor's end of the fake HID device; the caller owns it. -1 once taken.
  int TakeHidPeer();
  /// Drops a link as a broken cable or an unplugged unit would: closes the
  /// pty master, every TCP connection (the server keeps listening) or the
  /// HID socket. Returns once done.
  void DropLink(SimLink link);
  /// Opens the pty (a new slave path) or the HID device (a new peer) again;
  /// false with `LastError` for the other links or a failure.
  bool ReopenLink(SimLink link);

  // Faults.
  void AddFault(const SimFault& fault);
  void ClearFaults();
  /// A fault added is still waiting for its command.
  bool FaultsPending() const;
  /// How long the unit works on each frame of `code` (nullopt: of every
  /// code, forgetting the codes set on their own) before its reply goes out;
  /// applies to frames the unit starts on from now on (in the default mode:
  /// that arrive from now on). A fault's `delay` adds to it.
  void SetLateness(std::optional<std::uint8_t> code, std::chrono::milliseconds lateness);
  /// Adds to every frame's lateness a time drawn between `min` and `max`
  /// (0 and 0: none), from when the lateness is drawn on.
  void SetJitter(std::chrono::milliseconds min, std::chrono::milliseconds max);

  // The unit's state.
  SimUnitState State() const;
  /// Runs `change` on the state under the simulator's lock; `change` must not call this object.
  void ModifyState(const std::function<void(SimUnitState&)>& change);
  SimImage Image() const;
  SimFirArea FirArea(int area) const;
  void SetUnitId(std::uint8_t id);
  void SetIdentity(const std::string& identity);
  /// Fills a FIR area with the given tap count per channel (0 = identity).
  void SetFirTaps(int area, const std::array<int, 9>& taps);
  /// Stores `image` as preset n (1-30) and marks it used; its name is image bytes 2-15.
  void SetPreset(int preset, const SimImage& image);

  // What happened.
  std::vector<SimReceivedFrame> ReceivedFrames() const;
  /// Forgets the frames received so far (the counters of replies stay).
  void ClearReceivedFrames();
  /// The frames received so far, forgotten as they are handed over.
  std::vector<SimReceivedFrame> TakeReceivedFrames();
  /// How many of the last frames received RecentFrames keeps: more than a
  /// failing test's printout shows (LinkTrafficRecord).
  static constexpr std::size_t kRecentFrames = 1000;
  /// The last kRecentFrames frames received, oldest first, those forgotten
  /// by ClearReceivedFrames and TakeReceivedFrames included: every copy the
  /// link wrote that reached the unit, resends too, for a failure to show.
  std::vector<SimReceivedFrame> RecentFrames() const;
  /// Frames received with this code (any code when nullopt).
  std::size_t ReceivedCount(std::optional<std::uint8_t> code = std::nullopt) const;
  /// Replies written (each copy counts; a split reply counts once).
  std::size_t RepliesSent() const;
  /// Replies the lossy unit lost (`UnitSimOptions::lostReplyPercent`).
  std::size_t RepliesLost() const;
  /// The most frames with this command code (nullopt: of any code) the
  /// unit had waiting at once since the start or `ResetMostRepliesHeld`.
  /// One frame at a time: frames received and not yet answered, the one the
  /// unit works on included (a frame whose reply is lost counts until its
  /// work is done). Otherwise: replies a lateness or delay held back.
  std::size_t MostRepliesHeld(std::optional<std::uint8_t> code = std::nullopt) const;
  /// The frames with this command code (nullopt: of any code) waiting now,
  /// counted as `MostRepliesHeld` counts them.
  std::size_t FramesWaiting(std::optional<std::uint8_t> code = std::nullopt) const;
  /// Forgets the most held so far (e.g. once a test's link is up): from
  /// now on, the most held counts from what waits now.
  void ResetMostRepliesHeld();
  /// Frames the assemblers refused (bad markers or checksum), all links.
  std::size_t RejectedCount() const;
  /// Discovery probes answered (multicast frames and broadcast texts); a
  /// probe whose answer the system refused to send is not counted.
  std::size_t DiscoveryProbeCount() const;
  /// Waits until `condition` holds, re-testing it whenever the simulator
  /// receives, answers or drops something; false after `timeout`.
  /// `condition` may call this object's accessors.
  bool WaitUntil(const std::function<bool()>& condition, std::chrono::milliseconds timeout) const;
  /// Waits until `count` frames with `code` have arrived.
  bool WaitForFrames(std::uint8_t code, std::size_t count, std::chrono::milliseconds timeout) const;

 private:
  struct Origin;
  struct PendingWrite;
  struct WaitingFrame;
  using TimePoint = std::chrono::steady_clock::time_point;

  void Run();
  void RunOnLoop(const std::function<void()>& task);
  void RunRequests();
  bool OpenFrontEnds(std::string& error);
  void CloseFrontEnds();
  bool OpenHid(std::string& error);
  void ServiceUdp(int fd, bool discoveryPort);
  void ServiceHid();
  void Dispatch(const Origin& origin, const std::vector<std::uint8_t>& raw, std::size_t reportLength = 0);
  void AnswerDiscovery(const Origin& origin);
  void CountRejected(std::size_t count);
  /// Applies `frame` to the unit and sends what the unit sends for it,
  /// its reply at `due`.
  void Respond(const Origin& origin, const SimFrame& frame, const SimFault& fault, TimePoint due);
  void Answer(const Origin& origin, std::uint8_t command, const SimFrame& reply, const SimFault& fault,
              TimePoint due);
  /// Writes now when `due` has come, else keeps the bytes until then.
  void SendAt(TimePoint due, const Origin& origin, std::vector<std::uint8_t> bytes, std::size_t replies,
              std::uint8_t command);
  void DropLinkAt(TimePoint due, const Origin& origin);
  void Write(const Origin& origin, const std::vector<std::uint8_t>& bytes, std::size_t replies);
  std::chrono::milliseconds WorkTime(std::uint8_t code, const SimFault& fault);
  /// One frame at a time: the unit is still at work on a frame.
  bool Working() const;
  /// One frame at a time: takes up the frames waiting while the unit is free.
  void WorkOnWaitingFrames();
  /// Counts the frames waiting now and raises the most held to it; wakes
  /// the waiters when the count changed. The caller holds m_mutex.
  void CountWaiting();
  void FlushPendingWrites();
  int PollTimeout() const;
  void DropLinkNow(SimLink link);
  /// Wakes every waiter; the caller holds m_mutex.
  void Touch();

  const UnitSimOptions m_options;
  SimFaultSet m_faults;

  mutable std::mutex m_mutex;
  SimUnitState m_state;                          // guards: m_mutex
  std::vector<SimReceivedFrame> m_received;      // guards: m_mutex
  std::deque<SimReceivedFrame> m_recent;         // guards: m_mutex
  std::size_t m_repliesSent = 0;                 // guards: m_mutex
  SimLateness m_lateness;                        // guards: m_mutex
  std::chrono::milliseconds m_jitterMin;         // guards: m_mutex
  std::chrono::milliseconds m_jitterMax;         // guards: m_mutex
  SimRandom m_random;                            // guards: m_mutex
  std::size_t m_repliesLost = 0;                 // guards: m_mutex
  std::map<std::uint8_t, std::size_t> m_mostHeld;  // guards: m_mutex
  std::size_t m_mostHeldOfAnyCode = 0;           // guards: m_mutex
  std::map<std::uint8_t, std::size_t> m_waitingNow;  // guards: m_mutex
  std::size_t m_rejected = 0;                    // guards: m_mutex
  std::size_t m_discoveryProbes = 0;             // guards: m_mutex
  std::uint64_t m_generation = 0;                // guards: m_mutex
  std::string m_lastError;                       // guards: m_mutex
  std::string m_ptyPath;                         // guards: m_mutex
  mutable std::condition_variable m_changed;

  std::mutex m_requestMutex;
  std::vector<std::function<void()>> m_requests;  // guards: m_requestMutex
  bool m_loopAlive = false;                       // guards: m_requestMutex

  // Owned by the simulator's thread while it runs.
  std::unique_ptr<SimPtyPort> m_pty;
  std::unique_ptr<SimTcpServer> m_tcp;
  std::unique_ptr<SimUdpPorts> m_udp;
  std::unique_ptr<SimHidDevice> m_hid;
  std::vector<PendingWrite> m_pending;
  /// One frame at a time: the frames received and not yet taken up, the
  /// code of the one the unit works on, and when that work is done.
  std::deque<WaitingFrame> m_waiting;
  std::optional<std::uint8_t> m_inWork;
  TimePoint m_busyUntil;
  /// The last reply given to each command code (for `SimFault::staleReplyOf`).
  std::map<std::uint8_t, SimFrame> m_lastReplies;

  std::atomic<int> m_hidPeer{-1};
  std::atomic<std::uint16_t> m_tcpPort{0};
  std::atomic<std::uint16_t> m_udpFramePort{0};
  std::atomic<std::uint16_t> m_udpDiscoveryPort{0};
  int m_wakeFd = -1;
  std::atomic<bool> m_running{false};
  std::atomic<bool> m_stopRequested{false};
  std::jthread m_thread;
};
