// The main window's side of the link session: its link controls and
// captions, and the search and setup dialogs' part in it.
#include "app/ProductName.h"
#include "app/TfmMain.h"
#include "dialogs/TfmInformation.h"
#include "dialogs/TfmNetwork.h"
#include "dialogs/TfmNetworkSetup.h"
#include "widgets/labels/TRzLabel.h"
#include "widgets/smooth/TAdvProgressBar.h"
#include "platform/widgets/TLabel.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/combo/TRzComboBox.h"
#include "widgets/buttons/TRzButton.h"

// Puts the text into the information dialog's message label and shows it modally; when the window
// was made without that dialog, the text is dropped.
void TfmMain::ShowInformation(const QString& text) {
  if (fmInformation != nullptr) {
    fmInformation->lbMessage->SetCaption(text);
    fmInformation->ShowModal(this);
  }
}

// The label is looked up by name on each call, and a window without it ignores the text.
void TfmMain::SetUnitIdLabel(const QString& text) {
  if (auto* label = Named<TLabel>(QStringLiteral("lbShowIdNumber"))) {
    label->SetCaption(text);
  }
}

void TfmMain::SetLinkLabel(const QString& text) {
  if (auto* label = Named<TLabel>(QStringLiteral("lbShowIp"))) {
    label->SetCaption(text);
  }
}

void TfmMain::SetLinkButtonCaption(const QString& text) { m_controls.rzbMenuLink->SetCaption(text); }

// The menu is refreshed after each change to an item, here and in SetLinkControlsEnabled.
void TfmMain::SetConnectCaption(const QString& text) {
  if (TMenuItem* item = m_controls.MainMenu.Find(QStringLiteral("Connect"))) {
    item->Caption = text;
    m_controls.MainMenu.Refresh();
  }
}

void TfmMain::SetLinkButtonDown(bool down) { m_controls.rzbMenuLink->SetDown(down); }

// The link button and the Connect menu item are switched together: rzbMenuLinkClick turns both off
// before it acts, and EnableLinkControls turns both back on.
void TfmMain::SetLinkControlsEnabled(bool enabled) {
  m_controls.rzbMenuLink->SetEnabled(enabled);
  if (TMenuItem* item = m_controls.MainMenu.Find(QStringLiteral("Connect"))) {
    item->Enabled = enabled;
    m_controls.MainMenu.Refresh();
  }
}

// Each control is looked up on its own, so a missing address list does not stop the scan button
// from being switched.
void TfmMain::SetAddressControlsEnabled(bool enabled) {
  if (auto* list = Named<TRzComboBox>(QStringLiteral("rzcIpAddress"))) {
    list->SetEnabled(enabled);
  }
  if (auto* scan = Named<TControl>(QStringLiteral("sbIpScan"))) {
    scan->SetEnabled(enabled);
  }
}

// Puts back the product caption and enables the whole window again.
void TfmMain::ShowOfflineCaption() {
  SetCaption(ProductCaption());
  SetEnabled(true);
}

// tmInLevelDet drives tmInLevelDetTimer, which asks the session for levels; StopLiveDisplay and
// ReloadAfterLinkChange switch it off again.
void TfmMain::StartLevelPoll() {
  if (auto* poll = m_registry.Find<TTimer>(QStringLiteral("tmInLevelDet"))) {
    poll->SetEnabled(true);
  }
}

// Without the search dialog (a window made without its dialogs) the window
// keeps the last probe result itself, so Disconnect still knows it.
void TfmMain::ReportProbeResult(int result) {
  // Any nonzero result counts as answered; the flag is kept even when the dialog exists.
  m_probeAnswered = result != 0;
  if (fmNetwork != nullptr) {
    fmNetwork->ReportProbeResult(result);
  }
}

void TfmMain::ReportLinkBroken() {
  m_probeAnswered = false;
  if (fmNetwork != nullptr) {
    fmNetwork->ReportLinkBroken();
  }
}

// With the search dialog, its own record wins; the window's flag is read only without it.
bool TfmMain::ProbeAnswered() const { return fmNetwork != nullptr ? fmNetwork->ProbeAnswered() : m_probeAnswered; }

bool TfmMain::IsSearchDialogVisible() const { return fmNetwork != nullptr && fmNetwork->isVisible(); }

void TfmMain::HideSearchDialog() {
  if (fmNetwork != nullptr) {
    fmNetwork->HideDialog();
  }
}

// The scan bar is rewound to 0 so the new search does not open on the last one's progress.
void TfmMain::ShowSearchDialogAgain() {
  if (fmNetwork != nullptr) {
    fmNetwork->pbScan->SetPosition(0);
    fmNetwork->ShowModal(this);
  }
}

void TfmMain::SetSearchStatus(const QString& text) {
  if (fmNetwork != nullptr) {
    fmNetwork->lblScan->SetCaption(text);
  }
}

void TfmMain::ShowAddress(std::uint32_t /*address*/) {
  // The dialog reads SelectedUnitAddress, which its callers have set.
  if (fmNetworkSetup != nullptr) {
    fmNetworkSetup->ShowAddress();
  }
}
