#include "platform/widgets/TMainMenu.h"

#include <QAction>
#include <QMenu>
#include <QMenuBar>

namespace {

TMenuItem* FindIn(TMenuItem& item, const QString& name) {
  if (item.Name == name) {
    return &item;
  }
  for (int i = 0; i < item.Count(); ++i) {
    if (TMenuItem* found = FindIn(item.Item(i), name)) {
      return found;
    }
  }
  return nullptr;
}

std::vector<TMenuItem*> SubItems(const TMenuItem& item) {
  std::vector<TMenuItem*> items;
  for (int i = 0; i < item.Count(); ++i) {
    items.push_back(&item.Item(i));
  }
  return items;
}

}  // namespace

TMainMenu::~TMainMenu() { delete m_bar; }

QMenuBar* TMainMenu::Bar() const { return m_bar; }

TMenuItem& TMainMenu::Add(std::unique_ptr<TMenuItem> item) {
  m_items.push_back(std::move(item));
  return *m_items.back();
}

TMenuItem* TMainMenu::Find(const QString& name) const {
  for (const auto& item : m_items) {
    if (TMenuItem* found = FindIn(*item, name)) {
      return found;
    }
  }
  return nullptr;
}

QMenuBar* TMainMenu::CreateBar(QWidget& form) {
  delete m_bar;
  m_bar = new QMenuBar(&form);
  m_bar->setNativeMenuBar(false);
  Refresh();
  return m_bar;
}

void TMainMenu::Refresh() {
  if (m_bar == nullptr) {
    return;
  }
  std::vector<TMenuItem*> items;
  for (const auto& item : m_items) {
    items.push_back(item.get());
  }
  Update(*m_bar, items);
}

// The setters do nothing when a value is unchanged, so an unchanged item
// neither repaints nor signals; setChecked emits toggled, never triggered.
void TMainMenu::Update(QWidget& owner, const std::vector<TMenuItem*>& items) {
  QList<QAction*> shown;
  for (TMenuItem* item : items) {
    if (!item->Visible) {
      continue;
    }
    QAction& action = ActionOf(*item, owner);
    // A separator's text would be drawn as a section title.
    const bool separator = item->Caption == QLatin1String("-");
    action.setSeparator(separator);
    action.setText(separator ? QString() : item->Caption);
    action.setEnabled(item->Enabled);
    action.setCheckable(item->Checked);
    action.setChecked(item->Checked);
    if (QMenu* menu = action.menu()) {
      Update(*menu, SubItems(*item));
    }
    shown.append(&action);
  }
  if (owner.actions() == shown) {
    return;
  }
  // Taken out, hidden actions stay the owner's children for when their
  // items are shown again.
  for (QAction* action : owner.actions()) {
    owner.removeAction(action);
  }
  owner.addActions(shown);
}

QAction& TMainMenu::ActionOf(TMenuItem& item, QWidget& owner) {
  QPointer<QAction>& action = m_actions[&item];
  if (action != nullptr && (item.Count() == 0 || action->menu() != nullptr)) {
    return *action;
  }
  // An item that has gained sub-items since: its plain action is freed
  // later, as this may run from within that action's own triggered signal.
  if (action != nullptr) {
    action->deleteLater();
  }
  if (item.Count() > 0) {
    auto* menu = new QMenu(&owner);
    QObject::connect(menu, &QMenu::aboutToShow, menu, [this, menu, &item] { Update(*menu, SubItems(item)); });
    action = menu->menuAction();
  } else {
    action = new QAction(&owner);
    // Bound to the action itself: a bar or menu that takes an action out
    // (an item hidden) cuts every connection of that action to itself.
    QObject::connect(action, &QAction::triggered, action, [&item] { item.Click(); });
  }
  // Found by the item's name whatever the language of its caption.
  action->setObjectName(item.Name);
  return *action;
}
