/*
 * Turns typed text and keys in the channel pages' value boxes into track bar positions. Each box's
 * Tag is its channel number. Bind looks up channels 0-8 by control name and skips any box that is
 * not found. The Q and gain boxes, and the outputs' cut boxes, hand their text to the matching bar
 * through the typed-entry routines. An input's cut box only rewrites its own text from its bar.
 * The band parameter box moves the frequency, Q and gain bars one step per key.
 */
#include "editors/level/EqValueEntry.h"

#include <algorithm>

#include "components/peq/TMyPEQPanel.h"
#include "editors/IEditorWindow.h"
#include "editors/filter/FilterTexts.h"
#include "editors/level/TypedEntryBox.h"
#include "platform/widgets/ControlRegistry.h"
#include "platform/widgets/TLabel.h"
#include "widgets/smooth/TCurvyEdit.h"
#include "widgets/trackbar/TAdvTrackBar.h"

namespace {

constexpr WORD kPlusKey = 0xBB;   // "=" / "+" of the main keys
constexpr WORD kMinusKey = 0xBD;  // "-" of the main keys

/// An output's cut box moves its track bar. An input's takes no typed
/// value: it shows the value in force again, its own track bar's.
void EnterCut(IEditorWindow& window, TObject* sender, bool lowCut) {
  auto* box = dynamic_cast<TCurvyEdit*>(sender);
  if (box == nullptr) {
    return;
  }
  const ControlRegistry& controls = window.Controls();
  const QString stem = lowCut ? QStringLiteral("isLowCutFreq") : QStringLiteral("isHighCutFreq");
  // The box's Tag is taken as the channel. Outputs (3 and above) find their bar by the stem plus
  // "Out" and the channel's tag suffix.
  const int channel = box->Tag();
  if (channel >= 3) {
    RunTypedEntry(*box, controls.FindObject(stem + QStringLiteral("Out") + TagSuffix(channel)),
                  TypedEntryKind::CutFrequency);
  } else if (const auto* bar = controls.Find<TAdvTrackBar>(stem, channel)) {
    // For an input, the typed text is dropped and the box shows its bar's position as cut text.
    // Nothing happens when no bar is found.
    box->SetText(CutBoxText(bar->Position(), lowCut));
  }
}

/// One step of a band track bar; a step beyond an end does nothing.
void Nudge(TAdvTrackBar& bar, int step) { bar.SetPosition(std::clamp(bar.Position() + step, bar.Min(), bar.Max())); }

}  // namespace

void EqValueEntry::Bind() {
  ControlRegistry& controls = m_window.Controls();
  for (int c = 0; c < 9; ++c) {
    if (auto* box = controls.Find<TCurvyEdit>(QStringLiteral("cvdEqBw"), c)) {
      box->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { cvdEqBwInAKeyDown(sender, key, shift); };
      box->OnExit = [this](TObject* sender) { cvdEqBwInAExit(sender); };
    }
    if (auto* box = controls.Find<TCurvyEdit>(QStringLiteral("cvdEqGain"), c)) {
      box->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        cvdEqGainInAKeyDown(sender, key, shift);
      };
      box->OnExit = [this](TObject* sender) { cvdEqGainInAExit(sender); };
    }
    // The parameter box gets no exit handler: it takes keys, not typed values.
    if (auto* box = controls.Find<TCurvyEdit>(QStringLiteral("cvdEqParam"), c)) {
      box->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        cvdEqParamInAKeyDown(sender, key, shift);
      };
    }
    if (auto* box = controls.Find<TCurvyEdit>(QStringLiteral("cvdHighCutFreq"), c)) {
      box->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        cvdHighCutFreqInAKeyDown(sender, key, shift);
      };
      box->OnExit = [this](TObject* sender) { cvdHighCutFreqInAExit(sender); };
    }
    if (auto* box = controls.Find<TCurvyEdit>(QStringLiteral("cvdLowCutFreq"), c)) {
      box->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) {
        cvdLowCutFreqInAKeyDown(sender, key, shift);
      };
      box->OnExit = [this](TObject* sender) { cvdLowCutFreqInAExit(sender); };
    }
  }
}

void EqValueEntry::cvdEqBwInAKeyDown(TObject* Sender, WORD& Key, TShiftState) {
  // An entry key commits the typed value just as leaving the box does.
  if (IsEntryKey(Key)) {
    cvdEqBwInAExit(Sender);
  }
}

void EqValueEntry::cvdEqBwInAExit(TObject* Sender) {
  RunChannelEntry(m_window.Controls(), Sender, QStringLiteral("isEqBw"), TypedEntryKind::Bandwidth);
}

void EqValueEntry::cvdEqGainInAKeyDown(TObject* Sender, WORD& Key, TShiftState) {
  if (IsEntryKey(Key)) {
    cvdEqGainInAExit(Sender);
  }
}

void EqValueEntry::cvdEqGainInAExit(TObject* Sender) {
  RunChannelEntry(m_window.Controls(), Sender, QStringLiteral("isEqGain"), TypedEntryKind::PeqGain);
}

void EqValueEntry::cvdHighCutFreqInAKeyDown(TObject* Sender, WORD& Key, TShiftState) {
  if (IsEntryKey(Key)) {
    cvdHighCutFreqInAExit(Sender);
  }
}

void EqValueEntry::cvdHighCutFreqInAExit(TObject* Sender) { EnterCut(m_window, Sender, false); }

void EqValueEntry::cvdLowCutFreqInAKeyDown(TObject* Sender, WORD& Key, TShiftState) {
  if (IsEntryKey(Key)) {
    cvdLowCutFreqInAExit(Sender);
  }
}

void EqValueEntry::cvdLowCutFreqInAExit(TObject* Sender) { EnterCut(m_window, Sender, true); }

void EqValueEntry::cvdEqParamInAKeyDown(TObject* Sender, WORD& Key, TShiftState) {
  auto* box = dynamic_cast<TCurvyEdit*>(Sender);
  if (box == nullptr) {
    return;
  }
  const int c = box->Tag();
  const ControlRegistry& controls = m_window.Controls();
  auto* freq = controls.Find<TAdvTrackBar>(QStringLiteral("isEqFreq"), c);
  auto* bw = controls.Find<TAdvTrackBar>(QStringLiteral("isEqBw"), c);
  auto* gain = controls.Find<TAdvTrackBar>(QStringLiteral("isEqGain"), c);
  // The key does nothing unless the channel also has its PEQ panel and parameter label, although
  // only the three bars are moved.
  if (freq == nullptr || bw == nullptr || gain == nullptr ||
      controls.Find<TMyPEQPanel>(QStringLiteral("peqPeq"), c) == nullptr ||
      controls.Find<TLabel>(QStringLiteral("lbFftParam"), c) == nullptr) {
    return;
  }
  // Left and right step the frequency. Plus and minus, from the main keys or the keypad, step Q.
  // Up and down step the gain. Key is not altered, so every key still reaches the box afterwards.
  switch (Key) {
    case VK_LEFT: Nudge(*freq, -1); break;
    case VK_RIGHT: Nudge(*freq, 1); break;
    case VK_ADD:
    case kPlusKey: Nudge(*bw, 1); break;
    case VK_SUBTRACT:
    case kMinusKey: Nudge(*bw, -1); break;
    case VK_UP: Nudge(*gain, 1); break;
    case VK_DOWN: Nudge(*gain, -1); break;
    default: break;
  }
}
