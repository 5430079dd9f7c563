// Reading and writing a full index of 10001 items, next to the plain copies
// of the same bytes, and what the filled store costs in memory.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstring>
#include <memory>
#include <string>

#include "index/format.h"
#include "index/store.h"
#include "platform/files.h"

namespace {

constexpr int kItems = kMaxCapacity + 1;  // every slot of the largest table
constexpr std::size_t kMaxPieces = 2 * static_cast<std::size_t>(kItems);
constexpr const char* kDiskFile = "/tmp/folioset_bench_10001.idx";

IndexItem BenchItem(int number) {
  std::string n = std::to_string(number);
  return ComposeItem("Article number " + n, "Author " + n, "Category", "Monthly issue " + n, "  12",
                     "A comment on the article, of a length comments often have.", "");
}

const IndexStore& FullStore() {
  static const IndexStore store = [] {
    IndexStore filled(kMaxCapacity);
    for (int i = 0; i < kItems; ++i) filled.AppendItem(BenchItem(i));
    return filled;
  }();
  return store;
}

const std::string& FileImage() {
  static const std::string image = FormatIndexFile(FullStore());
  return image;
}

void WriteDiskFile() {
  static bool written = [] {
    platform::ReplaceFile(kDiskFile, FileImage());
    return true;
  }();
  benchmark::DoNotOptimize(written);
}

// The reader's work on the bytes: pieces joined two by two into the slots
// of an emptied store; each item gets exactly its 512 bytes.
int JoinIntoStore(const IndexPieces& split, IndexStore& store) {
  store.ResetItems();
  std::vector<IndexItem>& slots = store.Slots();
  int count = 0;
  for (std::size_t k = 0; 2 * k + 1 < split.pieces.size() && k < slots.size(); ++k) {
    IndexItem& item = slots[k];
    item.reserve(kItemLength);
    item.assign(split.pieces[2 * k]);
    item.append(split.pieces[2 * k + 1]);
    if (item.size() != static_cast<std::size_t>(kItemLength)) break;
    ++count;
  }
  store.SetItemCount(count);
  return count;
}

void CheckCount(benchmark::State& state, int count) {
  if (count != kItems) state.SkipWithError("the index did not read whole");
}

void BM_CopyBytesInMemory(benchmark::State& state) {
  const std::string& image = FileImage();
  for (auto _ : state) {
    std::string bytes(image);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_CopyBytesInMemory);

void BM_SplitPieces(benchmark::State& state) {
  const std::string& image = FileImage();
  for (auto _ : state) {
    IndexPieces split = SplitPieces(image, kMaxPieces);
    benchmark::DoNotOptimize(split.pieces.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_SplitPieces);

void BM_ReadIndexInMemory(benchmark::State& state) {
  const std::string& image = FileImage();
  IndexStore store(kMaxCapacity);
  int count = 0;
  for (auto _ : state) {
    std::string bytes(image);
    count = JoinIntoStore(SplitPieces(bytes, kMaxPieces), store);
    benchmark::DoNotOptimize(count);
  }
  CheckCount(state, count);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_ReadIndexInMemory);

void BM_ReadBytesFromDisk(benchmark::State& state) {
  WriteDiskFile();
  for (auto _ : state) {
    std::string bytes = platform::ReadWholeFile(kDiskFile);
    benchmark::DoNotOptimize(bytes.data());
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileImage().size()));
}
BENCHMARK(BM_ReadBytesFromDisk);

void BM_ReadIndexFromDisk(benchmark::State& state) {
  WriteDiskFile();
  IndexStore store(kMaxCapacity);
  int count = 0;
  for (auto _ : state) {
    std::string bytes = platform::ReadWholeFile(kDiskFile);
    count = JoinIntoStore(SplitPieces(bytes, kMaxPieces), store);
    benchmark::DoNotOptimize(count);
  }
  CheckCount(state, count);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileImage().size()));
}
BENCHMARK(BM_ReadIndexFromDisk);

// Baselines of writing: the same number of bytes copied into a buffer that
// is reused, and into a fresh one as FormatIndexFile must make.
void BM_MemcpyReusedBuffer(benchmark::State& state) {
  const std::string& image = FileImage();
  std::unique_ptr<char[]> buffer(new char[image.size()]);
  for (auto _ : state) {
    std::memcpy(buffer.get(), image.data(), image.size());
    benchmark::DoNotOptimize(buffer.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_MemcpyReusedBuffer);

void BM_MemcpyFreshBuffer(benchmark::State& state) {
  const std::string& image = FileImage();
  for (auto _ : state) {
    std::unique_ptr<char[]> buffer(new char[image.size()]);
    std::memcpy(buffer.get(), image.data(), image.size());
    benchmark::DoNotOptimize(buffer.get());
    benchmark::ClobberMemory();
  }
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_MemcpyFreshBuffer);

void BM_FormatIndexFile(benchmark::State& state) {
  const IndexStore& store = FullStore();
  std::size_t size = 0;
  for (auto _ : state) {
    std::string file = FormatIndexFile(store);
    size = file.size();
    benchmark::DoNotOptimize(file.data());
  }
  if (size != FileImage().size()) state.SkipWithError("the file image has the wrong size");
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * size));
}
BENCHMARK(BM_FormatIndexFile);

// The heap the items of a full store take beyond the store itself, filled
// as reading fills it (must stay under 6 MB), and the empty table's own.
void BM_FullStoreMemory(benchmark::State& state) {
  const std::string& image = FileImage();
  IndexPieces split = SplitPieces(image, kMaxPieces);
  std::size_t before = mallinfo2().uordblks;
  IndexStore store(kMaxCapacity);
  double emptyStore = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(before);
  double beyondEmpty = 0;
  int count = 0;
  for (auto _ : state) {
    store.ResetItems();
    std::size_t empty = mallinfo2().uordblks;
    count = JoinIntoStore(split, store);
    beyondEmpty = static_cast<double>(mallinfo2().uordblks) - static_cast<double>(empty);
  }
  CheckCount(state, count);
  state.counters["bytes_beyond_empty"] = beyondEmpty;
  state.counters["bytes_per_item"] = beyondEmpty / kItems;
  state.counters["empty_store_bytes"] = emptyStore;
  state.counters["under_6MB"] = beyondEmpty < 6e6 ? 1 : 0;
}
BENCHMARK(BM_FullStoreMemory)->Iterations(20);

}  // namespace
