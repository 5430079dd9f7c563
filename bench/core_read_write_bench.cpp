// Reading and writing a 10001-item index through the program's own
// procedures on the scripted platform, each beside the plain system calls
// that move the same bytes (the reading until its report, and with the
// hash it makes on another core meanwhile); the Write command with its check for another
// program's change beside the same command with nothing known to check,
// and the hash that the check and every read and write compute.
#include <benchmark/benchmark.h>

#include <string>

#include "bench_folder.h"
#include "files/ondisk.h"
#include "files/reading.h"
#include "files/writing.h"
#include "fixtures.h"
#include "plain_io.h"
#include "platform/fileidentity.h"
#include "script.h"
#include "shell/state.h"
#include "store/format.h"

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

// Read until its report gives the user the items. The hash of the bytes
// read, which the next Write's check may need, is owed until then; the
// second figure makes it at once as well, as that check would.
enum class Hash { Owed, MadeAtOnce };
void ReadIndexFileOfTenThousandItems(benchmark::State& state, Hash hash) {
  for (auto _ : state) {
    state.PauseTiming();
    PrepareSession();
    state.ResumeTiming();
    script::Call([] { ReadIndexFile(ReadReport::InStatusLine); });
    if (hash == Hash::MadeAtOnce) benchmark::DoNotOptimize(KnownIndexHash());
    if (g_store.ItemCount() != kItems) state.SkipWithError("the index was not read whole");
  }
}
BENCHMARK_CAPTURE(ReadIndexFileOfTenThousandItems, UntilTheReport, Hash::Owed)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(ReadIndexFileOfTenThousandItems, WithItsHash, Hash::MadeAtOnce)
    ->Unit(benchmark::kMillisecond);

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

void HashOfAFullIndex(benchmark::State& state) {
  const std::string bytes = fixture::IdxBytes(fixture::Items(kItems));
  for (auto _ : state) benchmark::DoNotOptimize(platform::HashBytes(bytes));
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(HashOfAFullIndex)->Unit(benchmark::kMillisecond);

// The Write command over the file it wrote last, its backup question
// answered No, or Yes (a backup by hard link, which moves the file's change
// time, so that the last look before the rename reads the file back). With
// the check, the file on disk is stamped and compared; without, what the
// program knew of it is forgotten first, so that the check has nothing to
// compare. Both hash what they write.
enum class Check { Made, Skipped };
void WriteCommandOverTheIndex(benchmark::State& state, Check check, platform::Answer backUp) {
  PrepareSession();
  script::Call([] { ReadIndexFile(ReadReport::InStatusLine); });
  g_store.CurrentPath = BenchFolder() / "bench-command.idx";
  script::Call([] { WriteIndexFile(); });
  for (auto _ : state) {
    g_store.Modified = true;
    if (check == Check::Skipped) ForgetIndexFile();
    script::Answer(backUp);  // "Back it up?"
    script::Call(WriteCommand);
  }
  if (script::PendingSteps() != 0) state.SkipWithError("a question other than Back it up?");
}
BENCHMARK_CAPTURE(WriteCommandOverTheIndex, WithTheCheck, Check::Made, platform::Answer::No)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteCommandOverTheIndex, WithoutTheCheck, Check::Skipped, platform::Answer::No)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteCommandOverTheIndex, WithTheCheckAndABackup, Check::Made,
                  platform::Answer::Yes)
    ->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(WriteCommandOverTheIndex, WithoutTheCheckAndABackup, Check::Skipped,
                  platform::Answer::Yes)
    ->Unit(benchmark::kMillisecond);

}  // namespace
