/*
 * Tests that a link dropped partway through each preset exchange (upload, unit-file download,
 * setting-file load, recall) leaves the session offline and idle, the window enabled and no
 * partial file, and that the unit is then reached again with one ordinary handshake. Run arms the
 * simulated unit with a one-shot fault that drops the link on a chosen command. It then starts the
 * exchange, waits for the search view, checks the ended state, reopens the link and reconnects.
 * The single test first produces a good unit file and setting file from a live upload, then runs
 * every case in turn, disconnecting between them.
 */
#include <algorithm>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <QDir>
#include <QTimer>

#include <gtest/gtest.h>

#include "link/ProcessState.h"
#include "protocol/CommandCodes.h"
#include "protocol/SettingFile.h"
#include "tests/link/PresetExchangeFixture.h"
#include "tools/unitsim/SimUnitImage.h"

namespace {

using namespace std::chrono_literals;

/// Whether the progress bar still moves on its own: a timer of the count's
/// 10 ms interval, started after the count's, fires after it, so five of its
/// ticks leave room for the count's ticks.
bool ProgressStillCounts(const RecordingLinkWindow& window) {
  // Snapshot of the progress calls made so far; any later one means the count timer is still
  // firing.
  const std::size_t before = window.With("Position").size();
  QTimer probe;
  int ticks = 0;
  QObject::connect(&probe, &QTimer::timeout, [&] { ++ticks; });
  probe.start(10);
  // Five probe ticks are about 50 ms of event-loop time; the 5 s limit only bounds a stalled loop.
  EXPECT_TRUE(ProcessEventsUntil([&] { return ticks >= 5; }, 5s));
  return window.With("Position").size() != before;
}

class PresetLinkLossTest : public PresetExchangeFixture {
protected:
  struct Case {
    const char* name;
    std::uint8_t code;  ///< the command whose reply never comes: the link drops
    int skip;
    std::function<void()> start;
    bool download;
  };

  void Run(const Case& c) {
    SCOPED_TRACE(c.name);
    ConnectTo(*sim);
    // One fault per case: it fires once (times = 1), for c.code with c.skip as its skip count, and
    // drops the whole link rather than a single reply.
    SimFault drop;
    drop.code = c.code;
    drop.skip = c.skip;
    drop.times = 1;
    drop.dropLink = true;
    sim->AddFault(drop);
    // Cleared so the checks below see only this case's window calls and dialog answers.
    window.calls.clear();
    window.answers.clear();
    // Identity requests so far, so the final check counts exactly the one handshake of the
    // reconnect.
    const std::size_t identities = sim->ReceivedCount(CMD_IDENTITY);

    c.start();

    // The search view is what the session shows once it has noticed the lost link; everything
    // after this checks the state it left.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("ShowSearch"); }, 30s));
    EXPECT_FALSE(session.IsUnitOnline());
    EXPECT_FALSE(window.ProgressShown());
    EXPECT_TRUE(window.enabled);
    EXPECT_EQ(session.GetBulkMode(), 0);
    EXPECT_EQ(session.GetProcessState(), 0);
    EXPECT_EQ(session.GetFirReadPreset(), 0);
    EXPECT_FALSE(exchange.IsTransferRunning());
    // The upload cases answer the save dialog with lost.unt, so its absence shows an interrupted
    // upload writes nothing.
    EXPECT_FALSE(QFile::exists(Path("lost.unt")));
    EXPECT_FALSE(ProgressStillCounts(window)) << "tmPresetLoadCount stopped";
    // Only downloads report the failure, once, and only after the offline caption, so the message
    // follows the disconnect.
    if (c.download) {
      ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("Info SID_INFO_ERROR_DOWNLAOD"); }, 5s));
      const auto offline = std::find(window.calls.begin(), window.calls.end(), "OfflineCaption");
      const auto info = std::find(window.calls.begin(), window.calls.end(), "Info SID_INFO_ERROR_DOWNLAOD");
      EXPECT_LT(offline, info) << "shown after the disconnect";
      EXPECT_EQ(window.Count("Info SID_INFO_ERROR_DOWNLAOD"), 1);
    } else {
      // Uploads, the setting-file load and recall end without any Info message.
      EXPECT_TRUE(window.With("Info").empty());
    }

    // Reopen first, then clear the faults, so the reconnect runs with no fault armed.
    ASSERT_TRUE(sim->ReopenLink(SimLink::Pty));
    sim->ClearFaults();
    ConnectTo(*sim);
    EXPECT_EQ(sim->ReceivedCount(CMD_IDENTITY), identities + 1) << "a normal handshake";
  }
};

TEST_F(PresetLinkLossTest, DroppedLink_endsEveryExchangeCleanly) {
  SimImage image = MakeDefaultImage();
  sim->SetPreset(1, image);
  sim->SetPreset(2, image);
  // Preset 2 gets FIR taps so the FIR phases of upload and download have data to move.
  sim->SetFirTaps(2, {300, 0, 0, 100, 0, 0, 0, 0, 0});
  ConnectTo(*sim);
  // Answer to the upload's save dialog; the resulting good.unt is what the download cases load.
  window.answers.push_back(Path("good.unt"));
  exchange.UploadAllPresets();
  ASSERT_TRUE(ProcessEventsUntil([&] { return !exchange.IsTransferRunning(); }, kTransferLimit));
  ASSERT_TRUE(QFile::exists(Path("good.unt")));
  // A setting file built from the uploaded image and the session's FIR store, saved as good.prs
  // for the setting-file case.
  const std::vector<std::uint8_t> setting = EncodeSettingFile(unit.Image(), session.FirCoefficients());
  ASSERT_TRUE(WriteFile(Path("good.prs"), QByteArray(reinterpret_cast<const char*>(setting.data()),
                                                     static_cast<qsizetype>(setting.size()))));
  // Each Run connects on its own, so the setup's connection is closed first.
  session.Disconnect();

  // Both download cases share this starter, which answers the open dialog with the good unit file.
  const auto download = [&] {
    window.answers.push_back(Path("good.unt"));
    exchange.DownloadUnitFile();
  };
  const Case cases[] = {
      {"upload FIR", CMD_READ_FIR_BLOCK, 3,
       [&] {
         window.answers.push_back(Path("lost.unt"));
         exchange.UploadAllPresets();
       },
       false},
      {"upload blocks", CMD_READ_PRESET_BLOCK, 4,
       [&] {
         window.answers.push_back(Path("lost.unt"));
         exchange.UploadAllPresets();
       },
       false},
      {"download segments", CMD_DOWNLOAD, 5, download, true},
      {"download FIR", CMD_FIR_EXT_EEPROM, 5, download, true},
      {"setting-file bulk", CMD_PEQ, 3,
       [&] {
         window.answers.push_back(Path("good.prs"));
         exchange.OpenSettingFile();
       },
       false},
      {"recall before its acknowledgement", CMD_RECALL_PRESET, 0, [&] { exchange.RecallPreset(2); }, false},
      {"recall read-back", CMD_READ_IMAGE_BLOCK, 2, [&] { exchange.RecallPreset(2); }, false},
  };
  // Cases run in order on one fixture; the disconnect returns the session to offline before the
  // next Run connects.
  for (const Case& c : cases) {
    Run(c);
    session.Disconnect();
  }
}

}  // namespace
