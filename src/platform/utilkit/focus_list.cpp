// The dialogs' lists. A list that takes the focus told a screen reader of
// itself only ("list with 3 items"), not of its current entry, which the
// reader speaks only when the entry changes; and the focus showed only as
// a slightly darker edge. The current entry now takes the reader's focus
// once the list's own focus is told, and the list draws the style's focus
// frame, as its buttons do, while it holds the focus.
#include "platform/utilkit/focus_list.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QPainter>
#include <QStyleOptionFocusRect>
#include <QTimer>

namespace utilkit {

FocusList::FocusList(QWidget* parent) : QListWidget(parent) {}

void FocusList::paintEvent(QPaintEvent* event) {
  QListWidget::paintEvent(event);
  if (!hasFocus()) return;
  QPainter painter(viewport());
  QStyleOptionFocusRect frame;
  frame.initFrom(this);
  frame.rect = viewport()->rect();
  frame.backgroundColor = palette().color(QPalette::Base);
  style()->drawPrimitive(QStyle::PE_FrameFocusRect, &frame, &painter, this);
}

void FocusList::focusInEvent(QFocusEvent* event) {
  QListWidget::focusInEvent(event);
  viewport()->update();
  // The toolkit tells of the list's focus after this handler.
  QTimer::singleShot(0, this, [this] { AnnounceCurrent(); });
}

void FocusList::focusOutEvent(QFocusEvent* event) {
  QListWidget::focusOutEvent(event);
  viewport()->update();
}

void FocusList::AnnounceCurrent() {
  if (!QAccessible::isActive() || !hasFocus() || currentRow() < 0) return;
  QAccessibleInterface* list = QAccessible::queryAccessibleInterface(this);
  QAccessibleTableInterface* table = list != nullptr ? list->tableInterface() : nullptr;
  QAccessibleInterface* entry = table != nullptr ? table->cellAt(currentRow(), 0) : nullptr;
  if (entry == nullptr) return;
  QAccessibleEvent focus(this, QAccessible::Focus);
  focus.setChild(list->indexOfChild(entry));
  QAccessible::updateAccessibility(&focus);
}

}  // namespace utilkit
