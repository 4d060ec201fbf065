#pragma once

#include "platform/widgets/TForm.h"

class QString;

/// A dialog opened for the linked unit, whose answers go to that unit: the
/// unlock prompt, the preset lists and their name dialog, the lock settings
/// and their confirmation, the link selection. When the link ends the main window withdraws
/// each of them, so that nothing a dialog of the unit left would send
/// reaches the unit linked next. GUI thread only.
class UnitDialog : public TForm {
public:
  /// The link the dialog was opened for has ended: the dialog and the
  /// message it shows close, a modal showing ends as Cancel, and nothing is
  /// sent. A dialog that is not shown only stops what it has started.
  void Withdraw();

protected:
  explicit UnitDialog(QWidget* parent = nullptr);

  /// What the dialog stops besides closing (its timers, an answer it
  /// holds); runs first, and must send nothing.
  virtual void Withdrawing() {}
  /// Shows `text` over the dialog until it is acknowledged; false when the
  /// dialog was withdrawn meanwhile, so its caller does nothing more.
  bool ShowMessage(const QString& text);
  /// Shows `dialog` modally over this one; false when this one was
  /// withdrawn meanwhile, so its caller does nothing more.
  bool ShowModalOver(TForm& dialog);

private:
  int m_withdrawals = 0;
};
