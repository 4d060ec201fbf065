/*
 * Counts the FIR taps the unit image runs across its nine channels, the first three being inputs.
 * Each channel's figure is clamped to its coefficient memory through FirBlockMap, and CountInUse
 * sums them afresh from the unit on every call.
 */
#include "editors/fir/FirTapBudget.h"

#include "editors/fir/FirKinds.h"
#include "protocol/FirBlockMap.h"
#include "protocol/LUnitControl.h"
#include "protocol/ParameterScales.h"
#include "protocol/UnitRecords.h"

namespace {
constexpr int kInputs = 3;
constexpr int kChannels = 9;
}  // namespace

// Example: with 4000 taps in use, a charge of 96 fits exactly (4096 - 4000 - 96 = 0), while 97 is
// refused.
bool FirTapBudget::Fits(int inUse, int n) { return n <= 0 || kTaps - inUse - n >= 0; }

int FirTapBudget::InputFirTaps(const LUnitControl& unit, int channel) {
  return FirBlockMap::ClampTaps(channel, unit.GetInputFirTaps(channel));
}

int FirTapBudget::OutputFirTaps(int channel, const FirDesignRecord& fir) {
  if (fir.firType == FirKinds::kFirOff) return 0;
  return FirBlockMap::ClampTaps(channel, FirKinds::IsDesigned(fir.firType) ? FirTapsFromCode(fir.taps) : fir.taps);
}

int FirTapBudget::OutputRecordTaps(int channel, const OutputFilterRecord& record) {
  // A coefficient set costs nothing while the mode is IIR. An off FIR falls through to
  // OutputFirTaps, which returns 0 for it.
  if (!FirKinds::IsDesigned(record.fir.firType) && record.mode == FirKinds::kModeIir) return 0;
  return OutputFirTaps(channel, record.fir);
}

int FirTapBudget::ChannelTaps(const LUnitControl& unit, int channel) {
  if (channel < kInputs) return unit.GetInputFirBypass(channel) ? 0 : InputFirTaps(unit, channel);
  return OutputRecordTaps(channel, unit.GetOutputFilters(channel));
}

int FirTapBudget::CountInUse(const LUnitControl& unit) {
  int taps = 0;
  for (int channel = 0; channel < kChannels; ++channel) taps += ChannelTaps(unit, channel);
  return taps;
}
