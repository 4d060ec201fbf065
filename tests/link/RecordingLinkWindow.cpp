/*
 * Implements the recording window's calls that hold state or run hooks: progress shown and closed,
 * position and maximum, preset rows and lock permissions, plus the queries tests use to inspect
 * the recorded lines.
 */
#include "tests/link/RecordingLinkWindow.h"

#include <algorithm>

// The line is recorded before the hook runs, so anything the hook causes is recorded after
// "ShowProgressModal".
void RecordingLinkWindow::ShowProgressModal() {
  Record("ShowProgressModal");
  if (onModalProgress) {
    onModalProgress();
  }
}

void RecordingLinkWindow::CloseProgress() {
  Record("CloseProgress");
  if (onCloseProgress) {
    onCloseProgress();
  }
}

void RecordingLinkWindow::SetProgressPosition(int value) {
  // The stored position is kept within 0 to max, but the recorded line keeps the value the caller
  // passed, so tests see out-of-range requests.
  position = std::clamp(value, 0, max);
  Record("Position " + std::to_string(value));
}

void RecordingLinkWindow::SetProgressMax(int value) {
  max = value;
  Record("Max " + std::to_string(value));
}

void RecordingLinkWindow::SetRecallPresetRow(int row, const QByteArray& name) {
  // Rows outside the vector are ignored, not recorded: 31 recall rows and 30 store rows.
  if (row >= 0 && row < static_cast<int>(recallRows.size())) {
    recallRows[static_cast<std::size_t>(row)] = name;
  }
}

void RecordingLinkWindow::SetStorePresetRow(int row, const QByteArray& name) {
  if (row >= 0 && row < static_cast<int>(storeRows.size())) {
    storeRows[static_cast<std::size_t>(row)] = name;
  }
}

void RecordingLinkWindow::SetPanelLockPermissions(int inputs, int outputs, int presets) {
  Record("Permissions " + std::to_string(inputs) + " " + std::to_string(outputs) + " " + std::to_string(presets));
}

std::vector<std::string> RecordingLinkWindow::With(const std::string& prefix) const {
  std::vector<std::string> lines;
  // rfind starting at position 0 only matches at the start, so this keeps the lines that begin
  // with prefix, in recorded order.
  std::copy_if(calls.begin(), calls.end(), std::back_inserter(lines),
               [&](const std::string& line) { return line.rfind(prefix, 0) == 0; });
  return lines;
}

bool RecordingLinkWindow::Has(const std::string& line) const { return Count(line) > 0; }

int RecordingLinkWindow::Count(const std::string& line) const {
  return static_cast<int>(std::count(calls.begin(), calls.end(), line));
}

bool RecordingLinkWindow::ProgressShown() const {
  // Scans from the newest line, so whichever of a close or a show came last decides; with neither
  // recorded, nothing is shown.
  for (auto line = calls.rbegin(); line != calls.rend(); ++line) {
    if (*line == "CloseProgress") return false;
    if (*line == "ShowProgressModal" || *line == "ShowProgressModeless") return true;
  }
  return false;
}
