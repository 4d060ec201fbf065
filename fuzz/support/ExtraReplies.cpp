#include "fuzz/support/ExtraReplies.h"

#include <algorithm>

#include "fuzz/support/NumberedFrames.h"
#include "link/SendQueue.h"

void ExtraReplies::Sent(const Bytes& reply, std::size_t copy, bool extra) {
  m_sent.push_back({reply, copy, m_count});
  if (extra) {
    m_extras.push_back({SendQueue::CodeOf(reply), m_count});
  }
  ++m_count;
}

std::optional<ExtraReplies::SentReply> ExtraReplies::Locate(const Bytes& reply) {
  const auto found = std::find_if(m_sent.begin(), m_sent.end(), [&](const SentReply& sent) { return sent.bytes == reply; });
  if (found == m_sent.end()) {
    return std::nullopt;
  }
  const SentReply located = *found;
  m_sent.erase(m_sent.begin(), found + 1);
  return located;
}

ExtraReplies::Delivery ExtraReplies::Delivered(const Bytes& reply, std::optional<std::size_t> answered) {
  const std::uint8_t code = SendQueue::CodeOf(reply);
  // Replies alike (a repeat, a barrier's) are told apart by order only: the
  // one found is the reply or one before it.
  const std::optional<SentReply> located = Locate(reply);
  const std::size_t index = located ? located->index : m_count;
  Delivery delivery;
  delivery.copy = located ? std::optional(located->copy) : std::nullopt;
  const auto ofCode = [&](const Extra& extra) { return extra.code == code && extra.index <= index; };
  if (!answered) {
    // Taken for nothing (or for a copy already settled): one extra reply of
    // its code is used up.
    if (const auto used = std::find_if(m_extras.begin(), m_extras.end(), ofCode); used != m_extras.end()) {
      m_extras.erase(used);
    }
    return delivery;
  }
  if (NumberOf(reply) == *answered) {
    std::erase_if(m_extras, [&](const Extra& extra) { return extra.code == code && extra.index <= index; });
    return delivery;
  }
  // Several replies may have come in one read: any extra of its code in
  // play may explain it.
  delivery.extraInPlay =
      std::any_of(m_extras.begin(), m_extras.end(), [&](const Extra& extra) { return extra.code == code; });
  return delivery;
}

void ExtraReplies::Displaced(const Bytes& reply) { m_extras.push_back({SendQueue::CodeOf(reply), m_count}); }

void ExtraReplies::WrittenAgain(std::size_t copy) {
  if (InPlay()) {
    m_writtenAgain.push_back(copy);
  }
}
