#include "fuzz/support/AnswerTally.h"

#include <algorithm>

void AnswerTally::Count(UnitAnswer answer, std::uint8_t command, Duration lateness, int timeoutMs) {
  switch (answer.kind) {
    case UnitAnswerKind::Prompt:
      break;
    case UnitAnswerKind::Late:
    case UnitAnswerKind::VeryLate:
      ++late;
      break;
    case UnitAnswerKind::Lost:
      ++lost;
      return;
    case UnitAnswerKind::Repeated:
      ++((answer.argument & 16) != 0 ? repeatedLater : repeatedAtOnce);
      // Past its time-out, a repeated reply is a late one too.
      late += lateness > Duration(timeoutMs) ? 1 : 0;
      break;
    case UnitAnswerKind::OtherCode:
      ++otherCode;
      break;
    case UnitAnswerKind::ClosesConnection:
      ++gone;
      break;
    case UnitAnswerKind::FallsSilent:
      ++gone;
      return;
  }
  Spread& spread = m_spreads[command];
  spread.least = std::min(spread.least, lateness);
  spread.most = std::max(spread.most, lateness);
  spread.shortestTimeoutMs = spread.shortestTimeoutMs == 0 ? timeoutMs : std::min(spread.shortestTimeoutMs, timeoutMs);
  m_steady = m_steady && 4 * (spread.most - spread.least).count() <= spread.shortestTimeoutMs;
}
