// folioset-cli as a user runs it, whole process against whole process: the
// export (in each of its formats) and the check of a 10001-item index, each
// beside cat of the index to /dev/null, the export of its sheets (ods and
// xlsx) beside a process that zips the same sheet's XML as the export
// does, the import of its export in each text format beside a process
// that does the same file work (the input copied into a new file, which
// is synced, and its folder too), and the import of the same items as an
// ods and an xlsx sheet beside a process that unzips the sheet's XML (for
// xlsx, its shared strings too), started the same way in the same run.
// Each benchmark's x_base counter is its time over that of its baseline.
// The text imports are also put beside the same file work on a copy of
// the index itself (x_index_sized): they write and sync the 5 MB of the
// index, three times its CSV.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>
#include <zip.h>

#include <chrono>
#include <iterator>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "fixtures.h"
#include "sheet_files.h"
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

// Each format export writes and import reads, the argument its place in
// the table.
const char* const kFormats[] = {"csv", "ris", "jsonl"};

// An index of 10001 items with every field in use, and its export in each
// format.
struct Files {
  std::string index = BenchFolder() / "bench.idx";
  std::string exported[std::size(kFormats)];
  std::string imported = BenchFolder() / "imported.idx";
  std::string copied = BenchFolder() / "copied";
  std::string copiedIndex = BenchFolder() / "copied.idx";
};

const Files& BenchFiles() {
  static const Files files = [] {
    Files made;
    IndexStore store(kMaxCapacity);
    for (int i = 1; i <= kItems; ++i) {
      const std::string n = std::to_string(i);
      store.AppendItem(
          ComposeItem("Article " + n + " on things, \"quoted\"", "Author " + n, "Category",
                      "Monthly Review, issue " + n, PageNumber(std::to_string(i % 999)),
                      "A comment on article " + n + " with words in it, caf\xE9", "Lender"));
    }
    fixture::WriteFile(made.index, FormatIndexFile(store));
    for (std::size_t format = 0; format < std::size(kFormats); ++format) {
      made.exported[format] = BenchFolder() / (std::string("bench.") + kFormats[format]);
      SecondsToRun({"sh", "-c",
                    std::string("'") + FOLIOSET_CLI + "' export '" + made.index + "' --format " +
                        kFormats[format] + " > '" + made.exported[format] + "'"});
    }
    return made;
  }();
  return files;
}

// A process to time beside the benchmark's own, and the counters that
// tell its time and the ratio to it.
struct Baseline {
  std::vector<std::string> command;
  const char* timeCounter;
  const char* ratioCounter;
};

// Times the command as the benchmark's own, and each baseline beside it.
void CompareWithBaselines(benchmark::State& state, const std::vector<std::string>& command,
                          const std::vector<Baseline>& baselines) {
  double commandSeconds = 0;
  std::vector<double> baselineSeconds(baselines.size());
  for (auto _ : state) {
    double seconds = SecondsToRun(command);
    if (seconds < 0) {
      state.SkipWithError("a process failed");
      return;
    }
    for (std::size_t b = 0; b < baselines.size(); ++b) {
      double base = SecondsToRun(baselines[b].command);
      if (base < 0) {
        state.SkipWithError("a process failed");
        return;
      }
      baselineSeconds[b] += base;
    }
    state.SetIterationTime(seconds);
    commandSeconds += seconds;
  }
  for (std::size_t b = 0; b < baselines.size(); ++b) {
    state.counters[baselines[b].timeCounter] =
        1000 * baselineSeconds[b] / static_cast<double>(state.iterations());
    state.counters[baselines[b].ratioCounter] = commandSeconds / baselineSeconds[b];
  }
}

void CompareWithBaseline(benchmark::State& state, const std::vector<std::string>& command,
                         const std::vector<std::string>& baseline) {
  CompareWithBaselines(state, command, {{baseline, "base_ms", "x_base"}});
}
void ExportOfTenThousandItems(benchmark::State& state) {
  const Files& files = BenchFiles();
  const char* format = kFormats[state.range(0)];
  state.SetLabel(format);
  CompareWithBaseline(state, {FOLIOSET_CLI, "export", files.index, "--format", format},
                      {"cat", files.index});
}
BENCHMARK(ExportOfTenThousandItems)
    ->DenseRange(0, std::size(kFormats) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The sheet formats, export's and import's, the argument their place in
// the table.
const char* const kSheetFormats[] = {"ods", "xlsx"};

// The baseline's command for a sheet: its parts, in the order of the
// sheet the export wrote, each taken out into a file of its own.
std::vector<std::string> ZipPartsCommand(const char* format) {
  const std::string sheet = BenchFolder() / (std::string("bench.") + format);
  SecondsToRun({"sh", "-c",
                std::string("'") + FOLIOSET_CLI + "' export '" + BenchFiles().index +
                    "' --format " + format + " > '" + sheet + "'"});
  std::vector<std::string> command = {FOLIOSET_ZIP_PARTS};
  const std::string bytes = fixture::ReadFile(sheet);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  zip_t* archive = zip_open_from_source(source, ZIP_RDONLY, &error);
  if (archive == nullptr) return {"false"};
  for (zip_int64_t i = 0; i < zip_get_num_entries(archive, 0); ++i) {
    const auto index = static_cast<zip_uint64_t>(i);
    zip_stat_t stat;
    zip_stat_index(archive, index, 0, &stat);
    std::string part(stat.size, '\0');
    zip_file_t* entry = zip_fopen_index(archive, index, 0);
    zip_fread(entry, part.data(), part.size());
    zip_fclose(entry);
    const std::string path = BenchFolder() / (std::string(format) + "_part" + std::to_string(i));
    fixture::WriteFile(path, part);
    command.insert(command.end(), {stat.name, path});
  }
  zip_discard(archive);
  return command;
}

void SheetExportOfTenThousandItems(benchmark::State& state) {
  const Files& files = BenchFiles();
  const char* format = kSheetFormats[state.range(0)];
  state.SetLabel(format);
  CompareWithBaseline(state, {FOLIOSET_CLI, "export", files.index, "--format", format},
                      ZipPartsCommand(format));
}
BENCHMARK(SheetExportOfTenThousandItems)
    ->DenseRange(0, std::size(kSheetFormats) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

void ImportOfTenThousandRows(benchmark::State& state) {
  const Files& files = BenchFiles();
  const std::size_t format = static_cast<std::size_t>(state.range(0));
  state.SetLabel(kFormats[format]);
  CompareWithBaselines(
      state,
      {FOLIOSET_CLI, "import", files.exported[format], "--format", kFormats[format], "--output",
       files.imported, "--force"},
      {{{FOLIOSET_COPY_AND_SYNC, files.exported[format], files.copied}, "base_ms", "x_base"},
       {{FOLIOSET_COPY_AND_SYNC, files.index, files.copiedIndex},
        "index_sized_ms",
        "x_index_sized"}});
}
BENCHMARK(ImportOfTenThousandRows)
    ->DenseRange(0, std::size(kFormats) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The same items as sheets, as export writes them: every cell a text cell.
struct SheetFiles {
  std::string ods = BenchFolder() / "bench.ods";
  std::string xlsx = BenchFolder() / "bench.xlsx";
};

const SheetFiles& BenchSheets() {
  static const SheetFiles sheets = [] {
    SheetFiles made;
    SheetRows rows = {
        {"title", "authors", "category", "source", "page", "comment", "on_loan", "deleted"}};
    for (int i = 1; i <= kItems; ++i) {
      const std::string n = std::to_string(i);
      rows.push_back({"Article " + n + " on things, \"quoted\"", "Author " + n, "Category",
                      "Monthly Review, issue " + n, std::to_string(i % 999),
                      "A comment on article " + n + " with words in it, caf\xC3\xA9", "Lender",
                      "0"});
    }
    if (!WriteOdsFile(made.ods, rows) || !WriteXlsxFile(made.xlsx, rows)) made = {"", ""};
    return made;
  }();
  return sheets;
}

void ImportOfTenThousandSheetRows(benchmark::State& state) {
  const SheetFiles& sheets = BenchSheets();
  const Files& files = BenchFiles();
  const bool ods = state.range(0) == 0;
  const std::string& sheet = ods ? sheets.ods : sheets.xlsx;
  state.SetLabel(kSheetFormats[state.range(0)]);
  std::vector<std::string> unzip = {FOLIOSET_UNZIP_SHEET, sheet};
  if (ods) {
    unzip.push_back("content.xml");
  } else {
    unzip.insert(unzip.end(), {"xl/worksheets/sheet1.xml", "xl/sharedStrings.xml"});
  }
  CompareWithBaseline(state,
                      {FOLIOSET_CLI, "import", sheet, "--format", kSheetFormats[state.range(0)],
                       "--output", files.imported, "--force"},
                      unzip);
}
BENCHMARK(ImportOfTenThousandSheetRows)
    ->DenseRange(0, std::size(kSheetFormats) - 1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The check of the same index, for the reading alone.
void CheckOfTenThousandItems(benchmark::State& state) {
  const Files& files = BenchFiles();
  CompareWithBaseline(state, {FOLIOSET_CLI, "check", files.index}, {"cat", files.index});
}
BENCHMARK(CheckOfTenThousandItems)->UseManualTime()->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
