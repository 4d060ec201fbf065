#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <vector>

/// The copies a link worker must still owe in a fuzz run, as far as the
/// replies it read show: the worker lets a copy go only on a reply, one of
/// the copy's own code (taken for it), or one taken for the answer to a
/// copy written after it and not in doubt (the copies before that one were
/// lost, by the unit's order). A reply that answers the frame in flight is
/// taken for that frame's first copy still owed. Once the worker took a
/// frame as answered, the copies written after that frame's first copy and
/// up to its last are let go or in doubt, until a barrier among them is
/// answered (which dates the answer and may end the doubt); a reply taken
/// for a copy in doubt lets that one go alone. A barrier goes only with a
/// code no copy owed is answered with, so a barrier of the code of a copy
/// listed here breaks the link's rule. Every event is numbered in the order
/// the worker met it: a copy written, a reply read (when the unit sent it:
/// the worker reads what the unit sent at one time before it writes again),
/// a frame taken as answered. The fuzz target's thread.
class CertainlyOwedCopies {
public:
  using Bytes = std::vector<std::uint8_t>;

  /// A copy whose answer carries `replyCode` was written; `frame`: the fuzz
  /// run's number of its frame, none for a barrier. Copies are numbered from
  /// 0 in the order written.
  void Written(std::optional<std::size_t> frame, std::uint8_t replyCode);
  /// The unit sent `reply`: the worker reads it before it writes anything more.
  void ReplySent(const Bytes& reply);
  /// The worker took `frame` as answered by `reply`.
  void FrameAnswered(std::size_t frame, const Bytes& reply);
  /// A copy written so far, answered with `replyCode`, that the worker must
  /// still owe; none when there is none.
  std::optional<std::size_t> OwedWithCode(std::uint8_t replyCode);

private:
  struct Copy {
    std::optional<std::size_t> frame;
    std::uint8_t replyCode = 0;
    std::size_t event = 0;
  };
  struct Reply {
    Bytes bytes;
    std::uint8_t code = 0;
    std::size_t event = 0;
    bool answer = false;  ///< known to be the one the worker took for a frame's answer
  };
  struct Answered {
    std::size_t frame = 0;
    std::size_t event = 0;
    std::size_t firstCopy = 0;
    std::size_t lastCopy = 0;
  };

  /// Whether a reply taken for a copy written after `copy` and not in
  /// doubt may have shown `copy` lost.
  bool ShownLost(std::size_t copy) const;
  /// The latest copy the worker may have taken for the answer to a frame
  /// it took as answered.
  std::size_t SettledAtTheLatest(const Answered& answered) const;
  /// Whether `copy` may be owed and not in doubt when the worker read `reply`.
  bool MayBeSure(std::size_t copy, const Reply& reply) const;
  /// How many replies the unit sent between two events.
  std::size_t RepliesBetween(std::size_t after, std::size_t before) const;

  std::size_t m_events = 0;
  std::vector<Copy> m_copies;
  std::vector<Reply> m_replies;
  std::vector<Answered> m_answered;
  /// Copies no reply can have let go so far, as far as looked.
  std::vector<std::size_t> m_owed;
};
