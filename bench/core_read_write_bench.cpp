// Reading and writing a 10001-item index through the program's own
// procedures on the scripted platform, each beside the plain system calls
// that move the same bytes.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_folder.h"
#include "fixtures.h"
#include "store/format.h"
#include "plain_io.h"
#include "files/reading.h"
#include "files/writing.h"
#include "script.h"
#include "shell/state.h"

namespace {

constexpr int kItems = 10001;

// The initialiser of the static writes the index file on the first call; later calls only return
// its path, so the file is made once per run however many benchmarks ask for it.
const std::string& IndexPath() {
  static const std::string path = [] {
    std::string file = BenchFolder() / "bench-index.idx";
    fixture::WriteFile(file, fixture::IdxBytes(fixture::Items(kItems)));
    return file;
  }();
  return path;
}

// Starts a new script and replaces the shell state and the store, so no items from an earlier pass
// remain. The name and path must be set after the store is replaced, since that assignment would
// wipe them out.
void PrepareSession() {
  script::Config config;
  config.recordDrawing = false;
  config.recordMeter = false;
  script::Begin(config);
  g_shell = ShellState{};
  g_store = IndexStore(kMaxCapacity);
  g_store.CurrentName = "bench-index.idx";
  g_store.CurrentPath = IndexPath();
}

void PlainRead(benchmark::State& state) {
  const std::string& path = IndexPath();
  // Kept outside the loop, so passes after the first can reuse the string's memory and mostly time
  // the system calls.
  std::string bytes;
  for (auto _ : state) {
    if (!plain_io::Read(path.c_str(), &bytes)) state.SkipWithError("short read");
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);

void ReadIndexFileOfTenThousandItems(benchmark::State& state) {
  for (auto _ : state) {
    // Each pass needs an emptied store, and the cost of building it stays out of the measured
    // time.
    state.PauseTiming();
    PrepareSession();
    state.ResumeTiming();
    script::Call([] { ReadIndexFile(ReadReport::InStatusLine); });
    if (g_store.ItemCount() != kItems) state.SkipWithError("the index was not read whole");
  }
}
BENCHMARK(ReadIndexFileOfTenThousandItems)->Unit(benchmark::kMillisecond);

void PlainWriteAndSync(benchmark::State& state) {
  std::string bytes = fixture::IdxBytes(fixture::Items(kItems));
  const std::string path = BenchFolder() / "bench-plain.idx";
  for (auto _ : state) {
    if (!plain_io::WriteAndSync(path.c_str(), bytes)) state.SkipWithError("short write");
  }
}
BENCHMARK(PlainWriteAndSync)->Unit(benchmark::kMillisecond);

void WriteIndexFileOfTenThousandItems(benchmark::State& state) {
  PrepareSession();
  script::Call([] { ReadIndexFile(ReadReport::InStatusLine); });
  // Pointed at another file only after the reading, so the writes leave the index that the read
  // benchmarks share as it was.
  g_store.CurrentPath = BenchFolder() / "bench-written.idx";
  for (auto _ : state) {
    script::Call([] { WriteIndexFile(); });
  }
}
BENCHMARK(WriteIndexFileOfTenThousandItems)->Unit(benchmark::kMillisecond);

}  // namespace
