// The worker thread of worker.h: a std::thread that takes the jobs from a
// queue under a mutex. A finished job's done call waits in a list of its
// own; a queued call to the application object tells the program's thread,
// which runs it when the program waits (delayed_calls.h), unless
// WaitForWorker took it first.
#include "platform/worker.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/qt/events/delayed_calls.h"

namespace platform {

namespace {

struct Job {
  std::function<void()> work;
  std::function<void()> done;
};

// Never destroyed: the thread may still run while the process ends.
struct Worker {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> waiting;                  // not started yet
  bool running = false;                     // a job's work runs now
  std::deque<std::function<void()>> dones;  // of finished jobs, not yet run
};

Worker& TheWorker();

// The done calls of the finished jobs, in order, on the program's thread.
void RunFinished() {
  Worker& worker = TheWorker();
  for (;;) {
    std::function<void()> done;
    {
      std::lock_guard lock(worker.mutex);
      if (worker.dones.empty()) return;
      done = std::move(worker.dones.front());
      worker.dones.pop_front();
    }
    if (done) done();
  }
}

void RunJobs(Worker& worker) {
  std::unique_lock lock(worker.mutex);
  for (;;) {
    worker.changed.wait(lock, [&worker] { return !worker.waiting.empty(); });
    Job job = std::move(worker.waiting.front());
    worker.waiting.pop_front();
    worker.running = true;
    lock.unlock();
    job.work();
    lock.lock();
    worker.running = false;
    worker.dones.push_back(std::move(job.done));
    worker.changed.notify_all();
    QMetaObject::invokeMethod(
        QCoreApplication::instance(), [] { qt::RunWhenTheProgramWaits(RunFinished); },
        Qt::QueuedConnection);
  }
}

Worker& TheWorker() {
  static Worker* worker = [] {
    auto* made = new Worker;
    std::thread(RunJobs, std::ref(*made)).detach();
    return made;
  }();
  return *worker;
}

}  // namespace

void HandToWorker(std::function<void()> work, std::function<void()> done) {
  Worker& worker = TheWorker();
  std::lock_guard lock(worker.mutex);
  worker.waiting.push_back(Job{std::move(work), std::move(done)});
  worker.changed.notify_all();
}

void WaitForWorker() {
  Worker& worker = TheWorker();
  for (;;) {
    {
      std::unique_lock lock(worker.mutex);
      worker.changed.wait(lock, [&worker] { return worker.waiting.empty() && !worker.running; });
      if (worker.dones.empty()) return;
    }
    RunFinished();
  }
}

}  // namespace platform
