// The three-way merge of an index: the base (what this program read or
// last wrote), ours (the items in memory) and theirs (the file another
// program wrote since). A pure function of the three lists of items; what
// came in is carried with the result, for the caller to report.
#pragma once

#include <array>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

// The fields an item merges by. The title's first column stands alone: it
// holds the deletion mark when the item is marked deleted.
enum class MergeField { FirstColumn, Title, Authors, Category, Source, Page, Comment, OnLoanTo };
inline constexpr int kMergeFieldCount = 8;

// Where each lies in an item, in the order above (Title: its columns from
// the second on).
inline constexpr std::array<FieldColumns, kMergeFieldCount> kMergeFieldColumns = {{
    {1, 1},
    {2, ColumnsOf(ItemField::Title).width - 1},
    ColumnsOf(ItemField::Authors),
    ColumnsOf(ItemField::Category),
    ColumnsOf(ItemField::Source),
    ColumnsOf(ItemField::Page),
    ColumnsOf(ItemField::Comment),
    ColumnsOf(ItemField::OnLoanTo),
}};

enum class ConflictKind {
  BothChanged,      // the field changed differently on both sides: ours kept
  RemovedInOurs,    // removed in ours, changed in theirs: theirs' item kept
  RemovedInTheirs,  // removed in theirs, changed in ours: ours kept
};

struct MergeConflict {
  int item;  // its slot in the result
  ConflictKind kind;
  MergeField field;  // of BothChanged; FirstColumn for the others
  bool operator==(const MergeConflict&) const = default;
};

// What came in, told against ours: items of the result that ours did not
// hold, items of ours the result dropped, and items of ours that the
// result holds changed.
struct MergeCounts {
  int added = 0;
  int removed = 0;
  int changed = 0;
  bool operator==(const MergeCounts&) const = default;
};

enum class MergeOutcome {
  Merged,
  OverCapacity,  // more items than the index may hold: no image
};

struct MergeResult {
  MergeOutcome outcome = MergeOutcome::Merged;
  int itemCount = 0;  // of the result, also when it is refused
  std::string image;  // the merged index as a file holds it: 514 bytes an item
  MergeCounts counts;
  std::vector<MergeConflict> conflicts;  // in the order of their items

  std::string_view ItemAt(int slot) const {
    return std::string_view(image).substr(static_cast<std::size_t>(slot) * kLineLength,
                                          kItemLength);
  }
};

// Merges theirs into ours by their base (which may be empty: an index
// added on both sides), items of 512 characters each. An index of capacity
// holds capacity + 1 items; a larger result is refused.
//
// Items pair as PairItems pairs them. A paired item merges field by field,
// bytes compared: a field changed on one side takes that side's value,
// changed alike on both that value, changed differently a conflict that
// keeps ours. Added on one side: kept; added on both with one key: merged
// with no base (a field that differs is a conflict). Removed on one side
// and untouched on the other: removed; changed on the other: the changed
// item kept, a conflict; removed on both: gone. A retitled item is a
// removal and an addition.
//
// Order: a side equal to the base gives the other exactly. Otherwise
// theirs' order when only theirs reordered the items it shares with the
// base, else ours'; an item only the other side holds follows the item
// before it on that side when that item is in the result, comes first when
// none is before it, and last otherwise.
MergeResult MergeItems(std::span<const std::string_view> base,
                       std::span<const std::string_view> ours,
                       std::span<const std::string_view> theirs, int capacity);

// The items of a store, in slot order, for a merge.
std::vector<std::string_view> ItemsOf(const IndexStore& store);
