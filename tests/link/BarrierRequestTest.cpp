/*
 * Checks which command BarrierRequest picks as a barrier for unit 7. Among reads whose answers are
 * not taken it picks the one with the shortest known reply time, and a read never measured counts
 * as the shortest time measured for any command. With every candidate taken, no frame comes back.
 */
#include "link/BarrierRequest.h"

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "protocol/CommandCodes.h"

namespace {

struct BarrierChoice {
  std::string name;
  std::set<std::uint8_t> taken;                  ///< commands whose answers are taken
  std::map<std::uint8_t, int> measured;          ///< known reply times
  std::optional<std::uint8_t> expected;          ///< the barrier's command
};

class BarrierRequestChoice : public ::testing::TestWithParam<BarrierChoice> {};

TEST_P(BarrierRequestChoice, theFreeReadTheUnitIsKnownToAnswerSoonest) {
  const BarrierChoice& row = GetParam();
  // The two callbacks only look each command up in the row's taken set and measured map.
  const std::optional<std::vector<std::uint8_t>> barrier = BarrierRequest(
      7, 1000, [&](std::uint8_t command) { return row.taken.count(command) > 0; },
      [&](std::uint8_t command) -> std::optional<int> {
        const auto found = row.measured.find(command);
        return found == row.measured.end() ? std::nullopt : std::optional(found->second);
      });
  ASSERT_EQ(barrier.has_value(), row.expected.has_value());
  if (barrier) {
    // A request of the unit's id with no payload.
    EXPECT_EQ(*barrier, (std::vector<std::uint8_t>{0x10, 0x02, 0x00, 7, 0x01, *row.expected, 0x10, 0x03,
                                                    static_cast<std::uint8_t>(0x10 ^ 0x02 ^ 7 ^ 0x01 ^
                                                                              *row.expected ^ 0x10 ^ 0x03)}));
  }
}

// With nothing measured, the current preset wins, and the levels win once the preset's answer is
// taken. In OneNeverMeasured the identity counts as 1500, the taken preset's time, which beats the
// levels' 75000.
INSTANTIATE_TEST_SUITE_P(
    Cases, BarrierRequestChoice,
    ::testing::Values(
        BarrierChoice{"NothingKnownTheCurrentPreset", {}, {}, CMD_CURRENT_PRESET},
        BarrierChoice{"ItsAnswerTakenTheLevels", {CMD_CURRENT_PRESET}, {}, CMD_LEVELS},
        BarrierChoice{"TheSoonestMeasured", {}, {{CMD_CURRENT_PRESET, 4000}, {CMD_LEVELS, 1200}}, CMD_LEVELS},
        BarrierChoice{"OneNeverMeasuredCountsAsTheSoonestMeasured",
                      {CMD_CURRENT_PRESET},
                      {{CMD_CURRENT_PRESET, 1500}, {CMD_LEVELS, 75000}},
                      CMD_IDENTITY},
        BarrierChoice{"AllTaken",
                      {CMD_CURRENT_PRESET, CMD_LEVELS, CMD_IDENTITY, CMD_READ_PRESET_DIRECTORY},
                      {},
                      std::nullopt}),
    [](const ::testing::TestParamInfo<BarrierChoice>& info) { return info.param.name; });

}  // namespace
