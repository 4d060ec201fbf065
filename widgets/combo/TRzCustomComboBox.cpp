/*
 * Draws a combo box that keeps its own item strings, a parallel list of object pointers and a
 * selected index, with a child line edit for editable styles and a parentless popup list widget
 * for the drop-down. Item edits end in ItemsChanged and selections go through SetItemIndex; both
 * keep m_itemIndex in range and copy m_text into the edit. The edit's events come back through
 * eventFilter, which turns focus changes into DoEnter/DoExit, keys into EditKeyDown/EditKeyPress
 * and user typing into EditTextEdited. The popup is built on first DropDown and refilled each time
 * it opens; hiding it raises OnCloseUp, and a row chosen in it reaches UserSelect. The background
 * colour follows enabled, focus and read-only state through UpdateColors.
 */
#include "widgets/combo/TRzCustomComboBox.h"

#include <algorithm>
#include <vector>

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QScreen>
#include <QSignalBlocker>
#include <QStyledItemDelegate>

#include "platform/drawing/TCanvas.h"
#include "widgets/combo/ComboListDelegate.h"
#include "widgets/panelset/FrameSettings.h"

TRzCustomComboBox::TRzCustomComboBox(QWidget* parent) : TRzCustomComboBox(parent, TComboBoxStyle::csDropDown) {}

// Starting in the final style spares a list style the edit part it would
// otherwise build and drop again.
TRzCustomComboBox::TRzCustomComboBox(QWidget* parent, TComboBoxStyle style) : TCustomControl(parent), m_style(style) {
  // OnClick comes from a selection, never from a mouse release.
  SetControlStyle({TControlStyleItem::csCaptureMouse, TControlStyleItem::csDoubleClicks});
  SetTabStop(true);
  SetColor(clWindow);
  // Normal and focus colours start equal; ColorChanged relies on that equality to let the focus
  // colour follow later colour changes.
  m_normalColor = clWindow;
  m_focusColor = clWindow;
  SetBounds(0, 0, 145, 21);
  // One-shot search timer: when it fires, the handler forgets the incremental search string unless
  // m_keyCount still counts pressed keys, then switches itself off.
  m_timer.SetEnabled(false);
  m_timer.SetInterval(1500);
  m_timer.OnTimer = [this](TObject*) {
    if (m_keyCount == 0) {
      m_searchString.clear();
    }
    m_timer.SetEnabled(false);
  };
  // Runs last so the edit takes the text, hint, read-only state, font and field geometry set
  // above; for a list style it builds nothing.
  CreateEdit();
}

TRzCustomComboBox::~TRzCustomComboBox() {
  if (m_frameController != nullptr) {
    m_frameController->RemoveControl(this);
  }
  // The handler captures this, so it is cleared before teardown goes on.
  m_timer.OnTimer = nullptr;
  // The inner widgets go first, so that none of their last events reach a
  // half-destroyed combo.
  DestroyEdit();
  // The popup list has no parent, so only this delete frees it; its filter is removed first so no
  // event from it reaches eventFilter during deletion.
  if (!m_list.isNull()) {
    m_list->removeEventFilter(this);
    delete m_list;
  }
}

// The styles whose value can only be one of the items: SetText selects by match instead of storing
// text, and a left click anywhere on the control toggles the list.
bool TRzCustomComboBox::IsListStyle() const {
  return m_style == TComboBoxStyle::csDropDownList || m_style == TComboBoxStyle::csOwnerDrawFixed ||
         m_style == TComboBoxStyle::csOwnerDrawVariable;
}

bool TRzCustomComboBox::UseThemes() const { return false; }

// The focus proxy is cleared before the delete so the combo never forwards focus to a deleted
// edit; with no edit this does nothing.
void TRzCustomComboBox::DestroyEdit() {
  if (!m_edit.isNull()) {
    m_edit->removeEventFilter(this);
    setFocusProxy(nullptr);
    delete m_edit;
  }
}

// Builds the edit once, but re-applies text, hint, read-only state, geometry and font on every
// call, so a style change also resyncs it. The geometry is the field rect inset by 1 px on each
// side, which keeps the drawn frame visible around it.
void TRzCustomComboBox::CreateEdit() {
  if (!IsEditable()) {
    DestroyEdit();
    return;
  }
  if (m_edit.isNull()) {
    m_edit = new QLineEdit(this);
    m_edit->setFrame(false);
    m_edit->installEventFilter(this);
    // textEdited fires for user edits only, not for setText, so text pushed by
    // SyncEditFromSelection never loops back into EditTextEdited and Change.
    connect(m_edit, &QLineEdit::textEdited, this, [this](const QString& text) { EditTextEdited(text); });
    // Focusing the combo puts keyboard focus in the edit, whose FocusIn and FocusOut eventFilter
    // turns into DoEnter and DoExit.
    setFocusProxy(m_edit);
  }
  m_edit->setText(m_text);
  m_edit->setPlaceholderText(m_textHint);
  m_edit->setReadOnly(m_readOnly);
  m_edit->setGeometry(FieldRect().ToQRect().adjusted(1, 1, -1, -1));
  m_edit->setFont(Font().ToQFont());
  m_edit->show();
}

void TRzCustomComboBox::SetStyle(TComboBoxStyle value) {
  if (value == m_style) {
    return;
  }
  m_style = value;
  CreateEdit();
  Invalidate();
}

// Each item is cased per CharCase and every object slot starts as null. The selected index is kept
// and only dropped, by ItemsChanged, when it no longer fits the new count.
void TRzCustomComboBox::SetItems(const QStringList& items) {
  m_items.clear();
  for (const QString& item : items) {
    m_items << Cased(item);
  }
  m_objects = QList<TObject*>(items.size(), nullptr);
  if (m_sorted) {
    SortItems();
  }
  ItemsChanged();
}

QString TRzCustomComboBox::Cased(const QString& s) const {
  switch (m_charCase) {
    case TEditCharCase::ecUpperCase: return s.toUpper();
    case TEditCharCase::ecLowerCase: return s.toLower();
    case TEditCharCase::ecNormal: break;
  }
  return s;
}

// Sorts an index permutation so items and objects move together and the selection follows its
// item. Example: items b, A, a with b selected give order 1, 2, 0; A and a compare equal, and the
// stable sort keeps A first; the selection moves from 0 to 2.
void TRzCustomComboBox::SortItems() {
  std::vector<int> order(static_cast<std::size_t>(Count()));
  for (int i = 0; i < Count(); ++i) {
    order[std::size_t(i)] = i;
  }
  std::stable_sort(order.begin(), order.end(), [this](int a, int b) {
    return QString::compare(m_items[a], m_items[b], Qt::CaseInsensitive) < 0;
  });
  QStringList items;
  QList<TObject*> objects;
  int selected = -1;
  for (std::size_t i = 0; i < order.size(); ++i) {
    items << m_items[order[i]];
    objects << m_objects[order[i]];
    if (order[i] == m_itemIndex) {
      selected = int(i);
    }
  }
  m_items = items;
  m_objects = objects;
  m_itemIndex = selected;
}

// Turning Sorted off keeps the current order; only turning it on sorts.
void TRzCustomComboBox::SetSorted(bool value) {
  if (value == m_sorted) {
    return;
  }
  m_sorted = value;
  if (m_sorted) {
    SortItems();
    ItemsChanged();
  }
}

// Items and text are recased in place, so a later change back to ecNormal cannot restore their
// original case; a sorted list is sorted again because recasing can change ties.
void TRzCustomComboBox::SetCharCase(TEditCharCase value) {
  if (value == m_charCase) {
    return;
  }
  m_charCase = value;
  for (QString& item : m_items) {
    item = Cased(item);
  }
  m_text = Cased(m_text);
  if (!m_edit.isNull()) {
    m_edit->setText(m_text);
  }
  if (m_sorted) {
    SortItems();
  }
  ItemsChanged();
}

void TRzCustomComboBox::SetTextHint(const QString& value) {
  m_textHint = value;
  if (!m_edit.isNull()) {
    m_edit->setPlaceholderText(value);
  }
}

// Drops a selection that now points past the end, then pushes m_text into the edit.
void TRzCustomComboBox::ItemsChanged() {
  if (m_itemIndex >= Count()) {
    m_itemIndex = -1;
  }
  SyncEditFromSelection();
  Invalidate();
}

void TRzCustomComboBox::SetItemIndex(int value) {
  // Any index outside 0 to Count()-1 means no selection: on an editable style, SetItemIndex(5)
  // with three items clears the text.
  const int index = value >= 0 && value < Count() ? value : -1;
  m_itemIndex = index;
  if (IsEditable()) {
    m_text = index >= 0 ? m_items[index] : QString();
  }
  SyncEditFromSelection();
  Invalidate();
}

void TRzCustomComboBox::SyncEditFromSelection() {
  if (!m_edit.isNull() && m_edit->text() != m_text) {
    m_edit->setText(m_text);
  }
}

QString TRzCustomComboBox::Text() const {
  // Editable styles report the typed text, which may match no item; list styles report the
  // selected item or an empty string.
  if (IsEditable()) {
    return m_text;
  }
  return m_itemIndex >= 0 ? m_items[m_itemIndex] : QString();
}

void TRzCustomComboBox::SetText(const QString& value) {
  // A list style stores no text: a value matching no item, compared without case, leaves the
  // selection at -1.
  if (IsListStyle()) {
    m_itemIndex = IndexOf(value);
    Invalidate();
    return;
  }
  m_text = value;
  m_itemIndex = IndexOf(value);
  SyncEditFromSelection();
  // Auto-completion runs only for a value set from outside: not while typing and not while the
  // list is open.
  if (m_style == TComboBoxStyle::csDropDown && m_autoComplete && !m_typing && !DroppedDown()) {
    // A text set from outside is matched against the items again.
    if (!m_enterPressed) {
      m_searchString = value;
    }
    const int found = FindClosest(value);
    // FindClosest matches every item on an empty prefix, so an empty value is kept out.
    if (found >= 0 && !value.isEmpty()) {
      m_itemIndex = found;
      m_text = m_items[found];
      SyncEditFromSelection();
      // Completes the text and selects the added tail, so typing on replaces it. Example: value
      // "ap" with item Apple gives text Apple and a selection from 2 of length 3.
      SetEditSelection(int(value.size()), int(m_text.size() - value.size()));
    }
  }
  // The Enter flag only affects the single SetText that follows it.
  m_enterPressed = false;
  Invalidate();
}

// Sets text without completion, restoring the caller's AutoComplete setting afterwards; a text
// equal to the current one changes nothing.
void TRzCustomComboBox::ForceText(const QString& s) {
  if (s == Text()) {
    return;
  }
  const bool autoComplete = m_autoComplete;
  m_autoComplete = false;
  SetText(s);
  m_autoComplete = autoComplete;
}

void TRzCustomComboBox::SetEditSelection(int start, int length) {
  if (!m_edit.isNull()) {
    m_edit->setSelection(start, length);
  }
}

int TRzCustomComboBox::Add(const QString& s) {
  const QString item = Cased(s);
  int index = Count();
  // upper_bound puts a new item after every item that compares equal ignoring case. Example: items
  // a, c and new B give index 1; items a, b and new B give index 2.
  if (m_sorted) {
    // After the items that sort before it or equal to it.
    index = int(std::upper_bound(m_items.begin(), m_items.end(), item,
                                 [](const QString& a, const QString& b) {
                                   return QString::compare(a, b, Qt::CaseInsensitive) < 0;
                                 }) -
                m_items.begin());
  }
  m_items.insert(index, item);
  m_objects.insert(index, nullptr);
  // A selection at or after the insert point moves down with its item.
  if (m_itemIndex >= index) {
    ++m_itemIndex;
  }
  ItemsChanged();
  return index;
}

void TRzCustomComboBox::AddObject(const QString& s, TObject* object) {
  // Add returns where a sorted list put the item, so the object lands beside the right string.
  m_objects[Add(s)] = object;
}

void TRzCustomComboBox::Insert(int index, const QString& s) { InsertObject(index, s, nullptr); }

void TRzCustomComboBox::InsertObject(int index, const QString& s, TObject* object) {
  // The index is clamped into 0 to Count(), so out-of-range inserts go to an end; the Sorted order
  // is not applied here.
  index = std::clamp(index, 0, Count());
  m_items.insert(index, Cased(s));
  m_objects.insert(index, object);
  if (m_itemIndex >= index) {
    ++m_itemIndex;
  }
  ItemsChanged();
}

void TRzCustomComboBox::Delete(int index) {
  // An out-of-range index is ignored; OnDeleteItem runs before the item leaves, while its object
  // is still reachable.
  if (index < 0 || index >= Count()) {
    return;
  }
  DoDeleteItem(index);
  m_items.removeAt(index);
  m_objects.removeAt(index);
  if (m_itemIndex == index) {
    m_itemIndex = -1;
  } else if (m_itemIndex > index) {
    --m_itemIndex;
  }
  ItemsChanged();
}

void TRzCustomComboBox::ClearItems() {
  // Reports every object from the last item to the first before emptying both lists.
  for (int i = Count() - 1; i >= 0; --i) {
    DoDeleteItem(i);
  }
  m_items.clear();
  m_objects.clear();
  m_itemIndex = -1;
  ItemsChanged();
}

void TRzCustomComboBox::DoDeleteItem(int index) {
  // Only items carrying an object raise OnDeleteItem, and the slot is nulled so the same object is
  // not reported twice.
  if (m_objects[index] != nullptr) {
    if (OnDeleteItem) {
      OnDeleteItem(this, m_objects[index]);
    }
    m_objects[index] = nullptr;
  }
}

TObject* TRzCustomComboBox::ItemObject(int index) const {
  return index >= 0 && index < Count() ? m_objects[index] : nullptr;
}

// The first item equal to s ignoring case, or -1.
int TRzCustomComboBox::IndexOf(const QString& s) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_items[i].compare(s, Qt::CaseInsensitive) == 0) {
      return i;
    }
  }
  return -1;
}

// The first item in list order that starts with s ignoring case, not the longest match; an empty s
// matches item 0 of a non-empty list.
int TRzCustomComboBox::FindClosest(const QString& s) const {
  for (int i = 0; i < Count(); ++i) {
    if (m_items[i].startsWith(s, Qt::CaseInsensitive)) {
      return i;
    }
  }
  return -1;
}

// On no match the current selection is left as it was.
bool TRzCustomComboBox::FindItem(const QString& s) {
  const int index = IndexOf(s);
  if (index < 0) {
    return false;
  }
  SetItemIndex(index);
  return true;
}

bool TRzCustomComboBox::FindClosestItem(const QString& s) {
  const int index = FindClosest(s);
  if (index < 0) {
    return false;
  }
  SetItemIndex(index);
  return true;
}

void TRzCustomComboBox::Change() { Raise(OnChange, this); }

void TRzCustomComboBox::Click() { TCustomControl::Click(); }

// Sets the selection, then raises Click and either OnSelect or, only when OnSelect is unassigned,
// OnChange.
void TRzCustomComboBox::UserSelect(int index) {
  SetItemIndex(index);
  Click();
  if (OnSelect) {
    Raise(OnSelect, this);
  } else {
    Change();
  }
}

// Colours and frame state.

void TRzCustomComboBox::SetDisabledColor(TColor value) {
  m_disabledColor = value;
  UpdateColors();
}

void TRzCustomComboBox::SetFocusColor(TColor value) {
  m_focusColor = value;
  UpdateColors();
}

void TRzCustomComboBox::SetReadOnlyColor(TColor value) {
  m_readOnlyColor = value;
  UpdateColors();
}

void TRzCustomComboBox::SetFlatButtonColor(TColor value) {
  if (StoreIfChanged(m_flatButtonColor, value)) Invalidate();
}
void TRzCustomComboBox::SetFlatButtons(bool value) {
  if (StoreIfChanged(m_flatButtons, value)) Invalidate();
}
void TRzCustomComboBox::SetFrameColor(TColor value) {
  if (StoreIfChanged(m_frameColor, value)) Invalidate();
}
void TRzCustomComboBox::SetFrameHotColor(TColor value) {
  if (StoreIfChanged(m_frameHotColor, value)) Invalidate();
}
void TRzCustomComboBox::SetFrameHotStyle(Rz::TFrameStyleEx value) {
  if (StoreIfChanged(m_frameHotStyle, value)) Invalidate();
}
void TRzCustomComboBox::SetFrameSides(Rz::TSides value) {
  if (StoreIfChanged(m_frameSides, value)) Invalidate();
}
void TRzCustomComboBox::SetFrameStyle(Rz::TFrameStyleEx value) {
  if (StoreIfChanged(m_frameStyle, value)) Invalidate();
}
void TRzCustomComboBox::SetFrameVisible(bool value) {
  if (StoreIfChanged(m_frameVisible, value)) Invalidate();
}

void TRzCustomComboBox::SetFrameHotTrack(bool value) {
  // Turning hot tracking on also forces a visible frame on all four sides.
  if (!StoreIfChanged(m_frameHotTrack, value)) {
    return;
  }
  if (value) {
    m_frameVisible = true;
    m_frameSides = Rz::AllSides;
  }
  Invalidate();
}

void TRzCustomComboBox::SetFramingPreference(TFramingPreference value) {
  // The value is stored either way, but only the change to custom framing repaints.
  if (StoreIfChanged(m_framingPreference, value) && value == TFramingPreference::fpCustomFraming) {
    Invalidate();
  }
}

void TRzCustomComboBox::SetReadOnly(bool value) {
  if (!StoreIfChanged(m_readOnly, value)) {
    return;
  }
  if (!m_edit.isNull()) {
    m_edit->setReadOnly(value);
  }
  UpdateColors();
  Invalidate();
}

// Background precedence: disabled colour, then focus colour (or the read-only colour when
// ReadOnlyColorOnFocus is set on a read-only combo), then the read-only colour, then the normal
// colour.
void TRzCustomComboBox::UpdateColors() {
  TColor color = m_normalColor;
  if (!Enabled()) {
    color = m_disabledColor;
  } else if (m_isFocused) {
    color = m_readOnly && m_readOnlyColorOnFocus ? m_readOnlyColor : m_focusColor;
  } else if (m_readOnly) {
    color = m_readOnlyColor;
  }
  // The flag tells ColorChanged that this colour is derived from state, not chosen by the caller,
  // so it must not become the new normal colour.
  m_updatingColor = true;
  SetColor(color);
  m_updatingColor = false;
}

void TRzCustomComboBox::ColorChanged() {
  // A colour set from outside becomes the normal colour, and the focus colour follows it while the
  // two were equal.
  if (!m_updatingColor) {
    if (m_focusColor == m_normalColor) {
      m_focusColor = Color();
    }
    m_normalColor = Color();
  }
  // The edit's base colour is kept equal to the control's, so the field matches the drawn
  // background.
  if (!m_edit.isNull()) {
    QPalette palette = m_edit->palette();
    palette.setColor(QPalette::Base, ToQColor(Color()));
    m_edit->setPalette(palette);
  }
  TCustomControl::ColorChanged();
}

void TRzCustomComboBox::UpdateFrame() {
  // No repaint while the list is open; hot tracking repaints the whole control, flat buttons only
  // the button area widened 2 px to the left.
  if (!DroppedDown() && (m_flatButtons || m_frameHotTrack)) {
    if (m_frameHotTrack) {
      Invalidate();
    } else {
      update(ButtonRect().ToQRect().adjusted(-2, 0, 0, 0));
    }
  }
  UpdateColors();
}

void TRzCustomComboBox::EnabledChanged() {
  TCustomControl::EnabledChanged();
  UpdateColors();
}

void TRzCustomComboBox::WndProc(TMessage& message) {
  // Asks the dialog to pass arrow keys and characters to the combo instead of using them for
  // navigation.
  if (message.Msg == WM_GETDLGCODE) {
    message.Result = DLGC_WANTARROWS | DLGC_WANTCHARS;
    return;
  }
  TCustomControl::WndProc(message);
}

void TRzCustomComboBox::Loaded() {
  TCustomControl::Loaded();
  UpdateColors();
  Invalidate();
}

void TRzCustomComboBox::DoEnter() {
  m_inControl = true;
  m_isFocused = true;
  UpdateFrame();
  TCustomControl::DoEnter();
}

void TRzCustomComboBox::DoExit() {
  m_inControl = false;
  m_isFocused = false;
  m_searchString.clear();
  UpdateFrame();
  // OnNotInList is raised on leaving a csDropDown whose non-empty text matches no item ignoring
  // case.
  if (m_style == TComboBoxStyle::csDropDown && !m_text.isEmpty() && IndexOf(m_text) < 0) {
    Raise(OnNotInList, this);
  }
  TCustomControl::DoExit();
}

void TRzCustomComboBox::MouseEnter() {
  m_overControl = true;
  UpdateFrame();
  TCustomControl::MouseEnter();
}

void TRzCustomComboBox::MouseLeave() {
  m_overControl = false;
  UpdateFrame();
  TCustomControl::MouseLeave();
}

void TRzCustomComboBox::resizeEvent(QResizeEvent* event) {
  TCustomControl::resizeEvent(event);
  if (!m_edit.isNull()) {
    m_edit->setGeometry(FieldRect().ToQRect().adjusted(1, 1, -1, -1));
  }
  Invalidate();
}

// Mouse.

void TRzCustomComboBox::MouseDown(TMouseButton button, TShiftState shift, int x, int y) {
  // A read-only combo ignores every button press, including the base MouseDown.
  if (m_readOnly) {
    return;
  }
  if (button == TMouseButton::mbLeft) {
    if (CanFocus() && !m_isFocused) {
      SetFocus();
    }
    // List styles toggle the list on a click anywhere; other styles only on the button.
    if (IsListStyle() || ButtonRect().Contains({x, y})) {
      SetDroppedDown(!DroppedDown());
    }
  }
  TCustomControl::MouseDown(button, shift, x, y);
}

void TRzCustomComboBox::DblClick() {
  if (!m_readOnly) {
    TCustomControl::DblClick();
  }
}

// Drop-down list.

int TRzCustomComboBox::DropDownListWidth() const {
  // A positive DropDownWidth wins; otherwise the widest item text, plus a scroll bar when there
  // are more items than DropDownCount rows, plus 8, but never narrower than the control. Example:
  // widest 120 in a 100 px combo with fewer items than rows gives 128.
  if (m_dropDownWidth > 0) {
    return m_dropDownWidth;
  }
  TCanvas measure;
  measure.Font().Assign(Font());
  int widest = 0;
  for (const QString& item : m_items) {
    widest = std::max(widest, measure.TextWidth(item));
  }
  if (Count() > m_dropDownCount) {
    widest += kScrollBarWidth;
  }
  return std::max(widest + 8, Width());
}

// Open means the popup exists and is visible.
bool TRzCustomComboBox::DroppedDown() const { return !m_list.isNull() && m_list->isVisible(); }

void TRzCustomComboBox::SetDroppedDown(bool value) {
  if (value == DroppedDown()) {
    return;
  }
  if (value) {
    DropDown();
  } else if (!m_list.isNull()) {
    m_list->hide();
  }
}

void TRzCustomComboBox::DropDown() {
  // OnDropDown is raised before the list is built or filled, so a handler can still change the
  // items shown.
  Raise(OnDropDown, this);
  if (m_list.isNull()) {
    m_list = new QListWidget();
    m_list->setWindowFlags(Qt::Popup);
    m_list->installEventFilter(this);
    connect(m_list, &QListWidget::itemClicked, this,
            [this](QListWidgetItem* item) { ListChosen(m_list->row(item)); });
  }
  const bool ownerDrawn = m_style == TComboBoxStyle::csOwnerDrawFixed || m_style == TComboBoxStyle::csOwnerDrawVariable;
  // The list would keep the delegate it replaces as its child until it goes.
  QAbstractItemDelegate* replaced = m_list->itemDelegate();
  // Swaps the delegate only when the style's kind of drawing changed: owner-drawn styles use
  // ComboListDelegate, the rest a plain styled delegate.
  if (ownerDrawn && dynamic_cast<ComboListDelegate*>(replaced) == nullptr) {
    m_list->setItemDelegate(new ComboListDelegate(*this, m_list));
    delete replaced;
  } else if (!ownerDrawn && dynamic_cast<ComboListDelegate*>(replaced) != nullptr) {
    m_list->setItemDelegate(new QStyledItemDelegate(m_list));
    delete replaced;
  }
  // The popup is refilled from m_items on every opening, so item changes made while it is closed
  // always show.
  m_list->clear();
  m_list->addItems(m_items);
  m_list->setFont(Font().ToQFont());
  m_list->setCurrentRow(m_itemIndex);
  m_actualDropDownWidth = DropDownListWidth();
  // The list is as high as a whole number of its own rows, so no item is
  // cut at its bottom.
  const int rows = std::clamp(int(Count()), 1, std::max(m_dropDownCount, 1));
  const int rowHeight = Count() > 0 ? m_list->sizeHintForRow(0) : m_itemHeight;
  // Placed in global coordinates just under the control's bottom edge.
  m_list->setGeometry(QRect(mapToGlobal(QPoint(0, Height())),
                            QSize(m_actualDropDownWidth, rows * rowHeight + 2 * m_list->frameWidth())));
  m_list->show();
  Invalidate();
}

void TRzCustomComboBox::ListChosen(int row) {
  // Hiding first raises OnCloseUp through eventFilter before the selection events; row -1 only
  // closes the list.
  m_list->hide();
  if (row >= 0) {
    UserSelect(row);
    Raise(OnSelEndOk, this);
  }
}

void TRzCustomComboBox::CloseUp() {
  Raise(OnCloseUp, this);
  Invalidate();
}

bool TRzCustomComboBox::eventFilter(QObject* watched, QEvent* event) {
  // Every way the popup closes, by choice, Escape or a click outside, hides it, so OnCloseUp is
  // raised from here.
  if (watched == m_list && event->type() == QEvent::Hide) {
    CloseUp();
    return false;
  }
  if (watched == m_list && event->type() == QEvent::KeyPress) {
    const auto* key = static_cast<QKeyEvent*>(event);
    // Return or Enter in the list chooses the current row like a click.
    if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter) {
      ListChosen(m_list->currentRow());
      return true;
    }
    if (key->key() == Qt::Key_Escape) {
      m_list->hide();
      Raise(OnSelEndCancel, this);
      return true;
    }
    return false;
  }
  // Events of other watched objects go to the base filter.
  if (watched != m_edit) {
    return TCustomControl::eventFilter(watched, event);
  }
  switch (event->type()) {
    case QEvent::FocusIn:
      DoEnter();
      break;
    case QEvent::FocusOut:
      DoExit();
      break;
    case QEvent::KeyPress: {
      const auto* key = static_cast<QKeyEvent*>(event);
      // EditKeyDown may consume the key first; single printable characters, backspace and carriage
      // return then go to EditKeyPress and may drop the list down.
      if (EditKeyDown(VirtualKeyOf(*key), ShiftStateOf(*key))) {
        return true;
      }
      const QString text = key->text();
      if (text.size() == 1 && (text[0].isPrint() || text[0] == QLatin1Char('\b') || text[0] == QLatin1Char('\r'))) {
        const bool swallowed = EditKeyPress(text[0]);
        AutoDropDownAfter(text[0]);
        return swallowed;
      }
      break;
    }
    case QEvent::MouseButtonPress:
      // A read-only combo swallows presses in the edit, so no caret placement or selection
      // happens.
      if (m_readOnly) {
        return true;
      }
      // A click in a csDropDown edit restarts incremental search from the current text.
      if (m_style == TComboBoxStyle::csDropDown) {
        m_searchString = m_text;
      }
      break;
    case QEvent::Wheel:
      // Wheel turns over the edit are handled by the combo itself, not by the edit.
      QApplication::sendEvent(this, event);
      return true;
    default:
      break;
  }
  return false;
}

void TRzCustomComboBox::EditTextEdited(const QString& typed) {
  // Typed text is recased in the edit with the caret kept in place, then stored, matched to an
  // item ignoring case, and reported by OnChange.
  const QString text = Cased(typed);
  if (text != typed) {
    const int cursor = m_edit->cursorPosition();
    m_edit->setText(text);
    m_edit->setCursorPosition(cursor);
  }
  m_text = text;
  m_itemIndex = IndexOf(text);
  Change();
}

void TRzCustomComboBox::SetFrameController(TRzFrameController* value) {
  ChangeFrameController(m_frameController, value, this);
}

void TRzCustomComboBox::SetFrameProperty(const TRzFrameController& c, TRzFrameControllerProperty property) {
  using P = TRzFrameControllerProperty;
  // Copies the one named setting from the controller through the matching setter; fcpAll changes
  // nothing here.
  switch (property) {
  case P::fcpColor: SetColor(c.Color()); break;
  case P::fcpFocusColor: SetFocusColor(c.FocusColor()); break;
  case P::fcpDisabledColor: SetDisabledColor(c.DisabledColor()); break;
  case P::fcpReadOnlyColor: SetReadOnlyColor(c.ReadOnlyColor()); break;
  case P::fcpReadOnlyColorOnFocus: SetReadOnlyColorOnFocus(c.ReadOnlyColorOnFocus()); break;
  case P::fcpParentColor: SetParentColor(c.ParentColor()); break;
  case P::fcpFlatButtonColor: SetFlatButtonColor(c.FlatButtonColor()); break;
  case P::fcpFlatButtons: SetFlatButtons(c.FlatButtons()); break;
  case P::fcpFrameColor: SetFrameColor(c.FrameColor()); break;
  case P::fcpFrameHotColor: SetFrameHotColor(c.FrameHotColor()); break;
  case P::fcpFrameHotTrack: SetFrameHotTrack(c.FrameHotTrack()); break;
  case P::fcpFrameHotStyle: SetFrameHotStyle(c.FrameHotStyle()); break;
  case P::fcpFrameSides: SetFrameSides(c.FrameSides()); break;
  case P::fcpFrameStyle: SetFrameStyle(c.FrameStyle()); break;
  case P::fcpFrameVisible: SetFrameVisible(c.FrameVisible()); break;
  case P::fcpFramingPreference: SetFramingPreference(c.FramingPreference()); break;
  case P::fcpAll: break;
  }
}
