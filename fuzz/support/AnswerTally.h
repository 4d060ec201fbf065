#pragma once

#include "fuzz/support/LinkFuzzScript.h"

/// How the scripted unit has answered so far, and so what each promise of
/// the link asks of the worker in a fuzz run. The fuzz target's thread.
class AnswerTally {
public:
  /// The unit answers a frame (a copy or a barrier) as `answer`.
  void Count(UnitAnswer answer);

  /// Every frame answered with its own code within its give-up time, once
  /// or twice at once (a unit that takes half a time-out more to repeat an
  /// answer may hold the next frame past its give-up time).
  bool AnsweredEveryFrame() const { return lost == 0 && repeatedLater == 0 && otherCode == 0 && gone == 0; }
  /// One reply lost or repeated, every other one prompt.
  bool OneMiss() const {
    return lost + repeatedAtOnce + repeatedLater == 1 && late == 0 && otherCode == 0 && gone == 0;
  }

  int late = 0;  ///< Late and VeryLate
  int lost = 0;
  int repeatedAtOnce = 0;
  int repeatedLater = 0;
  int otherCode = 0;
  int gone = 0;  ///< closed or fell silent
};
