/*
 * Exercises a control layer built on Qt widgets. It covers modal form results, painting into a
 * transparent image, change notifications sent as messages through WndProc, broadcasting, z-order,
 * timers, alignment layout, click dispatch, key routing to dialog keys and mnemonics, and form
 * placement. Swatch counts its paints and fills a small red square; Listener records every message
 * it receives and can answer one chosen message. Each test builds its own parent or form, which
 * owns the child controls.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <utility>
#include <vector>

#include <QApplication>
#include <QDeadlineTimer>
#include <QImage>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QScreen>
#include <QTimer>

#include "platform/threads/TTimer.h"
#include "platform/widgets/TCustomControl.h"
#include "platform/widgets/TForm.h"
#include "platform/widgets/TGraphicControl.h"
#include "tests/support/ClickWidget.h"
#include "tests/support/ModalDialogCloser.h"

namespace {
class Swatch : public TCustomControl {
public:
  using TCustomControl::TCustomControl;
  int paints = 0;

protected:
  // Fills only the top-left 2x2 pixels, so every other pixel shows what was there before Paint
  // ran.
  void Paint() override {
    ++paints;
    Canvas().Brush().SetColor(clRed);
    Canvas().FillRect(Rect(0, 0, 2, 2));
  }
};

class Listener : public TGraphicControl {
public:
  using TGraphicControl::TGraphicControl;
  std::vector<unsigned> seen;
  // The message number this control answers with Result 1; every message is still passed on to the
  // base.
  unsigned answer = 0;

  void WndProc(TMessage& message) override {
    seen.push_back(message.Msg);
    if (message.Msg == answer) {
      message.Result = 1;
    }
    TGraphicControl::WndProc(message);
  }
};

}  // namespace

TEST(TForm, resultSetByAClickHandlerClosesTheModalFormAfterTheHandler) {
  TForm form;
  auto* button = new Swatch(&form);
  button->SetBounds(0, 0, 20, 20);
  bool stillModalInHandler = false;
  // Modal() is read after SetModalResult, so it tells whether setting the result closes the form
  // at once or only after the handler returns.
  button->OnClick = [&](TObject*) {
    form.SetModalResult(mrOk);
    stillModalInHandler = form.Modal();
  };
  // A zero-delay timer runs the click inside ShowModal's event loop.
  QTimer::singleShot(0, &form, [&] { ClickAt(button, QPoint(5, 5)); });
  EXPECT_EQ(form.ShowModal(), mrOk);
  EXPECT_TRUE(stillModalInHandler);
  EXPECT_FALSE(form.isVisible());
}

TEST(TForm, closingAModalFormGivesCancelAndCloseActionNoneKeepsItOpen) {
  {
    TForm form;
    form.SetCaption(QStringLiteral("Title"));
    EXPECT_EQ(form.windowTitle(), QStringLiteral("Title"));
    // The closer closes the modal window that appears and records its text, which the next lines
    // expect to be the caption.
    ModalDialogCloser closer;
    EXPECT_EQ(form.ShowModal(), mrCancel);
    EXPECT_EQ(closer.Texts().value(0), QStringLiteral("Title"));
  }

  TForm stubborn;
  int attempts = 0;
  // The first close is refused with caNone. The queued check then finds the result reset to
  // mrNone, and mrNo starts a second close that is allowed, so OnClose runs twice.
  stubborn.OnClose = [&](TObject*, TCloseAction& action) {
    if (++attempts == 1) {
      action = TCloseAction::caNone;
      // Asked again once the refused close is over.
      QTimer::singleShot(0, &stubborn, [&] {
        EXPECT_EQ(stubborn.ModalResult(), mrNone);
        stubborn.SetModalResult(mrNo);
      });
    }
  };
  QTimer::singleShot(0, &stubborn, [&] { stubborn.SetModalResult(mrYes); });
  EXPECT_EQ(stubborn.ShowModal(), mrNo);
  EXPECT_EQ(attempts, 2);
}

TEST(TControl, paintStartsFromATransparentImage) {
  TWinControl parent;
  auto* swatch = new Swatch(&parent);
  // With clNone no background is filled. Pixel (3,3) keeps the image's zero alpha, while (0,0) is
  // opaque red in ARGB32.
  swatch->SetColor(clNone);
  swatch->SetBounds(0, 0, 4, 4);
  QImage image(4, 4, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  swatch->render(&image, QPoint(), QRegion(), QWidget::DrawChildren);
  EXPECT_EQ(image.pixel(0, 0), 0xFFFF0000u);
  EXPECT_EQ(qAlpha(image.pixel(3, 3)), 0);
  EXPECT_EQ(swatch->paints, 1);
}

TEST(TControl, propertyWritesNotifyThroughWndProcOnlyOnChange) {
  TWinControl parent;
  auto* child = new Listener(&parent);
  child->seen.clear();
  child->SetCaption(QStringLiteral("a"));
  // Repeating the same caption or enabled state sends nothing, so only the first change of each is
  // expected.
  child->SetCaption(QStringLiteral("a"));
  child->SetEnabled(false);
  child->SetEnabled(false);
  child->Font().SetHeight(-20);
  EXPECT_EQ(child->seen, (std::vector<unsigned>{CM_TEXTCHANGED, CM_ENABLEDCHANGED, CM_FONTCHANGED}));
  EXPECT_TRUE(child->testAttribute(Qt::WA_TransparentForMouseEvents));

  // With ParentColor set, the child takes the parent's later colour change.
  child->SetParentColor(true);
  parent.SetColor(clRed);
  EXPECT_EQ(child->Color(), clRed);
}

TEST(TWinControl, broadcastStopsAtTheFirstAnswer) {
  TWinControl parent;
  auto* first = new Listener(&parent);
  auto* second = new Listener(&parent);
  auto* third = new Listener(&parent);
  second->answer = WM_USER + 1;
  TMessage message{WM_USER + 1, 0, 0, 0};
  // Broadcast goes through the children in order and stops once one sets a non-zero Result. The
  // first saw the message, the second answered it, and the third saw nothing or only other
  // messages.
  parent.Broadcast(message);
  EXPECT_EQ(message.Result, 1);
  EXPECT_EQ(first->seen.back(), WM_USER + 1);
  EXPECT_TRUE(third->seen.empty() || third->seen.back() != WM_USER + 1);
  EXPECT_EQ(parent.ControlCount(), 3);
}

TEST(TGraphicControl, staysBelowWindowedSiblings) {
  TWinControl parent;
  auto* windowed = new TWinControl(&parent);
  auto* graphic = new TGraphicControl(&parent);
  // Even after BringToFront the graphic control stays earlier in the child list, and Qt stacks
  // later children above earlier ones.
  graphic->BringToFront();
  const QObjectList order = parent.children();
  EXPECT_LT(order.indexOf(graphic), order.indexOf(windowed));
}

TEST(TTimer, firesWhileEnabledAndStopsWhenDisabled) {
  TTimer timer;
  int ticks = 0;
  // The timer is never enabled explicitly here, so ticking shows that it starts enabled.
  timer.SetInterval(5);
  timer.OnTimer = [&](TObject* sender) {
    EXPECT_EQ(sender, &timer);
    ++ticks;
  };
  QDeadlineTimer deadline(5000);
  while (ticks < 2 && !deadline.hasExpired()) {
    QApplication::processEvents(QEventLoop::AllEvents, 10);
  }
  EXPECT_GE(ticks, 2);
  timer.SetEnabled(false);
  const int stopped = ticks;
  QApplication::processEvents(QEventLoop::AllEvents, 30);
  EXPECT_EQ(ticks, stopped);
}

TEST(TWinControl, alignLaysOutTopBottomLeftRightThenClient) {
  TWinControl parent;
  parent.SetBounds(0, 0, 100, 80);
  auto* top = new TWinControl(&parent);
  top->SetBounds(0, 0, 10, 10);
  top->SetAlign(TAlign::alTop);
  auto* bottom = new TWinControl(&parent);
  bottom->SetBounds(0, 0, 10, 5);
  bottom->SetAlign(TAlign::alBottom);
  auto* left = new TWinControl(&parent);
  left->SetBounds(0, 0, 20, 10);
  left->SetAlign(TAlign::alLeft);
  auto* client = new TWinControl(&parent);
  client->SetAlign(TAlign::alClient);
  // Parent 100x80, rectangles given as left, top, right, bottom. Top takes height 10 across the
  // full width; bottom takes rows 75 to 80; left takes the 20 columns between them; the client
  // gets the rest, (20,10)-(100,75).
  EXPECT_EQ(top->BoundsRect(), Rect(0, 0, 100, 10));
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 75, 100, 80));
  EXPECT_EQ(left->BoundsRect(), Rect(0, 10, 20, 75));
  EXPECT_EQ(client->BoundsRect(), Rect(20, 10, 100, 75));

  // At 200x100 the aligned controls are laid out again: bottom moves to rows 95 to 100 and the
  // client widens to 200.
  parent.SetBounds(0, 0, 200, 100);
  EXPECT_EQ(bottom->BoundsRect(), Rect(0, 95, 200, 100));
  EXPECT_EQ(client->BoundsRect(), Rect(20, 10, 200, 95));
  top->SetHeight(30);
  EXPECT_EQ(client->BoundsRect(), Rect(20, 30, 200, 95));
  // A hidden control takes no space, so the client rises to the top edge.
  top->SetVisible(false);
  EXPECT_EQ(client->BoundsRect(), Rect(20, 0, 200, 95));

  class Framed : public TWinControl {
  public:
    using TWinControl::TWinControl;

  protected:
    // Shrinks the area given to aligned children by 3 on each side, so 50x40 gives (3,3)-(47,37).
    void AdjustClientRect(TRect& rect) const override { rect = InflateRect(rect, -3, -3); }
  };
  Framed framed;
  auto* filler = new TWinControl(&framed);
  filler->SetAlign(TAlign::alClient);
  framed.SetBounds(0, 0, 50, 40);
  EXPECT_EQ(filler->BoundsRect(), Rect(3, 3, 47, 37));
}

TEST(TControl, doubleClickIsASecondClickWithoutDoubleClickStyle) {
  TWinControl parent;
  auto* button = new Swatch(&parent);
  button->SetBounds(0, 0, 20, 20);
  int clicks = 0;
  int doubles = 0;
  button->OnClick = [&](TObject*) { ++clicks; };
  button->OnDblClick = [&](TObject*) { ++doubles; };
  auto doubleClick = [&] {
    ClickAt(button, QPoint(5, 5));
    QMouseEvent again(QEvent::MouseButtonDblClick, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                      Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    QApplication::sendEvent(button, &again);
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(5, 5), button->mapToGlobal(QPointF(5, 5)),
                        Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(button, &release);
  };
  doubleClick();
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(doubles, 1);
  // Without csDoubleClicks the double-click press counts as another click, so clicks go from 1 to
  // 3 while doubles stay at 1.
  button->SetControlStyle(button->ControlStyle().Exclude(TControlStyleItem::csDoubleClicks));
  doubleClick();
  EXPECT_EQ(clicks, 3);
  EXPECT_EQ(doubles, 1);
  // Button's parent chain holds no form; the graphic control two levels below the form still finds
  // it.
  EXPECT_EQ(GetParentForm(button), nullptr);
  TForm form;
  auto* inner = new TWinControl(&form);
  EXPECT_EQ(GetParentForm(new TGraphicControl(inner)), &form);
}

TEST(TControl, aThrowingHandlerDoesNotLeaveTheEventDispatch) {
  TWinControl parent;
  auto* button = new Swatch(&parent);
  button->SetBounds(0, 0, 20, 20);
  int after = 0;
  // The exception must not escape the dispatch: the mouse move that follows still reaches its
  // handler.
  button->OnClick = [](TObject*) { throw std::runtime_error("handler fault"); };
  button->OnMouseMove = [&](TObject*, TShiftState, int, int) { ++after; };
  ClickAt(button, QPoint(5, 5));
  QMouseEvent move(QEvent::MouseMove, QPointF(6, 6), button->mapToGlobal(QPointF(6, 6)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(button, &move);
  EXPECT_EQ(after, 1);
}

TEST(TForm, screenCentredFormsAppearInTheMiddleAndDialogsKeepTheirSize) {
  TForm form;
  form.SetBounds(0, 0, 200, 100);
  form.SetPosition(TPosition::poScreenCenter);
  form.SetBorderStyle(TFormBorderStyle::bsDialog);
  form.Show();
  const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
  // The centre must lie within 2 pixels, summed over both axes, of the available area's centre.
  // The dialog border style fixes the minimum and maximum size to the bounds.
  EXPECT_LE((form.geometry().center() - screen.center()).manhattanLength(), 2);
  EXPECT_EQ(form.minimumSize(), QSize(200, 100));
  EXPECT_EQ(form.maximumSize(), QSize(200, 100));
  form.Hide();
}

TEST(TWinControl, unkeptKeysGoToTheWindowAsDialogKeysAndMnemonics) {
  class Answering : public TWinControl {
  public:
    using TWinControl::TWinControl;
    std::vector<std::pair<unsigned, std::intptr_t>> seen;
    std::intptr_t keeps = 0;

    void WndProc(TMessage& message) override {
      // Answers the dialog-code query with keeps, so the test chooses which keys the control
      // claims.
      if (message.Msg == WM_GETDLGCODE) {
        message.Result = keeps;
        return;
      }
      if (message.Msg == CM_DIALOGKEY || message.Msg == CM_DIALOGCHAR) {
        seen.emplace_back(message.Msg, message.WParam);
        // Takes Return and 'o' by setting a non-zero Result; any other key is left untaken.
        message.Result = message.WParam == VK_RETURN || message.WParam == 'o';
        return;
      }
      TWinControl::WndProc(message);
    }
  };
  TForm form;
  auto* panel = new TWinControl(&form);
  auto* answering = new Answering(panel);
  auto* focused = new Answering(&form);
  int presses = 0;
  focused->OnKeyPress = [&](TObject*, QChar&) { ++presses; };
  auto press = [&](int key, const QString& text, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent event(QEvent::KeyPress, key, modifiers, text);
    QApplication::sendEvent(focused, &event);
  };
  // With keeps at 0 the focused control claims nothing. Return goes out as a dialog key and 'o'
  // and 'x' as dialog characters, reaching answering under the panel. Only 'x', which nobody
  // takes, comes back as a key press.
  press(Qt::Key_Return, QStringLiteral("\r"));
  press(Qt::Key_O, QStringLiteral("o"));
  press(Qt::Key_X, QStringLiteral("x"));
  const std::vector<std::pair<unsigned, std::intptr_t>> expected{
      {CM_DIALOGKEY, VK_RETURN}, {CM_DIALOGCHAR, 'o'}, {CM_DIALOGCHAR, 'x'}};
  EXPECT_EQ(answering->seen, expected);
  EXPECT_EQ(presses, 1);  // only the character nobody took

  // DLGC_WANTCHARS keeps the plain 'o' with the focused control as a key press, while Alt+o still
  // goes out as a dialog character.
  focused->keeps = DLGC_WANTCHARS;
  answering->seen.clear();
  press(Qt::Key_O, QStringLiteral("o"));
  press(Qt::Key_O, QStringLiteral("o"), Qt::AltModifier);
  EXPECT_EQ(answering->seen, (std::vector<std::pair<unsigned, std::intptr_t>>{{CM_DIALOGCHAR, 'o'}}));
  EXPECT_EQ(presses, 2);
}

TEST(TControl, plainQtChildrenAreNoControls) {
  TWinControl parent;
  auto* edit = new QLineEdit(&parent);
  auto* child = new Listener(&parent);
  child->SetParentColor(true);
  parent.SetColor(clRed);  // notifies the child controls only
  parent.Font().SetHeight(-20);
  EXPECT_EQ(child->Color(), clRed);
  // The QLineEdit is a child widget but not a control, so only the Listener is counted and
  // receives the broadcast.
  EXPECT_EQ(parent.ControlCount(), 1);
  TMessage message{WM_USER + 7, 0, 0, 0};
  parent.Broadcast(message);
  EXPECT_EQ(child->seen.back(), WM_USER + 7);
  EXPECT_EQ(edit->parentWidget(), &parent);
}
