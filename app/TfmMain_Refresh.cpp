// The full refresh: every control of the window from the unit image, in the
// order in which their change events fire, with nothing sent to the unit.

#include "app/ChannelControls.h"
#include "app/RefreshingScope.h"
#include "app/TfmMain.h"
#include "components/LMyFFTDrawHpLp6dB.h"
#include "components/peq/TMyPEQType10.h"
#include "editors/fir/FirTapBudget.h"
#include "link/LUnitSession.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/text/CFormat.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TPaintBox.h"
#include "platform/widgets/TUpDown.h"
#include "protocol/FirBlockMap.h"
#include "protocol/LUnitControl.h"
#include "protocol/ParameterScales.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/buttons/TRzButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"

namespace {

// Preset names are shown with at most this many characters of the decoded field.
constexpr int kPresetNameChars = 14;
// Channel names and FIR names are cut to this many characters, both on the matrix caption and on
// the FIR name label.
constexpr int kNameChars = 8;

// Decodes the raw bytes of a name field from the ANSI code page and keeps only the first chars
// characters; a shorter decoded name passes through whole, because QString::left returns the full
// string when it is short.
QString NameText(std::span<const std::uint8_t> field, int chars) {
  return AnsiToWide(QByteArrayView(field.data(), qsizetype(field.size()))).left(chars);
}

/// Position := code + the bar's Min; the box shows half-decibel steps.
void ShowThreshold(const BarAndBox& c, int code) {
  // The box text is built from the bar's position read back, not from code. If the bar limits the
  // value to its range, the text still matches what the bar shows. For example, with a Min of -180
  // a code of 100 gives position -80 and the text "-40.0dB".
  c.bar->SetPosition(code + c.bar->Min());
  c.box->SetText(FormatC("%+1.1fdB", c.bar->Position() * 0.5));
}

// Unlike a threshold, a time code is the bar position itself with no offset; gate selects the
// gate's form of the time text in DynamicsTimeText.
void ShowTime(const BarAndBox& c, int code, bool gate) {
  c.bar->SetPosition(code);
  c.box->SetText(DynamicsTimeText(c.bar->Position(), gate));
}

// The index goes to the bar as is and is turned into a frequency only for the box text, again from
// the position read back.
void ShowCutFrequency(const BarAndBox& c, int index) {
  c.bar->SetPosition(index);
  c.box->SetText(CutFrequencyText(IndexToFreq(c.bar->Position())));
}

/// A crossover slope: 0 bypasses and keeps the slope list's item.
void ShowSlope(TRzComboBox* slope, TRzBmpButton* bypass, int code) {
  // Code n from 1 upward selects slope item n-1; for example, code 3 selects item 2 and sets
  // bypass up. Code 0 only sets bypass down and leaves the slope list on whatever item it already
  // had.
  if (code == 0) {
    bypass->SetDown(true);
    return;
  }
  slope->SetItemIndex(code - 1);
  bypass->SetDown(false);
}

// The same decoded name goes both to the matrix caption and to the hint of the channel's page
// button, whose hint display the window builder switches on.
void ShowName(const ChannelControls& c, const LUnitControl& unit, int channel) {
  const QString name = NameText(unit.GetChannelNameField(channel), kNameChars);
  c.lbMatrixChName->SetCaption(name);
  c.rzbMenu->SetHint(name);
}

/// Threshold, ratio, attack, release and knee of a compressor or limiter.
template <class Record>
void ShowDynamics(const Record& record, const BarAndBox& threshold, TUpDown* ratio, TCurvyEdit* ratioBox,
                  const BarAndBox& attack, const BarAndBox& release, TUpDown* knee, TCurvyEdit* kneeBox) {
  ShowThreshold(threshold, record.threshold);
  // Ratio and knee go to up-down controls, and their text is formed from the position read back.
  // Record needs fields named threshold, ratio, attack, release and knee, which is why both
  // compressor and limiter records fit this template.
  ratio->SetPosition(record.ratio);
  ratioBox->SetText(RatioText(ratio->Position(), false));
  ShowTime(attack, record.attack, false);
  ShowTime(release, record.release, false);
  knee->SetPosition(record.knee);
  kneeBox->SetText(KneeText(knee->Position()));
}

// The band panel's current index is reset to 0 before any band is written. Channels 0 to 2 are
// inputs with kInputBands bands, and the rest are outputs with kOutputBands. Frequency and gain
// arrive as codes and are converted to real values, while q and type are passed unchanged.
void ShowBands(TMyPEQType10* panel, const LUnitControl& unit, int channel) {
  panel->SetNowIndex(0);
  const int bands = channel < 3 ? UnitImage::kInputBands : UnitImage::kOutputBands;
  for (int band = 0; band < bands; ++band) {
    const PeqBandRecord record = unit.GetPeqBand(channel, band);
    panel->SetEqParamValue(band, IndexToFreq(record.freq), record.q, IndexToGain(record.gain), record.type,
                           unit.IsPeqBandBypassed(channel, band));
  }
}

}  // namespace

// Must run before any refresh, since every Refresh method reaches its controls through
// m_live->channels. Each named timer gets an OnTimer lambda that keeps the member-function pointer
// and forwards the sender to that TfmMain handler. The names must match the timers that
// MainWindowBuilder::BuildTimers creates.
void TfmMain::BindLiveDisplay() {
  m_live = std::make_unique<LiveControls>();
  m_live->Bind(m_registry);
  const auto bindTimer = [this](const char* name, void (TfmMain::*handler)(TObject*)) {
    m_registry.Find<TTimer>(QLatin1String(name))->OnTimer = [this, handler](TObject* sender) {
      (this->*handler)(sender);
    };
  };
  bindTimer("tmInLevelDet", &TfmMain::tmInLevelDetTimer);
  bindTimer("tmMipsFlash", &TfmMain::tmMipsFlashTimer);
  bindTimer("tmPresetLoadCount", &TfmMain::tmPresetLoadCountTimer);
  bindTimer("tmUnlockPrompt", &TfmMain::UnlockPromptTimer);
}

void TfmMain::RefreshAllFromUnit() {
  const LUnitControl& unit = *m_unitControl;
  ClearPeqBandSelection();
  {
    // Every setter inside this block raises its control's change event; the scope keeps
    // m_state.RefreshingControls in force until the closing brace, and those handlers see it.
    RefreshingScope refreshing(m_state.RefreshingControls);
    const int preset = m_session->GetCurrentPreset();
    // The number is formatted as two digits with a letter prefix; for example, preset 5 gives
    // "U05" and preset 0 gives "F00", which is the caption the builder starts with.
    Named<TLabel>(QStringLiteral("lbPstNum"))->SetCaption(FormatC(preset >= 1 ? "U%02d" : "F%02d", preset));
    Named<TLabel>(QStringLiteral("lbPstName"))->SetCaption(NameText(unit.GetPresetNameField(), kPresetNameChars));

    // 4095 has the twelve low bits set, so these two masks are full before the gain summary curves
    // are drawn.
    m_state.CurveOverlayMasks[9] = 4095;
    m_state.CurveOverlayMasks[10] = 4095;
    RefreshGainSummaryCurves();
    RecountFirTapsInUse();
    // Channels 0 to 2 are refreshed as inputs and channels 3 up to kChannels-1 as outputs, which
    // matches the page order the builder lays out.
    for (int channel = 0; channel < 3; ++channel) {
      RefreshInput(channel);
    }
    for (int channel = 3; channel < MainWindowState::kChannels; ++channel) {
      RefreshOutput(channel);
    }
    for (int channel = 0; channel < MainWindowState::kChannels; ++channel) {
      m_live->channels[channel].lbNowFirName->SetCaption(NameText(unit.GetFirNameField(channel), kNameChars));
    }
    // The delay unit picks its button by name, "rzbUnit" plus the unit's index. When no control
    // has that name, the step is skipped. Otherwise the button is set down and its click handler
    // runs, so the delay display switches to that unit.
    if (auto* unitButton = Named<TRzBmpButton>(QStringLiteral("rzbUnit%1").arg(unit.GetDelayUnit()))) {
      unitButton->SetDown(true);
      rzbUnit0Click(unitButton);
    }
    ShowSourceTypeLists();
    SetDanteAvailable(unit.GetDanteAvailable());
    // Group 0 holds the two input pairs and group 1 the three output pairs, matching the lists
    // ShowSourceTypeLists writes.
    for (int pair = 0; pair < 2; ++pair) {
      ShowSourceTypeLabel(0, pair, unit.GetInputPairSource(pair));
    }
    for (int pair = 0; pair < 3; ++pair) {
      ShowSourceTypeLabel(1, pair, unit.GetOutputPairSource(pair));
    }
    SetSignalMode(unit.GetTestSignalMode());
    m_controls.pbMatrix->Invalidate();
    UpdateMainChannelButtons();
    UpdateMainLinkCaptions();
    for (int channel = 0; channel < MainWindowState::kChannels; ++channel) {
      UpdateDelayLine(channel);
    }
  }
  // The curves are rebuilt only after the refreshing scope has closed, once all the controls hold
  // the unit's values. Inputs draw PEQ and then FIR. Outputs draw FIR, PEQ, then the low-cut and
  // high-cut curves.
  for (int channel = 0; channel < 3; ++channel) {
    LoadPeqCurve(m_live->channels[channel].fftDraw);
    UpdateFirCurve(m_live->channels[channel].fftDraw);
  }
  for (int channel = 3; channel < MainWindowState::kChannels; ++channel) {
    UpdateFirCurve(m_live->channels[channel].fftDraw);
    LoadPeqCurve(m_live->channels[channel].fftDraw);
    UpdateLowCutCurve(m_live->channels[channel].fftDraw);
    UpdateHighCutCurve(m_live->channels[channel].fftDraw);
  }
  UpdateCompressorEqCurve();
  // This pairs with ClearPeqBandSelection at the start, so the first PEQ band ends up selected
  // once the bands and curves are in place.
  SelectFirstPeqBand();
  // The overlay refresh uses the page that was current before the refresh; the switch to the gain
  // page happens only at the end.
  if (m_state.CurrentPage == MainWindowState::kPageGain) {
    RefreshGainSummaryCurves();
  } else {
    RefreshChannelOverlayCurves(m_state.CurrentPage);
  }
  for (int channel = 3; channel < MainWindowState::kChannels; ++channel) {
    RefreshOutputModeControls(channel);
  }
  // Panel lock is not applied while starting up.
  if (!m_state.StartingUp) {
    ApplyPanelLock();
  }
  // The shared page-button handler runs with the Gain button as sender, and that button is then
  // set down, so every full refresh ends on the gain page.
  TRzBmpButton* gainPage = m_controls.PageButtons[MainWindowState::kPageGain];
  rzbMenuInAClick(gainPage);
  gainPage->SetDown(true);
}

void TfmMain::RefreshInput(int channel) {
  const LUnitControl& unit = *m_unitControl;
  const ChannelControls& c = m_live->channels[channel];
  ShowName(c, unit, channel);
  ShowBands(c.peqPeq, unit, channel);

  const GateRecord gate = unit.GetGate(channel);
  ShowThreshold(c.gateThreshold, gate.threshold);
  ShowTime(c.gateAttack, gate.attack, true);
  ShowTime(c.gateRelease, gate.release, true);
  // At the bar's Max the gate ratio box reads "Max"; any other position gets the usual ratio text.
  c.gateRatio.bar->SetPosition(gate.ratio);
  const int ratio = c.gateRatio.bar->Position();
  c.gateRatio.box->SetText(ratio == c.gateRatio.bar->Max() ? QStringLiteral("Max") : RatioText(ratio, false));
  // Only channel 0's gate panel is redrawn here, and not while starting up.
  if (channel == 0 && !m_state.StartingUp) {
    RefreshGatePanel(0);
  }

  const CompressorRecord comp = unit.GetCompressor(channel);
  ShowDynamics(comp, c.compThreshold, c.udCompRatio, c.cvdCompRatio, c.compAttack, c.compRelease, c.udCompKnee,
               c.cvdCompKnee);
  c.compEqFreq.bar->SetPosition(comp.sideChainFreq);
  c.compEqFreq.box->SetText(FrequencyText(IndexToFreq(comp.sideChainFreq)));
  c.compEqType.bar->SetPosition(comp.sideChainType);
  c.compEqType.box->SetText(QString::fromLatin1(SideChainEqTypeNames.at(c.compEqType.bar->Position())));
  if (channel == 0 && !m_state.StartingUp) {
    RefreshCompressorPanel(0);
  }

  // The image holds no crossover of an input: its read-only boxes show
  // where the editor's own bars stand.
  ShowCutFrequency(c.lowCutFreq, c.lowCutFreq.bar->Position());
  ShowCutFrequency(c.highCutFreq, c.highCutFreq.bar->Position());

  // A tap count beyond the channel's coefficient memory would make the
  // curve and send code read past it: the count is held to the memory.
  m_state.FirTaps[channel] = FirTapBudget::InputFirTaps(unit, channel);
  c.lbNowFirTaps->SetCaption(QString::number(m_state.FirTaps[channel]));
  // The input's FIR bypass comes straight from the unit's flag, while the displayed tap count
  // comes from the clamped value above.
  c.rzbFirBypass->SetDown(unit.GetInputFirBypass(channel));
  RefreshChannelTail(channel);
}

void TfmMain::RefreshOutput(int channel) {
  const LUnitControl& unit = *m_unitControl;
  const ChannelControls& c = m_live->channels[channel];
  ShowName(c, unit, channel);
  const unsigned routing = unit.GetRoutingMask(channel);
  // Bit i of the routing mask drives the matrix button of input i; for example, a mask of 5
  // (binary 101) sets the buttons of inputs 0 and 2 down and input 1 up.
  for (int input = 0; input < 3; ++input) {
    c.rzbMatrix[input]->SetDown((routing >> input) & 1u);
  }
  for (int input = 0; input < 3; ++input) {
    // Mix levels are stored as codes counted from the up-down's Min, in the same way as thresholds
    // and gain.
    c.udMixGain[input]->SetPosition(unit.GetMixLevel(channel, input) + c.udMixGain[input]->Min());
  }

  const OutputFilterRecord filters = unit.GetOutputFilters(channel);
  c.rzcMode->SetItemIndex(filters.mode);
  ShowCutFrequency(c.firLowCut, filters.fir.lowIndex);
  ShowCutFrequency(c.firHighCut, filters.fir.highIndex);
  c.rzcFirType->SetItemIndex(filters.fir.firType);
  // FIR types 1 to 3 disable the OK button and show the stored window and tap items. Every other
  // type instead clamps the tap count to the channel's blocks, shows it, and sets FIR bypass down
  // only for type 0.
  if (filters.fir.firType >= 1 && filters.fir.firType <= 3) {
    c.bnFirOK->SetEnabled(false);
    c.rzcFirWin->SetItemIndex(filters.fir.window);
    c.rzcFirTaps->SetItemIndex(filters.fir.taps);
  } else {
    m_state.FirTaps[channel] = FirBlockMap::ClampTaps(channel, filters.fir.taps);
    c.lbNowFirTaps->SetCaption(QString::number(m_state.FirTaps[channel]));
    c.rzbFirBypass->SetDown(filters.fir.firType == 0);
  }
  ShowCutFrequency(c.lowCutFreq, filters.lowCutIndex);
  ShowSlope(c.rzcLowCutSlop, c.rzbLowCutBypass, filters.lowCutSlope);
  ShowCutFrequency(c.highCutFreq, filters.highCutIndex);
  ShowSlope(c.rzcHighCutSlop, c.rzbHighCutBypass, filters.highCutSlope);
  ShowBands(c.peqPeq, unit, channel);

  ShowDynamics(unit.GetLimiter(channel), c.limitThreshold, c.udLimitRatio, c.cvdLimitRatio, c.limitAttack,
               c.limitRelease, c.udLimitKnee, c.cvdLimitKnee);
  // Only channel 3's limiter panel is redrawn here, and not while starting up.
  if (channel == 3 && !m_state.StartingUp) {
    RefreshLimiterPanel(3);
  }
  RefreshChannelTail(channel);
}

void TfmMain::RefreshChannelTail(int channel) {
  const LUnitControl& unit = *m_unitControl;
  const ChannelControls& c = m_live->channels[channel];
  // The gain bar and its copy on the other page are given the same position and text, so the two
  // stay in step.
  c.gain.bar->SetPosition(unit.GetGain(channel) + c.gain.bar->Min());
  c.gainBackup.bar->SetPosition(c.gain.bar->Position());
  const QString gainText = GainCodeText(c.gain.bar->Position());
  c.gain.box->SetText(gainText);
  c.gainBackup.box->SetText(gainText);

  const bool inverted = unit.GetPolarity(channel);
  // Both phase buttons take the same down state, and the caption is looked up as SID_PHASE_ON or
  // SID_PHASE_OFF.
  const QString phase = LookUpText(inverted ? QStringLiteral("SID_PHASE_ON") : QStringLiteral("SID_PHASE_OFF"));
  for (TRzBmpButton* button : {c.rzbPhase, c.rzbPhaseBackup}) {
    button->SetDown(inverted);
    button->SetCaption(phase);
  }

  c.isDelay->SetPosition(unit.GetDelay(channel));
  if (c.isDelay->Max() != 0) {
    c.imDelay->SetLeft(c.isDelay->Position() * (c.lbDelayLine->Width() - 90) / c.isDelay->Max() + 40);
  }
  ShowChannelLinks(channel, unit.GetLinkMask(channel));

  const bool muted = unit.GetMute(channel);
  c.rzbMute->SetDown(muted);
  c.rzbMuteBackup->SetDown(muted);
  MarkCurveOverlayDirty(channel);

  // Inputs test bit channel and outputs test bit channel-3 of their channel's mask; for example,
  // channel 5 tests bit 2.
  const int bit = channel < 3 ? channel : channel - 3;
  const bool bypassed = (unit.GetEqBypassMask(channel) >> bit) & 1u;
  // The text is drawn at a third of the plot's width and a quarter of its height, at size 60. When
  // the EQ is not bypassed, an empty text is passed instead of "BYPASS".
  c.fftDraw->DrawTextA(c.fftDraw->Width() / 3, c.fftDraw->Height() / 4, 60, clBtnFace,
                       QStringLiteral("Times New Roman"), bypassed ? QStringLiteral("BYPASS") : QString());
}
