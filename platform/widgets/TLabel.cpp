/*
 * Draws Caption as a windowless label through the canvas's DrawText, using the flags from
 * TextFlags. Setters store a changed value and then repaint, or re-measure for AutoSize and
 * WordWrap; caption and font changes re-measure too. AdjustBounds and Paint both measure with
 * DT_CALCRECT: the first to size the label, the second to place the text block by Layout.
 */
#include "platform/widgets/TLabel.h"

#include "platform/drawing/GdiConstants.h"

TLabel::TLabel(QWidget* parent) : TGraphicControl(parent) {
  SetBounds(0, 0, 65, 17);
  SetParentColor(true);
}

void TLabel::SetAlignment(TAlignment value) {
  if (StoreIfChanged(m_alignment, value)) {
    Invalidate();
  }
}

void TLabel::SetLayout(TTextLayout value) {
  if (StoreIfChanged(m_layout, value)) {
    Invalidate();
  }
}

void TLabel::SetAutoSize(bool value) {
  if (StoreIfChanged(m_autoSize, value)) {
    AdjustBounds();
  }
}

void TLabel::SetWordWrap(bool value) {
  if (StoreIfChanged(m_wordWrap, value)) {
    AdjustBounds();
    Invalidate();
  }
}

void TLabel::SetTransparent(bool value) {
  if (StoreIfChanged(m_transparent, value)) {
    Invalidate();
  }
}

unsigned TLabel::TextFlags() const {
  // DT_NOPREFIX keeps '&' as written; lines wrap only with WordWrap.
  unsigned flags = DT_NOPREFIX | (m_wordWrap ? DT_WORDBREAK : 0u);
  switch (m_alignment) {
    case TAlignment::taLeftJustify:
      return flags | DT_LEFT;
    case TAlignment::taRightJustify:
      return flags | DT_RIGHT;
    case TAlignment::taCenter:
      return flags | DT_CENTER;
  }
  return flags;
}

void TLabel::Paint() {
  TCanvas& canvas = Canvas();
  TRect r = ClientRect();
  if (!m_transparent) {
    canvas.FillRect(r);
  }
  canvas.SetBkMode(TRANSPARENT);
  if (m_layout != TTextLayout::tlTop) {
    // The block as it will be drawn, wrapped lines and all, is what the
    // layout places.
    TRect block = r;
    canvas.DrawText(Caption(), block, TextFlags() | DT_CALCRECT);
    r = PlaceByLayout(r, block.Height(), m_layout);
  }
  canvas.DrawText(Caption(), r, TextFlags());
}

void TLabel::TextChanged() {
  AdjustBounds();
  TGraphicControl::TextChanged();
}

void TLabel::FontChanged() {
  AdjustBounds();
  TGraphicControl::FontChanged();
}

void TLabel::AdjustBounds() {
  if (!m_autoSize) {
    return;
  }
  // With WordWrap the width is kept, so lines wrap inside it and only the height follows the text;
  // otherwise the natural one-line size is measured. An empty caption is measured as a space so
  // the label keeps one line's height.
  TRect r = m_wordWrap ? Rect(0, 0, Width(), 0) : Rect(0, 0, 0, 0);
  Canvas().Font().Assign(Font());
  Canvas().DrawText(Caption().isEmpty() ? QStringLiteral(" ") : Caption(), r, TextFlags() | DT_CALCRECT);
  // A right-justified label keeps its right edge: Left 10, Width 65 and text 40 wide give Left 35,
  // still ending at 75.
  const int left = m_alignment == TAlignment::taRightJustify ? Left() + Width() - r.Width() : Left();
  SetBounds(left, Top(), r.Width(), r.Height());
}
