// The event loop's longest pause while the recovery copy of a full index
// (10001 items) is taken and written, on the Qt platform: the program's
// thread copies the bytes, the worker thread writes and syncs them. Once
// with the disk's own fsync, once with every fsync held 500 ms by the file
// layer's fault hook (a slow disk, a network home), beside the same loop
// with no copy at all, and with the copy written on the program's thread. Each run is a change, the
// copy two seconds later, and the loop's turns until it is in place. The figures: the longest time
// between two turns by the clock on the wall ("longest_pause_ms", which a
// busy machine lengthens for the baseline too) and by the program thread's
// own processor time ("longest_turn_cpu_ms", the work done in one turn),
// both in milliseconds.
#include <benchmark/benchmark.h>

#include <QElapsedTimer>
#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <ctime>
#include <string>
#include <string_view>
#include <thread>

#include "bench_folder.h"
#include "core/recoveryfile.h"
#include "file_faults.h"
#include "platform/events.h"
#include "platform/window.h"
#include "shell/recovery.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

constexpr int kItems = kMaxCapacity + 1;
constexpr int kTurnTimerId = 77;  // a tick each millisecond: a turn of the loop
constexpr int kSlowSyncMs = 500;
constexpr int kAfterCopyMs = 100;  // the loop goes on a while once the copy is in place

std::atomic<int> g_copiesInPlace = 0;
std::atomic<bool> g_slowSync = false;

int WatchTheCopy(platform::FileStep step, std::string_view path) {
  if (step == platform::FileStep::Sync && g_slowSync) {
    std::this_thread::sleep_for(std::chrono::milliseconds(kSlowSyncMs));
  }
  if (step == platform::FileStep::Rename && path.ends_with(kRecoveryExtension)) ++g_copiesInPlace;
  return 0;
}

// The full index in memory, belonging to a file in the benchmark's folder,
// its copies kept there too.
void PrepareTheItems() {
  const std::string state = BenchFolder() / "state";
  setenv("XDG_STATE_HOME", state.c_str(), 1);
  g_shell.startupFolder = BenchFolder().path();
  g_store.ResetItems();
  for (int i = 0; i < kItems; ++i) {
    g_store.AppendItem(ComposeItem("Article " + std::to_string(i), "", "", "", "", "", ""));
  }
  g_store.CurrentPath = BenchFolder() / "recovery-bench.idx";
  StartRecovery();
}

std::int64_t ThreadCpuNs() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

struct Pauses {
  double wallMs = 0;
  double cpuMs = 0;
  void Take(const Pauses& other) {
    wallMs = std::max(wallMs, other.wallMs);
    cpuMs = std::max(cpuMs, other.cpuMs);
  }
  void Report(benchmark::State& state) const {
    state.counters["longest_pause_ms"] = wallMs;
    state.counters["longest_turn_cpu_ms"] = cpuMs;
  }
};

// Turns of the program's loop (WaitEvent handing over a tick) until done
// holds; the longest time between two of them.
template <typename Done>
Pauses LongestPauses(Done done) {
  platform::StartTimer(g_shell.mainWindow, kTurnTimerId, 1);
  QElapsedTimer clock;
  clock.start();
  qint64 last = clock.nsecsElapsed();
  std::int64_t lastCpu = ThreadCpuNs();
  qint64 longest = 0;
  std::int64_t longestCpu = 0;
  while (!done(clock.elapsed())) {
    platform::WaitEvent();
    qint64 now = clock.nsecsElapsed();
    std::int64_t nowCpu = ThreadCpuNs();
    longest = std::max(longest, now - last);
    longestCpu = std::max(longestCpu, nowCpu - lastCpu);
    last = now;
    lastCpu = nowCpu;
  }
  platform::StopTimer(g_shell.mainWindow, kTurnTimerId);
  return Pauses{static_cast<double>(longest) / 1e6, static_cast<double>(longestCpu) / 1e6};
}

void LoopWhileTheCopyIsWritten(benchmark::State& state, bool slowSync) {
  PrepareTheItems();
  platform::SetFileFaultHook(WatchTheCopy);
  g_slowSync = slowSync;
  Pauses longest;
  for (auto _ : state) {
    const int before = g_copiesInPlace;
    qint64 inPlaceAt = -1;
    NoteItemsChanged();
    longest.Take(LongestPauses([&](qint64 elapsed) {
      if (inPlaceAt < 0 && g_copiesInPlace > before) inPlaceAt = elapsed;
      return inPlaceAt >= 0 && elapsed > inPlaceAt + kAfterCopyMs;
    }));
  }
  g_slowSync = false;
  platform::SetFileFaultHook(nullptr);
  DropRecoveryCopy();
  longest.Report(state);
}
BENCHMARK_CAPTURE(LoopWhileTheCopyIsWritten, Fsync, false)->Iterations(2)->UseRealTime();
BENCHMARK_CAPTURE(LoopWhileTheCopyIsWritten, FsyncHeld500ms, true)->Iterations(2)->UseRealTime();

// What the loop would pause for if the copy were written on the program's
// thread: the write of the last word before an end, which waits for it,
// made in a turn of the loop.
void LoopWhileTheCopyIsWrittenOnTheProgramsThread(benchmark::State& state, bool slowSync) {
  PrepareTheItems();
  platform::SetFileFaultHook(WatchTheCopy);
  g_slowSync = slowSync;
  Pauses longest;
  for (auto _ : state) {
    bool written = false;
    longest.Take(LongestPauses([&](qint64 elapsed) {
      if (!written && elapsed > kAfterCopyMs) {
        NoteItemsChanged();
        WriteRecoveryCopyIfDue();
        written = true;
      }
      return elapsed > 3 * kAfterCopyMs;
    }));
  }
  g_slowSync = false;
  platform::SetFileFaultHook(nullptr);
  DropRecoveryCopy();
  longest.Report(state);
}
BENCHMARK_CAPTURE(LoopWhileTheCopyIsWrittenOnTheProgramsThread, Fsync, false)
    ->Iterations(2)
    ->UseRealTime();
BENCHMARK_CAPTURE(LoopWhileTheCopyIsWrittenOnTheProgramsThread, FsyncHeld500ms, true)
    ->Iterations(2)
    ->UseRealTime();

// The baseline: the same loop, as long, with nothing changed.
void LoopWithoutACopy(benchmark::State& state) {
  Pauses longest;
  for (auto _ : state) {
    longest.Take(
        LongestPauses([](qint64 elapsed) { return elapsed > kRecoveryDelayMs + kAfterCopyMs; }));
  }
  longest.Report(state);
}
BENCHMARK(LoopWithoutACopy)->Iterations(2)->UseRealTime();

}  // namespace
