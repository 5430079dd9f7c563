// The event queue and the waits of events.h. Waiting for an event runs the
// toolkit until the queue holds one; a timed wait runs only the toolkit's
// own events, so that user input stays with the window system and reaches
// the queue afterwards, in the order it came.
#include "platform/qt/events/event_queue.h"

#include <QAbstractEventDispatcher>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QTimer>
#include <algorithm>
#include <deque>

#include "platform/qt/events/delayed_calls.h"

namespace platform {

namespace {

std::deque<Event> g_queue;

constexpr auto kWithoutInput = QEventLoop::WaitForMoreEvents | QEventLoop::ExcludeUserInputEvents;
constexpr int kMouseButtonPollMs = 50;

// Timer ticks and repaint requests coalesce: at most one of each waits.
bool Absorbs(const Event& waiting, const Event& coming) {
  if (waiting.kind != coming.kind || waiting.window != coming.window) return false;
  if (coming.kind == EventKind::Paint) return true;
  return coming.kind == EventKind::Timer && waiting.code == coming.code;
}

}  // namespace

namespace qt {

void Enqueue(const Event& event) {
  if (event.kind == EventKind::Paint || event.kind == EventKind::Timer) {
    for (const Event& waiting : g_queue) {
      if (Absorbs(waiting, event)) return;
    }
  }
  g_queue.push_back(event);
}

void EnqueueCommand(WindowHandle window, int id, CommandSource source) {
  Event command;
  command.kind = EventKind::Command;
  command.window = window;
  command.code = id;
  command.source = source;
  Enqueue(command);
}

void DropEventsOf(WindowHandle window) {
  std::erase_if(g_queue, [window](const Event& event) { return event.window == window; });
}

bool ProcessUntil(const std::function<bool()>& done, int maxMs) {
  QElapsedTimer clock;
  clock.start();
  // The toolkit may sleep until its next event; this one comes at the end.
  QTimer wake;
  wake.setSingleShot(true);
  wake.setTimerType(Qt::PreciseTimer);
  bool held = false;
  for (;;) {
    held = done && done();
    qint64 left = maxMs - clock.elapsed();
    if (held || left <= 0) break;
    wake.start(static_cast<int>(left));
    QCoreApplication::processEvents(kWithoutInput);
  }
  // Input that arrived meanwhile was passed over; the next wait must look
  // at it even when the window system has nothing new to say.
  if (QAbstractEventDispatcher* dispatcher = QAbstractEventDispatcher::instance()) {
    dispatcher->wakeUp();
  }
  return held;
}

}  // namespace qt

Event WaitEvent() {
  qt::ProgramWaits waits;
  while (g_queue.empty()) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
    // Outside a toolkit event loop objects handed to deleteLater are only
    // deleted when asked for.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  Event event = g_queue.front();
  g_queue.pop_front();
  return event;
}

void WaitMs(int ms) {
  qt::ProgramWaits waits;
  qt::ProcessUntil(nullptr, ms);
}

void WaitNoMouseButton() {
  qt::ProgramWaits waits;
  QTimer poll;
  poll.start(kMouseButtonPollMs);
  while (QGuiApplication::mouseButtons() != Qt::NoButton) {
    QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
  }
}

void PostCommand(WindowHandle window, int id) {
  qt::EnqueueCommand(window, id, CommandSource::Menu);
}

}  // namespace platform
