/*
 * Runs the editor's session against a UnitSim over a pseudo-terminal or loopback network. SetUp
 * starts the simulator with known presets, FIR taps and channel names, and wires the network glue.
 * Open and Connect bring up a link. StartPhase starts one kind of exchange as the window would,
 * and PhaseDone tells when it has ended. The Expect helpers check the model, unit, window and
 * folder left behind. Model-to-unit comparisons skip the image's first two bytes.
 */
#include "tests/link/UnitExchangeFixture.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <vector>

#include <QByteArray>
#include <QDir>
#include <QFile>

#include "link/ProcessState.h"
#include "platform/io/HostAddresses.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "protocol/FirSection.h"
#include "protocol/FirSenders.h"
#include "protocol/SettingFile.h"
#include "protocol/UnitFile.h"
#include "tests/protocol/ImageFirSettings.h"
#include "tests/protocol/RecordingUnitHost.h"
#include "tests/support/NetworkConfinement.h"
#include "tests/support/ProcessEventsUntil.h"
#include "tools/unitsim/SimFirAreaStore.h"
#include "tools/unitsim/SimUnitImage.h"

namespace {

using namespace std::chrono_literals;

QByteArray FixtureBytes(const std::vector<std::uint8_t>& bytes) {
  return QByteArray(reinterpret_cast<const char*>(bytes.data()), static_cast<qsizetype>(bytes.size()));
}

// True only when the file opened and every byte was written; for an empty vector an open that
// succeeds is enough.
bool WriteFixtureFile(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) && file.write(FixtureBytes(bytes)) == static_cast<qint64>(bytes.size());
}

}  // namespace

// The test stops unless the machine is confined to loopback, and host addresses are hooked to
// loopback alone so discovery finds only the simulator.
void UnitExchangeFixture::SetUp() {
  ASSERT_TRUE(RequireLoopbackOnly());
  ASSERT_TRUE(folder.isValid());
  HostAddresses::SetHook([] { return std::vector<std::uint32_t>{kLoopback}; });
  host.session = &session;
  clamped.SetRange(kFloorMs, kTimeoutMs);
  session.SetPresetExchange(&exchange);
  UnitSimOptions options = NetworkOptionsOnFreePorts();
  options.pty = true;
  options.udpSourceAddress = "127.0.0.1";
  // Read before the simulator starts, so a derived fixture must set unitOneFrameAtATime in its
  // constructor, as the in-order and slow-unit tests do.
  options.oneFrameAtATime = unitOneFrameAtATime;
  sim = std::make_unique<UnitSim>(options);
  ASSERT_TRUE(sim->Start()) << sim->LastError();
  sim->SetFirTaps(0, {100, 0, 0, 0, 0, 0, 0, 0, 0});
  SimImage preset = MakeDefaultImage();
  // The name goes after the image's first two bytes; the upload check finds it in the file's
  // record at bytes 3 to 10.
  std::copy_n("Stored 2", 8, preset.begin() + 2);
  sim->SetPreset(2, preset);
  sim->SetFirTaps(2, {40, 0, 0, 0, 0, 0, 0, 0, 0});
  // Names in most blocks of the image, so that a block read into the
  // wrong place shows.
  sim->ModifyState([](SimUnitState& state) {
    state.image[300] = 0x5A;
    for (int channel = 0; channel < UnitImage::kChannelCount; ++channel) {
      const std::string name = "Ch " + std::to_string(channel) + " fm";
      // Each seven-character name goes into its channel record and into that channel's 8-byte slot
      // of the FIR names.
      std::copy(name.begin(), name.end(), state.image.begin() + UnitImage::ChannelRecord(channel));
      std::copy(name.begin(), name.end(), state.image.begin() + UnitImage::kFirNames + 8 * channel);
    }
  });
  NetworkEndpoints endpoints;
  endpoints.tcpPort = sim->TcpPort();
  endpoints.framePort = sim->UdpFramePort();
  endpoints.broadcastPort = sim->UdpDiscoveryPort();
  endpoints.defaultUnitAddress = kLoopback;
  // The glue gets the simulator's three ports and loopback as the default unit; its port goes to
  // the factory, which network links open through.
  glue = std::make_unique<NetworkGlue>(endpoints, view, traffic.Sink());
  factory.SetNetworkPort(glue->Port());
}

// The traffic is printed only when the test failed. Transports are closed before the host-address
// hook set in SetUp is reset.
void UnitExchangeFixture::TearDown() {
  traffic.PrintIfFailed({sim.get()}, &window.calls);
  session.CloseAllTransports();
  HostAddresses::SetHook({});
}

// A serial link goes straight to the simulator's pseudo-terminal. Network discovery runs only
// while no address is known: it broadcasts, waits up to 10 s for exactly one address and hands it
// to the window, so later calls reuse it.
void UnitExchangeFixture::Open(ExchangeLink link) {
  if (link == ExchangeLink::Pty) {
    session.SetComPortName(QString::fromStdString(sim->PtyPath()));
    session.OpenSerialLink();
    return;
  }
  if (view.AddressCount() == 0) {
    glue->MakeHostBroadcastAddress();
    glue->BuildHostBroadcastList();
    glue->SendDiscovery();
    ASSERT_TRUE(ProcessEventsUntil([&] { return view.AddressCount() == 1; }, 10s));
    window.address = view.unitAddress;
  }
  session.OpenNetworkLink();
}

void UnitExchangeFixture::Connect(ExchangeLink link) {
  Open(link);
  // Waits for the first Refresh and the read-out's end, so tests go on from a linked, idle
  // session.
  ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("Refresh") && PhaseDone(ExchangePhase::ReadOut); }, kLimit));
}

// Waits until the unit has received one more level request and the window has shown levels. It
// then clears the window's call log, so later Has and Count checks see only what follows.
void UnitExchangeFixture::PollLevelsOnce() {
  const std::size_t polls = sim->ReceivedCount(CMD_LEVELS);
  session.PollLevels();
  ASSERT_TRUE(
      ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_LEVELS) > polls && window.Has("Levels"); }, kLimit));
  window.calls.clear();
}

bool UnitExchangeFixture::ModelEqualsUnit() const {
  const SimImage image = sim->Image();
  return std::equal(image.begin() + 2, image.end(), unit.Image().Bytes().begin() + 2);
}

// Compares the session's coefficients with the store decoded from the simulator's FIR area 0.
bool UnitExchangeFixture::FirEqualsUnit() const {
  return session.FirCoefficients() == StoreOfFirArea(sim->FirArea(0));
}

// Failure text: whether linked, every image offset from 2 on where model and unit differ, and
// whether the FIR matches.
std::string UnitExchangeFixture::Describe() const {
  const SimImage image = sim->Image();
  std::string text = "linked " + std::to_string(session.IsUnitLinked()) + ", image differs at:";
  for (std::size_t i = 2; i < image.size(); ++i) {
    if (image[i] != unit.Image().Byte(i)) text += " " + std::to_string(i);
  }
  return text + (FirEqualsUnit() ? "; FIR equal" : "; FIR differs");
}

// Needs both: no transport left, and the window gone to the search view or reporting a probe
// result of 0.
bool UnitExchangeFixture::Disconnected() const {
  return !session.HasAnyTransport() && (window.Has("ShowSearch") || window.Has("ProbeResult 0"));
}

// Only SettingFile and Download read a file; other phases leave the folder empty.
void UnitExchangeFixture::WriteFileFor(ExchangePhase phase) {
  if (phase == ExchangePhase::SettingFile) {
    WriteSettingFile(folder.filePath("in.prs"));
  }
  if (phase == ExchangePhase::Download) {
    WriteUnitFile(folder.filePath("in.unt"));
  }
}

// Hidden files are included so that a leftover temporary shows in ExpectNothingLeft.
QStringList UnitExchangeFixture::Files() const {
  return QDir(folder.path()).entryList(QDir::Files | QDir::Hidden);
}

// Every FIR slot holds erased coefficients, and one record, built from the default image, is
// stored at index 2. After a download, ExpectCompleted expects the unit's preset 3 used, preset 2
// unused, and From file in preset 2's bytes 2 to 10.
void UnitExchangeFixture::WriteUnitFile(const QString& path) {
  std::array<std::uint8_t, UnitFile::kSlotTableSize> slotTable{};
  std::array<std::uint8_t, LUnitControl::kPresetCount> used{};
  std::array<LUnitControl::StoredPreset, LUnitControl::kPresetCount> slots{};
  std::array<std::vector<std::uint8_t>, LUnitControl::kPresetCount> fir;
  fir.fill(EncodeErasedFir());
  slotTable[3] = 0xFF;
  used[2] = 0xFF;
  slots[2][0] = 3;
  const auto image = UnitImage::Default().Bytes();
  std::copy(image.begin(), image.end(), slots[2].begin() + 1);
  slots[2][1] = 0xFF;
  std::copy_n("From file", 9, slots[2].begin() + 3);
  ASSERT_TRUE(WriteFixtureFile(path, EncodeUnitFile(slotTable, used, slots, fir)));
}

// Starts from the current model and a copy of the session's coefficients, so the file differs from
// the unit only in 60 FIR words, channel 0's input taps and channel 1's gain.
void UnitExchangeFixture::WriteSettingFile(const QString& path) {
  UnitImage image = unit.Image();
  FirCoefficientStore fir = session.FirCoefficients();
  // Word k holds the bit pattern of 0.015·(k+1): word 0 is 0.015f, word 59 is 0.9f.
  for (int k = 0; k < 60; ++k) fir.SetWord(k, std::bit_cast<std::uint32_t>(0.015f * static_cast<float>(k + 1)));
  SetInputTaps(image, 0, 60);
  RecordingUnitHost scratchHost;
  // The gain is set through a scratch LUnitControl on its own recording host, so the fixture's
  // model stays as it was.
  LUnitControl scratch(scratchHost);
  scratch.Image() = image;
  scratch.SetGain(1, 200);
  image = scratch.Image();
  ASSERT_TRUE(WriteFixtureFile(path, EncodeSettingFile(image, fir)));
}

// File phases first queue the path the window will answer its file choice with, then start the
// exchange.
void UnitExchangeFixture::StartPhase(ExchangePhase phase, ExchangeLink link) {
  const int unitId = session.GetUnitId();
  switch (phase) {
    case ExchangePhase::Handshake:
    case ExchangePhase::ReadOut:
      Open(link);
      break;
    case ExchangePhase::Edit:
      unit.SetGain(1, 200);
      break;
    case ExchangePhase::Store:
      // The name is the 14 bytes from image offset 2; PhaseDone(Store) waits for the simulator to
      // report preset 5 used.
      exchange.StorePreset(4, QByteArray(reinterpret_cast<const char*>(&unit.Image().Bytes()[2]), 14));
      break;
    case ExchangePhase::Recall:
      exchange.RecallPreset(2);
      break;
    case ExchangePhase::SettingFile:
      window.answers.push_back(folder.filePath("in.prs"));
      exchange.OpenSettingFile();
      break;
    case ExchangePhase::Upload:
      window.answers.push_back(folder.filePath("out.unt"));
      exchange.UploadAllPresets();
      break;
    case ExchangePhase::Download:
      window.answers.push_back(folder.filePath("in.unt"));
      exchange.DownloadUnitFile();
      break;
    case ExchangePhase::FirSend: {
      // A reference, unlike the copy in WriteSettingFile: the session's own coefficients change
      // before the blocks are sent.
      FirCoefficientStore& fir = session.FirCoefficients();
      for (int k = 0; k < 100; ++k) {
        fir.SetWord(k, std::bit_cast<std::uint32_t>(-0.01f * static_cast<float>(k + 1)));
      }
      // The tap count goes into the model without a command, as the unit
      // keeps it with the coefficients.
      unit.SetInputFirTaps(0, 100);
      std::vector<LCmd> commands;
      AppendFirBlocks(commands, fir, unitId, 0, 100);
      for (const LCmd& command : commands) {
        session.SendCommand(command, true);
      }
      break;
    }
    // The window starts these three as below; the acknowledgement of the
    // last command reads the unit again.
    case ExchangePhase::FactoryReset:
      session.SetProcessState(PROCESS_RELOAD_AFTER_FACTORY_RESET);
      session.SendCommand(CM_MCS_CMD(unitId, CMD_FACTORY_RESET), true);
      break;
    case ExchangePhase::LinkReload:
      // InA's setting copied onto InB, then the two linked.
      session.SendCommand(CM_MCS_CMD(unitId, CMD_COPY_CHANNEL, 0, 1), true);
      unit.SetLinkMask(0, 0b11);
      unit.SetLinkMask(1, 0);
      session.SetProcessState(PROCESS_RELOAD_AFTER_LINK);
      session.SendCommand(CM_MCS_CMD(unitId, CMD_KEEP_ALIVE), true);
      break;
    case ExchangePhase::CopyReload:
      session.SetProcessState(PROCESS_RELOAD_AFTER_LINK);
      session.SendCommand(CM_MCS_CMD(unitId, CMD_COPY_CHANNEL, 0, 2), true);
      break;
  }
}

// Idle means no process state, no bulk mode and no transfer running; each phase adds what its end
// leaves visible.
bool UnitExchangeFixture::PhaseDone(ExchangePhase phase) const {
  const bool idle = session.GetProcessState() == 0 && session.GetBulkMode() == 0 && !exchange.IsTransferRunning();
  switch (phase) {
    case ExchangePhase::Handshake:
    case ExchangePhase::ReadOut:
    case ExchangePhase::FactoryReset:
    case ExchangePhase::LinkReload:
    case ExchangePhase::CopyReload:
      return window.Has("Refresh") && idle;
    case ExchangePhase::Edit:
      return ModelEqualsUnit();
    case ExchangePhase::Store:
      return idle && sim->State().IsPresetUsed(5);
    case ExchangePhase::Recall:
      return idle && window.Has("Refresh") && session.GetCurrentPreset() == 2;
    case ExchangePhase::SettingFile:
      return idle && window.Has("CloseProgress") && ModelEqualsUnit();
    case ExchangePhase::Upload:
      return idle && QFile::exists(folder.filePath("out.unt"));
    case ExchangePhase::Download:
      // Download ends without the idle test: the unit restarts after it, so done means no
      // transport left and an MCU reset received.
      return !session.HasAnyTransport() && !exchange.IsTransferRunning() && sim->ReceivedCount(CMD_MCU_RESET) > 0;
    case ExchangePhase::FirSend:
      return FirEqualsUnit() && ModelEqualsUnit();
  }
  return false;
}

void UnitExchangeFixture::ExpectCompleted(ExchangePhase phase) {
  // The message is only built on failure, when the list has an element, so front() is never read
  // on an empty list.
  EXPECT_TRUE(window.With("Info").empty()) << window.With("Info").front();
  if (phase == ExchangePhase::Download) {
    // The unit restarts after the download, which ends the link.
    const SimUnitState state = sim->State();
    EXPECT_TRUE(state.IsPresetUsed(3));
    EXPECT_FALSE(state.IsPresetUsed(2)) << "the file's slot table replaced the unit's";
    EXPECT_EQ(std::string(state.presets[2].begin() + 2, state.presets[2].begin() + 11), "From file");
    return;
  }
  EXPECT_FALSE(window.Has("LinkBroken"));
  // Waits up to kLimit for the link to be up and the model equal to the unit.
  ASSERT_TRUE(ProcessEventsUntil([&] { return session.IsUnitLinked() && ModelEqualsUnit(); }, kLimit));
  EXPECT_TRUE(FirEqualsUnit());
  // The link goes on: the idle link's keep-alives are answered.
  const std::size_t keepAlives = sim->ReceivedCount(CMD_KEEP_ALIVE);
  EXPECT_TRUE(ProcessEventsUntil([&] { return sim->ReceivedCount(CMD_KEEP_ALIVE) >= keepAlives + 2; }, kLimit));
  EXPECT_TRUE(session.IsUnitLinked());
  EXPECT_FALSE(window.Has("LinkBroken"));
  // The upload's file must parse and hold the simulator's preset 2 as used record 1, with its name
  // at bytes 3 to 10.
  if (phase == ExchangePhase::Upload) {
    QFile written(folder.filePath("out.unt"));
    const QByteArray file = written.open(QIODevice::ReadOnly) ? written.readAll() : QByteArray();
    const auto staged = ParseUnitFile(std::span(reinterpret_cast<const std::uint8_t*>(file.constData()),
                                                static_cast<std::size_t>(file.size())));
    ASSERT_TRUE(staged);
    EXPECT_TRUE(staged->IsUsed(1));
    EXPECT_EQ(std::string(staged->Record(1).begin() + 3, staged->Record(1).begin() + 11), "Stored 2");
  }
}

// For an exchange that broke: the session must be neither linked nor online, and a read-out must
// not have reached Refresh.
void UnitExchangeFixture::ExpectDisconnected(ExchangePhase phase, const ModelState& before,
                                             const ModelState& edited) {
  EXPECT_FALSE(session.IsUnitLinked());
  EXPECT_FALSE(session.IsUnitOnline());
  if (phase == ExchangePhase::Handshake || phase == ExchangePhase::ReadOut) {
    EXPECT_FALSE(window.Has("Refresh")) << "a read-out never ends as if it had succeeded";
  }
  // Before: as the exchange found it. After: as the user made it (an edit,
  // a loaded file, coefficients sent: the model changes as they start) or
  // as the unit holds it (a read).
  const ModelState now = Model();
  // Any of three states passes: the snapshot before the exchange, the edited snapshot, or model
  // and FIR both equal to the unit.
  EXPECT_TRUE(now == before || now == edited || (ModelEqualsUnit() && FirEqualsUnit()))
      << "the model is as before the exchange or as after it";
  if (phase == ExchangePhase::Download) {
    // A failed download must show its error exactly once, within 10 s; the string is matched as
    // the window logs it.
    ASSERT_TRUE(ProcessEventsUntil([&] { return window.Has("Info SID_INFO_ERROR_DOWNLAOD"); }, 10s));
    EXPECT_EQ(window.Count("Info SID_INFO_ERROR_DOWNLAOD"), 1);
  } else {
    EXPECT_TRUE(window.With("Info").empty()) << window.With("Info").front();
  }
}

// Whatever the phase, no progress window is left shown, the window is enabled and the session is
// idle. The folder must hold the files it held before, plus out.unt after a completed upload.
void UnitExchangeFixture::ExpectNothingLeft(ExchangePhase phase, bool completed, const QStringList& filesBefore) {
  EXPECT_FALSE(window.ProgressShown()) << "no progress window left open";
  EXPECT_TRUE(window.enabled);
  EXPECT_FALSE(exchange.IsTransferRunning());
  EXPECT_EQ(session.GetBulkMode(), 0);
  EXPECT_EQ(session.GetProcessState(), 0);
  // Files: an upload's file exists only when it completed; nothing else is
  // written, no temporary is left behind.
  QStringList expectedFiles = filesBefore;
  if (phase == ExchangePhase::Upload && completed) {
    expectedFiles << "out.unt";
  }
  // Sorted so the list matches Files() element by element.
  expectedFiles.sort();
  EXPECT_EQ(Files(), expectedFiles);
}
