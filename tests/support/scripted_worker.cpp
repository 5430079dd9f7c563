// The worker of worker.h on the script: a real thread, as on Qt, so that
// the jobs the program hands over run beside its own thread. Wherever the
// toolkit runs (the program waits for an event, an answer or a time), the
// worker keeps up first: the script's disk is quick, every job handed over
// has run by then, and its done call runs there. A test holds the worker
// to see the program go on while a job waits (HoldWorker); the program's
// own WaitForWorker then lets the held jobs go, as a slow disk gets there
// in the end, and the transcript says "wait for worker".
#include <pthread.h>

#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <utility>

#include "platform/worker.h"
#include "script_state.h"

namespace {

struct Job {
  std::function<void()> work;
  std::function<void()> done;
};

// Never destroyed: the thread outlives every test.
struct Worker {
  std::mutex mutex;
  std::condition_variable changed;
  std::deque<Job> waiting;
  bool running = false;
  bool held = false;
  std::deque<std::function<void()>> dones;
};

void RunJobs(Worker& worker) {
  std::unique_lock lock(worker.mutex);
  for (;;) {
    worker.changed.wait(lock, [&worker] { return !worker.held && !worker.waiting.empty(); });
    Job job = std::move(worker.waiting.front());
    worker.waiting.pop_front();
    worker.running = true;
    lock.unlock();
    job.work();
    lock.lock();
    worker.running = false;
    worker.dones.push_back(std::move(job.done));
    worker.changed.notify_all();
  }
}

Worker* g_worker = nullptr;

// A child that a death test forks has no worker thread: it starts its own.
void ForgetWorkerInChild() { g_worker = nullptr; }

Worker& TheWorker() {
  static const bool forgotten = (::pthread_atfork(nullptr, nullptr, ForgetWorkerInChild), true);
  (void)forgotten;
  if (g_worker == nullptr) {
    g_worker = new Worker;
    std::thread(RunJobs, std::ref(*g_worker)).detach();
  }
  return *g_worker;
}

// Waits until no job is waiting or running, unless the worker is held,
// and takes the done calls of those that ran.
std::deque<std::function<void()>> TakeFinished(Worker& worker) {
  std::unique_lock lock(worker.mutex);
  worker.changed.wait(
      lock, [&worker] { return worker.held || (worker.waiting.empty() && !worker.running); });
  return std::exchange(worker.dones, {});
}

bool RunFinished(Worker& worker) {
  std::deque<std::function<void()>> dones = TakeFinished(worker);
  for (std::function<void()>& done : dones) {
    if (done) done();
  }
  return !dones.empty();
}

void SetHeld(bool held) {
  Worker& worker = TheWorker();
  std::lock_guard lock(worker.mutex);
  worker.held = held;
  worker.changed.notify_all();
}

}  // namespace

namespace platform {

void HandToWorker(std::function<void()> work, std::function<void()> done) {
  Worker& worker = TheWorker();
  std::lock_guard lock(worker.mutex);
  worker.waiting.push_back(Job{std::move(work), std::move(done)});
  worker.changed.notify_all();
}

void WaitForWorker() {
  Worker& worker = TheWorker();
  bool heldJobs = false;
  {
    std::lock_guard lock(worker.mutex);
    heldJobs = worker.held && !worker.waiting.empty();
  }
  if (heldJobs) {
    script::Record("wait for worker");
    SetHeld(false);
  }
  while (RunFinished(worker)) {
  }
}

}  // namespace platform

namespace script {

bool KeepUpWithWorker() { return RunFinished(TheWorker()); }

void HoldWorker() {
  Do([] { SetHeld(true); });
}

// The held jobs run, and their done calls come back, before the next step.
void ReleaseWorker() {
  Do([] {
    SetHeld(false);
    RunDueCalls();
  });
}

void FinishWorker() {
  Worker& worker = TheWorker();
  SetHeld(false);
  TakeFinished(worker);  // the process is gone: nobody hears of them
}

}  // namespace script
