#include "dialogs/TfmStoreName.h"

#include <utility>

#include <QMouseEvent>
#include <QWindow>

#include "dialogs/DialogParts.h"
#include "dialogs/IDialogHost.h"
#include "dialogs/PresetList.h"
#include "dialogs/TfmRecallPreset.h"
#include "dialogs/TfmStorePreset.h"
#include "platform/text/AnsiCodePage.h"
#include "platform/widgets/InputTypes.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TLabel.h"
#include "widgets/buttons/TRzBmpButton.h"

TfmStoreName* fmStoreName = nullptr;

namespace {

constexpr int kStoreNameClientWidth = 240;
constexpr int kStoreNameClientHeight = 148;

}  // namespace

TfmStoreName::TfmStoreName(IDialogHost& host, QWidget* parent) : UnitDialog(parent), m_host(host) {
  SetName(QStringLiteral("fmStoreName"));
  SetCaption(QStringLiteral("Name"));
  DialogParts::SetDialogFrame(*this, kStoreNameClientWidth, kStoreNameClientHeight);
  setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
  imBase = &DialogParts::AddBackground(*this, QStringLiteral("imBase"));
  lblPresetName = &DialogParts::AddCentredLabel(*this, QStringLiteral("lblPresetName"), 0, 14, kStoreNameClientWidth, QStringLiteral("Name"));
  lblPresetName->Font().SetHeight(-15);
  lTitle = &DialogParts::AddCentredLabel(*this, QStringLiteral("lTitle"), 14, 50, 60, QStringLiteral("F00 : "));
  edName = new TEdit(this);
  edName->SetName(QStringLiteral("edName"));
  edName->SetBounds(76, 48, 148, 24);
  edName->Font().SetName(QStringLiteral("Arial"));
  edName->Font().SetHeight(-14);
  edName->SetMaxLength(PresetList::kNameBytes);
  edName->SetMaxAnsiBytes(PresetList::kNameBytes);
  edName->SetText(QStringLiteral("Default Preset"));
  edName->OnKeyDown = [this](TObject* sender, WORD& key, TShiftState shift) { edNameKeyDown(sender, key, shift); };
  btnOK = &DialogParts::AddButton(*this, QStringLiteral("btnOK"), 26, 100, mrNone);
  bnCancel = &DialogParts::AddButton(*this, QStringLiteral("bnCancel"), 134, 100, mrNone);
  bnCancel->SetCancel(true);
  btnOK->OnClick = [this](TObject* sender) { btnOKClick(sender); };
  bnCancel->OnClick = [this](TObject* sender) { bnCancelClick(sender); };
  OnActivate = [this](TObject* sender) { FormActivate(sender); };
  fmStoreName = this;
}

TfmStoreName::~TfmStoreName() {
  if (fmStoreName == this) {
    fmStoreName = nullptr;
  }
}

void TfmStoreName::DoShow() {
  SetCaption(m_host.LookUpText(QStringLiteral("SID_PST_NAME")));
  lblPresetName->SetCaption(Caption());
  btnOK->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_OK")));
  bnCancel->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT_CANCEL")));
  TForm::DoShow();
}

void TfmStoreName::SetNameText(const QString& name) {
  QString text = FitAnsiWidth(name, PresetList::kNameBytes);
  while (!text.isEmpty() && (text.back() == QLatin1Char('\r') || text.back() == QLatin1Char(' '))) {
    text.chop(1);
  }
  edName->SetText(text);
}

void TfmStoreName::ShowAbove(PresetListForm& list) {
  if (parentWidget() != &list) {
    setParent(&list, windowFlags());
  }
  // In recall mode the name is shown only: the focus starts on OK.
  edName->SetEnabled(StoreMode == 1);
  m_pressedSinceShown = false;
  m_ignoringClick = false;
  ShowOver(&list);
  // Moving the dialog to the list may have made its native window anew.
  windowHandle()->installEventFilter(this);
  FormActivate(this);
}

bool TfmStoreName::eventFilter(QObject* watched, QEvent* event) {
  if (watched != windowHandle()) {
    return TForm::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::MouseButtonPress:
      // The row was picked by the first click of a double-click: the window
      // system counts this press as its second click (same place, within
      // the double-click time of the first, which showed the dialog), and
      // it would press whatever lies there, OK included. Each press is
      // judged on its own, so a later press counts even when the release of
      // the one left out never reached the dialog.
      m_ignoringClick = !m_pressedSinceShown &&
                        static_cast<QMouseEvent*>(event)->flags().testFlag(Qt::MouseEventCreatedDoubleClick);
      m_pressedSinceShown = true;
      return m_ignoringClick;
    case QEvent::MouseButtonDblClick:
      return m_ignoringClick;
    case QEvent::MouseButtonRelease:
      return std::exchange(m_ignoringClick, false);
    default:
      return false;
  }
}

void TfmStoreName::FormActivate(TObject* /*Sender*/) {
  const bool store = StoreMode == 1;
  edName->SetEnabled(store);
  if (store) {
    edName->SetFocus();
    edName->SelectAll();
  }
}

void TfmStoreName::edNameKeyDown(TObject* /*Sender*/, WORD& Key, TShiftState /*Shift*/) {
  if (Key == VK_RETURN) {
    Key = 0;
    btnOK->Click();
  }
}

void TfmStoreName::btnOKClick(TObject* /*Sender*/) {
  const QByteArray name = PresetList::PaddedName(edName->Text());
  edName->SetText(AnsiToWide(name));
  const bool online = m_host.IsUnitOnline();
  PresetListForm* list = StoreMode == 1 ? static_cast<PresetListForm*>(fmStorePreset)
                                        : static_cast<PresetListForm*>(fmRecallPreset);
  if (online && list != nullptr) {
    list->Hide();
  }
  Close();
  if (list != nullptr) {
    list->Close();
  }
  if (StoreMode == 1) {
    m_host.StorePreset(PresetIndex, name);
    // Linked, the lists take the name when the unit confirms the store; a
    // lost link and the read-out of the next unit may run inside the call,
    // and the names that read-out wrote stay.
    if (!online) {
      if (fmRecallPreset != nullptr) {
        fmRecallPreset->SetPresetRow(PresetIndex + 1, name);
      }
      if (fmStorePreset != nullptr) {
        fmStorePreset->SetPresetRow(PresetIndex, name);
      }
    }
  } else {
    m_host.RecallPreset(PresetIndex);
  }
}

void TfmStoreName::bnCancelClick(TObject* /*Sender*/) { Close(); }
