// The one in-memory index: a table of fixed-width items, their count, the
// capacity fixed at start-up, the Modified flag and the names of the
// current index file. Every other part of the program reaches the items
// through the operations here.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// One item: exactly 512 bytes of the ANSI code page, its fields at fixed
// columns, padded with blanks, with no separators. The same bytes are one
// line of an index file.
using IndexItem = std::string;

inline constexpr int kItemLength = 512;
inline constexpr int kDuplicateKeyLength = 196;  // Title to Page
inline constexpr unsigned char kDeletedMark = 251;
inline constexpr int kMaxCapacity = 10000;

enum class ItemField { Title, Authors, Category, Source, Page, Comment, OnLoanTo };
inline constexpr int kFieldCount = 7;

struct FieldColumns {
  int first;  // 1-based column
  int width;
};
FieldColumns ColumnsOf(ItemField field);

// The characters of the field's columns, trailing blanks included.
std::string FieldText(const IndexItem& item, ItemField field);

// 512 blanks with each text copied in from its field's first column, in
// field order; a text never changes the item's length.
IndexItem ComposeItem(std::string_view title, std::string_view authors, std::string_view category,
                      std::string_view source, std::string_view page, std::string_view comment,
                      std::string_view onLoanTo);

// The capacity for freeBytes of free memory: half of it at 512 bytes an
// item, rounded down to whole thousands, at most 10000.
int CapacityFor(std::uint64_t freeBytes);

struct IndexStore {
  explicit IndexStore(int capacity = 0);

  int ItemCount() const { return count; }
  int Capacity() const { return capacity; }
  int RoomLeft() const { return capacity - count; }
  const IndexItem& ItemAt(int slot) const { return table[static_cast<std::size_t>(slot)]; }

  // True when the first 196 characters equal those of a stored item once
  // both are lower-cased (codes 65-90 and 192-222 gain 32).
  bool IsDuplicate(const IndexItem& candidate) const;

  // Stores the item after the last one and sets Modified. The table has
  // cap + 1 slots; when all are used the item is refused (false) and the
  // store is unchanged.
  bool AppendItem(IndexItem item);
  void ReplaceItem(int slot, IndexItem item);
  // Empties every slot; Modified is kept.
  void ResetItems();
  // Drops the items marked deleted, keeping the others in their order;
  // Modified is kept.
  void CompactDeleted();

  // Reading fills the table of an empty store directly, and sorting orders
  // slots 0 to n-1 in place; both go through these.
  std::vector<IndexItem>& Slots() { return table; }
  void SetItemCount(int n) { count = n; }

  bool Modified = false;
  std::string CurrentFolder;  // a full path ending in "/"
  std::string CurrentName;
  std::string CurrentPath;    // empty when there is no current file
  std::string ChooserFolder;
  bool CorruptMark = false;

 private:
  std::vector<IndexItem> table;  // cap + 1 slots
  int count = 0;
  int capacity = 0;
};

// The message shown when an item is refused because every slot is used.
inline constexpr std::string_view kStoreFullText = "NO room for another item!";
