// Reading and writing a full index of 10001 items, next to the plain copies
// of the same bytes, and what the filled store costs in memory.
#include <benchmark/benchmark.h>
#include <sys/mman.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "store/format.h"
#include "store/store.h"

namespace {

constexpr int kItems = kMaxCapacity + 1;  // every slot of the largest table
constexpr std::size_t kMaxPieces = 2 * static_cast<std::size_t>(kItems);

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

const std::string& DiskFile() {
  static const std::string path = BenchFolder() / "bench-10001.idx";
  return path;
}

void WriteDiskFile() {
  static bool written = [] {
    platform::ReplaceFile(DiskFile(), FileImage());
    return true;
  }();
  benchmark::DoNotOptimize(written);
}

// The reader's work on the bytes: pieces joined two by two into the lines
// of an emptied store.
int JoinIntoStore(std::string_view bytes, IndexStore& store) {
  store.ResetItems();
  LoadPieces(bytes, store, [](int) {});
  return store.ItemCount();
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
    count = JoinIntoStore(bytes, store);
    benchmark::DoNotOptimize(count);
  }
  CheckCount(state, count);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_ReadIndexInMemory);

void BM_ReadBytesFromDisk(benchmark::State& state) {
  WriteDiskFile();
  for (auto _ : state) {
    std::string bytes = platform::ReadWholeFile(DiskFile());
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
    std::string bytes = platform::ReadWholeFile(DiskFile());
    count = JoinIntoStore(bytes, store);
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

// A file as the program writes it, read straight into the store's lines.
void BM_ReadIndexIntoLines(benchmark::State& state) {
  WriteDiskFile();
  IndexStore store(kMaxCapacity);
  int count = 0;
  for (auto _ : state) {
    store.ResetItems();
    std::size_t size = 0;
    platform::ReadFileInto(DiskFile(), store.LineMemory(), &size);
    LoadLines(store, size, [](int) {});
    count = store.ItemCount();
  }
  CheckCount(state, count);
  state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * FileImage().size()));
}
BENCHMARK(BM_ReadIndexIntoLines);

// How much of the memory is in RAM, by the pages the system has given it.
std::size_t ResidentBytes(std::span<char> memory) {
  const std::uintptr_t page = static_cast<std::uintptr_t>(sysconf(_SC_PAGESIZE));
  std::uintptr_t begin = reinterpret_cast<std::uintptr_t>(memory.data()) & ~(page - 1);
  std::uintptr_t end = reinterpret_cast<std::uintptr_t>(memory.data() + memory.size());
  std::vector<unsigned char> resident((end - begin + page - 1) / page);
  if (mincore(reinterpret_cast<void*>(begin), end - begin, resident.data()) != 0) return 0;
  std::size_t pages = 0;
  for (unsigned char flags : resident) pages += flags & 1;
  return pages * page;
}

// The memory a full store takes (must stay under 6 MB beyond the empty
// program): its lines, all in RAM once filled, and its table of slots. In a
// fresh process the lines of an empty store are not yet in RAM at all; here
// the allocator may hand back memory earlier benchmarks used.
void BM_FullStoreMemory(benchmark::State& state) {
  const std::string& image = FileImage();
  double storeBytes = 0, residentLines = 0;
  int count = 0;
  for (auto _ : state) {
    IndexStore store(kMaxCapacity);
    count = JoinIntoStore(image, store);
    residentLines = static_cast<double>(ResidentBytes(store.LineMemory()));
    storeBytes =
        static_cast<double>(store.LineMemory().size() + store.SlotLines().size() * sizeof(char*));
  }
  CheckCount(state, count);
  state.counters["store_bytes"] = storeBytes;
  state.counters["resident_line_bytes"] = residentLines;
  state.counters["bytes_per_item"] = storeBytes / kItems;
  state.counters["under_6MB"] = storeBytes < 6e6 ? 1 : 0;
}
BENCHMARK(BM_FullStoreMemory)->Iterations(5);

}  // namespace
