// Delayed calls: a single-shot QTimer for each id. Its timeout only marks
// the call due, wherever the toolkit runs (a dialog, a timed wait); the
// call itself runs when the program next waits for an event.
#include "platform/qt/events/delayed_calls.h"

#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/events.h"

namespace platform {

namespace {

struct Delayed {
  QPointer<QTimer> timer;  // goes with the application object
  DelayedCall call = nullptr;
};

std::map<int, Delayed> g_delayed;
std::deque<int> g_due;  // ids whose timers ran out, in that order

void Forget(int id) { std::erase(g_due, id); }

}  // namespace

void StartDelayedCall(int id, int delayMs, DelayedCall call) {
  Delayed& delayed = g_delayed[id];
  if (delayed.timer.isNull()) {
    delayed.timer = new QTimer(QCoreApplication::instance());
    delayed.timer->setSingleShot(true);
    QObject::connect(delayed.timer, &QTimer::timeout, [id] {
      Forget(id);
      g_due.push_back(id);
    });
  }
  delayed.call = call;
  Forget(id);  // a start after the time ran out moves the call on too
  delayed.timer->start(delayMs);
}

void StopDelayedCall(int id) {
  Forget(id);
  auto found = g_delayed.find(id);
  if (found != g_delayed.end() && !found->second.timer.isNull()) found->second.timer->stop();
}

namespace qt {

void RunDueDelayedCalls() {
  while (!g_due.empty()) {
    int id = g_due.front();
    g_due.pop_front();
    DelayedCall call = g_delayed[id].call;
    if (call != nullptr) call();
  }
}

}  // namespace qt

}  // namespace platform
