#include <gtest/gtest.h>

#include <QImage>

#include "platform/widgets/TForm.h"
#include "tests/support/InkRows.h"
#include "widgets/labels/TRzLabel.h"

// Two wrapped lines of 16 px (Arial 14 px) in a 183 x 114 label: the block
// sits in the middle (from row 41) or at the bottom (from row 82), its ink
// from 3 px below its top to the second line's descenders 15 px below that
// line's top.
TEST(TRzLabelLayout, layoutPlacesTheWholeWrappedBlock) {
  const struct {
    TTextLayout layout;
    int firstInk;
    int lastInk;
  } cases[] = {{TTextLayout::tlCenter, 41 + 3, 57 + 15}, {TTextLayout::tlBottom, 82 + 3, 98 + 15}};
  for (const auto& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.layout));
    TForm form;
    TRzLabel label(&form);
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 183, 114);
    label.SetAlignment(TAlignment::taCenter);
    label.SetLayout(c.layout);
    label.SetWordWrap(true);
    label.SetParentColor(false);
    label.SetColor(clWhite);
    label.Font().SetName(QStringLiteral("Arial"));
    label.Font().SetHeight(-14);
    label.Font().SetColor(clBlack);
    label.SetCaption(QStringLiteral("Are you Sure to Return Factory Default?"));
    const InkRows ink = InkRowsOf(label.grab().toImage());
    EXPECT_NEAR(ink.first, c.firstInk, 1);
    EXPECT_NEAR(ink.last, c.lastInk, 1);
  }
}
