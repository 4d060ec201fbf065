/*
 * Implements the link and preset window interfaces without any display. Progress state, the enable
 * state and several counters are public fields that the soak code reads back after a run. Most
 * notifications are ignored. Preset file prompts return whatever fileAnswer holds, and the
 * progress position and maximum round-trip through their setters and getters.
 */
#pragma once

#include <cstdint>
#include <optional>
#include <span>

#include <QByteArray>
#include <QString>

#include "link/ILinkWindow.h"
#include "link/IPresetWindow.h"

/// Stands in for the main window during a soak run: no widgets, only the
/// state the session reads back and counts of what a user would have seen
/// (refreshes, broken links, messages, progress windows). File dialogs are
/// answered with `fileAnswer`. GUI thread.
class SoakWindow : public ILinkWindow, public IPresetWindow {
public:
  // Returns the key itself, so any text looked up comes back as its key string.
  QString LookUpText(const QString& key) const override { return key; }

  void ShowProgressModal() override { progressOpen = true; }
  void CloseProgress() override { progressOpen = false; }
  void SetProgressStatus(const QString&) override {}
  int ProgressPosition() const override { return m_position; }
  void SetProgressPosition(int position) override { m_position = position; }
  int ProgressMax() const override { return m_max; }
  void SetProgressMax(int max) override { m_max = max; }

  void ShowInformation(const QString& text) override;

  void ReportProbeResult(int) override {}
  void ReportLinkBroken() override { ++linkBroken; }
  // The probe always counts as answered and the search dialog is never visible, so the session
  // never waits on either.
  bool ProbeAnswered() const override { return true; }
  bool IsSearchDialogVisible() const override { return false; }
  void HideSearchDialog() override {}
  void ShowSearchDialogAgain() override {}

  void SetRecallPresetRow(int, const QByteArray&) override {}
  void SetStorePresetRow(int, const QByteArray&) override {}

  void SetUnitIdLabel(const QString&) override {}
  void SetLinkLabel(const QString&) override {}
  void SetLinkButtonCaption(const QString&) override {}
  void SetConnectCaption(const QString&) override {}
  void SetLinkButtonDown(bool) override {}
  void SetLinkControlsEnabled(bool) override {}
  void SetAddressControlsEnabled(bool) override {}
  std::uint32_t SelectedUnitAddress() const override { return 0x7F000001; }
  void ShowOfflineCaption() override {}

  // Each full refresh is counted, as are level replies and broken links, for the run's figures.
  void RefreshAllFromUnit() override { ++refreshes; }
  // levelPollOn follows the level poll: StartLevelPoll sets it and StopLiveDisplay clears it.
  void StartLevelPoll() override { levelPollOn = true; }
  void StopLiveDisplay() override { levelPollOn = false; }
  void ShowLevels(std::span<const std::uint8_t>) override { ++levelReplies; }

  void SetUserLockState(int) override {}
  void SetPanelLockPermissions(int, int, int) override {}
  void SetMenusLocked(bool) override {}
  void StartUnlockPrompt() override {}
  void SetPasswordVerdict(int) override {}
  void CloseUnitDialogs() override {}

  void RescanHidDevices() override {}
  void RestoreWorkingFolder() override {}
  void AddTrafficLine(const QString&) override {}

  // IPresetWindow.
  std::optional<QString> ChoosePresetFile(PresetFileKind, bool) override { return fileAnswer; }
  // Modeless and modal progress set the same flag, so progressOpen cannot tell them apart.
  void ShowProgressModeless() override { progressOpen = true; }
  void SetMainWindowEnabled(bool enabled) override { windowEnabled = enabled; }
  void ShowPresetLabels(const QString&, const QByteArray&) override {}
  void ClearPeqBandSelection() override {}

  bool progressOpen = false;
  bool windowEnabled = true;
  int refreshes = 0;
  /// The level-meter timer runs (the main window's `tmInLevelDet`).
  bool levelPollOn = false;
  int levelReplies = 0;
  int linkBroken = 0;
  int messages = 0;
  QString lastMessage;
  std::optional<QString> fileAnswer;

private:
  int m_position = 0;
  // Stays 100 until SetProgressMax changes it.
  int m_max = 100;
};
