#pragma once

#include <chrono>
#include <cstdint>
#include <map>

#include "fuzz/support/LinkFuzzScript.h"

/// How the scripted unit has answered so far, and so what each promise of
/// the link asks of the worker in a fuzz run. A unit is steady when it takes
/// about as long on every frame of one command it answers (within a quarter
/// of the shortest time-out a copy of those frames was written with): what
/// the worker learns of its reply times then holds for the next copy too. A unit whose reply time
/// for one command jumps (at once on one frame, most of the give-up time on
/// its resend) cannot be followed without sequence numbers: the worker
/// drops the copy it no longer expects an answer to, and that answer may
/// be taken for the next frame's of the same reply code. The fuzz target's
/// thread.
class AnswerTally {
public:
  using Duration = std::chrono::milliseconds;

  /// The unit answers a copy of a frame of `command`, written with the
  /// reply time-out `timeoutMs`, as `answer`, `lateness` after it starts
  /// on it.
  void Count(UnitAnswer answer, std::uint8_t command, Duration lateness, int timeoutMs);

  /// Every frame answered once with its own code, steadily however late.
  bool AnsweredEveryFrame() const {
    return Steady() && lost == 0 && repeatedAtOnce == 0 && repeatedLater == 0 && otherCode == 0 && gone == 0;
  }
  /// One reply lost or repeated, every other one prompt.
  bool OneMiss() const {
    return lost + repeatedAtOnce + repeatedLater == 1 && late == 0 && otherCode == 0 && gone == 0;
  }
  /// Every reply the worker takes as an answer can be paired with its request.
  bool PairingKnown() const { return AnsweredEveryFrame() || (OneMiss() && repeatedLater == 0); }
  /// Every command's frames answered (with any code, once or twice) or the
  /// connection ended on them within a quarter of a time-out of each other.
  bool Steady() const { return m_steady; }

  int late = 0;  ///< Late and VeryLate
  int lost = 0;
  int repeatedAtOnce = 0;
  int repeatedLater = 0;
  int otherCode = 0;
  int gone = 0;  ///< closed or fell silent

private:
  struct Spread {
    Duration least{Duration::max()};
    Duration most{0};
    int shortestTimeoutMs = 0;
  };

  std::map<std::uint8_t, Spread> m_spreads;
  bool m_steady = true;
};
