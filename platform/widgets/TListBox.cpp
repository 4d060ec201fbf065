/*
 * Wraps a QListWidget that fills the control and follows its bounds, font and enabled state, with
 * the list as the focus proxy. Lines are added, read, removed and selected by row through the
 * list. A delegate gives every row the height held in m_itemHeight. The current row scrolls into
 * view only while the box is shown, and a hidden box catches up in showEvent.
 */
#include "platform/widgets/TListBox.h"

#include <QListWidget>
#include <QStyledItemDelegate>

namespace {

/// Gives every line the list box's item height.
class FixedHeightDelegate : public QStyledItemDelegate {
public:
  // Holds a reference rather than a copy, so the value SetItemHeight stores reaches every row at
  // the next layout.
  FixedHeightDelegate(const int& height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    // Keeps the style's width for the row and replaces only its height.
    return {QStyledItemDelegate::sizeHint(option, index).width(), m_height};
  }

private:
  const int& m_height;
};

}  // namespace

TListBox::TListBox(QWidget* parent) : TWinControl(parent), m_list(new QListWidget(this)) {
  SetBounds(0, 0, 121, 97);
  SetColor(clWindow);
  SetTakesClickFocus(true);
  SetTabStop(true);
  m_list->setGeometry(0, 0, Width(), Height());
  m_list->setFont(Font().ToQFont());
  // Uniform sizes let the view take one row's size for all rows, which the fixed-height delegate
  // makes true.
  m_list->setUniformItemSizes(true);
  m_list->setSelectionMode(QAbstractItemView::SingleSelection);
  m_list->setItemDelegate(new FixedHeightDelegate(m_itemHeight, m_list));
  setFocusProxy(m_list);
}

int TListBox::Add(const QString& line) {
  m_list->addItem(line);
  // addItem appends, so the new line is the last row.
  return m_list->count() - 1;
}

int TListBox::Count() const { return m_list->count(); }

QString TListBox::Item(int index) const {
  const QListWidgetItem* item = m_list->item(index);
  return item != nullptr ? item->text() : QString();
}

// takeItem gives null for a row out of range, and deleting null does nothing.
void TListBox::Delete(int index) { delete m_list->takeItem(index); }

void TListBox::Clear() { m_list->clear(); }

int TListBox::ItemIndex() const { return m_list->currentRow(); }

void TListBox::SetItemIndex(int index) {
  // An index out of range clears the current row: index 5 in a 3-line list sets -1.
  m_list->setCurrentRow(index >= 0 && index < m_list->count() ? index : -1);
  // A hidden list scrolls when it is shown: laying out thousands of lines
  // for every line added to a hidden list would cost more than it shows.
  if (isVisible()) {
    ScrollToCurrent();
  }
}

void TListBox::ScrollToCurrent() {
  if (QListWidgetItem* item = m_list->currentItem()) {
    m_list->scrollToItem(item);
  }
}

void TListBox::showEvent(QShowEvent* event) {
  TWinControl::showEvent(event);
  ScrollToCurrent();
}

void TListBox::SetItemHeight(int value) {
  m_itemHeight = value;
  // Makes the view ask the delegate again, so the rows take the new height at once.
  m_list->doItemsLayout();
}

void TListBox::SetEnabled(bool value) {
  TWinControl::SetEnabled(value);
  m_list->setEnabled(value);
}

void TListBox::resizeEvent(QResizeEvent* event) {
  TWinControl::resizeEvent(event);
  m_list->setGeometry(0, 0, Width(), Height());
}

void TListBox::FontChanged() {
  TWinControl::FontChanged();
  m_list->setFont(Font().ToQFont());
}
