/*
 * The base of windowed controls. It keeps Tab order as per-control keys sorted among siblings and
 * maps the tab-stop and click-focus flags onto Qt focus policies. It turns Qt key, focus and wheel
 * events into KeyDown/KeyUp/KeyPress, OnEnter/OnExit and OnMouseWheel. Dialog keys and characters
 * go to the top window as CM_DIALOGKEY/CM_DIALOGCHAR messages, which pass down the children until
 * one sets a Result. AlignControls lays out the children by their Align value whenever the bounds
 * or the size change.
 */
#include "platform/widgets/TWinControl.h"

#include <algorithm>

#include <QKeyEvent>
#include <QWheelEvent>

namespace {
// Tab keys are handed out in creation order (GUI thread only).
std::int64_t g_nextTabKey = 0;

bool TakesTabFocus(const QWidget& w) {
  // Qt gives the focus to a proxy, so the proxy's policy decides whether Tab can reach this
  // control.
  const QWidget* target = w.focusProxy() != nullptr ? w.focusProxy() : &w;
  return (target->focusPolicy() & Qt::TabFocus) != 0;
}

}  // namespace

TWinControl::TWinControl(QWidget* parent) : TControl(parent), m_tabKey(g_nextTabKey++) {
  // The control starts unfocusable, and SetTabStop or SetTakesClickFocus later pick the policy.
  setFocusPolicy(Qt::NoFocus);
}

QList<TWinControl*> TWinControl::TabOrderList() const {
  QList<TWinControl*> list;
  for (TWinControl* child : TabList()) {
    if (!child->isWindow()) {
      // The walk is depth first: each child is followed by its own descendants, and children that
      // are separate windows are left out.
      list << child << child->TabOrderList();
    }
  }
  return list;
}

QList<TWinControl*> TWinControl::TabList() const {
  QList<TWinControl*> list;
  for (QObject* child : children()) {
    if (auto* control = dynamic_cast<TWinControl*>(child)) {
      list << control;
    }
  }
  // Sorting by key gives creation order until SetTabOrder renumbers the siblings.
  std::stable_sort(list.begin(), list.end(), [](const TWinControl* a, const TWinControl* b) { return a->m_tabKey < b->m_tabKey; });
  return list;
}

int TWinControl::TabOrder() const {
  const TWinControl* parent = Parent();
  // The result is -1 without a parent, otherwise the position among the parent's windowed
  // children.
  return parent != nullptr ? int(parent->TabList().indexOf(const_cast<TWinControl*>(this))) : -1;
}

void TWinControl::SetTabOrder(int value) {
  TWinControl* parent = Parent();
  if (parent == nullptr) {
    return;
  }
  QList<TWinControl*> list = parent->TabList();
  // base is the lowest key among the siblings, so renumbering reuses base..base+n-1. For keys 7, 9
  // and 12, moving the last to 0 gives it 7 and the others 8 and 9.
  std::int64_t base = m_tabKey;
  for (const TWinControl* sibling : list) {
    base = std::min(base, sibling->m_tabKey);
  }
  list.removeOne(this);
  // An index that is negative or past the end puts the control last.
  list.insert(value < 0 || value > list.size() ? list.size() : value, this);
  // The siblings' keys stay below every key handed out later.
  for (qsizetype i = 0; i < list.size(); ++i) {
    list[i]->m_tabKey = base + i;
  }
  auto* top = dynamic_cast<TWinControl*>(window());
  if (top == nullptr) {
    return;
  }
  QList<QWidget*> chain;
  // Qt's focus chain is rebuilt for the whole window in this depth-first order, linking only the
  // widgets that take Tab focus.
  for (TWinControl* control : top->TabOrderList()) {
    if (TakesTabFocus(*control)) {
      chain << control;
    }
  }
  for (qsizetype i = 1; i < chain.size(); ++i) {
    QWidget::setTabOrder(chain[i - 1], chain[i]);
  }
}

// TControl has no meta-object of its own, so findChildren<TControl*> would
// also hand back plain Qt children (an inner line edit): test each child.
QList<TControl*> TWinControl::Controls() const {
  QList<TControl*> controls;
  for (QObject* child : children()) {
    if (auto* control = dynamic_cast<TControl*>(child)) {
      controls << control;
    }
  }
  return controls;
}

void TWinControl::Broadcast(TMessage& message) {
  for (TControl* child : Controls()) {
    child->WndProc(message);
    // The walk stops at the first child that sets a nonzero Result, so only one control handles a
    // dialog key.
    if (message.Result != 0) {
      return;
    }
  }
}

void TWinControl::NotifyControls(unsigned msg) {
  for (TControl* child : Controls()) {
    child->Perform(msg);
  }
}

void TWinControl::SetTabStop(bool value) {
  m_tabStop = value;
  ApplyFocusPolicy();
}

void TWinControl::SetTakesClickFocus(bool value) {
  m_takesClickFocus = value;
  ApplyFocusPolicy();
}

void TWinControl::ApplyFocusPolicy() {
  // Qt hands the policy on to a focus proxy (an edit's inner line edit), so
  // it must keep the click for the controls whose Qt widget takes it.
  if (m_tabStop) {
    // StrongFocus takes the focus from both Tab and a click, TabFocus from Tab alone.
    setFocusPolicy(m_takesClickFocus ? Qt::StrongFocus : Qt::TabFocus);
  } else {
    setFocusPolicy(m_takesClickFocus ? Qt::ClickFocus : Qt::NoFocus);
  }
}

bool TWinControl::CanFocus() const { return isVisible() && isEnabled(); }

void TWinControl::SetFocus() { setFocus(Qt::OtherFocusReason); }

void TWinControl::AdjustClientRect(TRect&) const {}

void TWinControl::PaintBackground() {
  if (Color() != clNone) {
    Canvas().FillRect(ClientRect());
  }
}

void TWinControl::KeyDown(WORD& key, TShiftState shift) {
  if (OnKeyDown) {
    OnKeyDown(this, key, shift);
  }
}

void TWinControl::KeyUp(WORD& key, TShiftState shift) {
  if (OnKeyUp) {
    OnKeyUp(this, key, shift);
  }
}

void TWinControl::KeyPress(QChar& key) {
  if (OnKeyPress) {
    OnKeyPress(this, key);
  }
}

void TWinControl::DoEnter() { Raise(OnEnter, this); }
void TWinControl::DoExit() { Raise(OnExit, this); }

bool TWinControl::DoMouseWheel(TShiftState shift, int wheelDelta, QPoint mousePos) {
  bool handled = false;
  if (OnMouseWheel) {
    OnMouseWheel(this, shift, wheelDelta, mousePos, handled);
  }
  return handled;
}

void TWinControl::WndProc(TMessage& message) {
  TControl::WndProc(message);
  // A dialog key or character the control itself leaves unhandled is passed to its children.
  if ((message.Msg == CM_DIALOGKEY || message.Msg == CM_DIALOGCHAR) && message.Result == 0) {
    Broadcast(message);
  }
}

bool TWinControl::OfferToWindow(unsigned msg, std::intptr_t value) {
  auto* top = dynamic_cast<TWinControl*>(window());
  return top != nullptr && top->Perform(msg, value) != 0;
}

void TWinControl::keyPressEvent(QKeyEvent* event) {
  WORD key = VirtualKeyOf(*event);
  if (key != 0) {
    KeyDown(key, ShiftStateOf(*event));
    // A KeyDown handler that sets key to 0 consumes it: no dialog handling and no KeyPress follow.
    if (key == 0) {
      return;
    }
  }
  // The control's WM_GETDLGCODE answer tells which keys it keeps for itself.
  const std::intptr_t wanted = Perform(WM_GETDLGCODE);
  const bool keepsAll = (wanted & DLGC_WANTALLKEYS) != 0;
  const bool arrow = key == VK_LEFT || key == VK_UP || key == VK_RIGHT || key == VK_DOWN;
  const bool dialogKey = key == VK_RETURN || key == VK_ESCAPE || (key == VK_TAB && !(wanted & DLGC_WANTTAB)) ||
                         (arrow && !(wanted & DLGC_WANTARROWS));
  // Enter and Escape go to the window first, as do Tab and the arrows when the control does not
  // want them; when the window handles the key, nothing more is done.
  if (dialogKey && !keepsAll && OfferToWindow(CM_DIALOGKEY, key)) {
    return;
  }
  const QString text = event->text();
  // Only a single printable character, Enter, Backspace or Escape goes on toward KeyPress.
  if (text.size() != 1 || !(text[0].isPrint() || text[0] == QLatin1Char('\r') || text[0] == QLatin1Char('\b') ||
                            text[0] == QChar(0x1B))) {
    return;
  }
  QChar c = text[0];
  const bool alt = (event->modifiers() & Qt::AltModifier) != 0;
  // A printable character is offered to the window first when Alt is held or the control does not
  // take characters, and it stops there if the window handles it.
  if (c.isPrint() && (alt || !(wanted & (DLGC_WANTCHARS | DLGC_WANTALLKEYS))) &&
      OfferToWindow(CM_DIALOGCHAR, c.unicode())) {
    return;
  }
  KeyPress(c);
}

void TWinControl::keyReleaseEvent(QKeyEvent* event) {
  WORD key = VirtualKeyOf(*event);
  if (key != 0) {
    KeyUp(key, ShiftStateOf(*event));
  }
}

void TWinControl::focusInEvent(QFocusEvent* event) {
  TControl::focusInEvent(event);
  DoEnter();
}

void TWinControl::focusOutEvent(QFocusEvent* event) {
  TControl::focusOutEvent(event);
  DoExit();
}

void TWinControl::wheelEvent(QWheelEvent* event) {
  TShiftState shift;
  if (event->modifiers() & Qt::ShiftModifier) shift.Include(TShiftStateItem::ssShift);
  if (event->modifiers() & Qt::ControlModifier) shift.Include(TShiftStateItem::ssCtrl);
  if (event->modifiers() & Qt::AltModifier) shift.Include(TShiftStateItem::ssAlt);
  // The event is accepted only when a handler set handled; otherwise it is ignored so Qt can pass
  // it to the parent.
  if (DoMouseWheel(shift, event->angleDelta().y(), event->globalPosition().toPoint())) {
    event->accept();
  } else {
    event->ignore();
  }
}

void TWinControl::SetBounds(int left, int top, int width, int height) {
  TControl::SetBounds(left, top, width, height);
  AlignControls();
}

void TWinControl::resizeEvent(QResizeEvent* event) {
  // Children are laid out before the base handler runs.
  AlignControls();
  TControl::resizeEvent(event);
}

void TWinControl::AlignControls() {
  // The flag keeps a nested call from starting a second layout while this one is placing children.
  if (m_aligning) {
    return;
  }
  m_aligning = true;
  TRect r = ClientRect();
  AdjustClientRect(r);
  auto aligned = [this](TAlign align) {
    QList<TControl*> list;
    for (TControl* child : Controls()) {
      if (child->Align() == align && child->Visible()) {
        list << child;
      }
    }
    return list;
  };
  const QPoint origin = ChildOrigin();
  auto place = [origin](TControl* child, const TRect& bounds) {
    // Sizes are clamped at 0 once the free space runs out.
    child->setGeometry(bounds.Left + origin.x(), bounds.Top + origin.y(), std::max(bounds.Width(), 0), std::max(bounds.Height(), 0));
  };
  QList<TControl*> tops = aligned(TAlign::alTop);
  // Top-aligned children stack downward in order of their current Top. Each spans the free width
  // at its own height and takes that height off the free rectangle.
  std::stable_sort(tops.begin(), tops.end(), [](TControl* a, TControl* b) { return a->Top() < b->Top(); });
  for (TControl* c : tops) {
    place(c, Rect(r.Left, r.Top, r.Right, r.Top + c->Height()));
    r.Top += c->Height();
  }
  QList<TControl*> bottoms = aligned(TAlign::alBottom);
  std::stable_sort(bottoms.begin(), bottoms.end(),
                   [](TControl* a, TControl* b) { return a->Top() + a->Height() > b->Top() + b->Height(); });
  for (TControl* c : bottoms) {
    place(c, Rect(r.Left, r.Bottom - c->Height(), r.Right, r.Bottom));
    r.Bottom -= c->Height();
  }
  QList<TControl*> lefts = aligned(TAlign::alLeft);
  std::stable_sort(lefts.begin(), lefts.end(), [](TControl* a, TControl* b) { return a->Left() < b->Left(); });
  for (TControl* c : lefts) {
    place(c, Rect(r.Left, r.Top, r.Left + c->Width(), r.Bottom));
    r.Left += c->Width();
  }
  QList<TControl*> rights = aligned(TAlign::alRight);
  std::stable_sort(rights.begin(), rights.end(),
                   [](TControl* a, TControl* b) { return a->Left() + a->Width() > b->Left() + b->Width(); });
  for (TControl* c : rights) {
    place(c, Rect(r.Right - c->Width(), r.Top, r.Right, r.Bottom));
    r.Right -= c->Width();
  }
  // Client-aligned children each get the whole remaining rectangle.
  for (TControl* c : aligned(TAlign::alClient)) {
    place(c, r);
  }
  m_aligning = false;
}
