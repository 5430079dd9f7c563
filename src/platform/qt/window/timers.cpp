// Window timers: one QTimer per window and id, each tick a Timer event
// (waiting ticks coalesce in the queue).
#include "platform/qt/window/timers.h"

#include <QPointer>
#include <QTimer>
#include <QWidget>
#include <map>
#include <utility>

#include "platform/qt/events/event_queue.h"
#include "platform/qt/registry.h"
#include "platform/window.h"

namespace platform {

namespace {

// The key pairs window with id, so id 1 in two windows means two timers. Each timer is its
// widget's child, and the QPointer turns null if the widget deletes it first.
std::map<std::pair<WindowHandle, int>, QPointer<QTimer>> g_timers;

}  // namespace

void StartTimer(WindowHandle window, int id, int periodMs) {
  QPointer<QTimer>& timer = g_timers[{window, id}];
  if (timer.isNull()) {
    timer = new QTimer(qt::WidgetOf(window));
    // Connected only when the timer is made: a second connection on a restart would queue two
    // ticks per timeout.
    QObject::connect(timer, &QTimer::timeout, [window, id] {
      Event tick;
      tick.kind = EventKind::Timer;
      tick.window = window;
      tick.code = id;
      qt::Enqueue(tick);
    });
  }
  // On a running timer this starts the wait afresh with the new period.
  timer->start(periodMs);
}

void StopTimer(WindowHandle window, int id) {
  auto found = g_timers.find({window, id});
  if (found == g_timers.end()) return;
  delete found->second.data();
  g_timers.erase(found);
}

namespace qt {

void StopTimersOf(WindowHandle window) {
  for (auto it = g_timers.begin(); it != g_timers.end();) {
    if (it->first.first == window) {
      // Deleting a null pointer does nothing, so an entry whose timer is already gone is simply
      // erased.
      delete it->second.data();
      it = g_timers.erase(it);
    } else {
      ++it;
    }
  }
}

}  // namespace qt

}  // namespace platform
