/*
 * Tests, on the PTY, TCP and HID front ends, that a full read-out returns the simulated unit's
 * state byte for byte and that storing and then recalling a preset brings back the stored setting.
 * The fixture starts the simulator with one link and connects a client. Each test sets state
 * through the simulator, drives the unit through the client and compares the result with what the
 * simulator holds.
 */
#include <gtest/gtest.h>

#include "tests/support/NetworkConfinement.h"
#include "tests/tools/unitsim/SimTestClient.h"
#include "tools/unitsim/SimCodes.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;

/// A simulator with one front end and a client connected to it.
class UnitSimLinkTest : public ::testing::TestWithParam<SimLink> {
 protected:
  void SetUp() override {
    // Only TCP runs depend on RequireLoopbackOnly; PTY and HID runs always go on.
    if (GetParam() == SimLink::Tcp && !RequireLoopbackOnly()) {
      GTEST_SKIP();
    }
    UnitSimOptions options;
    UseFrontEnd(options, GetParam());
    m_sim = std::make_unique<UnitSim>(options);
    ASSERT_TRUE(m_sim->Start()) << m_sim->LastError();
    ASSERT_TRUE(m_client.ConnectTo(*m_sim, GetParam()));
  }

  std::unique_ptr<UnitSim> m_sim;
  SimTestClient m_client;
};

TEST_P(UnitSimLinkTest, ReadOut_returnsTheUnitsImageAndFirAreaByteForByte) {
  m_sim->SetFirTaps(0, {13, 2045, 0, 1024, 0, 300, 1, 0, 1023});
  // Marked bytes near both ends of the image, a current preset and one used slot, so that each can
  // be found in the read-out.
  m_sim->ModifyState([](SimUnitState& s) {
    s.image[100] = 0x5A;
    s.image[1019] = 0xA5;
    s.currentPreset = 7;
    s.slotTable[5] = 0xFF;
  });

  const SimReadOut out = RunReadOut(m_client);

  ASSERT_TRUE(out.complete);
  const SimUnitState state = m_sim->State();
  EXPECT_EQ(std::string(out.identity.begin(), out.identity.end()), "KRV-71 V010");
  EXPECT_EQ(out.lockStatus.size(), 10u);
  EXPECT_EQ(out.lockStatus[5], 0);
  ASSERT_EQ(out.directory.size(), 30u);
  // Slot 5 of the slot table shows up at directory index 4, so a directory entry sits one below
  // its slot number.
  EXPECT_EQ(out.directory[4], 0xFF);
  EXPECT_EQ(out.directory[0], 0x00);
  EXPECT_EQ(out.currentPreset, 7);
  // A name is the 14 bytes from offset 2 up to 16 of a preset record.
  EXPECT_EQ(out.names[0], std::vector<std::uint8_t>(state.presets[0].begin() + 2, state.presets[0].begin() + 16));
  EXPECT_EQ(out.image, std::vector<std::uint8_t>(state.image.begin(), state.image.end()));
  EXPECT_EQ(out.firArea, std::vector<std::uint8_t>(state.firAreas[0].Bytes().begin(), state.firAreas[0].Bytes().end()));
  // 946 FIR block reads cover the FIR area; any other count means the read-out asked for more or
  // fewer blocks.
  EXPECT_EQ(m_sim->ReceivedCount(SimCode::kReadFirBlock), 946u);
  EXPECT_EQ(m_sim->RejectedCount(), 0u);
}

TEST_P(UnitSimLinkTest, StoreThenRecall_bringsTheStoredSettingBack) {
  ASSERT_TRUE(m_client.Exchange(SimCode::kHello));
  m_sim->SetFirTaps(0, {100, 0, 0, 0, 0, 0, 0, 0, 0});
  const std::vector<std::uint8_t> name{'S', 't', 'a', 'g', 'e', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' ', ' '};
  const auto nameAck = m_client.Exchange(SimCode::kPresetName, name);
  // The name sent just before is stored with the preset, and both exchanges must be acknowledged.
  const auto storeAck = m_client.Exchange(SimCode::kStorePreset, {5});
  ASSERT_TRUE(nameAck && storeAck);
  EXPECT_EQ(nameAck->code, SimCode::kAck);
  EXPECT_EQ(storeAck->code, SimCode::kAck);

  // Change the current setting, then recall preset 5.
  ASSERT_TRUE(m_client.Exchange(SimCode::kGain, {0, 0x10, 0x00}));
  // The gain change and the FIR sector erase both alter the current setting after the store, so
  // the recall has something to undo.
  ASSERT_TRUE(m_client.Exchange(SimCode::kEraseFirSector, {0, 0}));
  // A snapshot of preset 5's FIR area as stored, taken before the recall.
  const SimFirArea stored = m_sim->FirArea(5);
  const auto recallAck = m_client.Exchange(SimCode::kRecallPreset, {5});
  ASSERT_TRUE(recallAck);
  EXPECT_EQ(recallAck->code, SimCode::kAck);

  const auto directory = m_client.Exchange(SimCode::kReadPresetDirectory);
  const auto current = m_client.Exchange(SimCode::kCurrentPreset);
  // Asked with 4, the directory index that matches preset 5; the reply's first byte comes before
  // the name.
  const auto presetName = m_client.Exchange(SimCode::kReadPresetName, {4});
  ASSERT_TRUE(directory && current && presetName);
  EXPECT_EQ(directory->payload[4], 0xFF);
  EXPECT_EQ(current->payload, std::vector<std::uint8_t>{5});
  EXPECT_EQ(std::vector<std::uint8_t>(presetName->payload.begin() + 1, presetName->payload.end()), name);

  const SimImage image = m_sim->Image();
  EXPECT_EQ(image[2], 'S');
  // 280 is the gain that was stored, not the 0x1000 sent after the store.
  EXPECT_EQ(ReadWord(image, SimImageLayout::ChannelRecord(0) + SimImageLayout::kInGain), 280);
  EXPECT_EQ(m_sim->FirArea(0).Bytes(), stored.Bytes());
  EXPECT_EQ(stored.Word(0, 99), m_sim->FirArea(0).Word(0, 99));
  // In the stored area, word 100 holds the marker, right after the words compared at index 99.
  EXPECT_EQ(stored.Word(0, 100), SimFirArea::kMarker);
}

INSTANTIATE_TEST_SUITE_P(Links, UnitSimLinkTest, ::testing::Values(SimLink::Pty, SimLink::Tcp, SimLink::Hid),
                         [](const auto& info) {
                           return info.param == SimLink::Tcp ? "Tcp" : info.param == SimLink::Hid ? "Hid" : "Pty";
                         });

}  // namespace
