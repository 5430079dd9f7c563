// The memory of a sheet's XML, in mappings given back together.
#include "cli/formats/sheet/sheetmemory.h"

#include <sys/mman.h>

#include <cassert>
#include <new>
#include <pugixml.hpp>

namespace {

// A mapping's size when it is made for many allocations; larger ones (an
// entry's XML) get a mapping of their own.
constexpr std::size_t kMappingSize = std::size_t{32} << 20;
constexpr std::size_t kHugePage = std::size_t{2} << 20;
constexpr std::size_t kAlignment = alignof(std::max_align_t);

SheetMemory* g_current = nullptr;  // whose memory the parser takes

void* ParserAllocate(std::size_t size) {
  try {
    return g_current->Allocate(size);
  } catch (const std::bad_alloc&) {
    return nullptr;  // the parser's way of saying so
  }
}

// Given back with the rest, at the end of the reading.
void ParserDeallocate(void*) {}

// Under AddressSanitizer the parser keeps the allocator it watches, so
// that a view kept past its document is found.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kSanitized = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif
#else
constexpr bool kSanitized = false;
#endif

}  // namespace

SheetMemory::SheetMemory() {
  assert(g_current == nullptr);
  if (kSanitized) return;
  g_current = this;
  previousAllocate_ = pugi::get_memory_allocation_function();
  previousDeallocate_ = pugi::get_memory_deallocation_function();
  pugi::set_memory_management_functions(ParserAllocate, ParserDeallocate);
}

SheetMemory::~SheetMemory() {
  if (g_current == this) {
    pugi::set_memory_management_functions(previousAllocate_, previousDeallocate_);
    g_current = nullptr;
  }
  for (const Mapping& mapping : mappings_) munmap(mapping.start, mapping.size);
}

void* SheetMemory::Allocate(std::size_t size) {
  size = (size + kAlignment - 1) / kAlignment * kAlignment;
  if (size > left_) {
    const bool own = size > kMappingSize / 4;
    const std::size_t mapped = own ? (size + kHugePage - 1) / kHugePage * kHugePage : kMappingSize;
    void* start = mmap(nullptr, mapped, PROT_READ | PROT_WRITE,
                       MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE, -1, 0);
    if (start == MAP_FAILED) throw std::bad_alloc();
    madvise(start, mapped, MADV_HUGEPAGE);  // a hint: small pages serve as well
    mappings_.push_back({static_cast<char*>(start), mapped});
    if (own) return start;
    free_ = static_cast<char*>(start);
    left_ = mapped;
  }
  void* allocated = free_;
  free_ += size;
  left_ -= size;
  return allocated;
}
