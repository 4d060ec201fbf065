#include "fuzz/support/AnswerTally.h"

void AnswerTally::Count(UnitAnswer answer) {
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
