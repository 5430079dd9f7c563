// The three-way merge of a full index: a base of 10001 items, ours and
// theirs each changing the comment of 50 items of their own, merged; next
// to a sort of the same base by title, the baseline, in the same run. Run
// with --benchmark_filter=Merge --benchmark_repetitions=7 for the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/merge.h"
#include "store/slotsort.h"
#include "store/store.h"

namespace {

constexpr int kItems = kMaxCapacity + 1;
constexpr int kChangesEachSide = 50;

// Titles that share words as an index's do; the authors keep each key apart.
IndexItem ItemFor(int k, unsigned& seed, std::string_view comment) {
  static const char* const kWords[] = {"The",   "art",    "Modern", "lines",   "of",     "A",
                                       "house", "Garden", "winter", "history", "Review", "new",
                                       "light", "Design", "and",    "city"};
  std::string title;
  for (int w = 0; w < 2 + static_cast<int>(seed % 4); ++w) {
    seed = seed * 1103515245u + 12345u;
    if (!title.empty()) title += ' ';
    title += kWords[(seed >> 16) % std::size(kWords)];
  }
  return ComposeItem(title, "Author " + std::to_string(k), "Category",
                     "Monthly issue " + std::to_string(k % 97), "  12", comment, "");
}

struct Versions {
  IndexStore base{kMaxCapacity};
  IndexStore ours{kMaxCapacity};
  IndexStore theirs{kMaxCapacity};
};

// Ours changes every 200th item from the first, theirs every 200th from
// the hundredth: 50 each, none of them the same.
const Versions& TheVersions() {
  static const Versions versions = [] {
    Versions made;
    unsigned seed = 20270103u;
    for (int k = 0; k < kItems; ++k) {
      unsigned again = seed;
      made.base.AppendItem(ItemFor(k, seed, "A comment on the article."));
      const bool oursChanges = k % 200 == 0 && k / 200 < kChangesEachSide;
      const bool theirsChanges = k % 200 == 100 && k / 200 < kChangesEachSide;
      unsigned forOurs = again, forTheirs = again;
      made.ours.AppendItem(oursChanges ? ItemFor(k, forOurs, "Changed here.")
                                       : made.base.ItemAt(k));
      made.theirs.AppendItem(theirsChanges ? ItemFor(k, forTheirs, "Changed there.")
                                           : made.base.ItemAt(k));
    }
    return made;
  }();
  return versions;
}

void BM_MergeOfTenThousandItems(benchmark::State& state) {
  const Versions& versions = TheVersions();
  int changed = 0;
  for (auto _ : state) {
    const MergeResult result = MergeItems(ItemsOf(versions.base), ItemsOf(versions.ours),
                                          ItemsOf(versions.theirs), kMaxCapacity);
    changed = result.counts.changed;
    if (result.itemCount != kItems || !result.conflicts.empty()) {
      state.SkipWithError("the merge lost items or found conflicts");
    }
    benchmark::DoNotOptimize(result.image.data());
  }
  if (changed != kChangesEachSide) state.SkipWithError("theirs' changes did not all come in");
}
BENCHMARK(BM_MergeOfTenThousandItems)->Unit(benchmark::kMillisecond)->UseRealTime();

// The baseline: the same base sorted by title, its slots put back in file
// order before each sort.
void BM_MergeBaselineSortOfTheBase(benchmark::State& state) {
  static IndexStore store = [] {
    IndexStore copy(kMaxCapacity);
    const IndexStore& base = TheVersions().base;
    for (int slot = 0; slot < base.ItemCount(); ++slot) copy.AppendItem(base.ItemAt(slot));
    return copy;
  }();
  const std::vector<char*> unsorted = store.SlotLines();
  for (auto _ : state) {
    std::copy(unsorted.begin(), unsorted.end(), store.SlotLines().begin());
    store.SetItemCount(kItems);
    SortItems(store, ColumnsOf(ItemField::Title).first - 1, SortOrder::Ascending);
    benchmark::DoNotOptimize(store.SlotLines().data());
  }
  std::copy(unsorted.begin(), unsorted.end(), store.SlotLines().begin());
  store.SetItemCount(kItems);
}
BENCHMARK(BM_MergeBaselineSortOfTheBase)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
