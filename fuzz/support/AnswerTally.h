#pragma once

#include "fuzz/support/LinkFuzzScript.h"

/// How the scripted unit has answered so far, and so what each promise of
/// the link asks of the worker in a fuzz run. The fuzz target's thread.
class AnswerTally {
public:
  /// The unit answers a frame (a copy or a barrier) as `answer`.
  void Count(UnitAnswer answer);

  /// Every frame answered with its own code within its give-up time, once,
  /// or twice at once where none late (a unit that takes half a time-out
  /// more to repeat an answer, or a slow one after a repeat, may hold the
  /// next frame past its give-up time).
  bool AnsweredEveryFrame() const {
    return lost == 0 && repeatedLater == 0 && (repeatedAtOnce == 0 || late == 0) && otherCode == 0 && gone == 0;
  }
  /// Every other answer prompt: one reply repeated, or up to `most`
  /// requests or answers lost in a row.
  bool OneMissRun(int most) const {
    const bool others = late == 0 && otherCode == 0 && gone == 0;
    const bool repeat = repeatedAtOnce + repeatedLater == 1 && lost == 0;
    const bool losses = repeatedAtOnce + repeatedLater == 0 && lossRuns == 1 && lost <= most;
    return others && (repeat || losses);
  }
  /// Nothing lost, repeated, of another code, late or gone.
  bool AllPrompt() const {
    return lost == 0 && repeatedAtOnce == 0 && repeatedLater == 0 && otherCode == 0 && late == 0 && gone == 0;
  }

  int late = 0;  ///< Late and VeryLate
  int lost = 0;  ///< requests and answers
  int lossRuns = 0;  ///< runs of requests or answers lost one after the other
  int repeatedAtOnce = 0;
  int repeatedLater = 0;
  int otherCode = 0;
  int gone = 0;  ///< closed or fell silent

private:
  bool m_lastLost = false;
};
