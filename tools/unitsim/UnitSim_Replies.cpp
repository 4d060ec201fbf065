/*
 * Turns a received frame into its reply and schedules it. Respond computes the reply from the unit
 * state through SimEngine under m_mutex, then applies the fault drawn for the frame: ack only, cut
 * and drop, link drop, stale reply or no reply. Answer builds the bytes, adding garbage,
 * duplicates, another unit id, a block shift, a payload limit or split pieces. SendAt and
 * DropLinkAt act at once when the due time has passed and otherwise queue a PendingWrite for the
 * loop's FlushPendingWrites. WorkOnWaitingFrames and Working run the one-frame-at-a-time mode.
 */
#include "tools/unitsim/UnitSim.h"

#include <algorithm>

#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/SimEngine.h"
#include "tools/unitsim/UnitSimLoopTypes.h"

namespace {

using Clock = std::chrono::steady_clock;

// Relabels a block reply as the reply for block + shift: the FIR block's
// big-endian number at bytes 1-2, the index in byte 0 of the others.
void ShiftBlock(std::uint8_t code, int shift, std::vector<std::uint8_t>& payload) {
  // Example: block 0x01FF with shift 1 gives 0x0200, so byte 1 becomes 0x02 and byte 2 becomes
  // 0x00.
  if (code == SimCode::kReadFirBlock && payload.size() >= 3) {
    const int block = (payload[1] << 8 | payload[2]) + shift;
    payload[1] = static_cast<std::uint8_t>(block >> 8);
    payload[2] = static_cast<std::uint8_t>(block);
  } else if ((code == SimCode::kImageBlockReply || code == SimCode::kReadPresetBlock ||
              code == SimCode::kReadPresetName || code == SimCode::kDownload) &&
             !payload.empty()) {
    // The index byte wraps modulo 256.
    payload[0] = static_cast<std::uint8_t>(payload[0] + shift);
  }
}

}  // namespace

// Sums the code's lateness, the fault's delay and a random jitter between m_jitterMin and
// m_jitterMax: 20 ms, 50 ms and a jitter of 5 give 75 ms. It takes m_mutex itself.
std::chrono::milliseconds UnitSim::WorkTime(std::uint8_t code, const SimFault& fault) {
  std::scoped_lock lock(m_mutex);
  return m_lateness.Of(code) + fault.delay + m_random.Between(m_jitterMin, m_jitterMax);
}

bool UnitSim::Working() const {
  // Done once its time is up and everything sent for it is out (a split
  // reply's last piece may come later).
  return m_inWork && (Clock::now() < m_busyUntil || !m_pending.empty());
}

// Keeps taking up frames while the unit is idle, so frames whose replies were all written at once
// can go through in one call. m_inWork holds the code in work and is reset once idle, so
// CountWaiting and PollTimeout stop counting it.
void UnitSim::WorkOnWaitingFrames() {
  while (!Working() && !m_waiting.empty()) {
    WaitingFrame next = std::move(m_waiting.front());
    m_waiting.pop_front();
    m_inWork = next.frame.code;
    // m_busyUntil is also the due time of the reply.
    m_busyUntil = Clock::now() + WorkTime(next.frame.code, next.fault);
    Respond(next.origin, next.frame, next.fault, m_busyUntil);
  }
  if (!Working()) {
    m_inWork.reset();
  }
}

// With one frame at a time, the count per code is the frames queued plus the one in work;
// otherwise it is the replies still pending per command. Two 0x10 frames queued and one in work
// give waiting[0x10] = 3. Peaks are kept per code and over all codes, and Touch is called only
// when the counts change. Callers hold m_mutex.
void UnitSim::CountWaiting() {
  std::map<std::uint8_t, std::size_t> waiting;
  if (m_options.oneFrameAtATime) {
    for (const WaitingFrame& frame : m_waiting) {
      ++waiting[frame.frame.code];
    }
    if (Working()) {
      ++waiting[*m_inWork];
    }
  } else {
    for (const PendingWrite& write : m_pending) {
      if (write.replies > 0) {
        waiting[write.command] += write.replies;
      }
    }
  }
  std::size_t ofAnyCode = 0;
  for (const auto& [code, count] : waiting) {
    m_mostHeld[code] = std::max(m_mostHeld[code], count);
    ofAnyCode += count;
  }
  m_mostHeldOfAnyCode = std::max(m_mostHeldOfAnyCode, ofAnyCode);
  if (waiting != m_waitingNow) {
    m_waitingNow = std::move(waiting);
    Touch();
  }
}

// The reply is always computed, even when the fault suppresses it. A cutAndDrop sends the first
// bytes of the full frame, counted as no reply (4 of a 10-byte frame for a cut of 4), then drops
// the link; it returns before the reply is stored.
void UnitSim::Respond(const Origin& origin, const SimFrame& frame, const SimFault& fault, TimePoint due) {
  SimFrame reply;
  {
    std::scoped_lock lock(m_mutex);
    reply = SimEngine(m_state).Handle(frame);
  }
  if (fault.ackOnly) {
    reply.code = SimCode::kAck;
    reply.payload.clear();
  }
  if (fault.cutAndDrop) {
    std::vector<std::uint8_t> bytes = BuildUnitFrame(reply.unitId, reply.code, reply.payload);
    bytes.resize(std::min(*fault.cutAndDrop, bytes.size()));
    SendAt(due, origin, std::move(bytes), 0, frame.code);
  }
  if (fault.dropLink || fault.cutAndDrop) {
    DropLinkAt(due, origin);
    return;
  }
  if (fault.staleReplyOf) {
    // The stale reply goes out with the same due time, before the real one, and counts as one
    // reply.
    if (const auto stale = m_lastReplies.find(*fault.staleReplyOf); stale != m_lastReplies.end()) {
      SendAt(due, origin, BuildUnitFrame(stale->second.unitId, stale->second.code, stale->second.payload), 1,
             frame.code);
    }
  }
  // Stored after the stale lookup, so a fault asking for the stale reply of this same code gets
  // the previous reply.
  m_lastReplies[frame.code] = reply;
  if (!fault.noReply) {
    Answer(origin, frame.code, reply, fault, due);
  }
}

// Example: two duplicates on TCP make one write of three copies counting 3 replies, while on UDP
// they make three datagrams counting 1 each. Split on a stream, a 10-byte write with splitSize 4
// and splitPause 5 ms goes out as 4, 4 and 2 bytes at due, due + 5 ms and due + 10 ms; only the
// first piece carries the reply count.
void UnitSim::Answer(const Origin& origin, std::uint8_t command, const SimFrame& reply, const SimFault& fault,
                     TimePoint due) {
  const std::uint8_t unitId = fault.replyUnitId.value_or(reply.unitId);
  std::vector<std::uint8_t> payload = reply.payload;
  if (fault.blockShift) {
    ShiftBlock(reply.code, *fault.blockShift, payload);
  }
  if (fault.payloadLimit && payload.size() > *fault.payloadLimit) {
    payload.resize(*fault.payloadLimit);
  }
  std::vector<std::uint8_t> frame = fault.garbage;
  const std::vector<std::uint8_t> built = BuildUnitFrame(unitId, reply.code, payload);
  frame.insert(frame.end(), built.begin(), built.end());
  // On a byte stream the copies go out in one write, so the peer reads them
  // together; a datagram link sends each copy as a datagram of its own.
  const bool stream = origin.link == SimLink::Pty || origin.link == SimLink::Tcp;
  // Negative duplicates count as none.
  const std::size_t copies = static_cast<std::size_t>(std::max(fault.duplicates, 0)) + 1;
  std::vector<std::vector<std::uint8_t>> writes;
  if (stream) {
    std::vector<std::uint8_t>& joined = writes.emplace_back();
    for (std::size_t c = 0; c < copies; ++c) {
      joined.insert(joined.end(), frame.begin(), frame.end());
    }
  } else {
    writes.assign(copies, frame);
  }
  const std::size_t repliesPerWrite = stream ? copies : 1;
  const bool split = fault.split && stream && fault.splitSize > 0;
  for (const std::vector<std::uint8_t>& bytes : writes) {
    const std::size_t piece = split ? fault.splitSize : bytes.size();
    for (std::size_t at = 0; at < bytes.size(); at += piece) {
      const auto from = bytes.begin() + static_cast<std::ptrdiff_t>(at);
      const auto to = bytes.begin() + static_cast<std::ptrdiff_t>(std::min(at + piece, bytes.size()));
      SendAt(due, origin, {from, to}, at == 0 ? repliesPerWrite : 0, command);
      due += split ? fault.splitPause : std::chrono::milliseconds(0);
    }
  }
}

// Replies are counted when the bytes are written, now or at flush; command lets CountWaiting
// attribute the pending replies.
void UnitSim::SendAt(TimePoint due, const Origin& origin, std::vector<std::uint8_t> bytes, std::size_t replies,
                     std::uint8_t command) {
  if (due <= Clock::now()) {
    Write(origin, bytes, replies);
    return;
  }
  m_pending.push_back(
      PendingWrite{.due = due, .origin = origin, .bytes = std::move(bytes), .replies = replies, .command = command});
}

// A queued drop carries no bytes and no replies.
void UnitSim::DropLinkAt(TimePoint due, const Origin& origin) {
  if (due <= Clock::now()) {
    DropLinkNow(origin.link);
    return;
  }
  m_pending.push_back(PendingWrite{.due = due, .origin = origin, .bytes = {}, .dropLink = true});
}
