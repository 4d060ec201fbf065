// Level meters, lamps and the DSP load: the 300 ms poll, its answer, the
// load alarm and the reset of the whole live display.
#include <algorithm>

#include "app/ChannelControls.h"
#include "app/TfmMain.h"
#include "components/LProgressBar.h"
#include "link/LUnitSession.h"
#include "platform/text/CFormat.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TUpDown.h"
#include "protocol/LevelReport.h"
#include "widgets/trackbar/TAdvTrackBar.h"

namespace {

// tmMipsFlashTimer keeps the alarm size while it swaps colours; the normal size comes back only
// when the alarm ends or the display stops.
constexpr int kNormalFontSize = 10;
constexpr int kAlarmFontSize = 12;
/// The highest limiter threshold (+20 dB): the limiter never acts there.
constexpr int kLimiterOffPosition = 40;

// One decimal place and a literal percent sign: a load of 37.26 shows as "DSP:37.3%".
void ShowLoad(TLabel* label, float load) { label->SetCaption(FormatC("DSP:%2.1f%%", double(load))); }

void SetLoadFont(TLabel* label, TColor colour, int size) {
  label->Font().SetColor(colour);
  label->Font().SetSize(size);
}

}  // namespace

void TfmMain::tmInLevelDetTimer(TObject*) { m_session->PollLevels(); }

void TfmMain::ShowLevels(std::span<const std::uint8_t> payload) {
  // Every byte is read before anything changes; a short answer changes nothing.
  const std::optional<LevelReport> report = LevelReport::Parse(payload);
  if (!report) {
    return;
  }
  TTimer* flash = m_registry.Find<TTimer>(QStringLiteral("tmMipsFlash"));
  m_state.DspIdleCount = report->idleCount;
  const float load = DspLoad(report->idleCount);
  ShowLoad(m_live->lbDspMips, load);
  // The hold is set again on every high report but counted down only on low ones, so the alarm
  // font and flash timer start on the first high report. They stop only once the hold has reached
  // zero through a run of low reports, outlasting the last high one by the hold's length.
  if (load < kDspLoadThreshold) {
    if (m_state.DspFlashHold != 0 && --m_state.DspFlashHold == 0) {
      SetLoadFont(m_live->lbDspMips, clWhite, kNormalFontSize);
      flash->SetEnabled(false);
    }
  } else {
    if (m_state.DspFlashHold == 0) {
      SetLoadFont(m_live->lbDspMips, clRed, kAlarmFontSize);
      flash->SetEnabled(true);
    }
    m_state.DspFlashHold = kDspAlarmHold;
  }

  // Channels below 3 are inputs and show gate and compressor meters; the rest are outputs with
  // limiter meters.
  for (int channel = 0; channel < MainWindowState::kChannels; ++channel) {
    const ChannelControls& c = m_live->channels[channel];
    const bool output = channel >= 3;
    const int count = MeterSegments(report->levels[LevelReport::WordOfChannel(channel)], output);
    c.pbLevelBackup->SetPosition(count);
    c.pbLevel->SetPosition(count);
    int lamp = 0;
    if (!output) {
      c.pbLevelGate->SetPosition(count);
      c.pbLevelComp->SetPosition(count);
      // An input's activity bit is its own index, and its lamp stays off while the compressor
      // ratio is zero.
      lamp = ((report->activityMask >> channel) & 1u) && c.udCompRatio->Position() != 0 ? 1 : 0;
      c.pbLimitComp->SetPosition(lamp);
    } else {
      c.pbLevelLimit->SetPosition(count);
      // Output activity bits start at bit 8: channel 3 reads bit 8 and channel 8 reads bit 13. A
      // zero ratio or the off threshold keeps the lamp dark.
      lamp = ((report->activityMask >> (8 + channel - 3)) & 1u) && c.udLimitRatio->Position() != 0 &&
                     c.limitThreshold.bar->Position() != kLimiterOffPosition
                 ? 1
                 : 0;
      c.pbLimitLimit->SetPosition(lamp);
    }
    c.pbLimit->SetPosition(lamp);
    c.pbLimitBackup->SetPosition(lamp);
    // The selected input or output's meter and lamp are mirrored onto the shared meters of the
    // compressor, gate and limiter pages.
    if (channel == m_state.SelectedCompressorInput) {
      m_live->pbLimitCompIn->SetPosition(lamp);
      m_live->pbLevelCompIn->SetPosition(count);
    }
    if (channel == m_state.SelectedGateInput) {
      m_live->pbLevelGateIn->SetPosition(count);
    }
    if (channel == m_state.SelectedLimiterOutput) {
      m_live->pbLimitLimitOut->SetPosition(lamp);
      m_live->pbLevelLimitOut->SetPosition(count);
    }
  }
}

void TfmMain::ResetLiveDisplay() {
  // A full idle count is the unloaded state, and the label shows what DspLoad makes of it.
  m_state.DspIdleCount = static_cast<std::uint32_t>(kDspCapacity);
  ShowLoad(m_live->lbDspMips, DspLoad(m_state.DspIdleCount));
  SetLoadFont(m_live->lbDspMips, clWhite, kNormalFontSize);
  for (const ChannelControls& c : m_live->channels) {
    for (LProgressBar* meter : {c.pbLevel, c.pbLevelBackup, c.pbLimit, c.pbLimitBackup, c.pbLevelGate, c.pbLevelComp,
                                c.pbLimitComp, c.pbLevelLimit, c.pbLimitLimit}) {
      // Null members are skipped because ShowLevels feeds gate and compressor meters only on
      // inputs and limiter meters only on outputs.
      if (meter != nullptr) {
        meter->SetPosition(0);
      }
    }
  }
  for (LProgressBar* meter : {m_live->pbLevelCompIn, m_live->pbLimitCompIn, m_live->pbLevelGateIn,
                              m_live->pbLevelLimitOut, m_live->pbLimitLimitOut}) {
    meter->SetPosition(0);
  }
  // Panel lock, menus and Dante are released only offline and after start-up; an online unit keeps
  // what it reported.
  if (!m_state.StartingUp && !m_session->IsUnitOnline()) {
    m_state.PanelLockPermissions = {0, 0, 0};
    ApplyPanelLock();
    SetMenusLocked(false);
    SetDanteAvailable(1);
  }
}

void TfmMain::StopLiveDisplay() {
  // Both timers stop first so no further poll goes out and no flash tick recolours the label after
  // the reset. Clearing the hold lets the next high load start the alarm afresh.
  m_registry.Find<TTimer>(QStringLiteral("tmInLevelDet"))->SetEnabled(false);
  m_registry.Find<TTimer>(QStringLiteral("tmMipsFlash"))->SetEnabled(false);
  SetLoadFont(m_live->lbDspMips, clWhite, kNormalFontSize);
  m_state.DspFlashHold = 0;
  ResetLiveDisplay();
}

void TfmMain::tmMipsFlashTimer(TObject*) {
  TFont& font = m_live->lbDspMips->Font();
  font.SetSize(kAlarmFontSize);
  font.SetColor(font.Color() == clRed ? clWhite : clRed);
}

void TfmMain::tmPresetLoadCountTimer(TObject*) {
  // One step per tick, held at the maximum: at 99 of 100 it moves to 100 and stays there.
  SetProgressPosition(std::min(ProgressPosition() + 1, ProgressMax()));
}
