#include "platform/widgets/TForm.h"

#include <QApplication>
#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QList>
#include <QMenuBar>
#include <QScreen>
#include <QScrollBar>
#include <QShowEvent>
#include <QTimer>
#include <QWindow>

#include "platform/threads/EventGuard.h"
#include "platform/widgets/WidgetOfWindow.h"

namespace {

/// The window that `window` stays above: its transient parent, else the
/// window of the control it belongs to (a list's popup); nullptr for none.
QWidget* OwnerWindowOf(const QWidget* window) {
  if (window->windowHandle() != nullptr) {
    if (QWidget* owner = WidgetOf(window->windowHandle()->transientParent())) {
      return owner;
    }
  }
  return window->parentWidget() != nullptr ? window->parentWidget()->window() : nullptr;
}

/// `window` followed by the windows it stays above, nearest first, each
/// once (a loop of owners ends where it closes).
QList<QWidget*> OwnerChain(QWidget* window) {
  QList<QWidget*> chain;
  for (QWidget* at = window; at != nullptr && !chain.contains(at); at = OwnerWindowOf(at)) {
    chain << at;
  }
  return chain;
}

/// The program's main window (GUI thread only).
QPointer<TForm> g_mainForm;

}  // namespace

TForm::TForm(QWidget* parent) : TWinControl(parent) {
  setWindowFlags(Qt::Window);
  // A click on the form's own surface or on its menu bar leaves the focus
  // with the control that has it. Qt gives a click's focus to the nearest
  // control up from the one clicked that takes the focus by clicks: the
  // form would take it from its focused control and keep it through a
  // dialog, as a window that becomes active again restores its own focus.
  // SelectFirst still gives the form the focus when it has no tab stop.
  setFocusPolicy(Qt::NoFocus);
  setVisible(false);
  SetVisible(false);
  m_horzScrollBar = new QScrollBar(Qt::Horizontal, this);
  m_vertScrollBar = new QScrollBar(Qt::Vertical, this);
  for (QScrollBar* bar : {m_horzScrollBar, m_vertScrollBar}) {
    bar->hide();
    connect(bar, &QScrollBar::valueChanged, this, [this] { ScrollClient(); });
  }
}

TForm::~TForm() {
  if (m_modalLoop != nullptr) {
    m_modalLoop->quit();
  }
}

void TForm::TextChanged() {
  setWindowTitle(Caption());
  TWinControl::TextChanged();
}

void TForm::SetModalResult(TModalResult value) {
  m_modalResult = value;
  if (value != mrNone && m_modalLoop != nullptr && !m_closePending) {
    // Closed once the handler that set the result has returned.
    m_closePending = true;
    QTimer::singleShot(0, this, [this] { RunGuarded("TForm", [this] { CloseModal(); }); });
  }
}

void TForm::CloseModal() {
  m_closePending = false;
  if (m_modalLoop == nullptr || m_modalResult == mrNone) {
    return;
  }
  if (!CloseQuery() || DoClose(TCloseAction::caHide) == TCloseAction::caNone) {
    m_modalResult = mrNone;
    return;
  }
  m_modalLoop->quit();
}

TModalResult TForm::ShowModal(QWidget* opener) {
  if (m_modalLoop != nullptr) {
    return mrNone;
  }
  m_modalResult = mrNone;
  // While the user is in another program no window of ours is active.
  AttachTo({QApplication::activeModalWidget(), QApplication::activeWindow(), opener, MainForm()});
  setWindowModality(Qt::ApplicationModal);
  ShowWithFocus();
  QEventLoop loop;
  m_modalLoop = &loop;
  loop.exec();
  m_modalLoop = nullptr;
  SetVisible(false);
  setWindowModality(Qt::NonModal);
  return m_modalResult;
}

void TForm::ShowOver(QWidget* opener) {
  AttachTo({opener});
  ShowWithFocus();
}

TForm* TForm::MainForm() { return g_mainForm; }

void TForm::SetMainForm(TForm* form) { g_mainForm = form; }

QWidget* TForm::OwnerFor(QWidget* opener) const {
  // The opener may be a window already gone (a dialog just closed that the
  // window system still reports active, or a list's popup): the first shown
  // window up its owners stands for it. A window this form owns, directly or
  // through others, never does: that loop of owners would send Qt's
  // modality checks round it for ever.
  for (QWidget* window : OwnerChain(opener != nullptr ? opener->window() : nullptr)) {
    const Qt::WindowType type = window->windowType();
    if (window != this && window->isVisible() && type != Qt::Popup && type != Qt::ToolTip &&
        !OwnerChain(window).contains(this)) {
      return window;
    }
  }
  return nullptr;
}

QWidget* TForm::FirstOwnerFor(std::initializer_list<QWidget*> openers) const {
  for (QWidget* opener : openers) {
    if (QWidget* owner = OwnerFor(opener)) {
      return owner;
    }
  }
  return nullptr;
}

void TForm::AttachTo(std::initializer_list<QWidget*> openers) {
  QWidget* owner = FirstOwnerFor(openers);
  // Both windows exist once they have a native handle.
  winId();
  if (owner != nullptr) {
    owner->winId();
  }
  windowHandle()->setTransientParent(owner != nullptr ? owner->windowHandle() : nullptr);
}

void TForm::ShowWithFocus() {
  if (!isVisible()) {
    // The control that had the focus when the form last closed is no
    // place for it now: a dialog opens on its first control each time.
    if (QWidget* last = focusWidget(); last != nullptr) {
      last->clearFocus();
    }
    SetVisible(true);
  }
  if (focusWidget() == nullptr) {
    SelectFirst();
  }
  raise();
  activateWindow();
}

void TForm::SelectFirst() {
  for (TWinControl* control : TabOrderList()) {
    if (control->TabStop() && control->CanFocus()) {
      control->SetFocus();
      return;
    }
  }
  setFocus(Qt::OtherFocusReason);
}

bool TForm::CloseQuery() {
  bool canClose = true;
  if (OnCloseQuery) {
    OnCloseQuery(this, canClose);
  }
  return canClose;
}

TCloseAction TForm::DoClose(TCloseAction action) {
  if (OnClose) {
    OnClose(this, action);
  }
  return action;
}

void TForm::Close() {
  if (m_modalLoop != nullptr) {
    SetModalResult(mrCancel);
    return;
  }
  if (!CloseQuery()) {
    return;
  }
  switch (DoClose(TCloseAction::caHide)) {
    case TCloseAction::caNone:
      return;
    case TCloseAction::caMinimize:
      showMinimized();
      return;
    case TCloseAction::caFree:
      SetVisible(false);
      deleteLater();
      return;
    case TCloseAction::caHide:
      SetVisible(false);
      return;
  }
}

void TForm::HandOnFocus() {
  QWindow* const own = windowHandle();
  if (isVisible() || own == nullptr || QGuiApplication::focusWindow() != own) {
    return;
  }
  QWidget* const window = FirstOwnerFor({QApplication::activeModalWidget(), this, MainForm()});
  if (window == nullptr) {
    return;
  }
  // On an X server the keyboard may be with the window this form stands
  // above, the window manager not having moved it (it had not yet mapped
  // the form, or handled the form's activation, when the form hid), so no
  // focus event will come. Qt asks the window manager to activate a window,
  // and takes that request (which reaches it too) as the activation, only
  // when its focus window is not one the window owns; for an owned one it
  // moves the keyboard itself, which here changes nothing, and so does a
  // user's click on the window. The form's tie to its owner is lifted for
  // that one request and then given back: the form still belongs with its
  // owner when it is shown again without being attached anew.
  QWindow* const owner = own->transientParent();
  own->setTransientParent(nullptr);
  window->activateWindow();
  own->setTransientParent(owner);
}

bool TForm::event(QEvent* event) {
  if (event->type() == QEvent::WindowActivate) {
    if (isVisible()) {
      Raise(OnActivate, this);
    } else {
      // The window system's late activation of a showing already over (a
      // dialog hidden before the window manager had shown it): the window
      // system reports nothing more, so the program would go on counting
      // the hidden form as its active window, and no control of the window
      // the user sees would take the focus or act on a click. Handed on once
      // the activation has been delivered.
      QTimer::singleShot(0, this, [this] { RunGuarded("TForm", [this] { HandOnFocus(); }); });
    }
  } else if (event->type() == QEvent::WindowDeactivate) {
    Raise(OnDeactivate, this);
  }
  return TWinControl::event(event);
}

void TForm::SetBorderStyle(TFormBorderStyle value) {
  if (StoreIfChanged(m_borderStyle, value)) {
    ApplyBorderStyle();
  }
}

void TForm::ApplyBorderStyle() {
  const bool wasVisible = isVisible();
  Qt::WindowFlags flags = Qt::Window;
  switch (m_borderStyle) {
    case TFormBorderStyle::bsNone:
      flags |= Qt::FramelessWindowHint;
      break;
    case TFormBorderStyle::bsDialog:
      flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint;
      break;
    case TFormBorderStyle::bsToolWindow:
    case TFormBorderStyle::bsSizeToolWin:
      flags = Qt::Tool;
      break;
    default:
      break;
  }
  setWindowFlags(flags);
  const bool fixed = m_borderStyle == TFormBorderStyle::bsSingle || m_borderStyle == TFormBorderStyle::bsDialog ||
                     m_borderStyle == TFormBorderStyle::bsToolWindow;
  if (fixed) {
    setFixedSize(size());
  } else {
    setMinimumSize(0, 0);
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
  }
  if (wasVisible) {
    setVisible(true);
  }
}

void TForm::PlaceOnShow() {
  QRect area;
  switch (m_position) {
    case TPosition::poDesigned:
      return;
    case TPosition::poScreenCenter:
      break;
    case TPosition::poMainFormCenter:
      if (QWidget* active = QApplication::activeWindow(); active != nullptr && active != this) {
        area = active->frameGeometry();
      }
      break;
    case TPosition::poOwnerFormCenter:
      if (parentWidget() != nullptr) {
        area = parentWidget()->window()->frameGeometry();
      }
      break;
  }
  if (area.isEmpty()) {
    const QScreen* screen = QGuiApplication::primaryScreen();
    if (screen == nullptr) {
      return;
    }
    area = screen->availableGeometry();
  }
  move(area.center() - QPoint(width() / 2, height() / 2));
}

void TForm::showEvent(QShowEvent* event) {
  if (!event->spontaneous()) {
    // A plain show (SetVisible, Show) keeps the window the form stands
    // above while that is shown, else takes the first shown one up its
    // owners, else the main form; ShowModal and ShowOver have just chosen
    // theirs, which this keeps. Done before the native window is mapped,
    // so that the window system learns the owner with the showing: a form
    // first shown by a plain show stood above no window, and X window
    // managers took it for the program's at large (Qt names its hidden
    // client leader as the owner), free to stack it behind the main window.
    AttachTo({OwnerWindowOf(this), MainForm()});
    PlaceOnShow();
  }
  TWinControl::showEvent(event);
  // Shown by QWidget::show (the program entry's way): Visible follows.
  if (!event->spontaneous() && !Visible()) {
    SetVisible(true);
  }
  DoShow();
}

void TForm::hideEvent(QHideEvent* event) {
  TWinControl::hideEvent(event);
  if (!event->spontaneous()) {
    if (Visible()) {
      SetVisible(false);
    }
    // Hidden while Qt counts it as its focus window: Qt now counts no window
    // active, and only the window system's word that the keyboard has moved
    // changes that. It has none to give when the keyboard never came to the
    // form (the window manager had not yet given it when the form hid).
    HandOnFocus();
  }
  DoHide();
}

void TForm::closeEvent(QCloseEvent* event) {
  // The window frame's close button (or QWidget::close) goes through Close.
  event->ignore();
  Close();
}

TForm* GetParentForm(QWidget* control) {
  return control != nullptr ? dynamic_cast<TForm*>(control->window()) : nullptr;
}
