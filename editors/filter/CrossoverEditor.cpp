/*
 * Draws and stores each channel's low-cut and high-cut crossover. Moving a track bar stores the
 * cut at once. Outside FIR-only mode, the redraw waits for the tmHpLpCurve timer, which reads
 * MainWindowState::PendingCurveEdit. A slope change redraws straight away. Both paths store
 * through StoreCut, which rewrites the unit's output-filter record. A cut's curve lives in the
 * channel's Plot sections: one target section, plus five work sections that are summed into it
 * when the slope's recipe is not direct. UpdateLowCutCurve and UpdateHighCutCurve rebuild from the
 * unit's stored record instead of from the controls.
 */
#include "editors/filter/CrossoverEditor.h"

#include "components/LMyFFTDrawHpLp6dB.h"
#include "components/MainWindowState.h"
#include "dsp/Plot.h"
#include "editors/filter/CrossoverPlan.h"
#include "editors/filter/FilterTexts.h"
#include "platform/threads/TTimer.h"
#include "platform/widgets/TRadioButton.h"
#include "protocol/LUnitControl.h"
#include "protocol/ParameterScales.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"

namespace {

// Output mode in which the IIR cuts are not drawn: bar and slope changes still store the cut but
// build no curve.
constexpr int kFirOnlyMode = 1;
// Index of the first of the five work sections when the base is kLowCutSection.
// BuildCrossoverCurve shifts it by the base's distance from kLowCutSection.
constexpr int kFirstWorkSection = 34;
constexpr double kCrossoverQ = 0.71;
/// Fill types the plot shows for a cut: HPF -6dB's for the low cut, LPF -6dB's for the high cut.
constexpr int kLowCutFillType = 5;
constexpr int kHighCutFillType = 3;
constexpr int kHpfMarker = 3;
constexpr int kLpfMarker = 2;

// Sets one section from a recipe stage: gain 0, the cut frequency, the fixed Q, a type chosen from
// the stage and the cut's direction, and the stage's c0 and c1.
void SetSection(PlotSection& section, const CrossoverSection& plan, bool lowCut, double frequency) {
  section.SetCrossoverSection(0.0, frequency, kCrossoverQ, CrossoverSectionType(plan.stage, lowCut), plan.c0,
                              plan.c1);
}

}  // namespace

// Builds the four per-channel control names from one stem, so both cuts share the code. For
// example, lowCut gives "rzcLowCutSlop" and the high cut gives "rzcHighCutSlop".
CutNames CrossoverControlNames(bool lowCut) {
  const QString stem = lowCut ? QStringLiteral("LowCut") : QStringLiteral("HighCut");
  return {QStringLiteral("is%1Freq").arg(stem), QStringLiteral("cvd%1Freq").arg(stem),
          QStringLiteral("rzc%1Slop").arg(stem), QStringLiteral("rzb%1Bypass").arg(stem)};
}

// Returns the slope as the record holds it. It is 0 when the bypass button is down, otherwise the
// list's item index plus one (index 2 gives 3). It is -1 when either control is missing, and
// callers then do nothing.
int CrossoverEditor::ShownSlope(int channel, bool lowCut) const {
  const CutNames names = CrossoverControlNames(lowCut);
  auto* list = m_c.Find<TRzComboBox>(names.slopeList, channel);
  auto* bypass = m_c.Find<TRzBmpButton>(names.bypassButton, channel);
  if (list == nullptr || bypass == nullptr) {
    return -1;
  }
  return bypass->Down() ? 0 : list->ItemIndex() + 1;
}

void CrossoverEditor::CutBarChange(TObject* Sender, bool lowCut) {
  MainWindowState& state = m_c.Window().State();
  auto* bar = dynamic_cast<TAdvTrackBar*>(Sender);
  // During a control refresh the bar change is ignored entirely: no text, no queued redraw, no
  // store.
  if (state.RefreshingControls || bar == nullptr) {
    return;
  }
  // The bar's Tag is its channel.
  const int channel = bar->Tag();
  auto* box = m_c.Find<TCurvyEdit>(CrossoverControlNames(lowCut).freqBox, channel);
  const int slope = ShownSlope(channel, lowCut);
  if (box == nullptr || slope < 0) {
    return;
  }
  const float f = float(IndexToFreq(bar->Position()));
  box->SetText(CutBoxText(bar->Position(), lowCut));
  // Only the redraw is deferred. The timer handler rebuilds from PendingCurveEdit, so moves made
  // before it fires leave just the last one drawn. In FIR-only mode no redraw is queued.
  if (m_c.Window().UnitControl().GetOutputFilters(channel).mode != kFirOnlyMode) {
    m_c.Find<TTimer>(QStringLiteral("tmHpLpCurve"))->SetEnabled(true);
  }
  state.PendingCurveEdit.channel = channel;
  state.PendingCurveEdit.frequency = f;
  state.PendingCurveEdit.slope = slope;
  // Kind 1 is the low cut and 0 the high cut, matching the test in tmHpLpCurveTimer.
  state.PendingCurveEdit.kind = lowCut ? 1 : 0;
  // Stored on every move in every mode, so the unit follows the bar even when no curve is drawn.
  StoreCut(channel, lowCut, bar->Position(), slope);
}

// Read-modify-write of the channel's whole record, so the other cut and the FIR part go back
// unchanged. A low cut goes through SetHighPass and a high cut through SetLowPass. The index is
// narrowed to 16 bits and the slope to 8 bits.
void CrossoverEditor::StoreCut(int channel, bool lowCut, int index, int slope) {
  LUnitControl& unit = m_c.Window().UnitControl();
  OutputFilterRecord record = unit.GetOutputFilters(channel);
  if (lowCut) {
    record.lowCutIndex = std::uint16_t(index);
    record.lowCutSlope = std::uint8_t(slope);
    unit.SetHighPass(channel, record);
  } else {
    record.highCutIndex = std::uint16_t(index);
    record.highCutSlope = std::uint8_t(slope);
    unit.SetLowPass(channel, record);
  }
}

void CrossoverEditor::tmHpLpCurveTimer() {
  // Disabled first, so each queued edit is drawn once.
  m_c.Find<TTimer>(QStringLiteral("tmHpLpCurve"))->SetEnabled(false);
  const MainWindowState::CurveEdit edit = m_c.Window().State().PendingCurveEdit;
  // An edit whose channel has no response curve is dropped.
  if (edit.channel < 0 || edit.channel >= IEditorWindow::kResponseCurveCount) {
    return;
  }
  BuildFromControls(edit.kind == 1, edit.slope, edit.frequency, edit.channel);
  ShowCut(edit.channel, edit.kind == 1);
}

// Fills the cut's section, then redraws the total and, when the channel has a plot control,
// refreshes its curve page.
void CrossoverEditor::ShowCut(int channel, bool lowCut) {
  Plot& curves = m_c.Window().ResponseCurve(channel);
  curves.DrawSectionFill(lowCut ? kLowCutFillType : kHighCutFillType, lowCut ? kLowCutSection : kHighCutSection, 0.0,
                         0.0, true);
  curves.DrawTotal(channel);
  if (LMyFFTDrawHpLp6dB* plot = m_c.PlotControl(channel)) {
    plot->UpdateCurvePage();
  }
}

void CrossoverEditor::SlopeChange(TObject* Sender, bool lowCut) {
  const int channel = FilterControls::ChannelOf(Sender);
  auto* bar = m_c.Find<TAdvTrackBar>(CrossoverControlNames(lowCut).freqBar, channel);
  const int slope = ShownSlope(channel, lowCut);
  if (bar == nullptr || slope < 0) {
    return;
  }
  // Unlike a bar move, a slope change redraws at once and even during a refresh; only the store is
  // held back while controls refresh.
  if (m_c.Window().UnitControl().GetOutputFilters(channel).mode != kFirOnlyMode) {
    BuildFromControls(lowCut, slope, IndexToFreq(bar->Position()), channel);
    ShowCut(channel, lowCut);
  }
  if (!m_c.Window().State().RefreshingControls) {
    StoreCut(channel, lowCut, bar->Position(), slope);
  }
}

// Every build from the controls uses base kLowCutSection, and the high cut lands one section above
// it. For an input channel it records that this cut has been drawn, which IsCutMarkerLive reports.
void CrossoverEditor::BuildFromControls(bool lowCut, int slope, double frequency, int channel) {
  BuildCrossoverCurve(lowCut, slope, frequency, kLowCutSection, channel);
  if (FilterControls::IsInput(channel)) {
    m_inputCutShown[std::size_t(channel)][lowCut ? 0 : 1] = true;
  }
}

// An output's cut is live from the start; an input's cut only after BuildFromControls has drawn
// it. at() throws for a channel beyond the array.
bool CrossoverEditor::IsCutMarkerLive(int channel, bool lowCut) const {
  return !FilterControls::IsInput(channel) || m_inputCutShown.at(std::size_t(channel))[lowCut ? 0 : 1];
}

void CrossoverEditor::BuildCrossoverCurve(bool lowCut, int slope, double frequency, int base, int channel) {
  Plot& curves = m_c.Window().ResponseCurve(channel);
  // With base kLowCutSection this gives kFirstWorkSection, so the work sections are 34 to 38.
  const int first = base + (kFirstWorkSection - kLowCutSection);
  // The work sections are reset to flat first, so stages left by an earlier, steeper slope add
  // nothing to the sum below.
  for (int s = first; s < first + 5; ++s) {
    curves.Section(s).SetCrossoverSection(0.0, 1000.0, kCrossoverQ, kFlatSectionType, 0.0f, 0.0f);
  }
  const int target = lowCut ? base : base + 1;
  const CrossoverRecipe recipe = CrossoverRecipeFor(slope);
  PlotSection& section = curves.Section(target);
  SetSection(section, recipe.target, lowCut, frequency);
  // A direct recipe is drawn by the target section alone. Otherwise the target's curve is replaced
  // by the bin-by-bin sum of all five work curves, flat ones included.
  if (!recipe.direct) {
    ResponseCurve sum{};
    for (int i = 0; i < 5; ++i) {
      PlotSection& work = curves.Section(first + i);
      if (recipe.work[std::size_t(i)].stage != CrossoverStage::Flat) {
        SetSection(work, recipe.work[std::size_t(i)], lowCut, frequency);
      }
      const ResponseCurve& curve = work.GetCurve();
      for (int k = 0; k < kFrequencyBinCount; ++k) {
        sum[std::size_t(k)] += curve[std::size_t(k)];
      }
    }
    section.SetCurve(sum);
  }
  curves.DrawBandMarker(target, 0.0, lowCut ? kHpfMarker : kLpfMarker);
}

// Puts a flat section in place of a cut, with its frequency set to 32000 Hz, and redraws its
// marker with the given kind.
void CrossoverEditor::FlattenBeyondPlot(int channel, int section, int markerKind) {
  Plot& curves = m_c.Window().ResponseCurve(channel);
  curves.Section(section).SetCrossoverSection(0.0, 32000.0, 0.05, kFlatSectionType, 0.0f, 0.0f);
  curves.DrawBandMarker(section, 0.0, markerKind);
}

void CrossoverEditor::UpdateLowCutCurve(TControl* plot) {
  if (plot == nullptr) {
    return;
  }
  const int channel = plot->Tag();
  // Read from the unit's stored record, so this also serves after a mode change rather than only
  // after control edits.
  const OutputFilterRecord record = m_c.Window().UnitControl().GetOutputFilters(channel);
  if (record.mode != kFirOnlyMode) {
    BuildCrossoverCurve(true, record.lowCutSlope, IndexToFreq(record.lowCutIndex), kLowCutSection, channel);
  } else {
    // FIR only: the high-cut section is the one flattened here; the high
    // cut's rebuild then flattens the low cut's.
    FlattenBeyondPlot(channel, kHighCutSection, kHpfMarker);
  }
  m_c.Window().ResponseCurve(channel).DrawTotal(channel);
}

void CrossoverEditor::UpdateHighCutCurve(TControl* plot) {
  if (plot == nullptr) {
    return;
  }
  const int channel = plot->Tag();
  auto* firView = m_c.Find<TRadioButton>(QStringLiteral("rbShowFir"), channel);
  // Input channels, and channels without the FIR-view radio button, are left unchanged.
  if (firView == nullptr || FilterControls::IsInput(channel)) {
    return;
  }
  const OutputFilterRecord record = m_c.Window().UnitControl().GetOutputFilters(channel);
  // The high cut is not drawn in FIR-only mode or while the FIR view is selected.
  if (record.mode == kFirOnlyMode || firView->Checked()) {
    FlattenBeyondPlot(channel, kLowCutSection, kLpfMarker);
  } else {
    BuildCrossoverCurve(false, record.highCutSlope, IndexToFreq(record.highCutIndex), kLowCutSection, channel);
  }
  m_c.Window().ResponseCurve(channel).DrawTotal(channel);
}
