// The list window's rows for screen readers. Only the rows on screen are
// objects, so a list of ten thousand lines costs no more than a list of
// thirty: the canvas keeps the texts drawn on it, a row each, and a row's
// object stands for the row at its place, whatever line it shows. When
// the program scrolls, the rows whose text changed are announced with the
// next frame, and the top row takes the focus, as the current item of an
// item view does, so that the reader speaks the line scrolled to.
#include "platform/qt/listwindow/accessible_rows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QPointer>
#include <QWindow>
#include <algorithm>

#include "platform/qt/canvas/canvas.h"
#include "platform/qt/listwindow/list_window.h"
#include "platform/qt/shown_text.h"

namespace platform::qt {

namespace {

// The name of a row: its text as drawn, without the blanks that fill it to
// the width of the window.
QString RowName(const std::string& text, bool prefix) {
  QString name = Shown(text, prefix).characters;
  qsizetype end = name.size();
  while (end > 0 && name[end - 1] == u' ') --end;
  name.truncate(end);
  return name;
}

// One row: no object of its own, only its canvas's record of it.
class RowAccessible : public QAccessibleInterface {
 public:
  RowAccessible(Canvas* canvas, int index) : canvas_(canvas), index_(index) {}

  bool isValid() const override {
    return !canvas_.isNull() && index_ < static_cast<int>(canvas_->Rows().size());
  }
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
    return canvas_->Rows()[static_cast<std::size_t>(index_)].text;
  }
  void setText(QAccessible::Text, const QString&) override {}

  QRect rect() const override {
    if (!isValid()) return QRect();
    const QRect local = canvas_->Rows()[static_cast<std::size_t>(index_)].rect & canvas_->rect();
    return QRect(canvas_->mapToGlobal(local.topLeft()), local.size());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = index_ == 0;
    state.focused = index_ == 0 && canvas_ && canvas_->hasFocus();
    state.invisible = !isValid() || !canvas_->isVisible();
    return state;
  }

 private:
  QPointer<Canvas> canvas_;
  int index_;
};

// The canvas of a list window: a list of the rows it shows.
class RowsAccessible : public QAccessibleWidget {
 public:
  explicit RowsAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::List) {}
  ~RowsAccessible() override {
    for (QAccessible::Id id : rowIds_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return RowsShown(); }
  QAccessibleInterface* child(int index) const override { return Row(index); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    for (int i = 0; i < RowsShown() && i < static_cast<int>(rowIds_.size()); ++i) {
      if (QAccessible::accessibleInterface(rowIds_[static_cast<std::size_t>(i)]) == child) return i;
    }
    return -1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    for (int i = 0; i < RowsShown(); ++i) {
      if (Row(i)->rect().contains(x, y)) return Row(i);
    }
    return nullptr;
  }

  // The row's interface, made and registered at its first use.
  QAccessibleInterface* Row(int index) const {
    if (index < 0 || index >= RowsShown()) return nullptr;
    while (static_cast<int>(rowIds_.size()) <= index) {
      auto* row = new RowAccessible(CanvasWidget(), static_cast<int>(rowIds_.size()));
      rowIds_.push_back(QAccessible::registerAccessibleInterface(row));
    }
    return QAccessible::accessibleInterface(rowIds_[static_cast<std::size_t>(index)]);
  }

 private:
  Canvas* CanvasWidget() const { return static_cast<Canvas*>(widget()); }
  int RowsShown() const { return static_cast<int>(CanvasWidget()->Rows().size()); }

  mutable std::vector<QAccessible::Id> rowIds_;
};

void Announce(Canvas* canvas, int row, QAccessible::Event kind) {
  auto* list = dynamic_cast<RowsAccessible*>(QAccessible::queryAccessibleInterface(canvas));
  if (list == nullptr || list->Row(row) == nullptr) return;
  if (kind == QAccessible::Focus) {
    // As item views tell of their current item: the list, and which child.
    QAccessibleEvent event(list, kind);
    event.setChild(row);
    QAccessible::updateAccessibility(&event);
  } else {
    QAccessibleEvent event(list->Row(row), kind);
    QAccessible::updateAccessibility(&event);
  }
}

}  // namespace

QAccessibleInterface* ListAccessible(QObject* object) {
  if (auto* list = dynamic_cast<ListWindow*>(object)) {
    return new QAccessibleWidget(list, QAccessible::Window);
  }
  auto* canvas = dynamic_cast<Canvas*>(object);
  if (canvas != nullptr && canvas->KeepsRows()) return new RowsAccessible(canvas);
  return nullptr;
}

void Canvas::NoteRow(const QRect& rect, std::string_view text, bool prefix) {
  auto at = std::lower_bound(rowNews_.begin(), rowNews_.end(), rect.top(),
                             [](const RowNews& row, int top) { return row.rect.top() < top; });
  if (at == rowNews_.end() || at->rect.top() != rect.top()) at = rowNews_.insert(at, RowNews{});
  at->text.assign(text);
  at->prefix = prefix;
  at->rect = rect;
  rowsWaiting_ = true;
}

void Canvas::ForgetRows(const QRect& fill) {
  const QRect image = image_.rect();
  auto covered = [&](const RowNews& row) { return fill.contains(row.rect & image); };
  auto gone = std::remove_if(rowNews_.begin(), rowNews_.end(), covered);
  if (gone == rowNews_.end()) return;
  rowNews_.erase(gone, rowNews_.end());
  rowsWaiting_ = true;
}

// At a frame: nobody listening, the rows wait until somebody asks.
void Canvas::AnnounceRows() {
  if (QAccessible::isActive()) UpdateRows();
}

// Turns the rows as drawn into names and tells a listening screen reader
// what changed.
void Canvas::UpdateRows() {
  if (!rowsWaiting_) return;
  rowsWaiting_ = false;  // before the announcements, which read the rows
  const bool listening = QAccessible::isActive();
  const std::size_t before = rows_.size();
  rows_.resize(rowNews_.size());
  bool topChanged = false;
  std::vector<int> renamed;
  for (std::size_t i = 0; i < rowNews_.size(); ++i) {
    QString name = RowName(rowNews_[i].text, rowNews_[i].prefix);
    rows_[i].rect = rowNews_[i].rect;
    if (i < before && rows_[i].text == name) continue;
    rows_[i].text = std::move(name);
    if (i < before) renamed.push_back(static_cast<int>(i));
    if (i == 0) topChanged = true;
  }
  if (!listening) return;
  for (std::size_t i = before; i < rows_.size(); ++i) {
    Announce(this, static_cast<int>(i), QAccessible::ObjectCreated);
  }
  for (int row : renamed) Announce(this, row, QAccessible::NameChanged);
  if (topChanged && hasFocus()) Announce(this, 0, QAccessible::Focus);
}

}  // namespace platform::qt
