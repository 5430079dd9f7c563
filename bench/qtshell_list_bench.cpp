// The list window on the Qt platform (offscreen), run by the program's own
// loop: a Page Down at the end of a list of 10001 lines beside one on a
// list of 30, and viewing an index of 10001 items up to its first page
// beside reading the same items (ReadWithMeter, in qtshell_bench.cpp).
// Each Page Down is one turn of the loop: the key queued, handled, drawn
// and painted by the toolkit; the same again while a screen reader
// listens, so that the rows it reads are named and announced every frame.
#include <benchmark/benchmark.h>

#include <QAccessible>
#include <QApplication>
#include <QTimer>
#include <optional>
#include <string>

#if FOLIOSET_QT_GUI_PRIVATE
#include <private/qguiapplication_p.h>
#include <qpa/qplatformaccessibility.h>
#include <qpa/qplatformintegration.h>
#endif

#include "bench_folder.h"
#include "files/reading.h"
#include "platform/events.h"
#include "platform/qt/events/event_queue.h"
#include "platform/qt/listwindow/list_window.h"
#include "platform/qt/registry.h"
#include "screens/listlines.h"
#include "screens/listwindow.h"
#include "screens/viewindex.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

constexpr char kIndexName[] = "bench-qt-index.idx";  // written by qtshell_bench.cpp's main

platform::WindowHandle OpenListHandle() {
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (dynamic_cast<platform::qt::ListWindow*>(widget) != nullptr) {
      return platform::qt::HandleOf(widget);
    }
  }
  return platform::kNoWindow;
}

void PressKey(int key) {
  platform::Event event;
  event.kind = platform::EventKind::KeyDown;
  event.window = OpenListHandle();
  event.code = key;
  platform::qt::Enqueue(event);
}

// While it lives the toolkit reports to a screen reader that only counts
// what it hears: the platform's switch on, as an assistive tool turns it.
class Listening {
 public:
  Listening() {
    QAccessible::installUpdateHandler([](QAccessibleEvent*) { ++heard; });
    Switch(Position::On);
  }
  ~Listening() {
    Switch(Position::Off);
    QAccessible::installUpdateHandler(nullptr);
  }
  static bool On() { return QAccessible::isActive(); }
  static inline long heard = 0;

 private:
  enum class Position { Off, On };
  static void Switch(Position position) {
#if FOLIOSET_QT_GUI_PRIVATE
    if (QPlatformAccessibility* platform =
            QGuiApplicationPrivate::platformIntegration()->accessibility()) {
      platform->setActive(position == Position::On);
    }
#else
    (void)position;
#endif
  }
};

constexpr int kNobodyListens = 0, kAReaderListens = 1;

// Runs the window on `lines` lines, at the end of the list, and times one
// Page Down a turn of its loop. On the offscreen screen the window has 33
// rows: a list of 30 lines draws 30 of them, the longer lists all 33.
void PageDownAtTheEnd(benchmark::State& state) {
  const int lines = static_cast<int>(state.range(0));
  std::optional<Listening> reader;
  if (state.range(1) == kAReaderListens) {
    reader.emplace();
    if (!Listening::On()) {
      state.SkipWithError("no way to switch accessibility on");
      return;
    }
  }
  // Every line alike but for its number: the lists differ in length only.
  const IndexItem item = ComposeItem("Article", "Author", "", "Magazine", "12", "", "");
  g_listLines.Clear();
  for (int i = 1; i <= lines; ++i) {
    g_listLines.AppendItemLine(i, item);
  }
  g_shell.commandWord = "View [Index]";
  QTimer turns;
  bool started = false;
  QObject::connect(&turns, &QTimer::timeout, [&] {
    if (!started) {
      started = true;
      PressKey(platform::key::End);
      return;
    }
    if (state.KeepRunning()) {
      PressKey(platform::key::PageDown);
    } else {
      turns.stop();
      PressKey(platform::key::Escape);
    }
  });
  turns.start(0);
  ShowListWindow();
}
BENCHMARK(PageDownAtTheEnd)
    ->ArgNames({"lines", "reader"})
    ->Args({30, kNobodyListens})
    ->Args({33, kNobodyListens})
    ->Args({10001, kNobodyListens})
    ->Args({33, kAReaderListens})
    ->Args({10001, kAReaderListens})
    ->Unit(benchmark::kMicrosecond);

// From the command until the window, its first page drawn, first looks at
// the user's input, and its closing at once: no part of the command's
// showing is left out. (A timer that looks for the first page itself would
// also fire while the window is being mapped.)
void ViewIndexOfAllItems(benchmark::State& state) {
  g_store.CurrentName = kIndexName;
  g_store.CurrentPath = BenchFolder() / kIndexName;
  if (LoadIndexFile() != ReadOutcome::Items || g_store.ItemCount() != 10001) {
    state.SkipWithError("the index was not read whole");
    return;
  }
  g_store.Modified = false;
  for (auto _ : state) {
    QTimer::singleShot(0, [] { PressKey(platform::key::Escape); });
    g_shell.commandWord = "View";
    ViewIndex();
    if (g_listLines.Count() != 10001) state.SkipWithError("the list is not the whole index");
  }
}
BENCHMARK(ViewIndexOfAllItems)->Unit(benchmark::kMillisecond);

}  // namespace
