/*
 * Runs the simulator's single event loop and turns what arrives on its links into recorded frames
 * and scheduled replies. Each pass polls a wake descriptor plus every open link: the pty, the TCP
 * listener and its connections, both UDP sockets and HID. Each received frame is handed to
 * Dispatch, which parses it, records it under m_mutex, draws its fault, and either answers at once
 * through Respond or queues it for one-frame-at-a-time work. Replies due later wait in m_pending;
 * FlushPendingWrites sends them, or drops their link, when their time comes, and PollTimeout sizes
 * each poll wait to the nearest such deadline. Counters and recent frames change under m_mutex,
 * while m_pending and m_waiting are changed here without it.
 */
#include "tools/unitsim/UnitSim.h"

#include <algorithm>
#include <cerrno>
#include <iterator>
#include <poll.h>
#include <unistd.h>
#include <utility>

#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/SimHidDevice.h"
#include "tools/unitsim/SimPtyPort.h"
#include "tools/unitsim/SimTcpServer.h"
#include "tools/unitsim/SimUdpPorts.h"
#include "tools/unitsim/UnitSimLoopTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

const char kDiscoveryText[] = "Discovery: Who is out there?";

// Hang-up and error count as readable too, so the link's read runs, sees the failure and lets the
// link be dropped.
bool Readable(const pollfd& p) { return (p.revents & (POLLIN | POLLHUP | POLLERR)) != 0; }

}  // namespace

// Loops until a stop is requested or poll fails with anything but EINTR. The descriptor set is
// rebuilt every pass because links open and close between passes; index 0 is always the wake
// descriptor. Once the loop ends, it marks the loop dead under m_requestMutex, runs each request
// still queued and clears the list.
void UnitSim::Run() {
  while (!m_stopRequested) {
    std::vector<pollfd> fds{{m_wakeFd, POLLIN, 0}};
    const auto add = [&fds](int fd) {
      fds.push_back({fd, POLLIN, 0});
      return fds.size() - 1;
    };
    // An index equal to none marks a link that was not polled this pass, so its revents is never
    // read.
    const std::size_t none = static_cast<std::size_t>(-1);
    const std::size_t pty = m_pty->IsOpen() ? add(m_pty->Fd()) : none;
    const std::size_t listen = m_tcp->IsOpen() ? add(m_tcp->ListenFd()) : none;
    // Connections are kept by id, not by list position, because reading one of them, or Accept,
    // can change the list before its turn.
    std::vector<std::pair<int, std::size_t>> connections;
    for (const SimTcpServer::Connection& c : m_tcp->Connections()) {
      connections.emplace_back(c.id, add(c.fd.Get()));
    }
    const std::size_t udpFrame = m_udp->IsOpen() ? add(m_udp->FrameFd()) : none;
    const std::size_t udpDiscovery = m_udp->IsOpen() ? add(m_udp->DiscoveryFd()) : none;
    const std::size_t hid = m_hid->IsOpen() ? add(m_hid->Fd()) : none;

    // A signal (EINTR) just starts the next pass; any other poll failure ends the loop.
    if (::poll(fds.data(), fds.size(), PollTimeout()) < 0 && errno != EINTR) {
      break;
    }
    if (fds[0].revents & POLLIN) {
      std::uint64_t count = 0;
      // Drains the pending wakeup before the queued requests run.
      [[maybe_unused]] const ssize_t n = ::read(m_wakeFd, &count, sizeof count);
      RunRequests();
    }
    // A request run just above may have asked to stop.
    if (m_stopRequested) {
      break;
    }
    // IsOpen is asked again because a request run above may have closed the pty after it was added
    // to the set.
    if (pty != none && Readable(fds[pty]) && m_pty->IsOpen()) {
      std::vector<std::vector<std::uint8_t>> frames;
      std::size_t rejected = 0;
      const bool ok = m_pty->Read(frames, rejected);
      CountRejected(rejected);
      for (const auto& frame : frames) {
        Dispatch(Origin{SimLink::Pty}, frame);
      }
      // Frames read before the failure are dispatched first; only then is the link dropped.
      if (!ok) {
        DropLinkNow(SimLink::Pty);
      }
    }
    if (listen != none && Readable(fds[listen])) {
      m_tcp->Accept();
    }
    for (const auto& [id, index] : connections) {
      if (!Readable(fds[index])) {
        continue;
      }
      // Looked up again by id: an earlier step of this pass may have removed it, since a dropLink
      // fault closes every TCP connection.
      auto& list = m_tcp->Connections();
      const auto it = std::find_if(list.begin(), list.end(), [id = id](const auto& c) { return c.id == id; });
      if (it == list.end()) {
        continue;
      }
      std::vector<std::vector<std::uint8_t>> frames;
      std::size_t rejected = 0;
      const bool ok = m_tcp->Read(*it, frames, rejected);
      CountRejected(rejected);
      for (const auto& frame : frames) {
        Origin origin{SimLink::Tcp};
        origin.connectionId = id;
        Dispatch(origin, frame);
      }
      if (!ok) {
        // Only this connection closes, unlike DropLinkNow(SimLink::Tcp), which closes all of them.
        m_tcp->CloseConnection(id);
      }
    }
    if (udpFrame != none && Readable(fds[udpFrame]) && m_udp->IsOpen()) {
      ServiceUdp(m_udp->FrameFd(), false);
    }
    if (udpDiscovery != none && Readable(fds[udpDiscovery]) && m_udp->IsOpen()) {
      ServiceUdp(m_udp->DiscoveryFd(), true);
    }
    if (hid != none && Readable(fds[hid]) && m_hid->IsOpen()) {
      ServiceHid();
    }
    // Due writes go out first, so a finished unit can take up its next waiting frame in the same
    // pass; the waiting counts are then refreshed under m_mutex.
    FlushPendingWrites();
    WorkOnWaitingFrames();
    std::scoped_lock lock(m_mutex);
    CountWaiting();
  }
  std::scoped_lock lock(m_requestMutex);
  m_loopAlive = false;
  for (const auto& request : m_requests) {
    request();
  }
  m_requests.clear();
}

// Reads datagrams until Receive returns false. On the discovery port only the exact probe text is
// answered, and anything else is dropped without being counted as rejected; on the frame port each
// datagram is one frame, and its sender is kept for the reply.
void UnitSim::ServiceUdp(int fd, bool discoveryPort) {
  std::vector<std::uint8_t> data;
  sockaddr_in from{};
  while (SimUdpPorts::Receive(fd, data, from)) {
    Origin origin{SimLink::Udp};
    origin.udpFd = fd;
    origin.peer = from;
    if (discoveryPort) {
      // The size is compared with sizeof, so a probe must carry the text's terminating NUL as
      // well: 29 bytes in all.
      if (data.size() == sizeof kDiscoveryText &&
          std::equal(data.begin(), data.end(), reinterpret_cast<const std::uint8_t*>(kDiscoveryText))) {
        AnswerDiscovery(origin);
      }
      continue;
    }
    Dispatch(origin, data);
  }
}

// A probe is counted only when the answer was actually sent.
void UnitSim::AnswerDiscovery(const Origin& origin) {
  // The system refuses a datagram from a loopback address to another host:
  // that probe is not answered.
  if (!m_udp->SendTo(origin.udpFd, m_options.discoveryAnswer, origin.peer)) {
    return;
  }
  std::scoped_lock lock(m_mutex);
  ++m_discoveryProbes;
  Touch();
}

// With nothing rejected, it neither takes the lock nor calls Touch.
void UnitSim::CountRejected(std::size_t count) {
  if (count == 0) {
    return;
  }
  std::scoped_lock lock(m_mutex);
  m_rejected += count;
  Touch();
}

void UnitSim::ServiceHid() {
  std::vector<std::uint8_t> frame;
  std::size_t reportLength = 0;
  // A failed receive drops the HID link; a zero report length means there is no frame to dispatch.
  if (!m_hid->Receive(frame, reportLength)) {
    DropLinkNow(SimLink::Hid);
    return;
  }
  if (reportLength > 0) {
    Dispatch(Origin{SimLink::Hid}, frame, reportLength);
  }
}

// A frame that fails to parse is counted as rejected and is not recorded. A recorded frame is
// answered unless it came by UDP and is a discovery frame or UDP answers are off, or other unit
// ids are ignored and its id differs. For example, with answerUdpFrames off, a UDP frame is
// recorded but draws no fault and gets no reply.
void UnitSim::Dispatch(const Origin& origin, const std::vector<std::uint8_t>& raw, std::size_t reportLength) {
  const std::optional<SimFrame> frame = ParseFrame(raw, SimFrameSender::Editor);
  if (!frame) {
    CountRejected(1);
    return;
  }
  const bool discovery = origin.link == SimLink::Udp && frame->code == SimCode::kDiscovery;
  std::optional<SimFault> fault;  // drawn when the unit is to answer the frame
  {
    std::scoped_lock lock(m_mutex);
    SimReceivedFrame received{origin.link, *frame, raw, reportLength, Clock::now()};
    const bool answered = (origin.link != SimLink::Udp || (!discovery && m_options.answerUdpFrames)) &&
                          !(m_options.ignoreOtherUnitIds && frame->unitId != m_state.unitId);
    if (answered) {
      // Take gives the fault set for this code, or a default SimFault when none is set.
      fault = m_faults.Take(frame->code).value_or(SimFault{});
      // Drawn for every frame answered, so that a seed loses the same ones
      // whatever faults are set.
      const bool lost = m_options.lostReplyPercent > 0.0 && m_random.Chance(m_options.lostReplyPercent);
      // A loss is counted only when the fault had not already suppressed the reply.
      if (lost && !fault->noReply) {
        fault->noReply = true;
        received.replyLost = true;
        ++m_repliesLost;
      }
    }
    // m_recent keeps at most kRecentFrames frames, dropping the oldest.
    if (m_recent.size() == kRecentFrames) {
      m_recent.pop_front();
    }
    m_recent.push_back(received);
    m_received.push_back(std::move(received));
    // Queued and counted before anyone is told of the frame, so that whoever
    // sees it received also sees it waiting.
    if (answered && m_options.oneFrameAtATime) {
      m_waiting.push_back(WaitingFrame{origin, *frame, *fault});
      CountWaiting();
    }
    Touch();
  }
  // Runs after the lock is released, since AnswerDiscovery takes m_mutex itself.
  if (discovery) {
    AnswerDiscovery(origin);
  }
  // Returns here when the frame is not answered, or when it waits in m_waiting for
  // WorkOnWaitingFrames.
  if (!fault || m_options.oneFrameAtATime) {
    return;
  }
  // Called without the lock, because Respond and WorkTime both take m_mutex themselves; the reply
  // is due after the code's work time.
  Respond(origin, *frame, *fault, Clock::now() + WorkTime(frame->code, *fault));
  std::scoped_lock lock(m_mutex);
  // Recounted so the waiting counts include the writes Respond just queued.
  CountWaiting();
}

// Sends the bytes on the link the origin names, a TCP reply by its connection id. Replies are
// added to m_repliesSent only when the write succeeded.
void UnitSim::Write(const Origin& origin, const std::vector<std::uint8_t>& bytes, std::size_t replies) {
  bool ok = false;
  switch (origin.link) {
    case SimLink::Pty:
      ok = m_pty->IsOpen() && m_pty->Write(bytes);
      break;
    case SimLink::Tcp:
      ok = m_tcp->Send(origin.connectionId, bytes.data(), bytes.size());
      break;
    case SimLink::Udp:
      ok = m_udp->IsOpen() && m_udp->SendTo(origin.udpFd, bytes, origin.peer);
      break;
    case SimLink::Hid:
      ok = m_hid->IsOpen() && m_hid->Send(bytes);
      break;
  }
  if (ok && replies > 0) {
    std::scoped_lock lock(m_mutex);
    m_repliesSent += replies;
    Touch();
  }
}

// The stable sort keeps queue order among writes with equal due times. A cutAndDrop queues its cut
// bytes and then the drop at the same time, so the bytes still go out before the link drops.
void UnitSim::FlushPendingWrites() {
  const auto now = Clock::now();
  std::stable_sort(m_pending.begin(), m_pending.end(),
                   [](const PendingWrite& a, const PendingWrite& b) { return a.due < b.due; });
  std::size_t done = 0;
  while (done < m_pending.size() && m_pending[done].due <= now) {
    ++done;
  }
  // Taken out first: a drop removes what is pending on its link.
  const std::vector<PendingWrite> due(std::make_move_iterator(m_pending.begin()),
                                      std::make_move_iterator(m_pending.begin() + static_cast<std::ptrdiff_t>(done)));
  m_pending.erase(m_pending.begin(), m_pending.begin() + static_cast<std::ptrdiff_t>(done));
  for (const PendingWrite& write : due) {
    if (write.dropLink) {
      DropLinkNow(write.origin.link);
    } else {
      Write(write.origin, write.bytes, write.replies);
    }
  }
}

// Returns -1, meaning no timeout, when nothing is pending and no work is running. The wait is
// rounded up to whole milliseconds so poll does not wake just short of the deadline: 2.3 ms left
// gives 3, and a passed deadline gives 0.
int UnitSim::PollTimeout() const {
  std::optional<Clock::time_point> earliest;
  for (const PendingWrite& w : m_pending) {
    // value_or(w.due) makes the first write compare with itself.
    earliest = std::min(earliest.value_or(w.due), w.due);
  }
  // The unit's work on a frame ends: it takes up the next one, and a frame
  // whose reply was lost stops counting as waiting.
  if (m_inWork && m_busyUntil > Clock::now()) {
    earliest = std::min(earliest.value_or(m_busyUntil), m_busyUntil);
  }
  if (!earliest) {
    return -1;
  }
  const auto wait = std::chrono::ceil<std::chrono::milliseconds>(*earliest - Clock::now()).count();
  return static_cast<int>(std::max<std::int64_t>(wait, 0));
}

// UDP has no connection to close, so only its pending writes and waiting frames are removed. For
// TCP, every connection closes, not just the one a reply was for.
void UnitSim::DropLinkNow(SimLink link) {
  switch (link) {
    case SimLink::Pty:
      m_pty->Close();
      break;
    case SimLink::Tcp:
      m_tcp->CloseConnections();
      break;
    case SimLink::Hid:
      m_hid->Close();
      break;
    case SimLink::Udp:
      break;
  }
  m_pending.erase(std::remove_if(m_pending.begin(), m_pending.end(),
                                 [link](const PendingWrite& w) { return w.origin.link == link; }),
                  m_pending.end());
  // Frames that came by the link are lost with it; the one the unit works
  // on keeps it busy until its time is up.
  m_waiting.erase(std::remove_if(m_waiting.begin(), m_waiting.end(),
                                 [link](const WaitingFrame& w) { return w.origin.link == link; }),
                  m_waiting.end());
  std::scoped_lock lock(m_mutex);
  CountWaiting();
  Touch();
}
