// The list window on Qt: a fixed-size top-level window with the canvas as
// its client area and a scroll bar along its right and its bottom edge.
#pragma once

#include <QPointer>
#include <QWidget>

#include "platform/events.h"
#include "platform/types.h"

class QScrollBar;

namespace platform::qt {

class Canvas;

class ListWindow : public QWidget {
 public:
  explicit ListWindow(QWidget* owner);
  ~ListWindow() override;

  // Makes the window's scroll bars report to the program as window.
  void SetWindow(WindowHandle window);

  Canvas* ClientCanvas() const { return canvas_; }
  QScrollBar* Bar(ScrollBar bar) const;

 private:
  void Report(ScrollBar bar, int action);

  WindowHandle window_ = kNoWindow;
  QPointer<QWidget> owner_;
  Canvas* canvas_ = nullptr;
  QScrollBar* vertical_ = nullptr;
  QScrollBar* horizontal_ = nullptr;
};

// nullptr for a handle that names no list window.
ListWindow* ListWindowOf(WindowHandle window);

}  // namespace platform::qt
