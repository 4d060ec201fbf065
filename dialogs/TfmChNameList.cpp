/*
 * Builds the dialog that edits the names of all nine channels at once: input names in an In group,
 * output names in an Out group, each row a short label and an edit of at most kNameBytes bytes.
 * Every show reloads each edit from the host's stored 8-byte name, and Set sends only the names
 * that differ from the stored ones. Edits are registered by name in m_controls and found again per
 * channel, so a missing edit is skipped rather than dereferenced.
 */
#include "dialogs/TfmChNameList.h"

#include "dialogs/ChannelNameText.h"
#include "dialogs/DialogParts.h"
#include "dialogs/IDialogHost.h"
#include "platform/widgets/TEdit.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/panels/TRzGroupBox.h"

TfmChNameList* fmChNameList = nullptr;

namespace {

constexpr int kChNameListClientWidth = 360;
constexpr int kChNameListClientHeight = 287;
// Channels 0-2 are inputs, 3-8 outputs.
constexpr int kChNameListChannels = 9;
constexpr int kChNameListFirstOutput = 3;
/// The light grey of the editor's group boxes.

TRzGroupBox* AddNameGroup(TForm& form, const QString& name, const QString& caption, int left, int height) {
  return &DialogParts::AddGroup(form, name, caption, left, 10, 160, height);
}

/// Row `row` of a group: the channel's short name and its name edit.
void AddRow(QWidget& group, int channel, int row) {
  const QString suffix = ChannelSuffix(channel);
  // Rows are 32 pixels apart under a 28-pixel group header: row 2 sits at top 92.
  const int top = 28 + 32 * row;
  TLabel& label = DialogParts::AddLabel(group, QStringLiteral("lbChNameList") + suffix, 14, top + 3, suffix);
  label.Font().SetColor(clBlack);
  auto* edit = new TEdit(&group);
  edit->SetName(QStringLiteral("edMatrixChName") + suffix);
  edit->SetBounds(60, top, 86, 22);
  edit->Font().SetName(QStringLiteral("Arial"));
  edit->Font().SetHeight(-13);
  edit->SetMaxLength(ChannelNameText::kNameBytes);
  edit->SetMaxAnsiBytes(ChannelNameText::kNameBytes);
  edit->SetAlignment(TAlignment::taCenter);
  // The text until the first show: channel 1 is "Input2", channel 4 is "Output2".
  edit->SetText(channel < kChNameListFirstOutput ? QStringLiteral("Input%1").arg(channel + 1)
                                       : QStringLiteral("Output%1").arg(channel - kChNameListFirstOutput + 1));
}

}  // namespace

TfmChNameList::TfmChNameList(IDialogHost& host, QWidget* parent) : TForm(parent), m_host(host) {
  SetName(QStringLiteral("fmChNameList"));
  SetCaption(QStringLiteral("Channel Name"));
  DialogParts::SetDialogFrame(*this, kChNameListClientWidth, kChNameListClientHeight);
  imChNameList = &DialogParts::AddBackground(*this, QStringLiteral("imChNameList"));
  // The In group holds 3 rows and is 132 high; the Out group holds 6 rows and is 228 high.
  gbInChNameList = AddNameGroup(*this, QStringLiteral("gbInChNameList"), QStringLiteral(" In "), 14, 132);
  gbOutChNameList = AddNameGroup(*this, QStringLiteral("gbOutChNameList"), QStringLiteral(" Out "), 186, 228);
  for (int channel = 0; channel < kChNameListChannels; ++channel) {
    const bool input = channel < kChNameListFirstOutput;
    AddRow(input ? *gbInChNameList : *gbOutChNameList, channel, input ? channel : channel - kChNameListFirstOutput);
  }
  btnOK = &DialogParts::AddButton(*this, QStringLiteral("btnOK"), 94, 248, mrNone);
  btnCancel = &DialogParts::AddButton(*this, QStringLiteral("btnCancel"), 186, 248, mrNone);
  btnCancel->SetCancel(true);
  btnOK->OnClick = [this](TObject* sender) { btnOKClick(sender); };
  btnCancel->OnClick = [this](TObject* sender) { btnCancelClick(sender); };
  // Registration lets NameEdit find each edit by the edMatrixChName prefix and its channel.
  DialogParts::RegisterControls(m_controls, *this);
  fmChNameList = this;
}

TfmChNameList::~TfmChNameList() {
  if (fmChNameList == this) {
    fmChNameList = nullptr;
  }
}

TEdit* TfmChNameList::NameEdit(int channel) const {
  return m_controls.Find<TEdit>(QStringLiteral("edMatrixChName"), channel);
}

void TfmChNameList::DoShow() {
  for (int channel = 0; channel < kChNameListChannels; ++channel) {
    if (TEdit* edit = NameEdit(channel)) {
      // The stored field may have no terminator; Shown turns it into the text to edit.
      edit->SetText(ChannelNameText::Shown(m_host.GetChannelName(channel)));
    }
  }
  SetCaption(m_host.LookUpText(QStringLiteral("SID_CH_NAME_LIST")));
  btnOK->SetCaption(m_host.LookUpText(QStringLiteral("SID_SET")));
  btnCancel->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT")));
  TForm::DoShow();
}

void TfmChNameList::btnOKClick(TObject* /*Sender*/) {
  for (int channel = 0; channel < kChNameListChannels; ++channel) {
    TEdit* edit = NameEdit(channel);
    if (edit == nullptr) {
      continue;
    }
    // Both the new and the stored name are compared in their Stored form, so a change in padding
    // alone sends nothing.
    const QByteArray field = ChannelNameText::Field(edit->Text());
    if (ChannelNameText::Stored(field) != ChannelNameText::Stored(m_host.GetChannelName(channel))) {
      // The edit shows the name as it was cut to the field, so the text matches what is sent.
      edit->SetText(ChannelNameText::Shown(field));
      m_host.SetChannelName(channel, field);
    }
  }
  // Set closes the dialog whether or not any name changed.
  Close();
}

void TfmChNameList::btnCancelClick(TObject* /*Sender*/) { Close(); }
