// The in-place sort of the store's slots: an exchange of line references
// ordered by memcmp, which compares unsigned bytes and stops at the first
// difference.
#include "store/slotsort.h"

#include <algorithm>
#include <cassert>
#include <cstring>

void SortItems(IndexStore& store, int keyOffset, SortOrder order) {
  assert(keyOffset >= 0 && keyOffset < kItemLength);
  store.CompactDeleted();
  const auto first = store.SlotLines().begin();
  const auto last = first + store.ItemCount();
  const std::size_t offset = static_cast<std::size_t>(keyOffset);
  const std::size_t length = static_cast<std::size_t>(kItemLength) - offset;
  if (order == SortOrder::Ascending) {
    std::sort(first, last, [offset, length](const char* a, const char* b) {
      return std::memcmp(a + offset, b + offset, length) < 0;
    });
  } else {
    std::sort(first, last, [offset, length](const char* a, const char* b) {
      return std::memcmp(a + offset, b + offset, length) > 0;
    });
  }
}
