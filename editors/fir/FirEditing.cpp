/*
 * Loads FIR coefficient sets into the unit for input channels 0-2 and output channels 3-8. A set
 * comes either from a chosen .csv or .txt file or from designed values passed to ApplyInputFir or
 * ApplyOutputFir. The code also handles the FIR bypass buttons and the output mode lists. Every
 * change first charges its tap difference, times the channel's link-group size, to
 * MainWindowState::FirTapsInUse; a refused charge changes nothing and shows a looked-up message.
 * An accepted set is copied into the session's coefficient store for each linked channel, written
 * to the unit, sent in blocks whose progress m_progress follows, and redrawn on each linked plot.
 */
#include "editors/fir/FirEditing.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <fstream>
#include <limits>
#include <vector>

#include <QFileInfo>

#include "components/LMyFFTDrawHpLp6dB.h"
#include "components/MainWindowState.h"
#include "editors/filter/FilterEditing.h"
#include "editors/fir/FirCoefficientFile.h"
#include "editors/fir/FirKinds.h"
#include "editors/fir/FirTapBudget.h"
#include "link/LUnitSession.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/FileChooser.h"
#include "platform/widgets/TLabel.h"
#include "protocol/CM_MCS_CMD.h"
#include "protocol/CommandCodes.h"
#include "protocol/FirBlockMap.h"
#include "protocol/FirSenders.h"
#include "protocol/LUnitControl.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"

namespace {

// Most taps an input FIR may have; more are refused with the TAP_OVER_2048 message.
constexpr int kInputPlaces = 2048;
// Coefficients per command block, used to turn a tap count into a block count for the progress.
constexpr int kBlockCoefficients = 12;
// Upper bound on a coefficient: a larger or non-finite value refuses the whole set.
constexpr float kLargestCoefficient = 50.0f;

/// The input FIR controls of one channel; null members when one is missing.
struct InputFirControls {
  TLabel* name = nullptr;
  TLabel* taps = nullptr;
  TRzBmpButton* bypass = nullptr;
  bool Complete() const { return name != nullptr && taps != nullptr && bypass != nullptr; }
};

// Output channels carry the same three control names, so the output paths also use this to check
// their controls.
InputFirControls FindInputFir(const FilterControls& c, int channel) {
  return {c.Find<TLabel>(QStringLiteral("lbNowFirName"), channel),
          c.Find<TLabel>(QStringLiteral("lbNowFirTaps"), channel),
          c.Find<TRzBmpButton>(QStringLiteral("rzbFirBypass"), channel)};
}

// An empty result means no file was chosen, and the caller returns with nothing changed.
std::optional<QString> ChooseCoefficientFile() {
  FileChoice choice;
  choice.filter = QStringLiteral("FIR files (*.csv)|*.Csv|FIR files (*.txt)|*.Txt");
  choice.initialPath = QStringLiteral("*.csv");
  return FileChooser::Choose(nullptr, choice);
}

/// The first `taps` of a designed set as the 32-bit floats the unit takes;
/// a value beyond the float range becomes an infinity, as a coefficient
/// file's would, so the same check refuses it.
std::vector<float> DesignedCoefficients(std::span<const double> values, int taps) {
  std::vector<float> out;
  // The tap count is clamped to 0..values.size(). For example, 600 taps over 512 values give 512
  // floats, and a negative count gives none.
  const std::size_t count = std::size_t(std::clamp(taps, 0, int(values.size())));
  out.reserve(count);
  constexpr float kInfinity = std::numeric_limits<float>::infinity();
  for (const double value : values.first(count)) {
    // Compared in double so the test cannot overflow. Converting an out-of-range double straight
    // to float is undefined behaviour in C++.
    const bool beyond = std::fabs(value) > double(std::numeric_limits<float>::max());
    out.push_back(beyond ? (value > 0 ? kInfinity : -kInfinity) : float(value));
  }
  return out;
}

FirCoefficientFile ReadCoefficientFile(const QString& path, int capacity) {
  // The path is turned into bytes with Qt's file-name encoding for the standard stream, and binary
  // mode passes the bytes to the parser unaltered.
  std::ifstream in(QFile::encodeName(path).toStdString(), std::ios::binary);
  if (!in) {
    FirCoefficientFile unreadable;
    unreadable.refusal = "SID_INFO_ERROR_FIR_COEFF";
    return unreadable;
  }
  return ReadFirCoefficientFile(in, capacity);
}

}  // namespace

FirEditing::FirEditing(IEditorWindow& window, FilterEditing& filters, ILinkWindow& linkWindow,
                       IPresetWindow& presetWindow)
    : m_c(window),
      m_filters(filters),
      m_progress(window.Session(), linkWindow, presetWindow),
      m_designer(window, filters, *this) {}

// Input open buttons share one name per channel. Output open buttons have their own names: channel
// 3's is "sbOpenFileOut1", channel 4's is "sbOpenFirFileOut2", up to "sbOpenFirFileOut6" for
// channel 8. A channel missing any control is left unbound.
void FirEditing::Bind() {
  for (int channel = 0; channel < 3; ++channel) {
    auto* open = m_c.Find<TRzButton>(QStringLiteral("sbOpenFirFile"), channel);
    auto* bypass = m_c.Find<TRzBmpButton>(QStringLiteral("rzbFirBypass"), channel);
    if (open == nullptr || bypass == nullptr) continue;
    open->OnClick = [this](TObject* sender) { sbOpenFirFileInAClick(sender); };
    bypass->OnClick = [this](TObject* sender) { rzbFirBypassInAClick(sender); };
  }
  for (int channel = 3; channel < 9; ++channel) {
    auto* open = m_c.Find<TRzButton>(channel == 3 ? QStringLiteral("sbOpenFileOut1")
                                                  : QStringLiteral("sbOpenFirFileOut") + QString::number(channel - 2));
    auto* bypass = m_c.Find<TRzBmpButton>(QStringLiteral("rzbFirBypass"), channel);
    auto* mode = m_c.Find<TRzComboBox>(QStringLiteral("rzcMode"), channel);
    if (open == nullptr || bypass == nullptr || mode == nullptr) continue;
    open->OnClick = [this](TObject* sender) { sbOpenFileOut1Click(sender); };
    bypass->OnClick = [this](TObject* sender) { rzbFirBypassOut1Click(sender); };
    mode->OnChange = [this](TObject* sender) { rzcModeOut1Change(sender); };
  }
  m_designer.Bind();
}

void FirEditing::Refuse(const char* key) {
  IEditorWindow& window = m_c.Window();
  window.ShowInformation(window.LookUpText(QString::fromLatin1(key)));
}

// Returns true when refused, leaving FirTapsInUse untouched. Otherwise it adds n, which is
// negative when taps are given back.
bool FirEditing::ReserveFirTaps(int n) {
  int& inUse = m_c.Window().State().FirTapsInUse;
  if (!FirTapBudget::Fits(inUse, n)) {
    Refuse("SID_INFO_ERROR_FIR_TAPS");
    return true;
  }
  inUse += n;
  return false;
}

// Returns true, after showing the message, at the first value above the bound or not finite. An
// empty span passes.
bool FirEditing::CheckFirCoefficients(std::span<const float> values) {
  for (float value : values) {
    if (value > kLargestCoefficient || !std::isfinite(value)) {
      Refuse("SID_INFO_ERROR_FIR_COEFF");
      return true;
    }
  }
  return false;
}

// The blocks are built from the session store, so the store must already hold the new set.
void FirEditing::SendFirCoefficients(int channel, int taps) {
  IEditorWindow& window = m_c.Window();
  std::vector<LCmd> blocks;
  AppendFirBlocks(blocks, window.Session().FirCoefficients(), window.GetUnitId(), channel, taps);
  for (const LCmd& block : blocks) window.SendCommand(block, true, 1);
}

void FirEditing::SendFollowed(int channel, int taps) {
  SendFirCoefficients(channel, taps);
  // Progress follows ceil(taps / 12) blocks of the clamped count. For example, if ClampTaps leaves
  // 100, that is (100 + 11) / 12 = 9 blocks.
  m_progress.Follow((FirBlockMap::ClampTaps(channel, taps) + kBlockCoefficients - 1) / kBlockCoefficients);
}

void FirEditing::StoreFirCoefficientsInEeprom(int preset, int channel, int count) {
  // Advances the progress one step before queuing this preset's blocks for the channel.
  m_progress.Step();
  IEditorWindow& window = m_c.Window();
  std::vector<LCmd> blocks;
  AppendPresetFirBlocks(blocks, window.Session().FirCoefficients(), window.GetUnitId(), preset, channel, count);
  for (const LCmd& block : blocks) window.SendCommand(block, true, 1);
}

void FirEditing::ApplyInputFir(int channel, int taps, QByteArrayView name, std::span<const double> values) {
  const InputFirControls controls = FindInputFir(m_c, channel);
  // Checks run in order: missing controls (silently), too many taps, then a bad coefficient.
  // Nothing changes before TakeInputFir.
  if (!controls.Complete()) return;
  if (taps > kInputPlaces) {
    Refuse("SID_INFO_ERROR_TAP_OVER_2048");
    return;
  }
  // A design may hold values a coefficient file could never carry; they are
  // refused the same way, before anything changes.
  const std::vector<float> coefficients = DesignedCoefficients(values, taps);
  if (CheckFirCoefficients(coefficients)) return;
  TakeInputFir(channel, coefficients, AnsiToWide(name));
}

void FirEditing::TakeInputFir(int channel, std::span<const float> values, const QString& name) {
  IEditorWindow& window = m_c.Window();
  LUnitControl& unit = window.UnitControl();
  const InputFirControls controls = FindInputFir(m_c, channel);
  const int taps = int(values.size());
  const int old = FirTapBudget::ChannelTaps(unit, channel);
  // Only the difference is charged, scaled by the link-group size. For example, going from 256 to
  // 512 taps with CountLinkGroup 2 charges (512 - 256) * 2 = 512.
  if (ReserveFirTaps((taps - old) * unit.CountLinkGroup(channel))) return;

  FirCoefficientStore& store = window.Session().FirCoefficients();
  controls.name->SetCaption(name);
  controls.taps->SetCaption(QString::number(taps));
  unit.SetInputFirTaps(channel, taps);
  unit.SetFirName(channel, WideToAnsiField(name, FirKinds::kFirNameBytes));
  const unsigned group = unit.GetLinkGroup(channel);
  // Bits 0-2 of the link group are the inputs. Each linked input gets its own copy of the floats,
  // stored as raw bits, and its tap count in State.
  for (int k = 0; k < 3; ++k) {
    if ((group & (1u << k)) == 0) continue;
    for (int i = 0; i < taps; ++i) store.SetInputFirCoefficient(k, i, std::bit_cast<std::uint32_t>(values[std::size_t(i)]));
    window.State().FirTaps[std::size_t(k)] = taps;
  }
  // Sent once for the channel itself, now that the store holds the set.
  SendFollowed(channel, taps);
  // Loading a set lifts the bypass both on the button and in the unit.
  controls.bypass->SetDown(false);
  unit.SetInputFirBypass(channel, 0);
  // Each linked input's plot is redrawn, but only this channel is marked for the overlay.
  for (int k = 0; k < 3; ++k) {
    if ((group & (1u << k)) != 0) RedrawFir(k);
  }
  window.MarkCurveOverlayDirty(channel);
}

void FirEditing::RedrawFir(int channel) { m_filters.Views().UpdateFirCurve(m_c.PlotControl(channel)); }

void FirEditing::sbOpenFirFileInAClick(TObject* Sender) {
  const int channel = FilterControls::ChannelOf(Sender);
  if (!FilterControls::IsInput(channel) || !FindInputFir(m_c, channel).Complete()) return;
  const std::optional<QString> path = ChooseCoefficientFile();
  if (!path) return;
  // The file is read with the input capacity, and its count is checked again before the
  // coefficients. The FIR is named after the file's name without its last suffix.
  const FirCoefficientFile file = ReadCoefficientFile(*path, kInputPlaces);
  if (file.refusal != nullptr) {
    Refuse(file.refusal);
    return;
  }
  if (int(file.values.size()) > kInputPlaces) {
    Refuse("SID_INFO_ERROR_TAP_OVER_2048");
    return;
  }
  if (CheckFirCoefficients(file.values)) return;
  TakeInputFir(channel, file.values, QFileInfo(*path).completeBaseName());
}

void FirEditing::rzbFirBypassInAClick(TObject* Sender) {
  auto* button = dynamic_cast<TRzBmpButton*>(Sender);
  const int channel = FilterControls::ChannelOf(Sender);
  if (button == nullptr || !FilterControls::IsInput(channel)) return;
  IEditorWindow& window = m_c.Window();
  LUnitControl& unit = window.UnitControl();
  // Down means bypassed. Pressing gives the taps back and releasing charges them again, both
  // scaled by the link-group size.
  const bool pressed = button->Down();
  const int taps = FirTapBudget::InputFirTaps(unit, channel);
  if (ReserveFirTaps((pressed ? -taps : taps) * unit.CountLinkGroup(channel))) {
    // A refused charge leaves the FIR shown as bypassed, matching the unchanged unit.
    button->SetDown(true);
    return;
  }
  unit.SetInputFirBypass(channel, pressed ? 1 : 0);
  RedrawFir(channel);
  window.MarkCurveOverlayDirty(channel);
}

namespace {

constexpr int kOutputPlaces = 1024;

/// Outputs (3-8) of a link group mask whose bits 0-5 are the outputs.
template <class Visit>
void ForEachOutput(unsigned group, Visit visit) {
  // For example, group 0b101 visits outputs 3 and 5.
  for (int k = 3; k < 9; ++k) {
    if ((group & (1u << (k - 3))) != 0) visit(k);
  }
}

}  // namespace

// Charges the tap difference between the two records, as FirTapBudget counts them, times the
// link-group size. True means refused.
bool FirEditing::ChargeOutputChange(int channel, const OutputFilterRecord& from, const OutputFilterRecord& to) {
  const int change = FirTapBudget::OutputRecordTaps(channel, to) - FirTapBudget::OutputRecordTaps(channel, from);
  return ReserveFirTaps(change * m_c.Window().UnitControl().CountLinkGroup(channel));
}

void FirEditing::ApplyOutputFir(int channel, int taps, QByteArrayView name, std::span<const double> values) {
  // Output FIR controls share the input names. Too many taps, then bad coefficients, are refused
  // before anything changes.
  if (!FindInputFir(m_c, channel).Complete() || FilterControls::IsInput(channel)) return;
  if (taps > kOutputPlaces) {
    Refuse("SID_INFO_ERROR_TAP_OVER_1024");
    return;
  }
  const std::vector<float> coefficients = DesignedCoefficients(values, taps);
  if (CheckFirCoefficients(coefficients)) return;
  TakeOutputFir(channel, coefficients, AnsiToWide(name), false);
}

void FirEditing::TakeOutputFir(int channel, std::span<const float> values, const QString& name, bool nameEveryMember) {
  IEditorWindow& window = m_c.Window();
  LUnitControl& unit = window.UnitControl();
  const InputFirControls controls = FindInputFir(m_c, channel);
  const OutputFilterRecord stored = unit.GetOutputFilters(channel);
  OutputFilterRecord record = stored;
  const int taps = int(values.size());
  // Only the type and tap count differ from the stored record, so the charge covers just these two
  // fields.
  record.fir.firType = FirKinds::kFirCoefficientSet;
  record.fir.taps = std::uint16_t(taps);
  if (ChargeOutputChange(channel, stored, record)) return;

  FirCoefficientStore& store = window.Session().FirCoefficients();
  const unsigned group = unit.GetLinkGroup(channel);
  ForEachOutput(group, [&](int k) {
    // A linked output k keeps its coefficients at index k - 3 of the output store.
    for (int i = 0; i < taps; ++i) store.SetOutputFirCoefficient(k - 3, i, std::bit_cast<std::uint32_t>(values[std::size_t(i)]));
    window.State().FirTaps[std::size_t(k)] = taps;
  });
  unit.SetOutputFirRecord(channel, record);
  controls.bypass->SetDown(false);
  // Called after the record is written, because RefreshOutputModeControls reads the record back
  // from the unit.
  RefreshOutputModeControls(channel);
  controls.taps->SetCaption(QString::number(taps));
  controls.name->SetCaption(name);
  const QByteArray field = WideToAnsiField(name, FirKinds::kFirNameBytes);
  // File loads pass true here and designs pass false.
  if (nameEveryMember) {
    ForEachOutput(group, [&](int) { unit.SetFirName(channel, field); });
  } else {
    unit.SetFirName(channel, field);
  }
  // Every plot that copies one of these outputs shows the new set.
  ForEachOutput(group, [&](int k) {
    RedrawFir(k);
    window.MarkCurveOverlayDirty(k);
  });
  // Unlike the input path, the send comes last, after every linked plot is redrawn.
  SendFollowed(channel, taps);
}

void FirEditing::sbOpenFileOut1Click(TObject* Sender) {
  const int channel = FilterControls::ChannelOf(Sender);
  if (FilterControls::IsInput(channel) || !FindInputFir(m_c, channel).Complete()) return;
  const std::optional<QString> path = ChooseCoefficientFile();
  if (!path) return;
  // Same flow as the input open button but with the output capacity, and here the coefficient
  // check comes before the count check.
  const FirCoefficientFile file = ReadCoefficientFile(*path, kOutputPlaces);
  if (file.refusal != nullptr) {
    Refuse(file.refusal);
    return;
  }
  if (CheckFirCoefficients(file.values)) return;
  if (int(file.values.size()) > kOutputPlaces) {
    Refuse("SID_INFO_ERROR_TAP_OVER_1024");
    return;
  }
  TakeOutputFir(channel, file.values, QFileInfo(*path).completeBaseName(), true);
}

void FirEditing::rzbFirBypassOut1Click(TObject* Sender) {
  auto* button = dynamic_cast<TRzBmpButton*>(Sender);
  const int channel = FilterControls::ChannelOf(Sender);
  if (button == nullptr || FilterControls::IsInput(channel)) return;
  IEditorWindow& window = m_c.Window();
  LUnitControl& unit = window.UnitControl();
  const OutputFilterRecord stored = unit.GetOutputFilters(channel);
  OutputFilterRecord record = stored;
  const bool pressed = button->Down();
  // The FIR type follows the button: off when pressed, coefficient set when released. The charge
  // is the tap difference between the two records.
  record.fir.firType = pressed ? FirKinds::kFirOff : FirKinds::kFirCoefficientSet;
  if (ChargeOutputChange(channel, stored, record)) {
    // A refused charge leaves the FIR shown as bypassed, matching the unchanged unit.
    button->SetDown(true);
    return;
  }
  // Only the FIR part of the record is written.
  unit.SetOutputFir(channel, record.fir);
  RedrawFir(channel);
  window.MarkCurveOverlayDirty(channel);
  RefreshOutputModeControls(channel);
}

void FirEditing::rzcModeOut1Change(TObject* Sender) {
  IEditorWindow& window = m_c.Window();
  // Mode list changes made during a control refresh are not acted on.
  if (window.State().RefreshingControls) return;
  auto* combo = dynamic_cast<TRzComboBox*>(Sender);
  const int channel = FilterControls::ChannelOf(Sender);
  if (combo == nullptr || FilterControls::IsInput(channel)) return;
  auto* plot = m_c.PlotControl(channel);
  auto* tapsLabel = m_c.Find<TLabel>(QStringLiteral("lbNowFirTaps"), channel);
  if (m_c.Panel(channel) == nullptr || plot == nullptr || tapsLabel == nullptr) return;
  LUnitControl& unit = window.UnitControl();
  const OutputFilterRecord stored = unit.GetOutputFilters(channel);
  const int mode = combo->ItemIndex();
  // Reselecting the current mode does nothing.
  if (mode == stored.mode) return;

  OutputFilterRecord record = stored;
  record.mode = std::uint16_t(mode);
  // IIR + FIR does not run a designed FIR: it goes off and gives its taps back.
  const bool designedGoesOff = mode == FirKinds::kModeIirFir && FirKinds::IsDesigned(stored.fir.firType);
  if (designedGoesOff) {
    record.fir.firType = FirKinds::kFirOff;
    record.fir.taps = 512;
  }
  // Charged before anything changes: a refusal leaves the record's mode shown.
  if (ChargeOutputChange(channel, stored, record)) {
    combo->SetItemIndex(stored.mode);
    return;
  }
  if (designedGoesOff) {
    tapsLabel->SetCaption(QStringLiteral("512"));
    // The channel's stored set is reset with SetIdentity after the charge has been accepted.
    window.Session().FirCoefficients().SetIdentity(channel);
  }
  unit.SetOutputFirRecord(channel, record);
  // The unit receives the new mode as a command once the record is updated.
  window.SendCommand(CM_MCS_CMD(window.GetUnitId(), CMD_OUTPUT_MODE, channel, mode), true, 1);
  RefreshOutputModeControls(channel);
  // Curves are redrawn in the order FIR, low cut, high cut, PEQ. The high cut comes after the low
  // cut so that each can flatten the section the other leaves.
  m_filters.Views().UpdateFirCurve(plot);
  m_filters.Crossover().UpdateLowCutCurve(plot);
  m_filters.Crossover().UpdateHighCutCurve(plot);
  m_filters.Views().LoadPeqCurve(plot);
  plot->UpdateCurvePage();
  window.MarkCurveOverlayDirty(channel);
}

void FirEditing::RefreshOutputModeControls(int channel) {
  LUnitControl& unit = m_c.Window().UnitControl();
  const OutputFilterRecord record = unit.GetOutputFilters(channel);
  auto* mode = m_c.Find<TRzComboBox>(QStringLiteral("rzcMode"), channel);
  auto* type = m_c.Find<TRzComboBox>(QStringLiteral("rzcFirType"), channel);
  auto* lowCutBypass = m_c.Find<TRzBmpButton>(QStringLiteral("rzbLowCutBypass"), channel);
  auto* highCutBypass = m_c.Find<TRzBmpButton>(QStringLiteral("rzbHighCutBypass"), channel);
  auto* firBypass = m_c.Find<TRzBmpButton>(QStringLiteral("rzbFirBypass"), channel);
  std::vector<TControl*> named;
  for (const char* stem : {"rzgHighCut", "rzgLowCut", "rzgFir", "cvdFirHighCut", "cvdFirLowCut", "isFirHighCut",
                           "isFirLowCut", "rzgFirHighCut", "rzgFirLowCut", "rzgFirTaps", "rzgFirType", "rzgFirWin"}) {
    named.push_back(m_c.Find<TControl>(QLatin1String(stem), channel));
  }
  // Nothing changes unless all five looked-up controls and all twelve named ones exist.
  if (mode == nullptr || type == nullptr || lowCutBypass == nullptr || highCutBypass == nullptr ||
      firBypass == nullptr || std::find(named.begin(), named.end(), nullptr) != named.end()) {
    return;
  }
  // The indices follow the order of the name list above.
  TControl* highCut = named[0];
  TControl* lowCut = named[1];
  TControl* fir = named[2];
  const std::array<TControl*, 2> cutEdits{named[3], named[4]};
  const std::array<TControl*, 2> cutBars{named[5], named[6]};
  const std::array<TControl*, 5> designer{named[7], named[8], named[9], named[10], named[11]};
  // All three bypass buttons start released. The mode below may press the FIR one, and at the end
  // each cut button is down exactly when its slope is 0.
  lowCutBypass->SetDown(false);
  highCutBypass->SetDown(false);
  firBypass->SetDown(false);
  // Any type from kFirCoefficientSet up counts as a file-loaded set.
  const bool fileSet = record.fir.firType >= FirKinds::kFirCoefficientSet;
  const auto cutGroupsInFront = [highCut, lowCut] {
    for (TControl* group : {highCut, lowCut}) {
      group->SetEnabled(true);
      group->SetVisible(true);
      group->BringToFront();
    }
  };
  switch (mode->ItemIndex()) {
    case FirKinds::kModeIir:
      fir->SetEnabled(false);
      cutGroupsInFront();
      break;
    case FirKinds::kModeIirFir:
      fir->SetEnabled(true);
      cutGroupsInFront();
      if (!fileSet) firBypass->SetDown(true);
      break;
    default:
      // The cut groups are hidden whole: the designer's columns stand apart,
      // and the boxes behind them would show between them.
      for (TControl* group : {highCut, lowCut}) {
        group->SetEnabled(false);
        group->SetVisible(false);
      }
      fir->SetEnabled(true);
      for (TControl* group : designer) group->SetEnabled(!fileSet);
      // With a file set the cut boxes are shown greyed.
      for (TControl* edit : cutEdits) edit->Font().SetColor(fileSet ? RGB(128, 128, 128) : clBlack);
      if (!fileSet) {
        // Without a file set, the designer's type handler runs for the type list before the
        // FIR-off case below is handled.
        m_designer.rzcFirTypeOut1Change(type);
        if (record.fir.firType == FirKinds::kFirOff) {
          type->SetItemIndex(0);
          for (TControl* control : cutBars) control->SetEnabled(false);
          for (TControl* control : cutEdits) control->SetEnabled(false);
          firBypass->SetDown(true);
        } else {
          fir->SetEnabled(false);
        }
      } else {
        type->SetItemIndex(0);
      }
      for (TControl* group : designer) group->BringToFront();
      break;
  }
  // Applied last, so the cut bypass buttons match the record's slopes in every mode.
  lowCutBypass->SetDown(record.lowCutSlope == 0);
  highCutBypass->SetDown(record.highCutSlope == 0);
}
