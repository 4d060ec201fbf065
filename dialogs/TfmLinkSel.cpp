/*
 * Builds the channel link dialog: one panel for inputs A-C and one for outputs 1-6, in which row r
 * holds a cell for each column of its kind from the first up to r. Pressing cells edits the
 * LinkGrid model m_grid, and SyncCells copies that model onto the buttons, which are found by name
 * in m_registry. Set checks the total FIR taps against the budget, then reconciles the grid with
 * the unit's link masks in two runs, charging copies once before the host sends captions, copies
 * and masks. Exit, and a withdrawal of the dialog, put an edited grid back to the unit's masks.
 */
#include "dialogs/TfmLinkSel.h"

#include <vector>

#include "dialogs/DialogParts.h"
#include "dialogs/IDialogHost.h"
#include "dialogs/TfmInformation.h"
#include "platform/pictures/TBitmap.h"
#include "platform/drawing/TCanvas.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "widgets/buttons/ButtonFaces.h"
#include "widgets/buttons/TRzBmpButton.h"
#include "widgets/panels/TRzGroupBox.h"
#include "widgets/panelset/Gradients.h"

TfmLinkSel* fmLinkSel = nullptr;

namespace {

// The limit on the total of FIR taps across all channels; Set refuses any grid whose total exceeds
// it.
constexpr int kFirTapBudget = 4096;
constexpr int kLinkSelClientWidth = 742;
constexpr int kLinkSelClientHeight = 297;
constexpr int kPanelTop = 8;
constexpr int kPanelHeight = 236;
constexpr int kColumnPitch = 74;
constexpr int kCellWidth = 64;
constexpr int kCellHeight = 26;
constexpr int kRowTop = 30;
constexpr int kLinkSelRowPitch = 34;
constexpr int kRowInset = 6;
constexpr int kStripTop = 250;
// Filled around a face's outline and handed to DressFormButton as the cells' key colour.
constexpr TColor kKey = clFuchsia;
constexpr TColor kFormColor = RGB(24, 28, 36);
/// The band of a row across the column strips.
constexpr TColor kRowColor = RGB(38, 44, 56);

/// The letter or digit that names a channel within its kind.
QString Mark(int channel) { return channel < 3 ? QString(QChar('A' + channel)) : QString::number(channel - 2); }

// Row 4, column 3 gives "rzb2LinkOut1"; row 1, column 0 gives "rzbBLinkInA".
QString CellName(int row, int column) {
  return QStringLiteral("rzb") + Mark(row) + (row < 3 ? QStringLiteral("LinkIn") : QStringLiteral("LinkOut")) +
         Mark(column);
}

/// A picture the size of its control, filled with a gradient.
TImage& AddPicture(QWidget& parent, const QString& name, const TRect& bounds, Rz::TGradientDirection direction,
                   TColor start, TColor stop) {
  auto* image = new TImage(&parent);
  image->SetName(name);
  image->SetBounds(bounds.Left, bounds.Top, bounds.Right - bounds.Left, bounds.Bottom - bounds.Top);
  image->SetStretch(true);
  TBitmap& bitmap = image->Picture().Bitmap();
  bitmap.SetSize(image->Width(), image->Height());
  // The gradient is painted once into a bitmap of the control's size, which stretches with the
  // control.
  Rz::FillGradient(bitmap.Canvas(), Rect(0, 0, image->Width(), image->Height()), direction, start, stop, 64);
  return *image;
}

/// A flat, dark face with a grey outline: a cell that cannot be pressed.
void PaintDisabledFace(TBitmap& face, int width, int height) {
  face.SetSize(width, height);
  TCanvas& canvas = face.Canvas();
  canvas.Brush().SetColor(kKey);
  canvas.FillRect(Rect(0, 0, width, height));
  canvas.Brush().SetColor(RGB(34, 36, 40));
  canvas.Pen().SetColor(RGB(74, 78, 86));
  canvas.Rectangle(1, 1, width - 1, height - 1);
}

/// The first column of a panel's kind and its number of columns.
int FirstChannel(bool inputs) { return inputs ? 0 : 3; }
int ChannelCount(bool inputs) { return inputs ? 3 : 6; }

int PanelWidth(bool inputs) { return inputs ? 240 : 478; }

/// Left of a column within its panel: the columns centred.
int ColumnLeft(bool inputs, int position) {
  const int used = (ChannelCount(inputs) - 1) * kColumnPitch + kCellWidth;
  return (PanelWidth(inputs) - used) / 2 + position * kColumnPitch;
}

}  // namespace

TfmLinkSel::TfmLinkSel(IDialogHost& host, QWidget* parent) : UnitDialog(parent), m_host(host) {
  SetName(QStringLiteral("fmLinkSel"));
  SetCaption(QStringLiteral("Link Selection"));
  DialogParts::SetDialogFrame(*this, kLinkSelClientWidth, kLinkSelClientHeight);
  SetColor(kFormColor);
  // The cells must exist before SyncCells, which finds them by name.
  Build();
  SyncCells();
  fmLinkSel = this;
}

TfmLinkSel::~TfmLinkSel() {
  if (fmLinkSel == this) {
    fmLinkSel = nullptr;
  }
}

// Every control is registered under its name; Cell looks the buttons up here.
void TfmLinkSel::Register(TControl& control) { m_registry.Register(control.Name(), &control); }

void TfmLinkSel::Build() {
  BuildPanel(true);
  BuildPanel(false);
  // The button strip runs from 250 to the bottom of the client area, 47 pixels.
  imLinkSelButton = &AddPicture(*this, QStringLiteral("imLinkSelButton"),
                                Rect(0, kStripTop, kLinkSelClientWidth, kLinkSelClientHeight), Rz::TGradientDirection::gdVerticalEnd,
                                RGB(56, 64, 80), RGB(20, 22, 28));
  Register(*imLinkSelButton);
  bnSet = &DialogParts::AddButton(*this, QStringLiteral("bnSet"), 271, kStripTop + 8, mrNone);
  bnExit = &DialogParts::AddButton(*this, QStringLiteral("bnExit"), 391, kStripTop + 8, mrNone);
  bnExit->SetCancel(true);
  for (TRzBmpButton* button : {bnSet, bnExit}) {
    Register(*button);
  }
  bnSet->OnClick = [this](TObject* sender) { bnSetClick(sender); };
  bnExit->OnClick = [this](TObject* sender) { bnExitClick(sender); };
}

void TfmLinkSel::BuildPanel(bool inputs) {
  const QString kind = inputs ? QStringLiteral("In") : QStringLiteral("Out");
  auto* panel = new TRzGroupBox(this);
  panel->SetName(QStringLiteral("rzgLinkSel") + kind);
  // The input panel spans 8 to 248 and the output panel starts at 256.
  panel->SetBounds(inputs ? 8 : 256, kPanelTop, PanelWidth(inputs), kPanelHeight);
  panel->SetCaption(QString());
  Register(*panel);
  TImage& background = AddPicture(*panel, QStringLiteral("imLinkSel") + kind,
                                  Rect(0, 0, PanelWidth(inputs), kPanelHeight), Rz::TGradientDirection::gdVerticalEnd,
                                  RGB(70, 80, 100), RGB(24, 28, 36));
  Register(background);
  (inputs ? rzgLinkSelIn : rzgLinkSelOut) = panel;
  (inputs ? imLinkSelIn : imLinkSelOut) = &background;

  const int first = FirstChannel(inputs);
  const int count = ChannelCount(inputs);
  for (int position = 0; position < count; ++position) {
    const int column = first + position;
    const int left = ColumnLeft(inputs, position);
    // Each column has a strip 2 pixels wider than its cells on either side, running down through
    // all of its kind's rows.
    TImage& strip = AddPicture(*panel, QStringLiteral("rzsLinkSel") + ChannelSuffix(column),
                               Rect(left - 2, kRowTop - 4, left + kCellWidth + 2, kRowTop + count * kLinkSelRowPitch),
                               Rz::TGradientDirection::gdHorizontalCenter, RGB(58, 66, 82), RGB(92, 104, 126));
    Register(strip);
    TLabel& label = DialogParts::AddLabel(*panel, QStringLiteral("lbLinkSel") + ChannelSuffix(column), left, 8,
                                          ChannelSuffix(column));
    label.SetAutoSize(false);
    label.SetBounds(left, 8, kCellWidth, 16);
    label.SetAlignment(TAlignment::taCenter);
    label.Font().SetStyle({TFontStyle::fsBold});
    Register(label);
  }

  // One row per channel of the kind, 0-2 or 3-8.
  for (int row = first; row < first + count; ++row) {
    BuildRow(*panel, row);
  }
}

void TfmLinkSel::BuildRow(TRzGroupBox& panel, int row) {
  // Handlers of the rows with more than one cell, by row.
  static constexpr std::array<void (TfmLinkSel::*)(TObject*), LinkGrid::kChannels> kHandlers = {
      nullptr,
      &TfmLinkSel::rzbBLinkInAClick,
      &TfmLinkSel::rzbCLinkInAClick,
      nullptr,
      &TfmLinkSel::rzb2LinkOut1Click,
      &TfmLinkSel::rzb3LinkOut1Click,
      &TfmLinkSel::rzb4LinkOut1Click,
      &TfmLinkSel::rzb5LinkOut1Click,
      &TfmLinkSel::rzb6LinkOut1Click};
  // Rows 0 and 3 are the first of their kind, so they hold only their diagonal cell and have no
  // entry in kHandlers.
  const bool inputs = row < 3;
  const int first = FirstChannel(inputs);
  auto* box = new TRzGroupBox(&panel);
  box->SetName(QStringLiteral("rzgLinkSel") + ChannelSuffix(row));
  // Row 5 lies in the output panel: top 30 + (5 - 3) * 34 = 98.
  box->SetBounds(kRowInset, kRowTop + (row - first) * kLinkSelRowPitch, PanelWidth(inputs) - 2 * kRowInset, kCellHeight + 4);
  box->SetCaption(QString());
  box->SetGroupStyle(TRzGroupBoxStyle::gsCustom);
  box->SetBorderOuter(Rz::TFrameStyleEx::fsNone);
  box->SetColor(kRowColor);
  Register(*box);
  for (int column = first; column <= row; ++column) {
    auto* cell = new TRzBmpButton(box);
    cell->SetName(CellName(row, column));
    // The row box is inset by kRowInset, so that is taken off for the cell to line up under its
    // column label.
    cell->SetBounds(ColumnLeft(inputs, column - first) - kRowInset, 2, kCellWidth, kCellHeight);
    cell->SetCaption(ChannelSuffix(row));
    cell->SetGroupIndex(1);
    // The tag is the column's position within its kind; RowClick adds it to FirstOfKind to get the
    // column back.
    cell->SetTag(column - first);
    cell->Font().SetName(QStringLiteral("Arial"));
    cell->Font().SetHeight(-13);
    cell->Font().SetColor(clWhite);
    ButtonFaces::DressFormButton(*cell, kKey);
    TBitmap disabled;
    PaintDisabledFace(disabled, kCellWidth, kCellHeight);
    cell->Bitmaps().SetDisabled(disabled);
    // A null entry leaves the cell without a click handler.
    if (const auto handler = kHandlers[std::size_t(row)]) {
      cell->OnClick = [this, handler](TObject* sender) { (this->*handler)(sender); };
    }
    Register(*cell);
  }
}

TRzBmpButton* TfmLinkSel::Cell(int row, int column) const {
  // Cells that LinkGrid says do not exist are not looked up at all.
  return LinkGrid::HasCell(row, column) ? m_registry.Find<TRzBmpButton>(CellName(row, column)) : nullptr;
}

void TfmLinkSel::SyncCells() {
  for (int row = 0; row < LinkGrid::kChannels; ++row) {
    // Only the triangle from the first column of the row's kind up to the diagonal is visited.
    for (int column = LinkGrid::FirstOfKind(row); column <= row; ++column) {
      if (TRzBmpButton* cell = Cell(row, column)) {
        cell->SetEnabled(m_grid.IsEnabled(row, column));
        // A pressed cell is set down; a cell that is not pressed is left as it is.
        if (m_grid.IsPressed(row, column)) {
          cell->SetDown(true);
        }
      }
    }
  }
}

// The column comes from the clicked cell's tag: tag 1 in row 5 gives column 4. A sender that is
// not a control is ignored.
void TfmLinkSel::RowClick(int row, TObject* Sender) {
  const auto* cell = dynamic_cast<TControl*>(Sender);
  if (cell == nullptr) {
    return;
  }
  m_grid.Press(row, LinkGrid::FirstOfKind(row) + cell->Tag());
  SyncCells();
}

// Loads a channel's mask into the grid, then brings the buttons in line.
void TfmLinkSel::ShowChannelLinks(int channel, unsigned mask) {
  m_grid.ShowChannelLinks(channel, mask);
  SyncCells();
}

// Puts the grid back to the unit model's masks, discarding edits.
void TfmLinkSel::ShowUnitModelLinks() {
  for (int channel = 0; channel < LinkGrid::kChannels; ++channel) {
    ShowChannelLinks(channel, m_host.LinkMaskOf(channel));
  }
}

// The unit model's current masks, indexed by channel, for the grid to compare its edits against.
std::array<unsigned, LinkGrid::kChannels> TfmLinkSel::UnitMasks() const {
  std::array<unsigned, LinkGrid::kChannels> masks{};
  for (int channel = 0; channel < LinkGrid::kChannels; ++channel) {
    masks[std::size_t(channel)] = m_host.LinkMaskOf(channel);
  }
  return masks;
}

// Each channel's taps come from the host; the grid decides how they add up, and the result is
// stored in m_totalTaps for bnSetClick.
void TfmLinkSel::ComputeTotalTaps() {
  std::array<int, LinkGrid::kChannels> taps{};
  for (int channel = 0; channel < LinkGrid::kChannels; ++channel) {
    taps[std::size_t(channel)] = m_host.ChannelFirTaps(channel);
  }
  m_totalTaps = m_grid.ComputeTotalTaps(taps);
}

// A channel whose diagonal cell is pressed leads a group: its overlay buttons show and its caption
// is its own. Any other channel only has its overlay buttons hidden.
void TfmLinkSel::UpdateMainChannelButtons() {
  for (int channel = 0; channel < LinkGrid::kChannels; ++channel) {
    const bool leads = m_grid.IsPressed(channel, channel);
    m_host.UpdateLinkShowButtons(channel, leads);
    if (leads) {
      m_host.UpdateLinkCaption(channel, channel);
    }
  }
}

// A pressed cell (row, column) puts row in the group led by column; rows are visited from the
// leader to the last of its kind.
void TfmLinkSel::UpdateMainLinkCaptions() {
  for (int column = 0; column < LinkGrid::kChannels; ++column) {
    for (int row = column; row <= LinkGrid::LastOfKind(column); ++row) {
      if (m_grid.IsPressed(row, column)) {
        m_host.UpdateLinkCaption(column, row);
      }
    }
  }
}

// Returns false only when the host refuses the charge, and then nothing is sent; an empty list
// returns true at once. changed becomes true only for copies and masks, not for captions.
bool TfmLinkSel::Reconcile(int run, bool& changed) {
  const std::vector<LinkOperation> operations = m_grid.Reconcile(UnitMasks(), run);
  if (operations.empty()) {
    return true;
  }
  // The copies are charged as one, before anything is sent: charged one by
  // one, a later copy that gives taps back could not pay for an earlier one,
  // and a refusal half-way would leave a group linked without its settings.
  if (!m_host.ChargeLinkChanges(operations)) {
    return false;
  }
  for (const LinkOperation& operation : operations) {
    switch (operation.kind) {
      case LinkOperation::Kind::Caption:
        m_host.UpdateLinkCaption(operation.first, operation.second);
        break;
      case LinkOperation::Kind::Copy:
        // The taps were already charged for the whole list, so the copy goes through
        // CopyChargedChannel with finish 0.
        m_host.CopyChargedChannel(operation.first, operation.second, 0);
        changed = true;
        break;
      case LinkOperation::Kind::Mask:
        m_host.SendChannelLink(operation.first, operation.second);
        changed = true;
        break;
    }
  }
  return true;
}

// Checks the tap budget, reconciles, then reloads and refreshes the main window only if something
// was sent.
void TfmLinkSel::bnSetClick(TObject* /*Sender*/) {
  ComputeTotalTaps();
  // Over budget, the message is shown if the information dialog exists, the grid returns to the
  // unit masks, and the dialog stays open.
  if (m_totalTaps > kFirTapBudget) {
    if (fmInformation != nullptr) {
      fmInformation->lbMessage->SetCaption(m_host.LookUpText(QStringLiteral("SID_INFO_ERROR_FIR_TAPS")));
      fmInformation->ShowModal(this);
    }
    ShowUnitModelLinks();
    return;
  }
  bool changed = false;
  // A refused charge has already shown its message, so only the grid is reset and the dialog stays
  // open.
  if (!Reconcile(1, changed)) {
    ShowUnitModelLinks();
    return;
  }
  // Sends nothing as long as the first run stored every copy and mask.
  Reconcile(2, changed);
  // With nothing sent, there is no reload and no jump to the gain page.
  if (changed) {
    m_host.ReloadAfterLinkChange();
    UpdateMainChannelButtons();
    m_host.ShowGainPage();
  }
  Close();
}

void TfmLinkSel::bnExitClick(TObject* /*Sender*/) {
  // An untouched grid already matches the unit, so it is reloaded only after edits.
  if (GridEdited() != 0) {
    ShowUnitModelLinks();
  }
  Close();
}

// The same reset as Exit, without closing the dialog.
void TfmLinkSel::Withdrawing() {
  if (GridEdited() != 0) {
    ShowUnitModelLinks();
  }
}

void TfmLinkSel::DoShow() {
  SetCaption(m_host.LookUpText(QStringLiteral("SID_LINK_TITLE")));
  bnSet->SetCaption(m_host.LookUpText(QStringLiteral("SID_SET")));
  bnExit->SetCaption(m_host.LookUpText(QStringLiteral("SID_EXIT")));
  // Edits are counted from this show, so GridEdited reports only changes made while the dialog is
  // open.
  m_grid.ClearEdited();
  TForm::DoShow();
}
