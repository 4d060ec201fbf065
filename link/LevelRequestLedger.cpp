#include "link/LevelRequestLedger.h"

void LevelRequestLedger::Written(Clock::time_point now, Clock::duration lifetime) {
  ForgetLost(now);
  ++m_owed;
  // Every copy owed waits as long as the last one written.
  m_lostAt = now + lifetime;
}

void LevelRequestLedger::FrameTransmitted(Clock::time_point now) {
  ForgetLost(now);
  m_earlier = m_owed;
}

bool LevelRequestLedger::CountOff(Clock::time_point now) {
  ForgetLost(now);
  if (m_owed == 0) {
    return false;  // a reply nobody is owed: it may answer the frame in flight
  }
  --m_owed;
  if (m_earlier == 0) {
    return false;
  }
  --m_earlier;
  return true;
}

int LevelRequestLedger::Owed(Clock::time_point now) {
  ForgetLost(now);
  return m_owed;
}

void LevelRequestLedger::ForgetLost(Clock::time_point now) {
  if (m_owed > 0 && now >= m_lostAt) {
    m_owed = 0;
    m_earlier = 0;
  }
}
