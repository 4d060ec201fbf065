#include <gtest/gtest.h>

#include <QImage>

#include "platform/widgets/TForm.h"
#include "platform/widgets/TLabel.h"
#include "tests/support/InkRows.h"

namespace {

struct LayoutCase {
  const char* what;
  const char* caption;
  TTextLayout layout;
  int firstInk;
  int lastInk;
};

}  // namespace

// A message box's label: 183 x 114, Arial 14 px (lines of 16 px), centred
// and word-wrapped. In a line the ink runs from 3 px below its top to its
// baseline 12 px down, or 15 px down with a descender. A block of n lines
// centred starts at (114 - 16 n) / 2: 49, 41, 33; at the bottom 114 - 16 n.
TEST(TLabel, layoutPlacesTheWholeWrappedBlock) {
  const LayoutCase cases[] = {
      {"one line, centred", "Are you sure to quit ?", TTextLayout::tlCenter, 49 + 3, 49 + 15},
      {"two lines, centred", "Are you Sure to Return Factory Default?", TTextLayout::tlCenter, 41 + 3, 57 + 15},
      {"three lines, centred (no descender in the last)",
       "Are you sure to return every channel to its factory default now?", TTextLayout::tlCenter, 33 + 3, 65 + 12},
      {"two lines, bottom", "Are you Sure to Return Factory Default?", TTextLayout::tlBottom, 82 + 3, 98 + 15},
      {"two lines, top", "Are you Sure to Return Factory Default?", TTextLayout::tlTop, 0 + 3, 16 + 15},
  };
  for (const LayoutCase& c : cases) {
    SCOPED_TRACE(c.what);
    TForm form;
    TLabel label(&form);
    label.SetAutoSize(false);
    label.SetBounds(0, 0, 183, 114);
    label.SetAlignment(TAlignment::taCenter);
    label.SetLayout(c.layout);
    label.SetWordWrap(true);
    label.SetColor(clWhite);
    label.Font().SetName(QStringLiteral("Arial"));
    label.Font().SetHeight(-14);
    label.Font().SetColor(clBlack);
    label.SetCaption(QString::fromLatin1(c.caption));
    const InkRows ink = InkRowsOf(label.grab().toImage());
    EXPECT_NEAR(ink.first, c.firstInk, 1);
    EXPECT_NEAR(ink.last, c.lastInk, 1);
  }
}
