#pragma once

#include "platform/widgets/TCustomControl.h"

/// A round option button with its caption to the right. The radio buttons
/// of one parent are a group. A left press takes the focus; clicking one
/// checks it, unchecks the others of its group and raises OnClick; setting
/// Checked in code unchecks the others too but raises nothing. The group
/// is one stop of the Tab sequence: its checked button is a tab stop (the
/// first in Tab order while none is checked) and the others are not, so
/// Tab and a form's first focus come to the checked button. While it holds
/// the focus a dotted rectangle frames its caption; the arrow keys move the
/// focus to the next (Down, Right) or previous (Up, Left) button of the
/// group in Tab order, round the ends, and click it. HelpContext is a
/// number the owner files the button under. GUI thread only.
class TRadioButton : public TCustomControl {
public:
  explicit TRadioButton(QWidget* parent = nullptr);

  bool Checked() const { return m_checked; }
  void SetChecked(bool value);
  int HelpContext() const { return m_helpContext; }
  void SetHelpContext(int value) { m_helpContext = value; }

  void Click() override;

protected:
  void Paint() override;
  void MouseDown(TMouseButton button, TShiftState shift, int x, int y) override;
  void KeyDown(WORD& key, TShiftState shift) override;

private:
  /// The radio buttons of this one's parent in Tab order (this one alone
  /// without a windowed parent).
  QList<TRadioButton*> Group();
  /// Makes the group's checked button (or its first) its only tab stop.
  void MarkGroupTabStop();

  int m_helpContext = 0;
  bool m_checked = false;
};
