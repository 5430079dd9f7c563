// The painted panels of the main window's status bar for screen readers:
// the canvas is an accessible object with one child per panel, named by the
// text the panel shows, and every change of text or place is announced.
#include "platform/qt/window/accessible_panels.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>

#include "platform/qt/canvas/canvas.h"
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

// One panel: no object of its own, only its canvas's record of it.
class PanelAccessible : public QAccessibleInterface {
 public:
  PanelAccessible(Canvas* canvas, int index) : canvas_(canvas), index_(index) {}

  bool isValid() const override { return !canvas_.isNull(); }
  QObject* object() const override { return nullptr; }
  QWindow* window() const override { return canvas_ ? canvas_->window()->windowHandle() : nullptr; }
  QAccessibleInterface* parent() const override {
    return QAccessible::queryAccessibleInterface(canvas_.data());
  }
  QAccessibleInterface* child(int) const override { return nullptr; }
  int childCount() const override { return 0; }
  int indexOfChild(const QAccessibleInterface*) const override { return -1; }
  QAccessibleInterface* childAt(int, int) const override { return nullptr; }

  QString text(QAccessible::Text kind) const override {
    if (kind != QAccessible::Name || !isValid()) return QString();
    return canvas_->Panels()[index_].text;
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect local = canvas_->Panels()[index_].rect;
    return QRect(canvas_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return kPanelRoles[index_]; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.invisible = !isValid() || !canvas_->isVisible();
    return state;
  }

 private:
  QPointer<Canvas> canvas_;
  int index_;
};

// A canvas: its child widgets (the toolbar) first, then its panels.
class CanvasAccessible : public QAccessibleWidget {
 public:
  explicit CanvasAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::Client) {}
  ~CanvasAccessible() override {
    for (QAccessible::Id id : panelIds_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return WidgetChildren() + PanelsShown(); }
  QAccessibleInterface* child(int index) const override {
    if (index < WidgetChildren()) return QAccessibleWidget::child(index);
    return Panel(index - WidgetChildren());
  }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < static_cast<int>(panelIds_.size()); ++i) {
      if (QAccessible::accessibleInterface(panelIds_[i]) == child) return WidgetChildren() + i;
    }
    return QAccessibleWidget::indexOfChild(child);
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < PanelsShown(); ++i) {
      if (Panel(i)->rect().contains(x, y)) return Panel(i);
    }
    return QAccessibleWidget::childAt(x, y);
  }

  // The panel's interface, made and registered at its first use; nullptr
  // before the program has told the canvas of its panels.
  QAccessibleInterface* Panel(int index) const {
    if (index < 0 || index >= PanelsShown()) return nullptr;
    while (static_cast<int>(panelIds_.size()) <= index) {
      auto* panel = new PanelAccessible(CanvasWidget(), static_cast<int>(panelIds_.size()));
      panelIds_.push_back(QAccessible::registerAccessibleInterface(panel));
    }
    return QAccessible::accessibleInterface(panelIds_[index]);
  }

 private:
  Canvas* CanvasWidget() const { return static_cast<Canvas*>(widget()); }
  int WidgetChildren() const { return QAccessibleWidget::childCount(); }
  int PanelsShown() const { return static_cast<int>(CanvasWidget()->Panels().size()); }

  mutable std::vector<QAccessible::Id> panelIds_;
};

QAccessibleInterface* CanvasFactory(const QString&, QObject* object) {
  if (QAccessibleInterface* list = ListAccessible(object)) return list;
  if (auto* canvas = dynamic_cast<Canvas*>(object)) return new CanvasAccessible(canvas);
  return nullptr;
}

void Announce(Canvas* canvas, int index, QAccessible::Event kind) {
  if (!QAccessible::isActive()) return;
  auto* accessible = dynamic_cast<CanvasAccessible*>(QAccessible::queryAccessibleInterface(canvas));
  QAccessibleInterface* panel = accessible != nullptr ? accessible->Panel(index) : nullptr;
  if (panel == nullptr) return;
  QAccessibleEvent event(panel, kind);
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
