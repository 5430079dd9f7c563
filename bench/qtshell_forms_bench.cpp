// One step of browsing on the Qt platform (offscreen): the view form of one
// item closed and the next one made, shown and drawn. Its baseline in the
// same run is RepaintMainWindowShown (qtshell_bench.cpp): a browsing step
// should cost no more than twenty of those.
#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <string>

#include "screens/itemform.h"
#include "shell/state.h"

namespace {

constexpr int kBrowsedItems = 2;

void BrowseStepShown(benchmark::State& state) {
  // The store may hold the index another benchmark read; two items will do.
  while (g_store.ItemCount() < kBrowsedItems) {
    g_store.AppendItem(ComposeItem("Article", "Author", "Category", "Source", "  12",
                                   "A comment of a few words", "Bob"));
  }
  int k = 1;
  ShowViewForm(k, "View [Item]");
  QCoreApplication::processEvents();
  for (auto _ : state) {
    CloseForm(g_shell.viewForm);
    k = k % kBrowsedItems + 1;
    ShowViewForm(k, "View [Item]");
    QCoreApplication::processEvents();
  }
  CloseForm(g_shell.viewForm);
}
BENCHMARK(BrowseStepShown)->Unit(benchmark::kMicrosecond);

}  // namespace
