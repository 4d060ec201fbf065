#pragma once

#include <memory>
#include <unordered_map>
#include <vector>

#include <QPointer>
#include <QString>

#include "platform/widgets/TPopupMenu.h"

class QAction;
class QMenuBar;
class QWidget;

/// A form's menu bar of named items. The items are plain data (TMenuItem):
/// code changes Caption, Visible, Checked or Enabled and then calls
/// Refresh, which brings the bar and its sub-menus in line with them; a
/// sub-menu is brought in line again each time it opens, so check marks are
/// always current. An item's action (and sub-menu) is made the first time it
/// is shown and updated in place from then on, so a refresh costs no memory
/// and may run from within an item's own click. Owns its items. GUI thread
/// only.
class TMainMenu : public TObject {
public:
  TMainMenu() = default;
  ~TMainMenu() override;
  TMainMenu(const TMainMenu&) = delete;
  TMainMenu& operator=(const TMainMenu&) = delete;

  /// Appends a top-level item and returns it.
  TMenuItem& Add(std::unique_ptr<TMenuItem> item);
  int Count() const { return int(m_items.size()); }
  TMenuItem& Item(int index) const { return *m_items.at(index); }
  /// The item (at any depth) with this Name, or nullptr.
  TMenuItem* Find(const QString& name) const;

  /// Creates the bar on form (called by TForm::SetMenu) and returns it.
  QMenuBar* CreateBar(QWidget& form);
  QMenuBar* Bar() const;
  /// Brings the bar in line with the items.
  void Refresh();

private:
  /// Gives owner (the bar or a sub-menu) the actions of the visible items,
  /// in their order, and their sub-menus theirs.
  void Update(QWidget& owner, const std::vector<TMenuItem*>& items);
  /// The action of item, made on owner the first time.
  QAction& ActionOf(TMenuItem& item, QWidget& owner);

  std::vector<std::unique_ptr<TMenuItem>> m_items;
  QPointer<QMenuBar> m_bar;
  /// Every item's action once shown; the bar and its menus own them.
  std::unordered_map<const TMenuItem*, QPointer<QAction>> m_actions;
};
