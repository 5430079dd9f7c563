// The painted panels of the main window's status bar for screen readers:
// the canvas is an accessible object with one child per panel, named by the
// text the panel shows, and every change of text or place is announced.
// After the panels stands the status line's message as a notification,
// shown with each new message, so that a reader speaks it as it appears.
#include "platform/qt/window/accessible_panels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QApplication>

#include "platform/qt/canvas/canvas.h"
#include "platform/qt/canvas/painted_part.h"
#include "platform/qt/listwindow/accessible_rows.h"
#include "platform/qt/qt_convert.h"
#include "platform/qt/registry.h"
#include "platform/qt/shown_text.h"
#include "platform/window.h"

namespace platform {

namespace qt {

namespace {

// The message panel is the status bar proper; the date and the clock are
// plain texts beside it. In the order of platform::Panel.
constexpr QAccessible::Role kPanelRoles[] = {QAccessible::StatusBar, QAccessible::StaticText,
                                             QAccessible::StaticText};
constexpr int kPanelCount = static_cast<int>(std::size(kPanelRoles));
constexpr int kMessagePanel = static_cast<int>(Panel::Status);

// One panel: no object of its own, only its canvas's record of it.
class PanelAccessible : public PaintedPart {
 public:
  PanelAccessible(Canvas* canvas, int index) : PaintedPart(canvas), index_(index) {}

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return QString();
    return PaintedOn()->Panels()[index_].text;
  }
  QRect rect() const override {
    return isValid() ? OnScreen(PaintedOn()->Panels()[index_].rect) : QRect();
  }
  QAccessible::Role role() const override { return kPanelRoles[index_]; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid() || !PaintedOn()->isVisible();
    return state;
  }

 private:
  int index_;
};

// The status line's message as it appears: a notification, showing while
// the message panel holds a text. A screen reader speaks a notification
// as it is shown, wherever the focus is, which it does not do for a
// status bar's change of name.
class MessageAccessible : public PaintedPart {
 public:
  using PaintedPart::PaintedPart;

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return QString();
    return PaintedOn()->Panels()[kMessagePanel].text;
  }
  QRect rect() const override {
    return isValid() ? OnScreen(PaintedOn()->Panels()[kMessagePanel].rect) : QRect();
  }
  QAccessible::Role role() const override { return QAccessible::Notification; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid() || !PaintedOn()->isVisible() || text(QAccessible::Name).isEmpty();
    return state;
  }
};

// A canvas: its child widgets (the toolbar) first, then its panels and the
// status line's message.
class CanvasAccessible : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client) {}
  ~CanvasAccessible() override {
    for (QAccessible::Id id : partIds_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return WidgetChildren() + PartsShown(); }
  QAccessibleInterface* child(int index) const override {
    if (index < WidgetChildren()) return QAccessibleWidget::child(index);
    return Part(index - WidgetChildren());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < static_cast<int>(partIds_.size()); ++i) {
      if (QAccessible::accessibleInterface(partIds_[i]) == child) return WidgetChildren() + i;
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < kPanelCount && i < PartsShown(); ++i) {
      if (Part(i)->rect().contains(x, y)) return Part(i);
    }
    return QAccessibleWidget::childAt(x, y);
  }

  // The part's interface, made and registered at its first use: a panel
  // by its index, the message after the last panel; nullptr before the
  // program has told the canvas of its panels.
  QAccessibleInterface* Part(int index) const {
    if (index < 0 || index >= PartsShown()) return nullptr;
    while (static_cast<int>(partIds_.size()) <= index) {
      const int made = static_cast<int>(partIds_.size());
      QAccessibleInterface* part = nullptr;
      if (made < kPanelCount) {
        part = new PanelAccessible(CanvasWidget(), made);
      } else {
        part = new MessageAccessible(CanvasWidget());
      }
      partIds_.push_back(QAccessible::registerAccessibleInterface(part));
    }
    return QAccessible::accessibleInterface(partIds_[index]);
  }

 private:
  Canvas* CanvasWidget() const { return static_cast<Canvas*>(widget()); }
  int WidgetChildren() const { return QAccessibleWidget::childCount(); }
  int PartsShown() const {
    const int panels = static_cast<int>(CanvasWidget()->Panels().size());
    return panels > 0 ? panels + 1 : 0;
  }

  mutable std::vector<QAccessible::Id> partIds_;
};

QAccessibleInterface* CanvasFactory(const QString&, QObject* object) {
  if (QAccessibleInterface* list = ListAccessible(object)) return list;
  if (auto* canvas = dynamic_cast<Canvas*>(object)) return new CanvasAccessible(canvas);
  return nullptr;
}

void Announce(Canvas* canvas, int index, QAccessible::Event kind) {
  if (!QAccessible::isActive()) return;
  auto* accessible = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
  QAccessibleInterface* part = accessible != nullptr ? accessible->Part(index) : nullptr;
  if (part == nullptr) return;
  QAccessibleEvent event(part, kind);
  QAccessible::updateAccessibility(&event);
}

}  // namespace

void InstallAccessiblePanels() { QAccessible::installFactory(CanvasFactory); }

void Canvas::TellPanel(int index, Rect where, std::string_view text) {
  if (news_.size() < static_cast<std::size_t>(kPanelCount)) news_.resize(kPanelCount);
  PanelNews& news = news_[static_cast<std::size_t>(index)];
  news.text.assign(text);
  news.where = where;
  news.announced = false;
  if (!newsWaiting_) {
    newsWaiting_ = true;
    update(ToQRect(where));  // a frame to announce it with, even when nothing is drawn
  }
}

void Canvas::AnnouncePanels() {
  if (!newsWaiting_) return;
  newsWaiting_ = false;
  if (panels_.size() < static_cast<std::size_t>(kPanelCount)) panels_.resize(kPanelCount);
  for (int index = 0; index < static_cast<int>(news_.size()); ++index) {
    PanelNews& news = news_[static_cast<std::size_t>(index)];
    if (news.announced) continue;
    news.announced = true;
    PanelText& shown = panels_[static_cast<std::size_t>(index)];
    const QString characters = Shown(news.text, true).characters;
    const QRect rect = ToQRect(news.where);
    if (shown.rect != rect) {
      shown.rect = rect;
      Announce(this, index, QAccessible::LocationChanged);
    }
    if (shown.text != characters) {
      shown.text = characters;
      Announce(this, index, QAccessible::NameChanged);
      // While a menu is open the status line holds the highlighted entry's
      // hint, which the reader need not hear over the entry itself.
      if (index == kMessagePanel && QApplication::activePopupWidget() == nullptr) {
        Announce(this, kPanelCount,
                 characters.isEmpty() ? QAccessible::ObjectHide : QAccessible::ObjectShow);
      }
    }
  }
}

}  // namespace qt

void SetPanelText(WindowHandle window, Panel panel, Rect where, std::string_view text) {
  qt::Canvas* canvas = qt::CanvasOf(window);
  if (canvas == nullptr) return;
  canvas->TellPanel(static_cast<int>(panel), where, text);
}

}  // namespace platform
