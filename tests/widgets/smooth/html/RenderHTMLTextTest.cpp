/*
 * Tests RenderHTMLText, which lays out and draws tagged text on a surface. The fixture paints a
 * 400x300 bitmap white, wraps its canvas in a TGPGraphics surface and sets LineSpacing 2 and
 * ShadowOffset 5. Measure forces MeasureOnly on a copy of the options; Draw uses them as they
 * stand. Expected sizes come from the surface's own measuring (Width, Gh, TextHeight), so they
 * follow the font in use. In these expectations each line counts its text height plus 2, and
 * widths carry a further 2.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <QBuffer>
#include <QImage>
#include <QTemporaryDir>

#include "platform/drawing/GdiConstants.h"
#include "platform/pictures/TBitmap.h"
#include "platform/drawing/TCanvas.h"
#include "platform/text/TFont.h"
#include "platform/pictures/TImageList.h"
#include "widgets/gdiplus/TGDIPPictureContainer.h"
#include "widgets/gdiplus/TGPGraphics.h"
#include "widgets/smooth/html/RenderHTMLText.h"

namespace {

// Every test starts from this Tahoma font in black unless it changes the fixture's font.
TFont BaseFont(int points = 10) {
  TFont font;
  font.SetName(QStringLiteral("Tahoma"));
  font.SetSize(points);
  font.SetColor(clBlack);
  return font;
}

// A white page with a surface on it and the splash screen's settings.
class RenderHTMLTextTest : public ::testing::Test {
protected:
  RenderHTMLTextTest() : bitmap(400, 300) {
    bitmap.Canvas().Brush().SetColor(clWhite);
    bitmap.Canvas().FillRect(TRect{0, 0, 400, 300});
    surface = std::make_unique<TGPGraphics>(bitmap.Canvas());
    options.LineSpacing = 2;
    options.ShadowOffset = 5;
  }
  // Works on a copy so MeasureOnly never leaks into a later Draw.
  THTMLRenderResult Measure(const QString& text, TRect bounds = TRect{0, 0, 300, 200}) {
    THTMLRenderOptions o = options;
    o.MeasureOnly = true;
    return RenderHTMLText(*surface, font, text, bounds, o);
  }
  THTMLRenderResult Draw(const QString& text, TRect bounds = TRect{0, 0, 300, 200}) {
    return RenderHTMLText(*surface, font, text, bounds, options);
  }
  // DT_CALCRECT makes the surface widen the 1-pixel-wide rectangle to the run's extent, so Right -
  // Left is the run width.
  int Width(const QString& run, const TFont& f) {
    TRect r{0, 0, 1, 100};
    surface->DrawText(run, int(run.size()), r, f, DT_CALCRECT, clNone);
    return r.Right - r.Left;
  }
  // Height of "gh", the one-line height the expectations build on.
  int Gh(const TFont& f) { return surface->TextHeight(QStringLiteral("gh"), f); }

  TBitmap bitmap;
  std::unique_ptr<TGPGraphics> surface;
  TFont font = BaseFont();
  THTMLRenderOptions options;
};

// Encodes a solid red w x h image as PNG bytes in memory, so a picture can be loaded without a
// file.
QByteArray PngOf(int w, int h) {
  QImage image(w, h, QImage::Format_ARGB32);
  image.fill(Qt::red);
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

TEST_F(RenderHTMLTextTest, LoadingLine_oneLineInTwentyPointWhite) {
  const QString line = QStringLiteral("<FONT size=\"20\" color=\"clWhite\">Loading Program....</FONT><br>");
  TFont big = BaseFont(20);
  const THTMLRenderResult measured = Measure(line);
  // One line: the 20-point text height plus 2, and the two runs' widths plus 2.
  EXPECT_EQ(measured.TotalHeight, surface->TextHeight(QStringLiteral("Loading Program...."), big) + 2);
  // Two runs, the first measured with its blank as an "i", as the surface measures.
  EXPECT_EQ(measured.TotalWidth,
            Width(QStringLiteral("Loading "), big) + Width(QStringLiteral("Program...."), big) + 2);
  // The <br> contributes a trailing carriage return to the plain text.
  EXPECT_EQ(measured.PlainText, QStringLiteral("Loading Program....\r"));

  bitmap.Canvas().Brush().SetColor(clBlack);
  // On black, any white pixel in the top 300x40 strip comes from the drawn text, so more than 100
  // shows it was painted.
  bitmap.Canvas().FillRect(TRect{0, 0, 400, 300});
  Draw(line);
  int white = 0;
  for (int x = 0; x < 300; ++x) {
    for (int y = 0; y < 40; ++y) {
      white += bitmap.Canvas().Pixel(x, y) == clWhite ? 1 : 0;
    }
  }
  EXPECT_GT(white, 100);
}

// Markup from outside: every call returns, nothing crashes, and the
// readable part survives (drawing stops at the bottom of the bounds).
TEST_F(RenderHTMLTextTest, HostileMarkup_isLaidOutAndReturns) {
  struct Case {
    QString markup;
    QString plain;
  };
  const Case cases[] = {
      {QStringLiteral("ab<FONT size=20"), QStringLiteral("ab")},
      {QStringLiteral("ab<FONT size=20 and a long tail without an end"), QStringLiteral("ab")},
      {QStringLiteral("ab<"), QStringLiteral("ab")},
      {QStringLiteral("ab<F"), QStringLiteral("ab")},
      {QStringLiteral("ab</"), QStringLiteral("ab")},
      {QStringLiteral("ab</A"), QStringLiteral("ab")},
      {QStringLiteral("<>a</>b<<>"), QStringLiteral("ab")},
      {QStringLiteral("&amp;amp;lt;B&gt;x"), QStringLiteral("<B>x")},
      {QStringLiteral("<UL>").repeated(10'000) + QStringLiteral("<LI>x"), QStringLiteral("x")},
      {QStringLiteral("<FONT>").repeated(10'000) + QStringLiteral("x"), QStringLiteral("x")},
      {QStringLiteral("<SUB>").repeated(10'000) + QStringLiteral("x"), QStringLiteral("x")},
      {QStringLiteral("</UL></A></FONT></H></SUB>x"), QStringLiteral("x")},
      {QStringLiteral("<IMG src=\"IDX:-1\">x<IMG src=\"IDX:99999999999\"><IMG src=\"nosuch\">"), QStringLiteral("x")},
      {QStringLiteral("<A href=\"x>y</A>"), QStringLiteral("y")},
      {QStringLiteral("<P align=\"CENTER\" indent=\"-99999999999\">x"), QStringLiteral("x")},
      {QStringLiteral("<E>x y z</E><HI>h</HI><SH>s</SH><Z>hid</Z><HR>"), QStringLiteral("x y zhshid")},
  };
  // Every markup is run both measuring and drawing. Plain text is checked only when measuring, and
  // either mode must report at least one line's worth of height.
  for (const Case& c : cases) {
    for (const bool measureOnly : {true, false}) {
      options.MeasureOnly = measureOnly;
      const THTMLRenderResult r = RenderHTMLText(*surface, font, c.markup, TRect{0, 0, 300, 200}, options);
      if (measureOnly) {
        EXPECT_EQ(r.PlainText, c.plain) << c.markup.left(60).toStdString();
      }
      EXPECT_GE(r.TotalHeight, 2);
    }
  }
}

TEST_F(RenderHTMLTextTest, Sizes_saturateIntoTheirRanges) {
  // Oversized font sizes give the same height as size 1000, and a negative size gives the same as
  // unmarked text.
  EXPECT_EQ(Measure(QStringLiteral("<FONT size=\"99999999999999999999\">x</FONT>")).TotalHeight,
            Measure(QStringLiteral("<FONT size=\"1000\">x</FONT>")).TotalHeight);
  EXPECT_EQ(Measure(QStringLiteral("<FONT size=\"-5\">x</FONT>")).TotalHeight,
            Measure(QStringLiteral("x")).TotalHeight);
  EXPECT_EQ(Measure(QStringLiteral("<FONT size=3>x</FONT>")).TotalHeight,
            Measure(QStringLiteral("<FONT size=\"12\">x</FONT>")).TotalHeight);
  // Offsets of INT_MAX clamp to 32767, so the width is 32767 + 2.
  EXPECT_EQ(Measure(QStringLiteral("<IND x=\"2147483647\">")).TotalWidth, 32767 + 2);
  EXPECT_EQ(Measure(QStringLiteral("<IN x=\"2147483647\">")).TotalWidth, 32767 + 2);
  EXPECT_EQ(Measure(QStringLiteral("<OF x=\"2147483647\">")).TotalWidth, 32767 + 2);
  // A negative offset leaves the width negative: the widest line stays 0.
  EXPECT_EQ(Measure(QStringLiteral("<OF x=\"-2147483648\">")).TotalWidth, 0);

  TGDIPPictureContainer pictures;
  TPictureItem& item = pictures.Add();
  item.SetName(QStringLiteral("Red"));
  item.Picture().LoadFromBytes(PngOf(4, 3));
  options.PictureContainer = &pictures;
  // The item is named "Red" but found by "red". Its natural width is 4; an oversized width clamps
  // to 32767, and a zero height leaves the natural width.
  EXPECT_EQ(Measure(QStringLiteral("<IMG src=\"red\">")).TotalWidth, 4 + 2);
  EXPECT_EQ(Measure(QStringLiteral("<IMG src=\"red\" width=\"2147483647\" height=\"1\">")).TotalWidth, 32767 + 2);
  EXPECT_EQ(Measure(QStringLiteral("<IMG src=\"red\" width=\"7\" height=\"0\">")).TotalWidth, 4 + 2);
}

TEST_F(RenderHTMLTextTest, Colors_unquotedValuesChangeNothing) {
  // Each count refills the page white and shadows are off, so shadow pixels cannot be mistaken for
  // ink.
  bitmap.Canvas().Brush().SetColor(clWhite);
  options.ShadowOffset = 0;
  font = BaseFont(24);
  font.SetStyle({TFontStyle::fsBold});
  // Draws the markup on a fresh page and counts pixels exactly equal to ink in the top-left 120x60
  // area.
  auto inks = [&](const QString& markup, TColor ink) {
    bitmap.Canvas().FillRect(TRect{0, 0, 400, 300});
    Draw(markup);
    int n = 0;
    for (int y = 0; y < 60; ++y) {
      for (int x = 0; x < 120; ++x) {
        n += bitmap.Canvas().Pixel(x, y) == ink ? 1 : 0;
      }
    }
    return n;
  };
  font.SetColor(clBlue);
  // An unquoted colour value is ignored, so the font's blue is used and no red appears.
  EXPECT_GT(inks(QStringLiteral("<FONT color=clred>IIII</FONT>"), clBlue), 20);
  EXPECT_EQ(inks(QStringLiteral("<FONT color=clred>IIII</FONT>"), clRed), 0);
  EXPECT_GT(inks(QStringLiteral("<FONT color=\"#GGGGGG\">IIII</FONT>"), RGB(16, 16, 16)), 20);
  EXPECT_GT(inks(QStringLiteral("<FONT color=\"clnosuch\">IIII</FONT>"), clBlack), 20);
  EXPECT_GT(inks(QStringLiteral("<FONT bgcolor=\"#00FF00\">IIII</FONT>"), clLime), 20);
}

TEST_F(RenderHTMLTextTest, Entities_aMegabyteDecodesToOneLine) {
  // 200,000 entities, a million characters, decode to 200,000 ampersands on a single line.
  const THTMLRenderResult r = Measure(QStringLiteral("&amp;").repeated(200'000));
  EXPECT_EQ(r.PlainText, QString(200'000, QLatin1Char('&')));
  EXPECT_EQ(r.TotalHeight, Gh(font) + 2);
}

TEST_F(RenderHTMLTextTest, LongWord_staysOnOneLineAndGivesItsWidth) {
  const QString word(1'000'000, QLatin1Char('m'));
  const THTMLRenderResult r = Measure(word);
  // With no space to break at, the million-character word stays whole: one line and its full
  // width.
  EXPECT_EQ(r.TotalWidth, Width(word, font) + 2);
  EXPECT_EQ(r.TotalHeight, Gh(font) + 2);
}

TEST_F(RenderHTMLTextTest, Wrapping_breaksOnlyAtRealSpaces) {
  const int gh = Gh(font);
  const int lineStep = gh + 2;
  // narrow - 10 is too small for "word word", so only a real space lets the second word move to a
  // new line.
  const int narrow = Width(QStringLiteral("word word"), font) + 4;
  EXPECT_EQ(Measure(QStringLiteral("word&nbsp;word"), TRect{0, 0, narrow - 10, 200}).TotalHeight, gh + 2);
  // Two lines: one line step plus the last line's gh + 2.
  EXPECT_EQ(Measure(QStringLiteral("word word"), TRect{0, 0, narrow - 10, 200}).TotalHeight, lineStep + gh + 2);
  options.WordWrap = false;
  EXPECT_EQ(Measure(QStringLiteral("word word word word"), TRect{0, 0, 20, 200}).TotalHeight, gh + 2);
  options.WordWrap = true;
  // Bounds without width: every run is wider than the line and so kept.
  for (const int right : {0, -5}) {
    const THTMLRenderResult r = Measure(QStringLiteral("a b c"), TRect{0, 0, right, 200});
    EXPECT_EQ(r.PlainText, QStringLiteral("a b c"));
    EXPECT_EQ(r.TotalHeight, gh + 2);
  }
}

TEST_F(RenderHTMLTextTest, PlainText_holdsEachRunOnceAndACrPerBreak) {
  // Text inside <Z> appears in the plain text once, and <BR> becomes a single carriage return.
  const THTMLRenderResult r = Draw(QStringLiteral("one<BR>two <Z>hidden</Z>three"));
  EXPECT_EQ(r.PlainText, QStringLiteral("one\rtwo hiddenthree"));
  // The <Z> run adds no width.
  EXPECT_EQ(Measure(QStringLiteral("two <Z>hidden</Z>three")).TotalWidth,
            Measure(QStringLiteral("two three")).TotalWidth);
}

TEST_F(RenderHTMLTextTest, Subscript_raisesTheLineByHalfTheRun) {
  const int plain = Measure(QStringLiteral("ab")).TotalHeight;
  const int sub = Measure(QStringLiteral("a<SUB>b</SUB>")).TotalHeight;
  // Integer division: a "b" height of 13 raises the total height by 6.
  EXPECT_EQ(sub - plain, surface->TextHeight(QStringLiteral("b"), font) / 2);
}

TEST_F(RenderHTMLTextTest, List_firstLineEmptyThenMarkerAndText) {
  const int gh = Gh(font);
  const THTMLRenderResult r = Measure(QStringLiteral("<UL><LI>item</UL>"));
  // The list opens with an empty line, then a second line holding the marker and the text.
  EXPECT_EQ(r.TotalHeight, gh + 2 + gh + 2);
  // The marker indents the text by 12.
  EXPECT_EQ(r.TotalWidth, 12 + Width(QStringLiteral("item"), font) + 2);
}

TEST_F(RenderHTMLTextTest, MeasureOnly_laysOutBeyondTheBottom) {
  const QString text = QStringLiteral("a<BR>b<BR>c<BR>d");
  const TRect small{0, 0, 300, 20};
  // Drawing stops at the bottom of the 20-high bounds, while measuring lays out all four lines.
  EXPECT_GT(Measure(text, small).TotalHeight, Draw(text, small).TotalHeight);
}

TEST_F(RenderHTMLTextTest, Anchor_underThePointGivesItsTarget) {
  options.HitX = 5;
  options.HitY = 5;
  options.HitTestOnly = true;
  // (5, 5) falls on the first anchor, so its href is returned. Both anchors are counted, and the
  // hovered one is reported as index 1.
  const THTMLRenderResult r = Draw(QStringLiteral("<A href=\"Go.Here\">link</A> and <A href=\"b\">b</A>"));
  EXPECT_TRUE(r.Hit);
  EXPECT_EQ(r.AnchorValue, QStringLiteral("Go.Here"));
  EXPECT_EQ(r.LinkCount, 2);
  EXPECT_EQ(r.HoverLinkIndex, 1);
}

TEST_F(RenderHTMLTextTest, Images_outsideTheListOrShellIconsTakeTheirRoomOnly) {
  TImageList images;
  images.SetSize(10, 10);
  TBitmap glyph(10, 10);
  images.AddMasked(glyph, clFuchsia);
  options.Images = &images;
  // With one image in the list, index -1 and index 1 are out of range and take no room; index 0
  // adds its 10 pixels.
  EXPECT_EQ(Measure(QStringLiteral("<IMG src=\"IDX:-1\">")).TotalWidth, Measure(QString()).TotalWidth);
  EXPECT_EQ(Measure(QStringLiteral("<IMG src=\"IDX:1\">")).TotalWidth, Measure(QString()).TotalWidth);
  EXPECT_EQ(Measure(QStringLiteral("<IMG src=\"IDX:0\">")).TotalWidth, 10 + 2);

  // Shell icons are judged from the name: a FIFO with no writer would hang
  // any reader, and /dev/zero never ends.
  QTemporaryDir dir;
  const QString fifo = dir.filePath(QStringLiteral("pipe.txt"));
  ASSERT_EQ(mkfifo(fifo.toLocal8Bit().constData(), 0600), 0);
  for (const QString& name : {fifo, QStringLiteral("/dev/zero")}) {
    // The small shell icon takes 16 pixels and the large 32, whatever the name points at.
    EXPECT_EQ(Draw(QStringLiteral("<IMG src=\"SSYS:%1\">").arg(name)).TotalWidth, 16 + 2);
    EXPECT_EQ(Draw(QStringLiteral("<IMG src=\"LSYS:%1\">").arg(name)).TotalWidth, 32 + 2);
  }
}

}  // namespace
