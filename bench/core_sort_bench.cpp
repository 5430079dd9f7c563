// Sorting a full index of 10001 items by Title, next to the bare limit (a
// std::sort of pointers to the same raw lines compared with memcmp from
// the key's offset) and to the system's sort command on the same file, in
// the same run. Wall time throughout, since the sort command runs in a
// process of its own.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "platform/replace.h"
#include "store/format.h"
#include "store/slotsort.h"
#include "store/store.h"

namespace {

constexpr int kItems = kMaxCapacity + 1;

// Titles as an index holds them: a few words from a small vocabulary in
// either case, so that some share a long beginning and most part early.
std::string TitleFor(unsigned& seed) {
  static const char* const kWords[] = {"The",   "art",    "Modern", "lines",   "of",     "A",
                                       "house", "Garden", "winter", "history", "Review", "new",
                                       "light", "Design", "and",    "city"};
  std::string title;
  int words = 2 + static_cast<int>(seed % 4);
  for (int w = 0; w < words; ++w) {
    seed = seed * 1103515245u + 12345u;
    if (!title.empty()) title += ' ';
    title += kWords[(seed >> 16) % std::size(kWords)];
  }
  return title;
}

IndexStore& UnsortedStore() {
  static IndexStore store = [] {
    IndexStore filled(kMaxCapacity);
    unsigned seed = 20240607u;
    for (int i = 0; i < kItems; ++i) {
      filled.AppendItem(ComposeItem(TitleFor(seed), "Author " + std::to_string(i), "Category",
                                    "Monthly issue " + std::to_string(i % 97), "  12",
                                    "A comment on the article.", ""));
    }
    return filled;
  }();
  return store;
}

// The store's slots in their unsorted order, put back before each sort.
const std::vector<char*>& UnsortedSlots() {
  static const std::vector<char*> slots = UnsortedStore().SlotLines();
  return slots;
}

const std::string& FileImage() {
  static const std::string image = FormatIndexFile(UnsortedStore());
  return image;
}

void BM_SortItemsByTitle(benchmark::State& state) {
  IndexStore& store = UnsortedStore();
  const std::vector<char*>& unsorted = UnsortedSlots();
  for (auto _ : state) {
    std::copy(unsorted.begin(), unsorted.end(), store.SlotLines().begin());
    store.SetItemCount(kItems);
    SortItems(store, ColumnsOf(ItemField::Title).first - 1, SortOrder::Ascending);
    benchmark::DoNotOptimize(store.SlotLines().data());
  }
  const auto sorted = store.SlotLines().begin();
  bool inOrder = std::is_sorted(
      sorted, sorted + store.ItemCount(),
      [](const char* a, const char* b) { return std::memcmp(a, b, kItemLength) < 0; });
  if (store.ItemCount() != kItems || !inOrder) state.SkipWithError("the items are not in order");
  std::copy(unsorted.begin(), unsorted.end(), store.SlotLines().begin());
}
BENCHMARK(BM_SortItemsByTitle)->Unit(benchmark::kMillisecond)->UseRealTime();

// The bare limit: pointers to the raw lines of the file image, reset to
// file order and sorted with memcmp from the title's offset.
void BM_StdSortPointersMemcmp(benchmark::State& state) {
  const std::string& image = FileImage();
  std::vector<const char*> unsorted;
  for (std::size_t at = 0; at < image.size(); at += kLineLength) unsorted.push_back(&image[at]);
  std::vector<const char*> lines(unsorted.size());
  for (auto _ : state) {
    std::copy(unsorted.begin(), unsorted.end(), lines.begin());
    std::sort(lines.begin(), lines.end(),
              [](const char* a, const char* b) { return std::memcmp(a, b, kItemLength) < 0; });
    benchmark::DoNotOptimize(lines.data());
  }
}
BENCHMARK(BM_StdSortPointersMemcmp)->Unit(benchmark::kMillisecond)->UseRealTime();

// The system's sort command over the same file, start-up included.
void BM_LcAllCSortCommand(benchmark::State& state) {
  const std::string in = BenchFolder() / "sort-10001.idx";
  const std::string out = BenchFolder() / "sorted-10001.idx";
  platform::ReplaceFile(in, FileImage());
  const std::string command = "LC_ALL=C sort -o '" + out + "' '" + in + "'";
  for (auto _ : state) {
    if (std::system(command.c_str()) != 0) state.SkipWithError("sort failed");
  }
}
BENCHMARK(BM_LcAllCSortCommand)->Unit(benchmark::kMillisecond)->UseRealTime();

}  // namespace
