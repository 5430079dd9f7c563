// The list window's lines for screen readers. The list holds one child for
// each line of the whole list, as the item views of long lists do, so that
// a reader's place is the line's place in the list ("30 of 10001"); the
// children are made only when a reader asks for them, so a list of ten
// thousand lines costs no more than one of thirty. A line's name is its
// text as drawn while it is on screen, and nothing while it is not; its
// description is its place. The canvas keeps the texts drawn on it, a row
// each. The line at the top holds the focus, as the current item of an
// item view does: when the program scrolls to another top line, that
// line's own object takes the focus with the next frame, so that the
// reader speaks the line moved to; rows renamed in place (a scroll
// sideways) are announced by name.
#include "platform/qt/listwindow/accessible_rows.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <algorithm>
#include <unordered_map>

#include "platform/qt/canvas/canvas.h"
#include "platform/qt/canvas/painted_part.h"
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

// The lines the list holds: as told, or else the rows shown.
int LineCount(Canvas* canvas) {
  const Canvas::ListPlace& place = canvas->Place();
  return place.count > 0 ? place.count : static_cast<int>(canvas->Rows().size());
}

// The row showing the line, or nullptr while the line is off the screen.
const Canvas::RowText* RowOf(Canvas* canvas, int line) {
  const int row = line - canvas->Place().first;
  const std::vector<Canvas::RowText>& rows = canvas->Rows();
  if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
  return &rows[static_cast<std::size_t>(row)];
}

// One line of the list, 1 to the count.
class LineAccessible : public PaintedPart {
 public:
  LineAccessible(Canvas* canvas, int line) : PaintedPart(canvas), line_(line) {}

  int Line() const { return line_; }

  bool isValid() const override {
    return PaintedPart::isValid() && line_ <= LineCount(PaintedOn());
  }
  QString text(QAccessible::Text kind) const override {
    if (!isValid()) return QString();
    if (kind == QAccessible::Description) {
      return QString("%1 of %2").arg(line_).arg(LineCount(PaintedOn()));
    }
    if (kind != QAccessible::Name) return QString();
    const Canvas::RowText* row = RowOf(PaintedOn(), line_);
    return row != nullptr ? row->text : QString();
  }
  QRect rect() const override {
    const Canvas::RowText* row = isValid() ? RowOf(PaintedOn(), line_) : nullptr;
    if (row == nullptr) return QRect();
    return OnScreen(row->rect & PaintedOn()->rect());
  }
  QAccessible::Role role() const override { return QAccessible::ListItem; }
  QAccessible::State state() const override {
    QAccessible::State state;
    state.readOnly = true;
    state.focusable = true;
    const bool shown = isValid() && RowOf(PaintedOn(), line_) != nullptr;
    state.invisible = !shown || !PaintedOn()->isVisible();
    state.offscreen = !shown;
    state.focused = shown && PaintedOn()->Place().first == line_ && PaintedOn()->hasFocus();
    return state;
  }

 private:
  int line_;
};

// The canvas of a list window: a list of the lines.
class RowsAccessible : public QAccessibleWidget {
 public:
  explicit RowsAccessible(Canvas* canvas) : QAccessibleWidget(canvas, QAccessible::List) {}
  ~RowsAccessible() override {
    for (const auto& [line, id] : lineIds_) QAccessible::deleteAccessibleInterface(id);
  }

  int childCount() const override { return LineCount(CanvasWidget()); }
  QAccessibleInterface* child(int index) const override { return Line(index + 1); }
  int indexOfChild(const QAccessibleInterface* child) const override {
    auto* line = dynamic_cast<const LineAccessible*>(child);
    if (line == nullptr || line->parent() != this) return -1;
    return line->Line() - 1;
  }
  QAccessibleInterface* childAt(int x, int y) const override {
    const int first = CanvasWidget()->Place().first;
    const int shown = static_cast<int>(CanvasWidget()->Rows().size());
    for (int line = first; line < first + shown; ++line) {
      if (Line(line)->rect().contains(x, y)) return Line(line);
    }
    return nullptr;
  }

  // The line's interface, made and registered at its first use.
  QAccessibleInterface* Line(int line) const {
    if (line < 1 || line > LineCount(CanvasWidget())) return nullptr;
    auto known = lineIds_.find(line);
    if (known == lineIds_.end()) {
      auto* made = new LineAccessible(CanvasWidget(), line);
      known = lineIds_.emplace(line, QAccessible::registerAccessibleInterface(made)).first;
    }
    return QAccessible::accessibleInterface(known->second);
  }

 private:
  Canvas* CanvasWidget() const { return static_cast<Canvas*>(widget()); }

  mutable std::unordered_map<int, QAccessible::Id> lineIds_;
};

void Announce(Canvas* canvas, int line, QAccessible::Event kind) {
  auto* list = dynamic_cast<RowsAccessible*>(QAccessible::queryAccessibleInterface(canvas));
  QAccessibleInterface* object = list != nullptr ? list->Line(line) : nullptr;
  if (object == nullptr) return;
  QAccessibleEvent event(object, kind);
  QAccessible::updateAccessibility(&event);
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

void Canvas::TellListPlace(ListPlace place) {
  placeNews_ = place;
  placeTold_ = true;
  rowsWaiting_ = true;
}

// At a frame: nobody listening, the rows wait until somebody asks.
void Canvas::AnnounceRows() {
  if (QAccessible::isActive()) UpdateRows();
}

void Canvas::AnnounceTopLine() {
  if (!QAccessible::isActive() || !hasFocus() || Rows().empty()) return;
  Announce(this, Place().first, QAccessible::Focus);
}

// Turns the rows as drawn into names and tells a listening screen reader
// what changed: another line at the top takes the focus; with the same
// top, a line that reads otherwise is renamed.
void Canvas::UpdateRows() {
  if (!rowsWaiting_) return;
  rowsWaiting_ = false;  // before the announcements, which read the rows
  const ListPlace before = place_;
  if (placeTold_) place_ = placeNews_;
  const bool moved = place_.first != before.first || place_.count != before.count;
  const std::size_t rowsBefore = rows_.size();
  rows_.resize(rowNews_.size());
  const bool focusMoves = moved || (rowsBefore == 0 && !rows_.empty());
  std::vector<int> renamed;
  for (std::size_t i = 0; i < rowNews_.size(); ++i) {
    QString name = RowName(rowNews_[i].text, rowNews_[i].prefix);
    rows_[i].rect = rowNews_[i].rect;
    if (i < rowsBefore && rows_[i].text == name) continue;
    rows_[i].text = std::move(name);
    if (!focusMoves && i < rowsBefore) renamed.push_back(place_.first + static_cast<int>(i));
  }
  if (!QAccessible::isActive()) return;
  for (int line : renamed) Announce(this, line, QAccessible::NameChanged);
  if (focusMoves && hasFocus()) Announce(this, place_.first, QAccessible::Focus);
}

}  // namespace platform::qt
