// The windows the Qt platform made for the program, by their handles.
#pragma once

#include "platform/types.h"

class QObject;
class QWidget;

namespace platform::qt {

class Canvas;

struct WindowRecord {
  QWidget* widget = nullptr;    // the top-level window
  Canvas* canvas = nullptr;     // its drawing surface; nullptr when it has none
  bool translatesKeys = false;  // its key presses become the program's key events
  bool exposed = false;         // shown on screen at the last look
  // A form: only keys held with Alt are the program's; the others go to
  // its controls.
  bool altKeysOnly = false;
};

WindowHandle RegisterWindow(QWidget* widget, Canvas* canvas, bool translatesKeys);
void UnregisterWindow(WindowHandle window);

// nullptr for a handle that names no window (any more).
WindowRecord* RecordOf(WindowHandle window);
QWidget* WidgetOf(WindowHandle window);
Canvas* CanvasOf(WindowHandle window);

// The registered window that holds a widget, or whose toolkit window the
// object is; kNoWindow when none does.
WindowHandle HandleOf(const QObject* object);

}  // namespace platform::qt
