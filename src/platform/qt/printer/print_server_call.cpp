// The print server's calls on worker threads, each waited for with the
// toolkit's loop turning: the program's first work off its own thread. A
// worker touches nothing of the program's; what it finds comes back
// through state that it shares with the waiting thread.
#include "platform/qt/printer/print_server_call.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QMetaObject>
#include <QTimer>
#include <memory>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/qt/events/delayed_calls.h"

namespace platform::qt {

namespace {

// Wakes the program's thread from its wait: a call that does nothing,
// queued to the application, which lives as long as the program waits.
void WakeTheWait() {
  if (QCoreApplication* application = QCoreApplication::instance()) {
    QMetaObject::invokeMethod(
        application, [] {}, Qt::QueuedConnection);
  }
}

}  // namespace

bool PrintServerCall::Finish() {
  State running = State::Running;
  return state_.compare_exchange_strong(running, State::Done) || running == State::Done;
}

bool PrintServerCall::Abandon() {
  State running = State::Running;
  return state_.compare_exchange_strong(running, State::Abandoned) || running == State::Abandoned;
}

bool CallPrintServer(std::function<void(PrintServerCall& call)> work) {
  auto call = std::make_shared<PrintServerCall>();
  try {
    std::thread([call, work = std::move(work)] {
      work(*call);
      if (call->Finish()) WakeTheWait();
    }).detach();
  } catch (const std::system_error&) {
    return false;  // no thread to be had: the server is not asked
  }
  QTimer deadline;
  deadline.setSingleShot(true);
  deadline.start(kPrintServerPatience);
  ProgramWaits waits;  // the recovery copy falls due here as in any wait
  while (!call->Done() && deadline.isActive()) {
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents |
                                    QEventLoop::WaitForMoreEvents);
  }
  return !call->Abandon();
}

}  // namespace platform::qt
