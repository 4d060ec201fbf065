/*
 * Each time-out takes the first that applies: a spare resend, a counted resend, a silent wait,
 * then the error, which resets the resend count.
 */
#include "link/ResendPolicy.h"

ResendPolicy::Action ResendPolicy::OnTimeout(bool bufferCleared) {
  if (m_spareResends >= 1) {
    --m_spareResends;
    return {.write = true, .error = false, .spare = true};
  }
  if (m_resends < m_retryCount) {
    m_waits = 0;
    ++m_resends;
    return {.write = !bufferCleared, .error = false, .spare = false};
  }
  if (m_waits >= m_silentTimeouts) {
    m_resends = 0;
    return {.write = false, .error = true, .spare = false};
  }
  ++m_waits;
  return {};
}
