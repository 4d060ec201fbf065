/*
 * Sorts each answer of the scripted unit into the counters the tally's checks read; a row of Lost
 * answers adds one to lossRuns, at its first.
 */
#include "fuzz/support/AnswerTally.h"

void AnswerTally::Count(UnitAnswer answer) {
  const bool lostNow = answer.kind == UnitAnswerKind::Lost;
  if (lostNow && !m_lastLost) {
    ++lossRuns;
  }
  m_lastLost = lostNow;
  switch (answer.kind) {
    case UnitAnswerKind::Prompt:
      break;
    case UnitAnswerKind::Late:
    case UnitAnswerKind::VeryLate:
      ++late;
      break;
    case UnitAnswerKind::Lost:
      ++lost;
      break;
    case UnitAnswerKind::Repeated:
      // Bit 16 of the argument picks the counter: 17 counts in repeatedLater, 3 in repeatedAtOnce.
      ++((answer.argument & 16) != 0 ? repeatedLater : repeatedAtOnce);
      break;
    case UnitAnswerKind::OtherCode:
      ++otherCode;
      break;
    case UnitAnswerKind::ClosesConnection:
    case UnitAnswerKind::FallsSilent:
      ++gone;
      break;
  }
}
