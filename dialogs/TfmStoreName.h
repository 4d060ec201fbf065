#pragma once

#include <cstdint>

#include "dialogs/UnitDialog.h"

class IDialogHost;
class PresetListForm;
class TEdit;
class TImage;
class TLabel;
class TRzBmpButton;

/// The preset name dialog the two preset lists open for a picked row,
/// without modality above the list: in store mode it asks for the name to
/// store the setting under, in recall mode it shows the row's name and
/// asks to confirm the recall. OK acts through the main window and closes
/// the dialog and its list; Cancel closes only the dialog. A stored name
/// enters both lists when the unit confirms the store, offline at once.
/// A row is often picked with a double-click: its second click lands on the
/// dialog the first one opened, and presses nothing there. A link that ends
/// withdraws it with its list. GUI thread only.
class TfmStoreName : public UnitDialog {
public:
  explicit TfmStoreName(IDialogHost& host, QWidget* parent = nullptr);
  ~TfmStoreName() override;

  TImage* imBase = nullptr;
  TLabel* lblPresetName = nullptr;
  TLabel* lTitle = nullptr;
  TEdit* edName = nullptr;
  TRzBmpButton* btnOK = nullptr;
  TRzBmpButton* bnCancel = nullptr;

  /// The picked line, from 0 (store list: 0 = U01; recall list: 0 = F00).
  std::int32_t PresetIndex = 0;
  /// 1 store, 0 recall.
  std::uint8_t StoreMode = 0;

  /// Shows name cut to the whole characters that fit 14 bytes of the code
  /// page, without trailing CRs and blanks.
  void SetNameText(const QString& name);
  void SetPresetIndex(int index) { PresetIndex = index; }
  void SetStoreMode(int mode) { StoreMode = static_cast<std::uint8_t>(mode); }
  /// Shows the dialog without modality above list, which stays open (and
  /// modal): the dialog becomes list's owned window.
  void ShowAbove(PresetListForm& list);

  void FormActivate(TObject* Sender);
  void edNameKeyDown(TObject* Sender, WORD& Key, TShiftState Shift);
  void btnOKClick(TObject* Sender);
  void bnCancelClick(TObject* Sender);

protected:
  void DoShow() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

private:
  IDialogHost& m_host;
  /// A press has reached the dialog since it was shown.
  bool m_pressedSinceShown = false;
  /// The last press was the second click of a double-click begun outside
  /// and was left out; so is its release.
  bool m_ignoringClick = false;
};

/// The preset name dialog while it exists, else null.
extern TfmStoreName* fmStoreName;
