// What the recovery copy costs. Input, Modify and Sort on a full index of
// 10001 items, each with the copy kept and without it: the command only
// notes that a copy is due, and the copy is written later, off its path.
// And the copy's write of 10001 items beside WriteIndexFile without a
// backup and beside the plain write and sync of the same bytes.
#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "bench_folder.h"
#include "files/reading.h"
#include "files/writing.h"
#include "fixtures.h"
#include "plain_io.h"
#include "screens/input.h"
#include "script.h"
#include "search/modify.h"
#include "search/sort.h"
#include "shell/recovery.h"
#include "shell/state.h"

namespace {

constexpr int kItems = kMaxCapacity + 1;
constexpr int kTitleEntry = 1007;
constexpr int kOkButton = 1;
constexpr int kYesButton = 6;
constexpr int kAscendingPosition = 2;
constexpr int kTitleField = 1;

enum class Copies { Kept, NotKept };

const std::string& IndexPath() {
  static const std::string path = [] {
    std::string file = BenchFolder() / "recovery-index.idx";
    // One item fewer than the store holds, so that Input has room.
    fixture::WriteFile(file, fixture::IdxBytes(fixture::Items(kItems - 1)));
    return file;
  }();
  return path;
}

// The index read, and the copies kept in the benchmark's folder or not
// kept at all.
void Prepare(Copies copies) {
  script::Config config;
  config.recordDrawing = false;
  config.recordMeter = false;
  config.workingFolder = BenchFolder().path();
  if (copies == Copies::Kept) config.environment["XDG_STATE_HOME"] = BenchFolder() / "state";
  script::Begin(config);
  g_shell = ShellState{};
  g_shell.startupFolder = BenchFolder().path();
  g_store = IndexStore(kMaxCapacity);
  g_store.CurrentName = "recovery-index.idx";
  g_store.CurrentPath = IndexPath();
  script::Call([] { ReadIndexFile(ReadReport::InStatusLine); });
  StartRecovery();
}

void InputOfOneItem(benchmark::State& state, Copies copies) {
  Prepare(copies);
  const int n = g_store.ItemCount();
  for (auto _ : state) {
    state.PauseTiming();
    g_store.SetItemCount(n);
    script::Type(kTitleEntry, "A new article");
    script::Click(kOkButton);
    state.ResumeTiming();
    script::Call(EnterItem);
  }
  if (g_store.ItemCount() != n + 1) state.SkipWithError("the item was not entered");
}
BENCHMARK_CAPTURE(InputOfOneItem, CopyKept, Copies::Kept)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(InputOfOneItem, NoCopy, Copies::NotKept)->Unit(benchmark::kMillisecond);

// The scan of every item for the title, one match changed.
void ModifyOfOneItem(benchmark::State& state, Copies copies) {
  Prepare(copies);
  for (auto _ : state) {
    state.PauseTiming();
    script::Input("Article 5000");
    script::Click(kYesButton);
    state.ResumeTiming();
    script::Call([] { ModifyByField(SearchField::Title); });
  }
  if (script::PendingSteps() != 0) state.SkipWithError("Modify did not take its answers");
}
BENCHMARK_CAPTURE(ModifyOfOneItem, CopyKept, Copies::Kept)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ModifyOfOneItem, NoCopy, Copies::NotKept)->Unit(benchmark::kMillisecond);

// The items put back in their file order before each sort.
void SortByTitle(benchmark::State& state, Copies copies) {
  Prepare(copies);
  const std::vector<char*> fileOrder = g_store.SlotLines();
  for (auto _ : state) {
    state.PauseTiming();
    g_store.SlotLines() = fileOrder;
    script::Choose(kAscendingPosition);
    state.ResumeTiming();
    script::Call([] { SortIndex(kTitleField); });
  }
}
BENCHMARK_CAPTURE(SortByTitle, CopyKept, Copies::Kept)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(SortByTitle, NoCopy, Copies::NotKept)->Unit(benchmark::kMillisecond);

void RecoveryCopyOfTenThousandItems(benchmark::State& state) {
  Prepare(Copies::Kept);
  for (auto _ : state) {
    NoteItemsChanged();
    WriteRecoveryCopyIfDue();
  }
  DropRecoveryCopy();
}
BENCHMARK(RecoveryCopyOfTenThousandItems)->Unit(benchmark::kMillisecond);

void WriteIndexFileWithoutBackup(benchmark::State& state) {
  Prepare(Copies::NotKept);
  g_store.CurrentPath = BenchFolder() / "recovery-written.idx";
  for (auto _ : state) {
    script::Call([] { WriteIndexFile(); });
  }
}
BENCHMARK(WriteIndexFileWithoutBackup)->Unit(benchmark::kMillisecond);

void PlainWriteAndSyncOfTheSameBytes(benchmark::State& state) {
  const std::string bytes = fixture::IdxBytes(fixture::Items(kItems - 1));
  const std::string path = BenchFolder() / "recovery-plain.idx";
  for (auto _ : state) {
    if (!plain_io::WriteAndSync(path.c_str(), bytes)) state.SkipWithError("short write");
  }
}
BENCHMARK(PlainWriteAndSyncOfTheSameBytes)->Unit(benchmark::kMillisecond);

}  // namespace
