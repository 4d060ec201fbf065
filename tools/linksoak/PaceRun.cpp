#include "tools/linksoak/PaceRun.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdio>
#include <vector>

#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include "protocol/CommandCodes.h"
#include "protocol/FirSection.h"
#include "protocol/SettingFile.h"
#include "protocol/UnitFile.h"
#include "tools/unitsim/UnitSim.h"

namespace {

using namespace std::chrono_literals;

/// Bounds on one phase: the read-out at a prompt unit, and a load or a
/// download at a unit 1.8 s late on every frame.
constexpr auto kReadOutLimit = 300s;
constexpr auto kPhaseLimit = 60min;
/// How many of a phase's frames that were not the first copy of one the
/// session handed in are shown with the traffic around them.
constexpr std::size_t kShownNotHandedIn = 3;
constexpr auto kAround = 4s;

bool WriteBytes(const QString& path, const std::vector<std::uint8_t>& bytes) {
  QFile file(path);
  return file.open(QIODevice::WriteOnly) &&
         file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<qint64>(bytes.size())) ==
             static_cast<qint64>(bytes.size());
}

}  // namespace

PaceRun::PaceRun(const PaceOptions& options) : m_options(options) {}

PaceRun::~PaceRun() = default;

bool PaceRun::Run(PaceFigures& figures) {
  UnitSimOptions simOptions = SimOptionsFor(m_options.link);
  simOptions.oneFrameAtATime = true;
  simOptions.seed = m_options.seed;
  m_sim = std::make_unique<UnitSim>(simOptions);
  m_folder = std::make_unique<QTemporaryDir>();
  if (!m_sim->Start() || !m_folder->isValid()) {
    m_error = "the simulator did not start: " + m_sim->LastError();
    return false;
  }
  m_editor = std::make_unique<SoakEditor>(*m_sim, m_options.link);
  m_editor->RunLevelMeters(true);
  m_editor->Open();
  if (!WaitWithEvents([&] { return m_editor->window.refreshes > 0 && m_editor->Linked() && m_editor->Idle(); },
                      kReadOutLimit)) {
    m_error = "the link was not made";
    return false;
  }
  m_sim->SetLateness(std::nullopt, m_options.late);
  m_sim->SetJitter(m_options.jitterMin, m_options.jitterMax);
  // The read-out's frames are not counted.
  m_editor->traffic.TakeUnitFrames(*m_sim);
  m_editor->counting.SetRecording(true);

  TimeMeters(figures);
  TimeLoad(figures.load);
  TimeDownload(figures.download);
  figures.linkBroken = m_editor->window.linkBroken;
  return true;
}

void PaceRun::TimeMeters(PaceFigures& figures) {
  const int before = m_editor->window.levelReplies;
  QElapsedTimer clock;
  clock.start();
  WaitWithEvents([] { return false; }, m_options.meterTime);
  figures.meter.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  figures.meter.ended = m_editor->Linked();
  figures.levelReplies = m_editor->window.levelReplies - before;
  figures.meter.frames = TakeFrames();
}

void PaceRun::TimeLoad(PacePhase& phase) {
  const QString path = m_folder->filePath(QStringLiteral("pace.prs"));
  WriteSettingFile(path);
  // A load ends when the unit answers its closing level request.
  TimeExchange(
      phase, path, [this] { m_editor->exchange.OpenSettingFile(); },
      [this] { return m_editor->Idle() && m_editor->ImageEqual() && m_editor->FirEqual() && m_editor->Linked(); });
}

void PaceRun::TimeDownload(PacePhase& phase) {
  const QString path = m_folder->filePath(QStringLiteral("pace.unt"));
  WriteUnitFile(path);
  // A download ends by telling the unit to restart, which ends the link.
  TimeExchange(
      phase, path, [this] { m_editor->exchange.DownloadUnitFile(); },
      [this] { return !m_editor->exchange.IsTransferRunning() && m_sim->ReceivedCount(CMD_MCU_RESET) > 0; });
}

void PaceRun::TimeExchange(PacePhase& phase, const QString& path, const std::function<void()>& start,
                           const std::function<bool()>& ended) {
  m_editor->window.fileAnswer = path;
  QElapsedTimer clock;
  clock.start();
  start();
  phase.ended = WaitWithEvents(ended, kPhaseLimit);
  phase.seconds = static_cast<double>(clock.elapsed()) / 1000.0;
  phase.frames = TakeFrames();
}

PaceFrames PaceRun::TakeFrames() {
  const std::vector<HandedFrame> handed = m_editor->counting.TakeHanded();
  const std::vector<SimReceivedFrame> received = m_sim->TakeReceivedFrames();
  m_editor->traffic.KeepUnitFrames(received);
  PaceFrames frames = SortPaceFrames(handed, received);
  // The traffic around the first frames that were not the first copy of one
  // the session handed in, to show why the link wrote them.
  for (std::size_t n = 0; n < std::min<std::size_t>(frames.notHandedIn.size(), kShownNotHandedIn); ++n) {
    const auto at = frames.notHandedIn[n];
    std::printf("--- at %.3f s the unit received a frame the session did not hand in (a barrier, a keep-alive) or a copy written again:\n%s",
                m_editor->traffic.Seconds(at), m_editor->traffic.Timeline(at - kAround, at + kAround).c_str());
  }
  return frames;
}

void PaceRun::WriteSettingFile(const QString& path) {
  // The unit's setting with every channel's gain changed and 60 taps on the
  // first input, so that the load sends coefficients too.
  FirCoefficientStore fir = m_editor->session.FirCoefficients();
  for (int k = 0; k < 60; ++k) {
    fir.SetWord(k, std::bit_cast<std::uint32_t>(0.015f * static_cast<float>(k + 1)));
  }
  SessionUnitHost offline;  // edits the copy without sending
  LUnitControl scratch(offline);
  scratch.Image() = m_editor->unit.Image();
  for (int channel = 0; channel < UnitImage::kChannelCount; ++channel) {
    scratch.SetGain(channel, 150 + channel);
  }
  scratch.SetInputFirTaps(0, 60);
  WriteBytes(path, EncodeSettingFile(scratch.Image(), fir));
}

void PaceRun::WriteUnitFile(const QString& path) {
  // Presets 1 to 3 used, each the factory setting under a name of its own.
  std::array<std::uint8_t, UnitFile::kSlotTableSize> slotTable{};
  std::array<std::uint8_t, LUnitControl::kPresetCount> used{};
  std::array<LUnitControl::StoredPreset, LUnitControl::kPresetCount> slots{};
  std::array<std::vector<std::uint8_t>, LUnitControl::kPresetCount> fir;
  fir.fill(EncodeErasedFir());
  const auto factory = UnitImage::Default().Bytes();
  for (int preset = 1; preset <= 3; ++preset) {
    slotTable[static_cast<std::size_t>(preset)] = 0xFF;
    used[static_cast<std::size_t>(preset - 1)] = 0xFF;
    LUnitControl::StoredPreset& slot = slots[static_cast<std::size_t>(preset - 1)];
    slot[0] = static_cast<std::uint8_t>(preset);
    std::copy(factory.begin(), factory.end(), slot.begin() + 1);
    slot[1] = 0xFF;
    const std::string name = "Pace " + std::to_string(preset);
    std::copy(name.begin(), name.end(), slot.begin() + 3);
  }
  WriteBytes(path, EncodeUnitFile(slotTable, used, slots, fir));
}
