/*
 * Checks the standard controls through their setters and simulated mouse clicks, each test
 * building its own controls so no state passes between tests. The up-down and radio-button tests
 * separate what program code raises from what a user's click raises, and check the order of event
 * against stored value. The label, image and menu tests read back sizes, grabbed pixels and the
 * client-area offset a menu bar adds. The form test shows scroll bars moving children without
 * changing their stored places, and the registry test shows lookups by exact name, by class and by
 * a channel number.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <QApplication>
#include <QMenuBar>
#include <QMouseEvent>
#include <QScrollBar>

#include "platform/pictures/TBitmap.h"
#include "platform/widgets/ControlRegistry.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TImage.h"
#include "platform/widgets/TLabel.h"
#include "platform/widgets/TMainMenu.h"
#include "platform/widgets/TRadioButton.h"
#include "platform/widgets/TUpDown.h"
#include "tests/support/ClickWidget.h"

namespace {
// One OnChangingEx call as the handler saw it; positionDuringEvent is read inside the handler, so
// it shows whether the event comes before the new value is stored.
struct Changing {
  short newValue;
  TUpDownDirection direction;
  int positionDuringEvent;
};
}  // namespace

// The event carries the value asked for, not the clamped one: 40 is raised and 15 (Max) kept, and
// an up step at 15 raises 16 while Position stays 15.
TEST(TUpDown, raisesChangingExBeforeEveryChangeThenClamps) {
  TUpDown upDown;
  upDown.SetMin(0);
  upDown.SetMax(15);
  std::vector<Changing> seen;
  // allow always arrives true, so a handler that leaves it alone lets the change through.
  upDown.OnChangingEx = [&](TObject* sender, bool& allow, short newValue, TUpDownDirection direction) {
    EXPECT_EQ(sender, &upDown);
    EXPECT_TRUE(allow);
    seen.push_back({newValue, direction, upDown.Position()});
  };
  // Asking for the value already held (0, the start) raises no event.
  upDown.SetPosition(0);  // the value it holds: nothing
  EXPECT_TRUE(seen.empty());
  upDown.SetPosition(7);  // program code: raised with the new value, then taken
  ASSERT_EQ(seen.size(), 1u);
  EXPECT_EQ(seen[0].newValue, 7);
  EXPECT_EQ(seen[0].direction, TUpDownDirection::updNone);
  // 0 here, not 7, shows the handler ran before the position changed.
  EXPECT_EQ(seen[0].positionDuringEvent, 0);
  EXPECT_EQ(upDown.Position(), 7);
  upDown.SetPosition(40);  // beyond Max: raised with 40, clamped
  EXPECT_EQ(seen.back().newValue, 40);
  EXPECT_EQ(upDown.Position(), 15);
  upDown.Step(TUpDownDirection::updUp);  // arrow at the bound: raised, stays
  EXPECT_EQ(seen.back().newValue, 16);
  EXPECT_EQ(seen.back().direction, TUpDownDirection::updUp);
  EXPECT_EQ(upDown.Position(), 15);
  upDown.SetBounds(0, 0, 16, 24);
  // With a height of 24 the halves split at 12, so y = 20 hits the down arrow and, from 15, asks
  // for 14.
  ClickAt(&upDown, QPoint(8, 20));  // lower half: down arrow
  EXPECT_EQ(seen.back().newValue, 14);
  EXPECT_EQ(seen.back().direction, TUpDownDirection::updDown);
  EXPECT_EQ(upDown.Position(), 14);
}

// Setting allow to false keeps the old position. The range -280..0 lies wholly at or below zero,
// and the start of 0 is its Max.
TEST(TUpDown, handlerCanRefuseAndNegativeRangeWorks) {
  TUpDown upDown;
  upDown.SetMin(-280);
  upDown.SetMax(0);
  EXPECT_EQ(upDown.Position(), 0);
  upDown.OnChangingEx = [](TObject*, bool& allow, short newValue, TUpDownDirection) { allow = newValue != -5; };
  upDown.SetPosition(-5);
  EXPECT_EQ(upDown.Position(), 0);
  upDown.SetPosition(-280);
  EXPECT_EQ(upDown.Position(), -280);
}

// Checking b from code raises no OnClick; a click on a raises exactly one, checks a, unchecks its
// sibling b and leaves b's other properties alone.
TEST(TRadioButton, clickChecksItAloneAmongSiblingsCodeRaisesNothing) {
  TForm form;
  TRadioButton a(&form);
  TRadioButton b(&form);
  b.SetHelpContext(3);
  int clicks = 0;
  a.OnClick = [&](TObject*) { ++clicks; };
  b.OnClick = [&](TObject*) { ++clicks; };
  b.SetChecked(true);
  EXPECT_EQ(clicks, 0);
  ClickAt(&a, QPoint(5, 5));
  EXPECT_EQ(clicks, 1);
  EXPECT_TRUE(a.Checked());
  EXPECT_FALSE(b.Checked());
  EXPECT_EQ(b.HelpContext(), 3);
}

// The radio buttons of one parent are one stop of the Tab sequence: the
// checked one, or the first while none is checked.
TEST(TRadioButton, aGroupIsOneTabStopAtItsCheckedButtonOrItsFirst) {
  TForm form;
  TRadioButton a(&form);
  TRadioButton b(&form);
  TRadioButton c(&form);
  TWinControl panel(&form);
  TRadioButton other(&panel);
  // One '1' or '0' per button in the order a, b, c, other; other sits on a separate panel, so it
  // forms a group of its own and stays a tab stop throughout.
  const auto stops = [&] {
    std::string seen;
    for (const TRadioButton* radio : {&a, &b, &c, &other}) {
      seen += radio->TabStop() ? '1' : '0';
    }
    return seen;
  };
  EXPECT_EQ(stops(), "1001") << "none checked";
  c.SetChecked(true);
  EXPECT_EQ(stops(), "0011");
  ClickAt(&b, QPoint(5, 5));
  EXPECT_EQ(stops(), "0101");
  b.SetChecked(false);
  EXPECT_EQ(stops(), "1001") << "none checked again";
}

// While AutoSize is on, the size follows the caption; once it is off, the 80 from SetBounds holds
// for any caption. The pixel scan counts any grey below 100 as the black text drawn on white.
TEST(TLabel, autoSizeFollowsCaptionAndPaintsText) {
  TForm form;
  TLabel label(&form);
  label.Font().SetHeight(-12);
  label.SetCaption(QStringLiteral("Threshold"));
  const int wide = label.Width();
  EXPECT_GT(wide, 30);
  EXPECT_GT(label.Height(), 8);
  label.SetCaption(QStringLiteral("Q"));
  EXPECT_LT(label.Width(), wide);
  label.SetAutoSize(false);
  label.SetBounds(0, 0, 80, 20);
  label.SetCaption(QStringLiteral("WWWW"));
  EXPECT_EQ(label.Width(), 80);
  label.SetColor(clWhite);
  label.Font().SetColor(clBlack);
  const QImage image = label.grab().toImage();
  bool dark = false;
  for (int x = 0; x < image.width(); ++x) {
    for (int y = 0; y < image.height(); ++y) {
      dark = dark || qGray(image.pixel(x, y)) < 100;
    }
  }
  EXPECT_TRUE(dark);
}

TEST(TImage, drawsItsPictureCentredOrStretched) {
  TForm form;
  TImage image(&form);
  image.SetBounds(0, 0, 20, 20);
  TBitmap& bitmap = image.Picture().Bitmap();
  bitmap.SetSize(4, 4);
  bitmap.Canvas().Brush().SetColor(clRed);
  bitmap.Canvas().FillRect(Rect(0, 0, 4, 4));
  // Centred, the 4x4 picture sits at (20 - 4) / 2 = 8, covering 8..11, so (9,9) is red and (1,1)
  // is not; stretched, it covers the whole 20x20.
  image.SetCenter(true);
  QImage shot = image.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(9, 9)), QColor(Qt::red));
  EXPECT_NE(QColor(shot.pixel(1, 1)), QColor(Qt::red));
  image.SetStretch(true);
  shot = image.grab().toImage();
  EXPECT_EQ(QColor(shot.pixel(1, 1)), QColor(Qt::red));
}

// Find looks through nested items by Name ("Open" sits under "File") and returns null for an
// unknown name. An item with Visible false gets no entry on the bar until Refresh is called after
// it is made visible.
TEST(TMainMenu, namedItemsBuildTheBarAboveTheClientArea) {
  TForm form;
  TMainMenu menu;
  auto file = std::make_unique<TMenuItem>();
  file->Name = QStringLiteral("File");
  file->Caption = QStringLiteral("File");
  auto open = std::make_unique<TMenuItem>();
  open->Name = QStringLiteral("Open");
  int opened = 0;
  open->OnClick = [&](TObject*) { ++opened; };
  file->Add(std::move(open));
  menu.Add(std::move(file));
  auto hidden = std::make_unique<TMenuItem>();
  hidden->Name = QStringLiteral("LockMode");
  hidden->Visible = false;
  menu.Add(std::move(hidden));
  ASSERT_NE(menu.Find(QStringLiteral("Open")), nullptr);
  EXPECT_EQ(menu.Find(QStringLiteral("Nothing")), nullptr);
  menu.Find(QStringLiteral("Open"))->Click();
  EXPECT_EQ(opened, 1);

  TLabel label(&form);
  label.SetBounds(10, 20, 30, 15);
  form.resize(200, 100);
  form.SetMenu(&menu);
  ASSERT_NE(menu.Bar(), nullptr);
  EXPECT_EQ(menu.Bar()->actions().size(), 1);  // the hidden entry is not shown
  const int barHeight = menu.Bar()->sizeHint().height();
  EXPECT_EQ(label.Top(), 20);
  // Top stays in client coordinates, while the widget's y moves down by the bar's height and the
  // client height shrinks by the same amount.
  EXPECT_EQ(label.y(), 20 + barHeight);
  EXPECT_EQ(form.ClientRect().Height(), 100 - barHeight);
  menu.Find(QStringLiteral("LockMode"))->Visible = true;
  menu.Refresh();
  EXPECT_EQ(menu.Bar()->actions().size(), 2);
}

TEST(TForm, autoScrollShowsBarsAndKeepsChildPositions) {
  TForm form;
  TLabel far(&form);
  far.SetAutoSize(false);
  far.SetBounds(300, 250, 50, 50);
  form.resize(400, 400);
  form.show();  // a hidden window gets its resize events only when shown
  form.SetAutoScroll(true);
  EXPECT_FALSE(form.HorzScrollBar()->isVisibleTo(&form));
  EXPECT_FALSE(form.VertScrollBar()->isVisibleTo(&form));
  // At 200x150 the label's right edge (350) and bottom (300) fall outside, so both bars appear.
  form.resize(200, 150);
  ASSERT_TRUE(form.HorzScrollBar()->isVisibleTo(&form));
  ASSERT_TRUE(form.VertScrollBar()->isVisibleTo(&form));
  EXPECT_EQ(far.Left(), 300);
  form.VertScrollBar()->setValue(40);
  EXPECT_EQ(far.Top(), 250);  // its place in the client area stays
  // A scroll of 40 gives 250 - 40 = 210.
  EXPECT_EQ(far.y(), 210);    // the client area moved under it
  form.SetAutoScroll(false);
  EXPECT_FALSE(form.VertScrollBar()->isVisibleTo(&form));
  // Turning AutoScroll off hides the bars and puts the child back at its stored place.
  EXPECT_EQ(far.y(), 250);
}

// Register refuses a name already taken and an empty name. Find<T> gives null when the control is
// of another class, and names match case-sensitively. With a number, the name is completed by
// ChannelSuffix: 4 gives "Out2" and 8 gives "Out6", 0..2 give InA..InC, and 9 gives an empty
// suffix.
TEST(ControlRegistry, exactNamesTypedLookUpAndDuplicatesRefused) {
  TForm form;
  TLabel label(&form);
  TUpDown upDown(&form);
  ControlRegistry registry;
  EXPECT_TRUE(registry.Register(QStringLiteral("lbGainOut2"), &label));
  EXPECT_FALSE(registry.Register(QStringLiteral("lbGainOut2"), &upDown));
  EXPECT_FALSE(registry.Register(QString(), &upDown));
  EXPECT_TRUE(registry.Register(QStringLiteral("udMixGainAOut6"), &upDown));
  EXPECT_EQ(registry.Count(), 2);
  EXPECT_EQ(registry.Find<TLabel>(QStringLiteral("lbGainOut2")), &label);
  EXPECT_EQ(registry.Find<TLabel>(QStringLiteral("lbGain"), 4), &label);
  EXPECT_EQ(registry.Find<TUpDown>(QStringLiteral("lbGainOut2")), nullptr);  // wrong class
  EXPECT_EQ(registry.Find<TUpDown>(QStringLiteral("udMixGainA"), 8), &upDown);
  EXPECT_EQ(registry.Find<TLabel>(QStringLiteral("lbgainout2")), nullptr);  // exact names only
  EXPECT_EQ(ChannelSuffix(0), QStringLiteral("InA"));
  EXPECT_EQ(ChannelSuffix(2), QStringLiteral("InC"));
  EXPECT_EQ(ChannelSuffix(3), QStringLiteral("Out1"));
  EXPECT_EQ(ChannelSuffix(8), QStringLiteral("Out6"));
  EXPECT_EQ(ChannelSuffix(9), QString());
}
