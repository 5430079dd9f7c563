// The program's main window, reading and writing on the Qt platform
// (offscreen), with the real progress meter: a repaint and a clock tick per
// call, and a 10001-item index read and written, each beside the plain
// calls that do the least of the same work.
#include <benchmark/benchmark.h>
#include <cstdlib>

#include <QByteArray>
#include <QCoreApplication>
#include <QtGlobal>
#include <string>

#include "bench_folder.h"
#include "files/ondisk.h"
#include "files/reading.h"
#include "files/writing.h"
#include "plain_io.h"
#include "platform/qt/qt_platform.h"
#include "shell/colours.h"
#include "shell/mainwindow.h"
#include "shell/painting.h"
#include "shell/state.h"
#include "store/format.h"

namespace {

constexpr int kItems = 10001;
constexpr char kIndexName[] = "bench-qt-index.idx";

const std::string& IndexPath() {
  static const std::string path = BenchFolder() / kIndexName;
  return path;
}

std::string IndexImage() {
  IndexStore store(kMaxCapacity);
  for (int i = 0; i < kItems; ++i) {
    store.AppendItem(ComposeItem("Article " + std::to_string(i), "", "", "", "", "", ""));
  }
  return FormatIndexFile(store);
}

void RepaintMainWindowCall(benchmark::State& state) {
  for (auto _ : state) RepaintMainWindow();
  QCoreApplication::processEvents();
}
BENCHMARK(RepaintMainWindowCall)->Unit(benchmark::kMicrosecond);

// With the toolkit's painting of what the call changed on the screen.
void RepaintMainWindowShown(benchmark::State& state) {
  for (auto _ : state) {
    RepaintMainWindow();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(RepaintMainWindowShown)->Unit(benchmark::kMicrosecond);

void ClockTick(benchmark::State& state) {
  for (auto _ : state) DrawClock();
  QCoreApplication::processEvents();
}
BENCHMARK(ClockTick)->Unit(benchmark::kMicrosecond);

void ClockTickShown(benchmark::State& state) {
  for (auto _ : state) {
    DrawClock();
    QCoreApplication::processEvents();
  }
}
BENCHMARK(ClockTickShown)->Unit(benchmark::kMicrosecond);

void PlainRead(benchmark::State& state) {
  std::string bytes;
  for (auto _ : state) {
    if (!plain_io::Read(IndexPath().c_str(), &bytes)) state.SkipWithError("short read");
    benchmark::DoNotOptimize(bytes.data());
  }
}
BENCHMARK(PlainRead)->Unit(benchmark::kMillisecond);

// Until the items are the user's: the hash of the bytes read, owed until
// the items first change, is made outside the timing (the reset of the
// items would make it).
void ReadWithMeter(benchmark::State& state) {
  g_store.CurrentName = kIndexName;
  g_store.CurrentPath = IndexPath();
  for (auto _ : state) {
    if (LoadIndexFile() != ReadOutcome::Items || g_store.ItemCount() != kItems) {
      state.SkipWithError("the index was not read whole");
    }
    state.PauseTiming();
    KnownIndexHash();
    g_store.ResetItems();
    state.ResumeTiming();
  }
}
BENCHMARK(ReadWithMeter)->Unit(benchmark::kMillisecond);

void PlainWriteAndSync(benchmark::State& state) {
  std::string bytes = IndexImage();
  const std::string path = BenchFolder() / "bench-qt-plain.idx";
  for (auto _ : state) {
    if (!plain_io::WriteAndSync(path.c_str(), bytes)) state.SkipWithError("short write");
  }
}
BENCHMARK(PlainWriteAndSync)->Unit(benchmark::kMillisecond);

void WriteWithMeter(benchmark::State& state) {
  g_store.CurrentName = kIndexName;
  g_store.CurrentPath = IndexPath();
  LoadIndexFile();
  g_store.CurrentPath = BenchFolder() / "bench-qt-written.idx";
  for (auto _ : state) WriteIndexFile();
}
BENCHMARK(WriteWithMeter)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
    qputenv("QT_QPA_PLATFORM", QByteArray("offscreen"));
  }
  // The sounds go to ALSA's null device: a command that plays one is timed
  // without the length of the sound, and without the cost of failing to
  // open a device on a machine that has none.
  const std::string alsaConfig = BenchFolder() / "asound.conf";
  fixture::WriteFile(alsaConfig, "pcm.!default { type null }\n");
  setenv("ALSA_CONFIG_PATH", alsaConfig.c_str(), 1);
  platform::InitQtPlatform(argc, argv);
  fixture::WriteFile(IndexPath(), IndexImage());

  g_shell.mainWindowHeight = MainWindowHeight(platform::ScreenSize());
  g_shell.dateText = "Thu, Sep 3/98";
  g_store = IndexStore(kMaxCapacity);
  CreateMainWindow();
  CreateMainToolbar();
  RepaintMainWindow();
  QCoreApplication::processEvents();

  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
