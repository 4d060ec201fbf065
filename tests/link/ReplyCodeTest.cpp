#include <cstdint>

#include <gtest/gtest.h>

#include "protocol/CommandLayout.h"
#include "tools/unitsim/SimEngine.h"
#include "tools/unitsim/SimUnitState.h"

namespace {

// The link pairs a reply with the frame in flight by the reply code its
// command is answered with; the simulated unit, written apart from the
// editor's protocol code, must answer every command code with that code.
TEST(ReplyCode, EveryCommandCode_isTheCodeTheUnitAnswersItWith) {
  SimUnitState state;
  SimEngine engine(state);
  for (int code = 0; code <= 0xFF; ++code) {
    const SimFrame reply = engine.Handle(SimFrame{1, static_cast<std::uint8_t>(code), {}});
    EXPECT_EQ(reply.code, ReplyCodeOf(static_cast<std::uint8_t>(code))) << "command " << code;
  }
}

}  // namespace
