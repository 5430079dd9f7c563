// Menus for screen readers. The toolkit's own objects for their entries
// say an entry's text with every character it shows, angle brackets
// included, and call an entry that opens a submenu a menu item; these say
// the words, and such an entry is a menu (a popup menu, the toolkit's
// only menu role) holding its submenu. The access key stays the entry's
// key binding. The menus and the bar are objects of their own too, for
// the toolkit's find an entry's place only when it is a menu item.
#include "platform/qt/window/accessible_menus.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QAction>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QWindow>

namespace platform::qt {

namespace {

// The menu or menu bar that shows the entry; nullptr for an action shown
// in no menu.
QWidget* OwnerOf(QAction* action) {
  for (QObject* object : action->associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget == nullptr || widget == action->menu()) continue;
    if (qobject_cast<QMenu*>(widget) != nullptr || qobject_cast<QMenuBar*>(widget) != nullptr) {
      return widget;
    }
  }
  return nullptr;
}

QRect GeometryIn(QWidget* owner, QAction* action) {
  if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->actionGeometry(action);
  if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->actionGeometry(action);
  return QRect();
}

QAction* ActiveIn(QWidget* owner) {
  if (auto* menu = qobject_cast<QMenu*>(owner)) return menu->activeAction();
  if (auto* bar = qobject_cast<QMenuBar*>(owner)) return bar->activeAction();
  return nullptr;
}

class MenuEntryAccessible : public QAccessibleInterface, public QAccessibleActionInterface {
 public:
  MenuEntryAccessible(QWidget* owner, QAction* action) : owner_(owner), action_(action) {}

  void* interface_cast(QAccessible::InterfaceType type) override {
    if (type == QAccessible::ActionInterface) return static_cast<QAccessibleActionInterface*>(this);
    return nullptr;
  }
  bool isValid() const override { return !owner_.isNull() && !action_.isNull(); }
  QObject* object() const override { return action_.data(); }
  QWindow* window() const override { return owner_ ? owner_->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(owner_.data());
  }
  QAccessibleInterface* child(int index) const override {
    if (index != 0 || !isValid() || action_->menu() == nullptr) return nullptr;
    return QAccessible::queryAccessibleInterface(action_->menu());
  }
  int childCount() const override { return isValid() && action_->menu() != nullptr ? 1 : 0; }
  int indexOfChild(const QAccessibleInterface* child) const override {
    return child != nullptr && child == this->child(0) ? 0 : -1;
  }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return QString();
    if (kind == QAccessible::Name) return SpokenEntryName(action_->text());
    if (kind == QAccessible::Accelerator) return AccessKey();
    return QString();
  }
  void setText(QAccessible::Text, const QString&) override {}
  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect local = GeometryIn(owner_, action_);
    return QRect(owner_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override {
    if (!isValid()) return QAccessible::MenuItem;
    if (action_->isSeparator()) return QAccessible::Separator;
    return action_->menu() != nullptr ? QAccessible::PopupMenu : QAccessible::MenuItem;
  }
  QAccessible::State state() const override {
    QAccessible::State state;
    if (!isValid()) {
      state.invalid = true;
      return state;
    }
    state.focusable = true;
    state.invisible = !owner_->isVisible() || !action_->isVisible();
    state.focused = ActiveIn(owner_) == action_;
    state.disabled = action_->isSeparator() || !action_->isEnabled();
    state.hasPopup = action_->menu() != nullptr;
    state.checkable = action_->isCheckable();
    state.checked = action_->isChecked();
    return state;
  }

  QStringList actionNames() const override {
    if (!isValid() || action_->isSeparator() || !action_->isEnabled()) return {};
    return {action_->menu() != nullptr ? showMenuAction() : pressAction()};
  }
  void doAction(const QString& name) override {
    if (!isValid() || !action_->isEnabled()) return;
    if (name == pressAction()) {
      action_->trigger();
    } else if (name == showMenuAction()) {
      if (auto* menu = qobject_cast<QMenu*>(owner_)) menu->setActiveAction(action_);
      if (auto* bar = qobject_cast<QMenuBar*>(owner_)) bar->setActiveAction(action_);
    }
  }
  QStringList keyBindingsForAction(const QString&) const override {
    const QString key = AccessKey();
    return key.isEmpty() ? QStringList() : QStringList{key};
  }

 private:
  QString AccessKey() const {
    return QKeySequence::mnemonic(action_->text()).toString(QKeySequence::NativeText);
  }

  QPointer<QWidget> owner_;
  QPointer<QAction> action_;
};

// A menu or the menu bar: its entries are its children, each found by its
// action, whatever the entry's role (the toolkit's own objects find only
// menu items). A menu's parent is the entry that opens it.
class MenuAccessible : public QAccessibleWidget {
 public:
  MenuAccessible(QWidget* menu, QAccessible::Role role) : QAccessibleWidget(menu, role) {}

  int childCount() const override { return static_cast<int>(widget()->actions().size()); }
  QAccessibleInterface* child(int index) const override {
    const QList<QAction*> actions = widget()->actions();
    if (index < 0 || index >= actions.size()) return nullptr;
    return QAccessible::queryAccessibleInterface(actions[index]);
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    auto* action = child != nullptr ? qobject_cast<QAction*>(child->object()) : nullptr;
    return action != nullptr ? static_cast<int>(widget()->actions().indexOf(action)) : -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < childCount(); ++i) {
      QAccessibleInterface* entry = child(i);
      if (entry != nullptr && entry->rect().contains(x, y)) return entry;
    }
    return nullptr;
  }
  QAccessibleInterface* parent() const override {
    auto* menu = qobject_cast<QMenu*>(widget());
    if (menu != nullptr && OwnerOf(menu->menuAction()) != nullptr) {
      return QAccessible::queryAccessibleInterface(menu->menuAction());
    }
    return QAccessibleWidget::parent();
  }
  QString text(QAccessible::Text kind) const override {
    auto* menu = qobject_cast<QMenu*>(widget());
    if (kind == QAccessible::Name && menu != nullptr) return SpokenEntryName(menu->title());
    return QAccessibleWidget::text(kind);
  }
};

QAccessibleInterface* MenuEntryFactory(const QString&, QObject* object) {
  if (auto* menu = qobject_cast<QMenu*>(object)) {
    return new MenuAccessible(menu, QAccessible::PopupMenu);
  }
  if (auto* bar = qobject_cast<QMenuBar*>(object)) {
    return new MenuAccessible(bar, QAccessible::MenuBar);
  }
  auto* action = qobject_cast<QAction*>(object);
  if (action == nullptr) return nullptr;
  QWidget* owner = OwnerOf(action);
  return owner != nullptr ? new MenuEntryAccessible(owner, action) : nullptr;
}

}  // namespace

QString SpokenEntryName(const QString& text) {
  QString name;
  for (qsizetype i = 0; i < text.size(); ++i) {
    const QChar c = text[i];
    // "<&R>": the brackets round a marked key show it, and are not words.
    if (c == u'<' && i + 3 < text.size() && text[i + 1] == u'&' && text[i + 3] == u'>') {
      name += text[i + 2];
      i += 3;
    } else if (c == u'&') {
      if (++i < text.size()) name += text[i];  // "&X" shows X, "&&" shows "&"
    } else {
      name += c;
    }
  }
  return name;
}

void InstallAccessibleMenus() { QAccessible::installFactory(MenuEntryFactory); }

}  // namespace platform::qt
