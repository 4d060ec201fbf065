#include "platform/widgets/TComboBox.h"

#include <QComboBox>
#include <QStyleOptionComboBox>
#include <QStyledItemDelegate>
#include <QStylePainter>

#include "platform/threads/EventGuard.h"

namespace {

/// Rows of one fixed height in the open list.
class FixedRowDelegate : public QStyledItemDelegate {
public:
  FixedRowDelegate(int height, QObject* parent) : QStyledItemDelegate(parent), m_height(height) {}

  QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override {
    QSize size = QStyledItemDelegate::sizeHint(option, index);
    size.setHeight(m_height);
    return size;
  }

private:
  int m_height;
};

/// The list's box. While it holds the focus its text is shown selected (in
/// the highlight colours) at once, as a drop-down list shows the focus,
/// rather than the style's frame that only a Tab key brings.
class SelectedTextBox : public QComboBox {
public:
  using QComboBox::QComboBox;

protected:
  void paintEvent(QPaintEvent* event) override {
    if (!hasFocus() || currentIndex() < 0) {
      QComboBox::paintEvent(event);
      return;
    }
    QStylePainter painter(this);
    QStyleOptionComboBox option;
    initStyleOption(&option);
    painter.drawComplexControl(QStyle::CC_ComboBox, option);
    const QRect field = style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, this);
    painter.fillRect(field, ToQColor(clHighlight));
    const QColor text = ToQColor(clHighlightText);
    for (QPalette::ColorRole role : {QPalette::Text, QPalette::ButtonText, QPalette::WindowText}) {
      option.palette.setColor(role, text);
    }
    painter.drawControl(QStyle::CE_ComboBoxLabel, option);
  }
};

}  // namespace

TComboBox::TComboBox(QWidget* parent) : TWinControl(parent), m_box(new SelectedTextBox(this)) {
  SetBounds(0, 0, 145, 21);
  SetColor(clWindow);
  SetTakesClickFocus(true);
  SetTabStop(true);
  m_box->setEditable(false);
  m_box->setGeometry(0, 0, Width(), Height());
  m_box->setFont(Font().ToQFont());
  m_box->setMaxVisibleItems(8);
  setFocusProxy(m_box);
  // activated comes from the user only (mouse, keys, wheel), never from code.
  QObject::connect(m_box, &QComboBox::activated, this, [this](int) { RunGuarded("TComboBox pick", [this] { Picked(); }); });
}

QStringList TComboBox::Items() const {
  QStringList items;
  for (int i = 0; i < m_box->count(); ++i) {
    items << m_box->itemText(i);
  }
  return items;
}

void TComboBox::SetItems(const QStringList& items) {
  m_box->clear();
  m_box->addItems(items);
  m_box->setCurrentIndex(-1);
}

void TComboBox::Add(const QString& item) {
  // The platform list selects the first item added; ours keeps the selection.
  const int index = m_box->currentIndex();
  m_box->addItem(item);
  m_box->setCurrentIndex(index);
}

void TComboBox::ClearItems() { m_box->clear(); }

int TComboBox::Count() const { return m_box->count(); }

int TComboBox::ItemIndex() const { return m_box->currentIndex(); }

void TComboBox::SetItemIndex(int value) { m_box->setCurrentIndex(value >= 0 && value < Count() ? value : -1); }

QString TComboBox::Text() const { return m_box->currentIndex() >= 0 ? m_box->currentText() : QString(); }

void TComboBox::SetItemHeight(int value) {
  m_itemHeight = value;
  // The box would keep the delegate it replaces as its child until it goes.
  QAbstractItemDelegate* replaced = m_box->itemDelegate();
  m_box->setItemDelegate(value > 0 ? new FixedRowDelegate(value, m_box) : new QStyledItemDelegate(m_box));
  delete replaced;
}

void TComboBox::SetEnabled(bool value) {
  TWinControl::SetEnabled(value);
  m_box->setEnabled(value);
}

void TComboBox::Picked() {
  Click();
  if (OnSelect) {
    Raise(OnSelect, this);
  } else {
    Raise(OnChange, this);
  }
}

void TComboBox::resizeEvent(QResizeEvent* event) {
  TWinControl::resizeEvent(event);
  m_box->setGeometry(0, 0, Width(), Height());
}

void TComboBox::FontChanged() {
  TWinControl::FontChanged();
  m_box->setFont(Font().ToQFont());
}
