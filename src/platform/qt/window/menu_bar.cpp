// The menu bar from the program's menu tree, and what the menu-select hook
// hears while the user moves through it: the command id of a highlighted
// item, kSubmenuItem for a menu title or an item that opens a submenu, and
// 0 once the menus have closed. A menu standing at the bar's right end
// follows a separator that the bar's style lays out as a right flush.
#include "platform/qt/window/menu_bar.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QMenu>
#include <QMenuBar>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QTimer>

#include "platform/hooks.h"
#include "platform/qt/events/event_queue.h"
#include "platform/qt/hooks/hooks.h"
#include "platform/qt/qt_convert.h"

namespace platform::qt {

namespace {

// The last report, so that the hook hears each highlight once.
struct Tracking {
  bool open = false;
  int id = 0;
  const QAction* action = nullptr;
};
Tracking g_tracking;

void Report(int id, const QAction* action) {
  if (g_tracking.open && g_tracking.id == id && g_tracking.action == action) return;
  g_tracking = Tracking{true, id, action};
  if (MenuSelectHook hook = CurrentMenuSelectHook()) hook(id);
}

int ReportedId(const QAction* action) {
  return action->menu() != nullptr ? kSubmenuItem : action->data().toInt();
}

// Whether the menus are still in use is clear only once the toolkit has
// finished switching from one menu to the next.
void CheckClosed(QMenuBar* bar) {
  QTimer::singleShot(0, bar, [bar] {
    if (!g_tracking.open || QApplication::activePopupWidget() != nullptr) return;
    if (bar->hasFocus()) {  // back on the bar's titles, from the keyboard
      if (QAction* title = bar->activeAction()) Report(kSubmenuItem, title);
      return;
    }
    g_tracking = Tracking{};
    if (MenuSelectHook hook = CurrentMenuSelectHook()) hook(0);
  });
}

// The bar leaves its keyboard mode by losing the focus.
class BarWatcher : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (event->type() == QEvent::FocusOut) CheckClosed(static_cast<QMenuBar*>(object));
    return false;
  }
};

// Lays out the menus after a separator at the bar's right end.
class RightFlushStyle : public QProxyStyle {
 public:
  using QProxyStyle::QProxyStyle;
  int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                QStyleHintReturn* data) const override {
    if (hint == SH_DrawMenuBarSeparator) return 1;
    return QProxyStyle::styleHint(hint, option, widget, data);
  }
};

void AddItems(QMenu* menu, const std::vector<MenuItem>& items, WindowHandle window) {
  QObject::connect(menu, &QMenu::hovered,
                   [](QAction* action) { Report(ReportedId(action), action); });
  for (const MenuItem& item : items) {
    if (item.separator) {
      menu->addSeparator();
    } else if (!item.submenu.empty()) {
      AddItems(menu->addMenu(qt::ToQString(item.text)), item.submenu, window);
    } else {
      QAction* action = menu->addAction(qt::ToQString(item.text));
      action->setData(item.id);
      int id = item.id;
      QObject::connect(action, &QAction::triggered,
                       [window, id] { EnqueueCommand(window, id, CommandSource::Menu); });
    }
  }
}

void AddTitle(QMenuBar* bar, const MenuItem& item, WindowHandle window) {
  if (item.submenu.empty()) {  // a command on the bar itself
    QAction* action = bar->addAction(qt::ToQString(item.text));
    action->setData(item.id);
    int id = item.id;
    QObject::connect(action, &QAction::triggered,
                     [window, id] { EnqueueCommand(window, id, CommandSource::Menu); });
    return;
  }
  QMenu* menu = bar->addMenu(qt::ToQString(item.text));
  QObject::connect(menu, &QMenu::aboutToShow, [menu] { Report(kSubmenuItem, menu->menuAction()); });
  QObject::connect(menu, &QMenu::aboutToHide, [bar] { CheckClosed(bar); });
  AddItems(menu, item.submenu, window);
}

}  // namespace

void BuildMenuBar(QMenuBar* bar, WindowHandle window, const std::vector<MenuItem>& menu) {
  bar->setNativeMenuBar(false);
  bool flushRight = false;
  for (const MenuItem& item : menu) {
    if (item.rightJustified && !flushRight) {
      flushRight = true;
      bar->addSeparator();
    }
    AddTitle(bar, item, window);
  }
  if (flushRight) {
    auto* style = new RightFlushStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(bar);
    bar->setStyle(style);
  }
  // Moving along the titles from the keyboard, with no menu open.
  QObject::connect(bar, &QMenuBar::hovered, [bar](QAction* action) {
    if (bar->hasFocus() && QApplication::activePopupWidget() == nullptr) {
      Report(ReportedId(action), action);
    }
  });
  bar->installEventFilter(new BarWatcher(bar));
}

}  // namespace platform::qt
