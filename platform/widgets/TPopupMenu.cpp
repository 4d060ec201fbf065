/*
 * Menu items form a tree of plain data. Each Popup builds a fresh, self-deleting QMenu from the
 * visible items: a "-" caption becomes a separator, an item with sub-items becomes a sub-menu, and
 * a chosen action calls its item's Click. CloseUp closes that QMenu, which then deletes itself, so
 * every showing starts from a new menu.
 */
#include "platform/widgets/TPopupMenu.h"

#include <QAction>
#include <QMenu>
#include <QPoint>

namespace {

std::unique_ptr<TMenuItem> MakeItem(const QString& caption, TNotifyEvent onClick) {
  auto item = std::make_unique<TMenuItem>();
  item->Caption = caption;
  item->OnClick = std::move(onClick);
  return item;
}

/// Adds the visible items to menu as actions (separators for "-", sub-menus
/// for items with sub-items); a triggered action clicks its item.
void AddMenuItemActions(QMenu& menu, const std::vector<TMenuItem*>& items) {
  for (TMenuItem* item : items) {
    if (!item->Visible) {
      continue;
    }
    if (item->Caption == QLatin1String("-")) {
      menu.addSeparator();
      continue;
    }
    // A sub-menu takes only its item's Caption and Enabled. That item's OnClick and Checked go
    // unused, because a choice inside the sub-menu clicks a sub-item.
    if (item->Count() > 0) {
      QMenu* sub = menu.addMenu(item->Caption);
      sub->setEnabled(item->Enabled);
      std::vector<TMenuItem*> subItems;
      for (int i = 0; i < item->Count(); ++i) {
        subItems.push_back(&item->Item(i));
      }
      AddMenuItemActions(*sub, subItems);
      continue;
    }
    QAction* action = menu.addAction(item->Caption);
    action->setEnabled(item->Enabled);
    // An item is checkable only while Checked, so an unchecked item draws no check box.
    action->setCheckable(item->Checked);
    action->setChecked(item->Checked);
    // The connection's context is the menu, so it goes away when the menu deletes itself. Clear
    // calls CloseUp before freeing the items that these lambdas point to.
    QObject::connect(action, &QAction::triggered, &menu, [item] { item->Click(); });
  }
}

}  // namespace

TMenuItem& TMenuItem::Add(std::unique_ptr<TMenuItem> item) {
  m_items.push_back(std::move(item));
  return *m_items.back();
}

TMenuItem& TMenuItem::Add(const QString& caption, TNotifyEvent onClick) {
  return Add(MakeItem(caption, std::move(onClick)));
}

TPopupMenu::~TPopupMenu() { CloseUp(); }

TMenuItem& TPopupMenu::Add(std::unique_ptr<TMenuItem> item) {
  m_items.push_back(std::move(item));
  return *m_items.back();
}

TMenuItem& TPopupMenu::Add(const QString& caption, TNotifyEvent onClick) {
  return Add(MakeItem(caption, std::move(onClick)));
}

void TPopupMenu::Clear() {
  CloseUp();
  while (!m_items.empty()) {
    m_items.pop_back();
  }
}

void TPopupMenu::Popup(int screenX, int screenY) {
  // OnPopup runs before the build, so a handler can still add, hide or fill in items for this
  // showing.
  Raise(OnPopup, this);
  // Any earlier menu is closed and m_menu is reset, so IsShowing only reports the menu built
  // below.
  CloseUp();
  m_menu = new QMenu(m_parent);
  m_menu->setAttribute(Qt::WA_DeleteOnClose);
  std::vector<TMenuItem*> items;
  for (const auto& item : m_items) {
    items.push_back(item.get());
  }
  AddMenuItemActions(*m_menu, items);
  m_menu->popup(QPoint(screenX, screenY));
}

bool TPopupMenu::IsShowing() const { return m_menu && m_menu->isVisible(); }

void TPopupMenu::CloseUp() {
  if (m_menu) {
    m_menu->close();
    m_menu = nullptr;
  }
}
