// What happens to the program's windows, as the program's events. One
// filter on the whole application sees every event before its widget:
// - a key press on a window that translates keys becomes KeyDown and Char,
//   or SysKeyDown with Alt held (Alt+F4 a close request); keys that open
//   menus are taken by the menu bar before they get here; on a form only
//   keys held with Alt are taken, the others reach its controls;
// - the right button pressed anywhere in a window but its menu bar;
// - a close request, which the window refuses and the program decides;
// - a window shown on screen again, which must be drawn again.
#include "platform/qt/events/input_filter.h"

#include <QApplication>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMenuBar>
#include <QMouseEvent>
#include <QWidget>
#include <QWindow>

#include "platform/qt/events/event_queue.h"
#include "platform/qt/events/key_translation.h"
#include "platform/qt/registry.h"

namespace platform::qt {

namespace {

void Send(EventKind kind, WindowHandle window, int code = 0) {
  Event event;
  event.kind = kind;
  event.window = window;
  event.code = code;
  Enqueue(event);
}

bool InMenuBar(const QWidget* widget) {
  for (; widget != nullptr && !widget->isWindow(); widget = widget->parentWidget()) {
    if (qobject_cast<const QMenuBar*>(widget) != nullptr) return true;
  }
  return false;
}

// The window whose keys the program reads, for a widget that got a key.
WindowHandle KeyWindow(QObject* object) {
  if (!object->isWidgetType()) return kNoWindow;
  auto* widget = static_cast<QWidget*>(object);
  if (InMenuBar(widget)) return kNoWindow;  // the bar moving through its menus
  WindowHandle window = HandleOf(widget);
  WindowRecord* record = RecordOf(window);
  return record != nullptr && (record->translatesKeys || record->altKeysOnly) ? window : kNoWindow;
}

// A form's controls take the keys pressed without Alt themselves.
bool ForControls(WindowHandle window, Qt::KeyboardModifiers modifiers) {
  return RecordOf(window)->altKeysOnly && !(modifiers & Qt::AltModifier);
}

bool OnKeyPress(QObject* object, QKeyEvent* event) {
  WindowHandle window = KeyWindow(object);
  if (window == kNoWindow || ForControls(window, event->modifiers())) return false;
  if (event->modifiers() & Qt::AltModifier) {
    if (event->key() == Qt::Key_F4) {
      Send(EventKind::Close, window);
    } else if (int code = KeyCodeFor(event->key()); code != 0) {
      Send(EventKind::SysKeyDown, window, code);
    }
  } else {
    if (int code = KeyCodeFor(event->key()); code != 0) Send(EventKind::KeyDown, window, code);
    for (char byte : TypedCharacters(*event)) {
      Send(EventKind::Char, window, static_cast<unsigned char>(byte));
    }
  }
  event->accept();
  return true;
}

bool OnKeyRelease(QObject* object, QKeyEvent* event) {
  WindowHandle window = KeyWindow(object);
  if (window == kNoWindow || ForControls(window, event->modifiers())) return false;
  event->accept();
  return true;
}

bool OnMousePress(QObject* object, QMouseEvent* event) {
  if (event->button() != Qt::RightButton || !object->isWidgetType()) return false;
  auto* widget = static_cast<QWidget*>(object);
  WindowHandle window = HandleOf(widget);
  if (window == kNoWindow || InMenuBar(widget)) return false;
  Send(EventKind::RightButton, window);
  event->accept();
  return true;
}

bool OnClose(QObject* object, QEvent* event) {
  if (!object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow()) return false;
  WindowHandle window = HandleOf(object);
  if (window == kNoWindow) return false;
  Send(EventKind::Close, window);
  event->ignore();
  return true;
}

// Only the step from hidden to shown asks for drawing: the canvas keeps
// its image while another window covers it.
void OnExpose(QObject* object) {
  WindowHandle window = HandleOf(object);
  WindowRecord* record = RecordOf(window);
  if (record == nullptr) return;
  bool exposed = static_cast<QWindow*>(object)->isExposed();
  if (exposed && !record->exposed) Send(EventKind::Paint, window);
  record->exposed = exposed;
}

void OnHide(QObject* object) {
  if (!object->isWidgetType() || !static_cast<QWidget*>(object)->isWindow()) return;
  if (WindowRecord* record = RecordOf(HandleOf(object))) record->exposed = false;
}

class InputFilter : public QObject {
 public:
  using QObject::QObject;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    switch (event->type()) {
      case QEvent::KeyPress:
        return OnKeyPress(object, static_cast<QKeyEvent*>(event));
      case QEvent::KeyRelease:
        return OnKeyRelease(object, static_cast<QKeyEvent*>(event));
      case QEvent::MouseButtonPress:
      case QEvent::MouseButtonDblClick:
        return OnMousePress(object, static_cast<QMouseEvent*>(event));
      case QEvent::Close:
        return OnClose(object, event);
      case QEvent::Expose:
        if (object->isWindowType()) OnExpose(object);
        return false;
      case QEvent::Hide:
        OnHide(object);
        return false;
      default:
        return false;
    }
  }
};

}  // namespace

void InstallInputFilter() { qApp->installEventFilter(new InputFilter(qApp)); }

}  // namespace platform::qt
