// A part of what is painted on a canvas, as a screen reader sees it: an
// accessible object with no widget of its own and no children, whose
// parent is its canvas's object. A status-bar panel, a list window's line
// and the status line's notification are such parts; each says what it is
// and what it shows.
#pragma once

#include <QAccessible>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include "platform/qt/canvas/canvas.h"

namespace platform::qt {

class PaintedPart : public QAccessibleInterface {
 public:
  explicit PaintedPart(Canvas* canvas) : canvas_(canvas) {}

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
  void setText(QAccessible::Text, const QString&) override {}

 protected:
  Canvas* PaintedOn() const { return canvas_.data(); }
  // The rectangle of the canvas on the screen.
  QRect OnScreen(const QRect& local) const {
    return QRect(canvas_->mapToGlobal(local.topLeft()), local.size());
  }

 private:
  QPointer<Canvas> canvas_;
};

}  // namespace platform::qt
