#include "link/SendQueue.h"

#include <algorithm>
#include <span>
#include <utility>

#include "link/FrameSpan.h"
#include "protocol/CommandLayout.h"

std::uint8_t SendQueue::CodeOf(const Frame& frame) { return frame.size() > 5 ? frame[5] : 0; }

bool SendQueue::SameParameter(const Frame& a, const Frame& b) {
  if (CodeOf(a) != CodeOf(b)) {
    return false;
  }
  const std::span<const std::uint8_t> first = FrameLayout::Payload(a);
  const std::span<const std::uint8_t> second = FrameLayout::Payload(b);
  const std::optional<std::size_t> address = ParameterAddressBytes(CodeOf(a));
  if (!address) {
    return std::ranges::equal(first, second);
  }
  return first.size() >= *address && second.size() >= *address &&
         std::equal(first.begin(), first.begin() + static_cast<std::ptrdiff_t>(*address), second.begin());
}

std::optional<QueuedFrame> SendQueue::Offer(QueuedFrame frame, bool forceAppend) {
  const std::uint8_t code = CodeOf(frame.bytes);
  const std::uint8_t previousCode = std::exchange(m_lastCode, code);
  if (!m_replyPending) {
    m_replyPending = true;
    return frame;
  }
  if (forceAppend) {
    m_frames.push_back(std::move(frame));
    return std::nullopt;
  }
  // Replacing needs both: the frame handed in before carried this code, and
  // the frame at LastQueued sets the same parameter. A force-appended frame of another code
  // in between must not make this one overwrite a frame of a third code.
  if (m_lastQueued && code == previousCode && SameParameter(m_frames[*m_lastQueued].bytes, frame.bytes)) {
    m_frames[*m_lastQueued] = std::move(frame);
    return std::nullopt;
  }
  m_frames.push_back(std::move(frame));
  m_lastQueued = m_frames.size() - 1;
  return std::nullopt;
}

std::optional<QueuedFrame> SendQueue::Next() {
  if (m_frames.empty()) {
    m_replyPending = false;
    return std::nullopt;
  }
  QueuedFrame next = std::move(m_frames.front());
  m_frames.pop_front();
  if (m_lastQueued) {
    m_lastQueued = *m_lastQueued == 0 ? std::nullopt : std::optional<std::size_t>(*m_lastQueued - 1);
  }
  return next;
}

void SendQueue::Clear() {
  m_frames.clear();
  m_lastQueued.reset();
}
