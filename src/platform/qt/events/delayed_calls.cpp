// Delayed calls: a single-shot QTimer for each id. Its timeout marks the
// call due; the call runs at once when the program waits (in WaitEvent, a
// timed wait, a modal dialog or a popup menu), and otherwise as soon as it
// next waits: never while the toolkit runs for a step of the program's work
// (the meter drawn in the middle of a sort, a window being mapped), where
// the program's state may stand half changed.
#include "platform/qt/events/delayed_calls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QPointer>
#include <QTimer>
#include <algorithm>
#include <deque>
#include <map>

#include "platform/events.h"

namespace platform {

namespace {

constexpr int kNoId = -1;  // a call sent back by the worker

struct Delayed {
  QPointer<QTimer> timer;  // goes with the application object
  DelayedCall call = nullptr;
};

struct Due {
  int id;
  std::function<void()> call;
};

std::map<int, Delayed> g_delayed;
std::deque<Due> g_due;  // in the order their times ran out
int g_waits = 0;        // ProgramWaits alive
bool g_running = false;

void Forget(int id) {
  std::erase_if(g_due, [id](const Due& due) { return due.id == id; });
}

// A dialog of the platform or of the utility library is modal, and a
// choice list is a popup menu: while either is open the program waits for
// its answer.
bool ProgramWaitsNow() {
  return g_waits > 0 || QApplication::activeModalWidget() != nullptr ||
         QApplication::activePopupWidget() != nullptr;
}

// The calls due run one after the other; one that comes due while they run
// (a call that starts another at once) runs in the same turn.
void RunDue() {
  if (g_running) return;
  g_running = true;
  while (!g_due.empty()) {
    std::function<void()> call = std::move(g_due.front().call);
    g_due.pop_front();
    if (call) call();
  }
  g_running = false;
}

void MakeDue(Due due) {
  g_due.push_back(std::move(due));
  if (ProgramWaitsNow()) RunDue();
}

}  // namespace

void StartDelayedCall(int id, int delayMs, DelayedCall call) {
  Delayed& delayed = g_delayed[id];
  if (delayed.timer.isNull()) {
    delayed.timer = new QTimer(QCoreApplication::instance());
    delayed.timer->setSingleShot(true);
    QObject::connect(delayed.timer, &QTimer::timeout, [id] {
      Forget(id);
      MakeDue(Due{id, g_delayed[id].call});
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

ProgramWaits::ProgramWaits() {
  ++g_waits;
  RunDue();
}

ProgramWaits::~ProgramWaits() { --g_waits; }

void RunWhenTheProgramWaits(std::function<void()> call) { MakeDue(Due{kNoId, std::move(call)}); }

}  // namespace qt

}  // namespace platform
