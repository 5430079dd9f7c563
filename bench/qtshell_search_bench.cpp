// The field search's scan over 10001 items on the Qt platform (offscreen),
// searching Everything for a text no item holds: with its running status
// line, which draws "Checking ... File #k" for every item; the same scan
// with no main window to draw on; and, as the floor, a plain case-folded
// search of the same bytes with a fold table of its own.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <array>
#include <string>
#include <string_view>

#include "search/scan.h"
#include "search/searchfield.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

constexpr int kItems = 10001;
constexpr char kAbsentText[] = "Zebra Quartet";

void FillIndex() {
  g_store = IndexStore(kMaxCapacity);
  for (int i = 0; i < kItems; ++i) {
    g_store.AppendItem(ComposeItem("Article " + std::to_string(i), "Author " + std::to_string(i),
                                   "Category", "Magazine Monthly", "  12", "A comment that runs on",
                                   "Dana"));
  }
}

int ScanForAbsentText() {
  return ScanIndex(SearchField::Everything, MakeSearchText(kAbsentText),
                   [](int) { return AfterMatch::GoOn; });
}

void PlainFoldedSearch(benchmark::State& state) {
  FillIndex();
  std::array<char, 256> fold{};
  for (int c = 0; c < 256; ++c) {
    bool capital = (c >= 'A' && c <= 'Z') || (c >= 192 && c <= 222);
    fold[static_cast<std::size_t>(c)] = static_cast<char>(capital ? c + 32 : c);
  }
  std::string needle = kAbsentText;
  for (char& c : needle) c = fold[static_cast<unsigned char>(c)];
  for (auto _ : state) {
    int found = 0;
    for (int slot = 0; slot < kItems; ++slot) {
      std::string_view item = g_store.ItemAt(slot);
      char folded[kItemLength];
      for (std::size_t i = 0; i < item.size(); ++i) {
        folded[i] = fold[static_cast<unsigned char>(item[i])];
      }
      found += std::string_view(folded, item.size()).find(needle) != std::string_view::npos;
    }
    benchmark::DoNotOptimize(found);
  }
}
BENCHMARK(PlainFoldedSearch)->Unit(benchmark::kMillisecond);

// ShowStatus draws nothing while the program has no main window.
void FindScanWithoutStatusLine(benchmark::State& state) {
  FillIndex();
  const platform::WindowHandle main = g_shell.mainWindow;
  g_shell.mainWindow = platform::kNoWindow;
  for (auto _ : state) benchmark::DoNotOptimize(ScanForAbsentText());
  g_shell.mainWindow = main;
}
BENCHMARK(FindScanWithoutStatusLine)->Unit(benchmark::kMillisecond);

// The toolkit's turn after the scan paints what the status line last
// showed, as the user would see it.
void FindScanWithStatusLine(benchmark::State& state) {
  FillIndex();
  for (auto _ : state) {
    benchmark::DoNotOptimize(ScanForAbsentText());
    QCoreApplication::processEvents();
  }
}
BENCHMARK(FindScanWithStatusLine)->Unit(benchmark::kMillisecond);

}  // namespace
