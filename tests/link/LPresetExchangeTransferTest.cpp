/*
 * Tests the bulk preset exchange against a simulated unit: uploading every used preset into a unit
 * file, downloading that file into a fresh unit, and storing and recalling single presets. Helpers
 * seed presets, reduce the unit's received frames to the list of upload requests, and read
 * progress positions back from the recording window. The fixture's Upload answers the save dialog,
 * starts the upload and waits for it before returning the written file. Tests check file size,
 * request order, progress range and that the bytes reaching the unit or the file match the
 * presets' images and FIR areas.
 */
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "link/ProcessState.h"
#include "protocol/CommandCodes.h"
#include "protocol/UnitFile.h"
#include "protocol/UnitImage.h"
#include "tests/link/PresetExchangeFixture.h"
#include "tools/unitsim/SimUnitImage.h"
#include "tests/support/LinkBarrierFrames.h"

namespace {

using namespace std::chrono_literals;
using namespace SimImageLayout;

/// Preset n of the simulated unit: the factory image named "Preset nn";
/// preset 3 carries a 2048-tap InA, a 2045-tap InB and a 1024-tap type-4
/// Out1, its image taps matching.
void StorePresets(UnitSim& unitSim, const std::vector<int>& presets) {
  for (const int n : presets) {
    SimImage image = MakeDefaultImage();
    // Two-digit number: for n = 3, "103".substr(1) gives "03", so the name is "Preset 03".
    const std::string name = "Preset " + std::to_string(100 + n).substr(1);
    // The name goes in from byte 2 of the image.
    std::copy(name.begin(), name.end(), image.begin() + 2);
    if (n == 3) {
      WriteWord(image, ChannelRecord(0) + kInFirTaps, 2048);
      WriteWord(image, ChannelRecord(1) + kInFirTaps, 2045);
      image[ChannelRecord(3) + kOutFilter + kFilterFirType] = 4;
      WriteWord(image, ChannelRecord(3) + kOutFilter + kFilterFirTaps, 1024);
      // The simulated FIR taps match the counts just written into the image, so image and FIR area
      // agree.
      unitSim.SetFirTaps(3, {2048, 2045, 0, 1024, 0, 0, 0, 0, 0});
    }
    unitSim.SetPreset(n, image);
  }
}

/// FIR of the current setting, unlike every preset's, so that a preset's FIR
/// read into the current setting's store shows.
constexpr std::array<int, 9> kCurrentFirTaps{300, 0, 0, 0, 0, 200, 0, 0, 0};

std::vector<std::uint8_t> ToByteVector(const QByteArray& bytes) {
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

/// What an upload asked the unit for, in order, as "select 2", "block 7",
/// "fir 2" (the preset a FIR block was read of) and "eeprom"; a copy sent
/// again (a resend, an idle link's repeat) counts once, and the link's own
/// frames (polls, keep-alives) are left out. `firBlocks` gets the FIR
/// blocks read of each preset, in order.
std::vector<std::string> UploadRequests(const UnitSim& unitSim, std::map<int, std::vector<int>>& firBlocks) {
  std::vector<std::string> requests;
  // Last request counted, used to spot copies; it points into `frames`, which lives until the
  // function returns.
  const SimFrame* last = nullptr;
  const std::vector<SimReceivedFrame> frames = unitSim.ReceivedFrames();
  for (const SimReceivedFrame& received : frames) {
    const SimFrame& frame = received.frame;
    // A repeat matches only the last counted frame, so the same request sent again later, after
    // another, still counts.
    const bool repeat = last != nullptr && last->code == frame.code && last->payload == frame.payload;
    // Payload-less frames are the link's own (polls, keep-alives) and are dropped.
    if (repeat || frame.payload.empty()) {
      continue;
    }
    switch (frame.code) {
      case CMD_READ_EEPROM:
        requests.push_back("eeprom");
        break;
      case CMD_SELECT_PRESET:
        requests.push_back("select " + std::to_string(frame.payload[0]));
        break;
      case CMD_READ_PRESET_BLOCK:
        requests.push_back("block " + std::to_string(frame.payload[0]));
        break;
      case CMD_READ_FIR_BLOCK:
        // A FIR read too short to name its block is skipped and does not become `last`.
        if (frame.payload.size() < 3) {
          continue;
        }
        requests.push_back("fir " + std::to_string(frame.payload[0]));
        // Block number is little-endian in bytes 1 and 2: payload {3, 0x02, 0x01} records block
        // 0x0102 = 258 for preset 3.
        firBlocks[frame.payload[0]].push_back(frame.payload[1] | frame.payload[2] << 8);
        break;
      // Other codes are skipped without updating `last`, so they do not break repeat detection.
      default:
        continue;
    }
    last = &frame;
  }
  return requests;
}

std::vector<int> Positions(const RecordingLinkWindow& window) {
  std::vector<int> positions;
  for (const std::string& line : window.With("Position ")) {
    // Strips the 9-character "Position " prefix: "Position 1932" gives 1932.
    positions.push_back(std::stoi(line.substr(9)));
  }
  return positions;
}

class PresetTransferTest : public PresetExchangeFixture {
protected:
  /// Uploads into `name`; the file's bytes.
  QByteArray Upload(const QString& name) {
    window.answers.push_back(Path(name));
    exchange.UploadAllPresets();
    // EXPECT rather than ASSERT, so a timed-out upload still returns whatever file exists.
    EXPECT_TRUE(ProcessEventsUntil([&] { return !exchange.IsTransferRunning(); }, kTransferLimit));
    // The upload writes a lower-case .unt file: "show.UNT" is read as "show.unt"; for "two",
    // lastIndexOf gives -1 and left(-1) keeps the whole name, giving "two.unt".
    return Contents(Path(name.left(name.lastIndexOf('.')) + ".unt"));
  }
};

TEST_F(PresetTransferTest, UploadDownloadUpload_allThirtyPresetsRoundTripThroughAFreshUnit) {
  // Presets 1 to 30, every slot used.
  std::vector<int> all(30);
  std::iota(all.begin(), all.end(), 1);
  StorePresets(*sim, all);
  // The current setting's FIR differs from every preset's, so the check on `before` catches a
  // preset FIR read into the current store.
  sim->SetFirTaps(0, kCurrentFirTaps);
  ConnectTo(*sim);
  const FirCoefficientStore before = session.FirCoefficients();

  window.calls.clear();
  const QByteArray file = Upload("show.UNT");

  // A unit file always has this size here, whether one preset or all thirty are used.
  ASSERT_EQ(file.size(), 1504877);
  EXPECT_EQ(session.FirCoefficients(), before);
  const std::vector<int> upload = Positions(window);
  // More than 21 progress steps per preset, ascending, ending at 966 per preset: 30 × 966 = 28980.
  EXPECT_GT(upload.size(), 30u * 21);
  EXPECT_TRUE(std::is_sorted(upload.begin(), upload.end()));
  EXPECT_EQ(upload.back(), 30 * 966);
  EXPECT_TRUE(window.Has("Open unt") == false && window.Has("Save unt"));
  // Thirty preset selects plus the closing select of preset 31.
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_SELECT_PRESET) >= 31; }, kFrameLimit));
  const auto frames = sim->ReceivedFrames();
  const auto last = std::find_if(frames.rbegin(), frames.rend(),
                                 [](const SimReceivedFrame& f) { return f.frame.code == CMD_SELECT_PRESET; });
  EXPECT_EQ(last->frame.payload, (std::vector<std::uint8_t>{31})) << "the end of the upload";
  const auto staged = ParseUnitFile(ToByteVector(file));
  ASSERT_TRUE(staged);

  // Into a fresh unit.
  session.Disconnect();
  std::unique_ptr<UnitSim> fresh = StartSim();
  ASSERT_TRUE(fresh);
  fresh->SetFirTaps(0, kCurrentFirTaps);
  ConnectTo(*fresh);
  window.calls.clear();
  window.answers.push_back(Path("show.unt"));
  exchange.DownloadUnitFile();
  // The download ends with the unit resetting, which leaves the session with no transport.
  ASSERT_TRUE(ProcessEventsUntil([&] { return !session.HasAnyTransport(); }, kTransferLimit));

  const SimUnitState state = fresh->State();
  // Slot table from index 1 onward matches the file's EEPROM bytes.
  EXPECT_TRUE(std::equal(state.slotTable.begin() + 1, state.slotTable.end(), staged->eepromBytes.begin() + 1));
  for (int k = 0; k < 30; ++k) {
    const auto record = staged->Record(k);
    const SimImage& image = state.presets[static_cast<std::size_t>(k)];
    // Each record holds the image's first 1006 bytes from offset 1, the rest of the unit's image
    // stays factory default, and the FIR area follows at offset 1007.
    EXPECT_TRUE(std::equal(image.begin(), image.begin() + 1006, record.begin() + 1)) << "preset " << k + 1;
    EXPECT_TRUE(std::equal(image.begin() + 1006, image.end(), UnitImage::Default().Bytes().begin() + 1006));
    // FIR areas are indexed by preset number, so preset k+1 uses area k+1.
    const auto& area = state.firAreas[static_cast<std::size_t>(k + 1)].Bytes();
    EXPECT_TRUE(std::equal(area.begin(), area.end(), record.begin() + 1007)) << "FIR of preset " << k + 1;
  }
  EXPECT_EQ(session.FirCoefficients(), before);
  EXPECT_TRUE(window.enabled);
  EXPECT_TRUE(window.Has("WindowDisabled"));
  EXPECT_TRUE(window.Has("ShowProgressModeless"));
  const std::vector<int> download = Positions(window);
  EXPECT_GT(download.size(), 30u * 21);
  EXPECT_GE(fresh->ReceivedCount(CMD_MCU_RESET), 1u);
  EXPECT_FALSE(window.Has("Info SID_INFO_ERROR_DOWNLAOD"));

  // And back out again.
  ConnectTo(*fresh);
  // Uploading from the fresh unit must give back the identical file.
  EXPECT_EQ(Upload("again.unt"), file);
}

TEST_F(PresetTransferTest, Upload_presetsTwoAndFive_selectsEachReadsItsBlocksAndArea) {
  StorePresets(*sim, {2, 5});
  ConnectTo(*sim);
  sim->ClearReceivedFrames();
  window.calls.clear();

  // "two" has no extension; Upload reads two.unt.
  const QByteArray file = Upload("two");

  ASSERT_EQ(file.size(), 1504877);
  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_SELECT_PRESET) >= 3; }, kFrameLimit));
  // Each used preset selected, its blocks read one after another, then its
  // FIR area; the end of the upload selects preset 31. What else the link
  // sends around these (polls, keep-alives, resent copies) is its own.
  std::map<int, std::vector<int>> firBlocks;
  const std::vector<std::string> requests = UploadRequests(*sim, firBlocks);
  std::vector<std::string> expected{"eeprom"};
  for (const int preset : {2, 5}) {
    expected.push_back("select " + std::to_string(preset));
    for (int block = 0; block < UnitImage::kBlockCount; ++block) {
      expected.push_back("block " + std::to_string(block));
    }
    // Nine FIR block reads follow each preset's image blocks.
    expected.insert(expected.end(), 9, "fir " + std::to_string(preset));
    const std::vector<int>& blocks = firBlocks[preset];
    EXPECT_EQ(blocks.front(), 0) << "preset " << preset;
    // No neighbour pair with the first ≥ the second: block numbers strictly increase.
    EXPECT_TRUE(std::adjacent_find(blocks.begin(), blocks.end(), std::greater_equal<>()) == blocks.end())
        << "preset " << preset << ": the FIR blocks are read in order, each once";
  }
  expected.push_back("select 31");
  EXPECT_EQ(requests, expected);
  // Two used presets give a range of 2 × 966 = 1932.
  EXPECT_TRUE(window.Has("Max 1932"));
  EXPECT_EQ(Positions(window).back(), 1932);
  // Every block answered into its place: the file holds the unit's presets.
  const auto staged = ParseUnitFile(ToByteVector(file));
  ASSERT_TRUE(staged);
  const SimUnitState state = sim->State();
  for (int k = 0; k < 30; ++k) {
    const auto record = staged->Record(k);
    const bool used = k == 1 || k == 4;
    // Unused records are filled with 'd'; a used record starts with its preset number, then the
    // image, whose first byte is 0xFF.
    EXPECT_EQ(record[0], used ? k + 1 : 'd') << k;
    EXPECT_EQ(record[1], used ? 0xFF : 'd') << k;
    if (used) {
      const SimImage& image = state.presets[static_cast<std::size_t>(k)];
      EXPECT_TRUE(std::equal(image.begin(), image.begin() + 1006, record.begin() + 1)) << "preset " << k + 1;
      const auto& area = state.firAreas[static_cast<std::size_t>(k + 1)].Bytes();
      EXPECT_TRUE(std::equal(area.begin(), area.end(), record.begin() + 1007)) << "FIR of preset " << k + 1;
    }
  }
}

TEST_F(PresetTransferTest, Upload_onlyPresetThirty_oneSelectThenTheEnd) {
  StorePresets(*sim, {30});
  ConnectTo(*sim);
  sim->ClearReceivedFrames();

  ASSERT_EQ(Upload("last.unt").size(), 1504877);

  ASSERT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_SELECT_PRESET) >= 2; }, kFrameLimit));
  std::vector<std::vector<std::uint8_t>> selects;
  for (const SimReceivedFrame& frame : sim->ReceivedFrames()) {
    if (frame.frame.code == CMD_SELECT_PRESET) selects.push_back(frame.frame.payload);
  }
  // Only the used preset is selected, then 31 to end.
  EXPECT_EQ(selects, (std::vector<std::vector<std::uint8_t>>{{30}, {31}}));
}

TEST_F(PresetTransferTest, Upload_withoutUsedPresetsOrOffline_saysSoAndSendsNothing) {
  exchange.UploadAllPresets();
  // Offline, the upload only asks to connect first.
  EXPECT_EQ(window.With("Info"), (std::vector<std::string>{"Info SID_INFO_CON_FIRST"}));
  ConnectTo(*sim);
  sim->ClearReceivedFrames();
  exchange.UploadAllPresets();
  EXPECT_EQ(window.With("Info").back(), "Info SID_INFO_NO_SAVE_EXIST");
  // With no used presets it stops before reading the EEPROM slot table.
  EXPECT_EQ(sim->ReceivedCount(CMD_READ_EEPROM), 0u);
}

TEST_F(PresetTransferTest, StoreAndRecall_sendNameStoreAndRecallThenReadBack) {
  ConnectTo(*sim);
  sim->ClearReceivedFrames();
  window.calls.clear();

  // Index 4 is preset U05: the window label and the frame byte are one-based.
  exchange.StorePreset(4, QByteArray("Stage         "));

  EXPECT_TRUE(window.Has("Labels U05 [Stage         ]"));
  ASSERT_TRUE(WaitForIdle(10s));
  std::vector<std::string> sent;
  // Barrier frames at kFloor and keep-alives are dropped so only the store's own frames are
  // compared.
  for (const SimReceivedFrame& frame : WithoutBarriers(sim->ReceivedFrames(), kFloor)) {
    if (frame.frame.code == CMD_KEEP_ALIVE) continue;
    sent.push_back(std::to_string(frame.frame.code) + " " +
                   std::string(frame.frame.payload.begin(), frame.frame.payload.end()));
  }
  // The name goes first (code 38), then the store itself (code 33) with preset number 5.
  EXPECT_EQ(sent, (std::vector<std::string>{"38 Stage         ", "33 \x05"}));
  EXPECT_EQ(session.GetCurrentPreset(), 5);
  // The unit model counts presets from 0, the simulator from 1; both mark the same preset.
  EXPECT_TRUE(unit.IsPresetUsed(4));
  EXPECT_TRUE(sim->State().IsPresetUsed(5));

  sim->ClearReceivedFrames();
  const int refreshes = window.Count("Refresh");
  exchange.RecallPreset(0);
  // A recall ends with a window refresh after its read-back.
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Count("Refresh") > refreshes; }, kReadOutLimit));
  ASSERT_EQ(sim->ReceivedCount(CMD_RECALL_PRESET), 1u);
  // The first frame other than a keep-alive must be the recall of preset 0.
  for (const SimReceivedFrame& frame : WithoutBarriers(sim->ReceivedFrames(), kFloor)) {
    if (frame.frame.code == CMD_RECALL_PRESET) {
      EXPECT_EQ(frame.frame.payload, (std::vector<std::uint8_t>{0}));
    }
    if (frame.frame.code != CMD_KEEP_ALIVE) {
      EXPECT_EQ(frame.frame.code, CMD_RECALL_PRESET) << "the recall goes first";
      break;
    }
  }
  EXPECT_EQ(session.GetCurrentPreset(), 0);
  EXPECT_EQ(session.GetProcessState(), 0);
}

TEST_F(PresetTransferTest, StoreAndRecall_offline_changeNothing) {
  const UnitImage image = unit.Image();
  exchange.StorePreset(4, QByteArray("Stage         "));
  exchange.RecallPreset(3);
  // Offline, store and recall touch neither the image, the state nor the window.
  EXPECT_EQ(unit.Image(), image);
  EXPECT_EQ(session.GetProcessState(), 0);
  EXPECT_EQ(session.GetCurrentPreset(), 0);
  EXPECT_FALSE(unit.IsPresetUsed(4));
  EXPECT_TRUE(window.calls.empty());
}

}  // namespace
