#include <cstdint>
#include <utility>

#include <gtest/gtest.h>

#include "editors/fir/FirTapBudget.h"
#include "protocol/LUnitControl.h"
#include "tests/protocol/RecordingUnitHost.h"

namespace {

TEST(FirTapBudget, chargesUpToTheBudgetAndAlwaysTakesTapsBack) {
  EXPECT_TRUE(FirTapBudget::Fits(4000, 96));
  EXPECT_FALSE(FirTapBudget::Fits(4000, 97));
  EXPECT_TRUE(FirTapBudget::Fits(0, 4096));
  EXPECT_FALSE(FirTapBudget::Fits(0, 4097));
  // A recount may stand above the budget; giving taps back must still work.
  EXPECT_TRUE(FirTapBudget::Fits(6000, -512));
  EXPECT_TRUE(FirTapBudget::Fits(6000, 0));
}

TEST(FirTapBudget, countsWhatEachChannelRuns) {
  RecordingUnitHost host;
  LUnitControl unit(host);
  host.refreshing = true;

  unit.SetInputFirTaps(0, 1000);
  unit.SetInputFirBypass(0, 0);
  unit.SetInputFirBypass(2, 0);
  unit.SetInputFirBypass(1, 1);
  OutputFilterRecord fileSet = unit.GetOutputFilters(3);
  fileSet.fir.firType = 4;
  fileSet.fir.taps = 300;
  fileSet.mode = 0;
  unit.SetOutputFirRecord(3, fileSet);  // IIR mode: a coefficient set runs nothing
  OutputFilterRecord designed = unit.GetOutputFilters(4);
  designed.fir.firType = 2;
  designed.fir.taps = 8;
  unit.SetOutputFirRecord(4, designed);  // a designed FIR is charged in any mode
  OutputFilterRecord firMode = fileSet;
  firMode.mode = 1;
  unit.SetOutputFirRecord(5, firMode);

  EXPECT_EQ(FirTapBudget::ChannelTaps(unit, 0), 1000);
  EXPECT_EQ(FirTapBudget::ChannelTaps(unit, 1), 0);
  EXPECT_EQ(FirTapBudget::ChannelTaps(unit, 3), 0);
  EXPECT_EQ(FirTapBudget::ChannelTaps(unit, 4), 512);
  EXPECT_EQ(FirTapBudget::ChannelTaps(unit, 5), 300);
  unit.SetInputFirTaps(2, 100);
  for (int off = 6; off < 9; ++off) {
    OutputFilterRecord record = unit.GetOutputFilters(off);
    record.fir.firType = 0;
    unit.SetOutputFirRecord(off, record);
  }
  EXPECT_EQ(FirTapBudget::CountInUse(unit), 1000 + 100 + 512 + 300);
}

// A unit or a file may give a tap count or word above the channel's
// coefficient memory (2048 for an input, 1024 for an output); the unit holds
// no more than that memory, and that is what every figure counts.
TEST(FirTapBudget, countsATapWordAboveTheChannelAsTheChannelsMemory) {
  struct Case {
    const char* name;
    int mode;
    int type;
    int taps;
    int charged;
  };
  const Case outputs[] = {
      {"coefficient set", 1, 4, 3000, 1024},          {"coefficient set at the memory", 2, 4, 1024, 1024},
      {"coefficient set in IIR mode", 0, 4, 3000, 0}, {"designed, taps index 60", 0, 2, 60, 1024},
      {"designed, taps index 24", 1, 1, 24, 1024},    {"type above 4: a coefficient set", 2, 9, 0xFFFF, 1024},
      {"type above 4 in IIR mode", 0, 9, 0xFFFF, 0},  {"off", 1, 0, 3000, 0},
  };
  RecordingUnitHost host;
  LUnitControl unit(host);
  host.refreshing = true;
  for (const Case& c : outputs) {
    OutputFilterRecord record = unit.GetOutputFilters(5);
    record.mode = std::uint16_t(c.mode);
    record.fir.firType = std::uint8_t(c.type);
    record.fir.taps = std::uint16_t(c.taps);
    unit.SetOutputFirRecord(5, record);
    EXPECT_EQ(FirTapBudget::ChannelTaps(unit, 5), c.charged) << c.name;
    EXPECT_EQ(FirTapBudget::OutputRecordTaps(5, record), c.charged) << c.name;
  }
  unit.SetInputFirBypass(1, 0);
  for (const auto& [taps, charged] : {std::pair{3000, 2048}, std::pair{2049, 2048}, std::pair{2048, 2048}}) {
    unit.SetInputFirTaps(1, taps);
    EXPECT_EQ(FirTapBudget::InputFirTaps(unit, 1), charged) << taps;
    EXPECT_EQ(FirTapBudget::ChannelTaps(unit, 1), charged) << taps;
  }
}

}  // namespace
