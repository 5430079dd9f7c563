// The in-memory index: the field columns of an item, the capacity rule and
// the operations that change the table of items.
#include "store/store.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <utility>

#include "store/folding.h"

namespace {

bool EqualFolded(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedChar(a[i]) != FoldedChar(b[i])) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::string FieldText(std::string_view item, ItemField field) {
  FieldColumns columns = ColumnsOf(field);
  std::size_t first = static_cast<std::size_t>(columns.first - 1);
  if (first >= item.size()) return std::string();
  return std::string(item.substr(first, static_cast<std::size_t>(columns.width)));
}

std::string Stripped(std::string_view text) { return std::string(StrippedView(text)); }

std::string DuplicateKey(std::string_view item) {
  return Folded(item.substr(0, kDuplicateKeyLength));
}

IndexItem ComposeItem(std::string_view title, std::string_view authors, std::string_view category,
                      std::string_view source, std::string_view page, std::string_view comment,
                      std::string_view onLoanTo) {
  IndexItem item;
  ComposeItemInto(&item, {title, authors, category, source, page, comment, onLoanTo});
  return item;
}

void ComposeItemInto(IndexItem* item, const std::array<std::string_view, kFieldCount>& texts) {
  item->assign(kItemLength, ' ');
  for (std::size_t f = 0; f < texts.size(); ++f) {
    FieldColumns columns = kFieldColumns[f];
    // The forms limit every entry to its field's width; cutting here keeps
    // the item 512 long whatever a caller hands in. (copy, not memcpy: an
    // empty view may have no data at all.)
    texts[f].copy(item->data() + columns.first - 1, static_cast<std::size_t>(columns.width));
  }
}

int CapacityFor(std::uint64_t freeBytes) {
  // Signed, so that S - 1 of an S of 0 is -1 and truncates to a cap of 0.
  std::int64_t half = static_cast<std::int64_t>(freeBytes / 2);
  std::int64_t items = half / kItemLength;
  std::int64_t cap = ((items - 1) / 1000) * 1000;
  return static_cast<int>(std::min<std::int64_t>(cap, kMaxCapacity));
}

LineBlock::LineBlock(LineBlock&& other) noexcept
    : bytes_(std::move(other.bytes_)), watcher_(std::exchange(other.watcher_, nullptr)) {}

LineBlock& LineBlock::operator=(LineBlock&& other) noexcept {
  if (this != &other) {
    BeforeChange();
    bytes_ = std::move(other.bytes_);
    watcher_ = std::exchange(other.watcher_, nullptr);
  }
  return *this;
}

void LineBlock::BeforeChange() {
  if (!watcher_) return;
  std::function<void()> watcher = std::exchange(watcher_, nullptr);
  watcher();
}

// Slots of cap + 1 lines of 514 bytes, in one block.
IndexStore::IndexStore(int capacity)
    : lines((static_cast<std::size_t>(std::max(capacity, 0)) + 1) * kLineLength),
      capacity(std::max(capacity, 0)) {
  table.resize(static_cast<std::size_t>(this->capacity) + 1);
  ResetItems();
}

bool IndexStore::IsDuplicate(std::string_view candidate) const {
  std::string_view key = candidate.substr(0, kDuplicateKeyLength);
  for (int slot = 0; slot < count; ++slot) {
    if (EqualFolded(key, ItemAt(slot).substr(0, kDuplicateKeyLength))) return true;
  }
  return false;
}

namespace {

// Copies the item into its line: 512 characters, then CR LF.
void StoreLine(char* line, std::string_view item) {
  std::size_t length = std::min(item.size(), static_cast<std::size_t>(kItemLength));
  std::memcpy(line, item.data(), length);
  std::memset(line + length, ' ', static_cast<std::size_t>(kItemLength) - length);
  line[kItemLength] = '\r';
  line[kItemLength + 1] = '\n';
}

}  // namespace

bool IndexStore::AppendItem(std::string_view item) {
  const std::size_t next = static_cast<std::size_t>(count);
  if (next >= table.size()) return false;
  lines.BeforeChange();
  StoreLine(table[next], item);
  ++count;
  assert(count <= capacity + 1);
  Modified = true;
  return true;
}

void IndexStore::ReplaceItem(int slot, std::string_view item) {
  if (slot < 0 || slot >= count) return;
  lines.BeforeChange();
  StoreLine(table[Index(slot)], item);
  Modified = true;
}

void IndexStore::ResetItems() {
  lines.BeforeChange();
  for (std::size_t slot = 0; slot < table.size(); ++slot) {
    table[slot] = lines.get() + slot * kLineLength;
  }
  count = 0;
}

// Kept lines move down by exchange with the deleted ones, so every line
// keeps exactly one slot and no second table is needed (std::stable_partition
// would ask for one).
void IndexStore::CompactDeleted() {
  std::size_t kept = 0;
  for (std::size_t slot = 0; slot < static_cast<std::size_t>(count); ++slot) {
    if (!IsDeleted(std::string_view(table[slot], kItemLength))) {
      std::swap(table[kept], table[slot]);
      ++kept;
    }
  }
  count = static_cast<int>(kept);
}
