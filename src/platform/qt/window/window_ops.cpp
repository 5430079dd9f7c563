// What the program asks of a window once it exists: its sizes and place,
// enabling, destroying, and the mouse pointer.
#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include "platform/qt/canvas/canvas.h"
#include "platform/qt/events/event_queue.h"
#include "platform/qt/registry.h"
#include "platform/qt/window/timers.h"
#include "platform/window.h"

namespace platform {

namespace {

// True while the wait cursor set here is on Qt's stack of override cursors.
bool g_busyCursor = false;

// The client area: the canvas where the window has one.
QWidget* ClientWidget(WindowHandle window) {
  if (qt::Canvas* canvas = qt::CanvasOf(window)) return canvas;
  return qt::WidgetOf(window);
}

}  // namespace

void DestroyWindow(WindowHandle window) {
  QWidget* widget = qt::WidgetOf(window);
  if (widget == nullptr) return;
  // The timers stop before the queue is emptied, so none of them can add a tick for this window
  // afterwards. The widget goes last, since the steps before it work from the handle.
  qt::StopTimersOf(window);
  qt::UnregisterWindow(window);
  qt::DropEventsOf(window);
  delete widget;
}

void EnableWindow(WindowHandle window, bool enabled) {
  if (QWidget* widget = qt::WidgetOf(window)) widget->setEnabled(enabled);
}

Size ScreenSize() {
  QScreen* screen = QGuiApplication::primaryScreen();
  if (screen == nullptr) return Size{};
  // The whole primary screen, including what task bars and panels cover.
  return Size{screen->size().width(), screen->size().height()};
}

Size ClientSize(WindowHandle window) {
  QWidget* client = ClientWidget(window);
  if (client == nullptr) return Size{};
  return Size{client->width(), client->height()};
}

Point ClientOrigin(WindowHandle window) {
  QWidget* client = ClientWidget(window);
  if (client == nullptr) return Point{};
  // The client area's own top-left corner in screen coordinates, so a frame or menu bar around it
  // is not counted.
  QPoint origin = client->mapToGlobal(QPoint(0, 0));
  return Point{origin.x(), origin.y()};
}

void SetCursor(Cursor cursor) {
  bool busy = cursor == Cursor::Busy;
  // Each override needs exactly one restore. Without this test, Busy, Busy, Arrow would push two
  // cursors and pop one, leaving the wait cursor showing.
  if (busy == g_busyCursor) return;
  if (busy) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
  } else {
    QApplication::restoreOverrideCursor();
  }
  g_busyCursor = busy;
}

}  // namespace platform
