// The table of the program's windows. Handles count up from 1 and are
// never reused, so a stale handle finds nothing.
#include "platform/qt/registry.h"

#include <QWidget>
#include <QWindow>
#include <map>

namespace platform::qt {

namespace {

// A map keeps its records in place, so a pointer from RecordOf survives other windows being
// registered and ends only when its own window is unregistered.
std::map<WindowHandle, WindowRecord> g_windows;
WindowHandle g_lastHandle = kNoWindow;

}  // namespace

WindowHandle RegisterWindow(QWidget* widget, Canvas* canvas, bool translatesKeys) {
  WindowHandle handle = ++g_lastHandle;
  // altKeysOnly is not listed and so keeps its default, false; a form has to set it through
  // RecordOf.
  g_windows[handle] = WindowRecord{widget, canvas, translatesKeys, false};
  return handle;
}

void UnregisterWindow(WindowHandle window) { g_windows.erase(window); }

WindowRecord* RecordOf(WindowHandle window) {
  auto found = g_windows.find(window);
  return found == g_windows.end() ? nullptr : &found->second;
}

QWidget* WidgetOf(WindowHandle window) {
  WindowRecord* record = RecordOf(window);
  return record == nullptr ? nullptr : record->widget;
}

Canvas* CanvasOf(WindowHandle window) {
  WindowRecord* record = RecordOf(window);
  return record == nullptr ? nullptr : record->canvas;
}

WindowHandle HandleOf(const QObject* object) {
  if (object == nullptr) return kNoWindow;
  if (object->isWidgetType()) {
    // A control deep inside a window is first traced to its top-level widget, since only those are
    // in the table.
    const QWidget* top = static_cast<const QWidget*>(object)->window();
    for (const auto& [handle, record] : g_windows) {
      if (record.widget == top) return handle;
    }
  } else if (object->isWindowType()) {
    for (const auto& [handle, record] : g_windows) {
      // This reads through the widget, so a record must be removed before its widget is destroyed.
      if (record.widget->windowHandle() == object) return handle;
    }
  }
  return kNoWindow;
}

}  // namespace platform::qt
