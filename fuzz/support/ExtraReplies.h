#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

/// The replies a scripted unit sent beyond one for each request it worked
/// on, and which of them are still in play for a link worker in a fuzz run.
/// A reply is extra when it is the second of a reply sent twice, a reply of
/// another command's code than its request's, or the answer to a copy of a
/// frame whose earlier copy the unit answered too. The link has no sequence
/// numbers: an extra reply may be taken for the answer to the next copy
/// owed that its code can answer, whose own reply then comes extra in turn,
/// and so on (the pairing runs an answer ahead) until one such reply is
/// taken for nothing, or the unit answers a frame of that code and the link
/// takes the answer for that frame's own: the unit sent everything before
/// it, and the link read it. A reply keeps its code however far it is
/// passed on, so what is in play is counted per code. An extra reply taken
/// for an answer that shows a copy lost (a barrier's) has the frame written
/// again while the unit may still hold that copy: it stays in play until
/// the unit is done with the copy written again on its word. The fuzz
/// target's thread.
class ExtraReplies {
public:
  using Bytes = std::vector<std::uint8_t>;

  /// What the worker did with a reply it handed over.
  struct Delivery {
    /// The copy the reply answered at the unit, or one before it whose
    /// reply is alike (as far as order tells); none when never sent.
    std::optional<std::size_t> copy;
    /// An extra reply of its code is in play.
    bool extraInPlay = false;
  };

  /// The unit sent `reply` to `copy`.
  void Sent(const Bytes& reply, std::size_t copy, bool extra);
  /// The worker handed `reply` to its owner (every reply but those it took
  /// for a barrier's answer, in the order sent), as the answer to the frame
  /// numbered `answered`, or to none.
  Delivery Delivered(const Bytes& reply, std::optional<std::size_t> answered);
  /// A reply was taken for a frame's answer ahead of that frame's own, for
  /// no extra reply: the frame's own reply comes extra.
  void Displaced(const Bytes& reply);
  /// `copy`, of a frame written before, was written again: while an extra
  /// reply is in play, perhaps on its word.
  void WrittenAgain(std::size_t copy);
  /// The unit is done with `copy`: it answered or lost it, or never got it.
  void Finished(std::size_t copy) { std::erase(m_writtenAgain, copy); }
  /// Whether an extra reply is in play.
  bool InPlay() const { return !m_extras.empty() || !m_writtenAgain.empty(); }
  /// The unit has nothing left to answer, and the worker read and settled
  /// everything it sent: nothing is in play any more.
  void Clear() {
    m_extras.clear();
    m_writtenAgain.clear();
  }

private:
  struct SentReply {
    Bytes bytes;
    std::size_t copy = 0;
    std::size_t index = 0;
  };
  struct Extra {
    std::uint8_t code = 0;
    std::size_t index = 0;  ///< of the reply that was extra when sent
  };

  /// The position in the unit's replies of `reply`, the first not yet
  /// handed over; those before it were taken for barriers' answers.
  std::optional<SentReply> Locate(const Bytes& reply);

  std::deque<SentReply> m_sent;  ///< not yet handed over, in the order sent
  std::size_t m_count = 0;       ///< replies sent so far
  std::vector<Extra> m_extras;   ///< in play, in the order sent
  /// Copies written again while an extra reply was in play, that the unit
  /// may still hold.
  std::vector<std::size_t> m_writtenAgain;
};
