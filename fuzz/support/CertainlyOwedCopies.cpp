#include "fuzz/support/CertainlyOwedCopies.h"

#include <algorithm>

#include "link/SendQueue.h"

void CertainlyOwedCopies::Written(std::optional<std::size_t> frame, std::uint8_t replyCode) {
  m_owed.push_back(m_copies.size());
  m_copies.push_back({frame, replyCode, m_events++});
}

void CertainlyOwedCopies::ReplySent(const Bytes& reply) {
  const std::uint8_t code = SendQueue::CodeOf(reply);
  m_replies.push_back({reply, code, m_events++, false});
  // Taken for a copy of its code, perhaps.
  std::erase_if(m_owed, [&](std::size_t copy) { return m_copies[copy].replyCode == code; });
}

void CertainlyOwedCopies::FrameAnswered(std::size_t frame, const Bytes& reply) {
  Answered answered{frame, m_events++, 0, 0};
  bool found = false;
  for (std::size_t copy = m_copies.size(); copy > 0; --copy) {
    const std::optional<std::size_t> of = m_copies[copy - 1].frame;
    if (of && *of < frame) {
      break;
    }
    if (of == frame) {
      answered.firstCopy = copy - 1;
      answered.lastCopy = found ? answered.lastCopy : copy - 1;
      found = true;
    }
  }
  if (!found) {
    return;
  }
  m_answered.push_back(answered);
  // The copies before the one taken for the frame's answer were lost.
  const std::size_t settled = SettledAtTheLatest(answered);
  std::erase_if(m_owed, [&](std::size_t copy) { return copy < settled; });
  // The reply taken is known only where no other alike was sent.
  std::vector<Reply*> alike;
  for (Reply& sent : m_replies) {
    if (!sent.answer && sent.bytes == reply) {
      alike.push_back(&sent);
    }
  }
  if (alike.size() == 1) {
    alike.front()->answer = true;
  }
}

std::optional<std::size_t> CertainlyOwedCopies::OwedWithCode(std::uint8_t replyCode) {
  std::erase_if(m_owed, [&](std::size_t copy) { return m_copies[copy].replyCode == replyCode && ShownLost(copy); });
  const auto found = std::find_if(m_owed.begin(), m_owed.end(),
                                  [&](std::size_t copy) { return m_copies[copy].replyCode == replyCode; });
  return found == m_owed.end() ? std::nullopt : std::optional(*found);
}

bool CertainlyOwedCopies::ShownLost(std::size_t copy) const {
  const auto after = std::upper_bound(m_replies.begin(), m_replies.end(), m_copies[copy].event,
                                      [](std::size_t event, const Reply& reply) { return event < reply.event; });
  for (auto reply = after; reply != m_replies.end(); ++reply) {
    if (reply->answer) {
      continue;  // taken for a copy of the frame it answered: FrameAnswered
    }
    for (std::size_t later = copy + 1; later < m_copies.size() && m_copies[later].event < reply->event; ++later) {
      if (m_copies[later].replyCode == reply->code && MayBeSure(later, *reply)) {
        return true;
      }
    }
  }
  return false;
}

std::size_t CertainlyOwedCopies::SettledAtTheLatest(const Answered& answered) const {
  // The reply was taken for the frame's first copy still owed: at the
  // latest its first copy after which the unit sent no reply but that one.
  for (std::size_t first = answered.firstCopy; first <= answered.lastCopy; ++first) {
    if (m_copies[first].frame == answered.frame && RepliesBetween(m_copies[first].event, answered.event) < 2) {
      return first;
    }
  }
  return answered.lastCopy;
}

bool CertainlyOwedCopies::MayBeSure(std::size_t copy, const Reply& reply) const {
  for (const Answered& answered : m_answered) {
    if (answered.event > reply.event || copy <= answered.firstCopy || copy > answered.lastCopy) {
      continue;
    }
    // In doubt since, unless a barrier among the frame's copies was
    // answered, which may have dated that answer and the copies after it.
    bool dated = false;
    for (const Reply& since : m_replies) {
      if (since.event <= answered.event || since.event >= reply.event) {
        continue;
      }
      for (std::size_t between = answered.firstCopy + 1; between < answered.lastCopy && !dated; ++between) {
        dated = !m_copies[between].frame && m_copies[between].replyCode == since.code;
      }
    }
    if (!dated) {
      return false;
    }
  }
  return true;
}

std::size_t CertainlyOwedCopies::RepliesBetween(std::size_t after, std::size_t before) const {
  const auto from = std::upper_bound(m_replies.begin(), m_replies.end(), after,
                                     [](std::size_t event, const Reply& reply) { return event < reply.event; });
  const auto to = std::lower_bound(m_replies.begin(), m_replies.end(), before,
                                   [](const Reply& reply, std::size_t event) { return reply.event < event; });
  return from < to ? static_cast<std::size_t>(to - from) : 0;
}
