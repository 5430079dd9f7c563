// folioset-cli as a user runs it, whole process against whole process: the
// export of a 10001-item index and the import of its CSV, each beside cat
// of the same file to /dev/null, started the same way in the same run.
// Each benchmark's x_cat counter is its time over that of cat.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "fixtures.h"
#include "store/format.h"
#include "store/pagenumber.h"

extern char** environ;

namespace {

constexpr int kItems = 10001;

// The program's output goes to /dev/null, as cat's does.
double SecondsToRun(const std::vector<std::string>& args) {
  std::vector<char*> argv;
  for (const std::string& arg : args) argv.push_back(const_cast<char*>(arg.c_str()));
  argv.push_back(nullptr);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  auto start = std::chrono::steady_clock::now();
  pid_t pid = 0;
  int status = -1;
  if (posix_spawnp(&pid, argv[0], &actions, nullptr, argv.data(), environ) == 0) {
    waitpid(pid, &status, 0);
  }
  auto end = std::chrono::steady_clock::now();
  posix_spawn_file_actions_destroy(&actions);
  if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
  return std::chrono::duration<double>(end - start).count();
}

// An index of 10001 items with every field in use, and its CSV.
struct Files {
  std::string index = BenchFolder() / "bench.idx";
  std::string csv = BenchFolder() / "bench.csv";
  std::string imported = BenchFolder() / "imported.idx";
};

const Files& BenchFiles() {
  static const Files files = [] {
    Files made;
    IndexStore store(kMaxCapacity);
    for (int i = 1; i <= kItems; ++i) {
      const std::string n = std::to_string(i);
      store.AppendItem(ComposeItem("Article " + n + " on things, \"quoted\"", "Author " + n,
                                   "Category", "Monthly Review, issue " + n,
                                   PageNumber(std::to_string(i % 999)),
                                   "A comment on article " + n + " with words in it, caf\xE9",
                                   "Lender"));
    }
    fixture::WriteFile(made.index, FormatIndexFile(store));
    SecondsToRun({"sh", "-c", std::string("'") + FOLIOSET_CLI + "' export '" + made.index +
                                  "' > '" + made.csv + "'"});
    return made;
  }();
  return files;
}

// Times the command as the benchmark's own, and cat of the file beside it.
void CompareWithCat(benchmark::State& state, const std::vector<std::string>& command,
                    const std::string& catFile) {
  double commandSeconds = 0;
  double catSeconds = 0;
  for (auto _ : state) {
    double seconds = SecondsToRun(command);
    double cat = SecondsToRun({"cat", catFile});
    if (seconds < 0 || cat < 0) {
      state.SkipWithError("a process failed");
      return;
    }
    state.SetIterationTime(seconds);
    commandSeconds += seconds;
    catSeconds += cat;
  }
  state.counters["cat_ms"] = 1000 * catSeconds / static_cast<double>(state.iterations());
  state.counters["x_cat"] = commandSeconds / catSeconds;
}

void ExportOfTenThousandItems(benchmark::State& state) {
  const Files& files = BenchFiles();
  CompareWithCat(state, {FOLIOSET_CLI, "export", files.index}, files.index);
}
BENCHMARK(ExportOfTenThousandItems)->UseManualTime()->Unit(benchmark::kMillisecond);

void ImportOfTenThousandRows(benchmark::State& state) {
  const Files& files = BenchFiles();
  CompareWithCat(state, {FOLIOSET_CLI, "import", files.csv, "--output", files.imported, "--force"},
                 files.csv);
}
BENCHMARK(ImportOfTenThousandRows)->UseManualTime()->Unit(benchmark::kMillisecond);

// The check of the same index, for the reading alone.
void CheckOfTenThousandItems(benchmark::State& state) {
  const Files& files = BenchFiles();
  CompareWithCat(state, {FOLIOSET_CLI, "check", files.index}, files.index);
}
BENCHMARK(CheckOfTenThousandItems)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
