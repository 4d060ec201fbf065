/*
 * Turns a coefficient store into protocol commands. A channel's current or preset FIR is sent as
 * commands of 12 floats each, along with sector erase commands. ImageFirTaps reads the tap count
 * an image records for a channel.
 */
#include "protocol/FirSenders.h"

#include <array>

#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "protocol/FirBlockMap.h"
#include "protocol/FirCoefficientStore.h"
#include "protocol/UnitImage.h"
#include "protocol/UnitRecords.h"
#include "protocol/commands/FirCommands.h"

namespace {

constexpr int kPerBlock = 12;

/// Calls `emit` (block, coefficients from 12 x block) for every block.
template <typename Emit>
void ForEachBlock(const FirCoefficientStore& fir, int channel, int taps, Emit emit) {
  // Blocks run while 12 x block is below taps, rounding up. Taps 25 gives blocks 0 to 2, the last
  // carrying coefficients 24 to 35; those from 25 on are still read from the store and sent. Taps
  // 0 sends nothing.
  for (int block = 0; kPerBlock * block < taps; ++block) {
    std::array<float, kPerBlock> part{};
    for (int k = 0; k < kPerBlock; ++k) {
      part[static_cast<std::size_t>(k)] = fir.Coefficient(channel, kPerBlock * block + k);
    }
    emit(block, std::span<const float>(part));
  }
}

}  // namespace

void AppendFirBlocks(std::vector<LCmd>& out, const FirCoefficientStore& fir, int unitId, int channel, int taps) {
  taps = FirBlockMap::ClampTaps(channel, taps);
  ForEachBlock(fir, channel, taps, [&](int block, std::span<const float> part) {
    out.push_back(CM_MCS_EXT_FIR(unitId, channel, block, taps, part));
  });
}

void AppendPresetFirBlocks(std::vector<LCmd>& out, const FirCoefficientStore& fir, int unitId, int preset,
                           int channel, int taps) {
  taps = FirBlockMap::ClampTaps(channel, taps);
  ForEachBlock(fir, channel, taps, [&](int block, std::span<const float> part) {
    out.push_back(CM_MCS_FIR_EXT_EEPROM(unitId, preset, channel, block, taps, part));
  });
}

void AppendSectorErase(std::vector<LCmd>& out, int unitId, int preset, int channel) {
  for (const int sector : FirBlockMap::ChannelSectors(preset, channel)) {
    // The sector number goes out as two payload bytes, low byte first. For example, sector 300
    // becomes 44 then 1.
    out.push_back(CM_MCS_CMD(unitId, CMD_ERASE_FIR_SECTOR, sector & 0xFF, (sector >> 8) & 0xFF));
  }
}

// Unlike the senders and PresetFirCount, this returns the recorded count unclamped, so it may
// exceed the channel's taps.
int ImageFirTaps(const UnitImage& image, int channel) {
  const std::size_t record = UnitImage::ChannelRecord(channel);
  return UnitImage::IsInput(channel)
             ? image.Word(record + UnitImage::kInFirTaps)
             : image.ReadRecord<OutputFilterRecord>(record + UnitImage::kOutFilter).fir.taps;
}
