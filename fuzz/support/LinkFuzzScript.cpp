/*
 * Reads a fuzz input as a link setup, window steps and unit answers. The constructor reads the two
 * setup bytes. NextStep then takes bytes from the front and NextAnswer from the back; both stop
 * once m_front reaches m_back, so each remaining byte goes to one side only. Lateness turns an
 * answer into the unit's working time.
 */
#include "fuzz/support/LinkFuzzScript.h"

namespace {

constexpr int kLinkedTimeoutsMs[] = {1000, 300, 5000, 100};
constexpr int kKeepAliveTimeoutsMs[] = {2000, 5000};

}  // namespace

std::optional<NamedReads> NamedReadsOf(int argument) {
  // Arguments 8 to 15 were never given a meaning of their own before, so
  // the inputs kept from earlier runs ask for the current preset as they did.
  if ((argument & 0x18) != 0x08) {
    return std::nullopt;
  }
  return static_cast<NamedReads>(argument & 7);
}

LinkFuzzScript::LinkFuzzScript(std::span<const std::uint8_t> input) : m_input(input), m_back(input.size()) {
  const std::uint8_t link = input[0];
  const std::uint8_t framing = input[1];
  // For link byte 0x2D: 45 % 3 = 0 gives one retry, bit 0x04 gives four silent time-outs, (45 >>
  // 3) & 3 = 1 picks 300 ms, and bit 0x20 stops the poll timer.
  m_setup.retries = 1 + link % 3;
  m_setup.silentTimeouts = (link & 0x04) != 0 ? 4 : 0;
  m_setup.linkedTimeoutMs = kLinkedTimeoutsMs[(link >> 3) & 3];
  m_setup.pollTimer = (link & 0x20) == 0;
  m_setup.replyCompleteFrom = (framing & 1) != 0 ? 9 : 5;
  m_setup.keepAliveTimeoutMs = kKeepAliveTimeoutsMs[(framing >> 1) & 1];
}

std::optional<WindowStep> LinkFuzzScript::NextStep() {
  if (m_front >= m_back) {
    return std::nullopt;
  }
  const std::uint8_t byte = m_input[m_front++];
  return WindowStep{static_cast<WindowOp>(byte >> 5), byte & 31};
}

UnitAnswer LinkFuzzScript::NextAnswer() {
  if (m_back <= m_front) {
    return {};
  }
  // m_back starts one past the last byte, so it is decremented before the read.
  const std::uint8_t byte = m_input[--m_back];
  return UnitAnswer{static_cast<UnitAnswerKind>(byte & 7), byte >> 3};
}

std::chrono::milliseconds LinkFuzzScript::Lateness(UnitAnswer answer, int timeoutMs) const {
  // Widened first because VeryLate multiplies time-out, give-up count and argument: 1000 ms with
  // six give-up time-outs and argument 31 gives 1000 × 6 × 32 / 33 = 5818 ms.
  const long long timeout = timeoutMs;
  const long long argument = answer.argument;
  switch (answer.kind) {
    case UnitAnswerKind::Late:
      return std::chrono::milliseconds(timeout * (argument + 1) / 17);
    case UnitAnswerKind::VeryLate:
      return std::chrono::milliseconds(timeout * m_setup.GiveUpTimeouts() * (argument + 1) / 33);
    case UnitAnswerKind::Repeated:
      return std::chrono::milliseconds(timeout * (argument & 15) / 16);
    case UnitAnswerKind::OtherCode:
      return std::chrono::milliseconds(timeout * argument / 32);
    case UnitAnswerKind::ClosesConnection:
      return std::chrono::milliseconds(20 * argument);
    case UnitAnswerKind::Prompt:
    case UnitAnswerKind::Lost:
    case UnitAnswerKind::FallsSilent:
      break;
  }
  return std::chrono::milliseconds(0);
}
