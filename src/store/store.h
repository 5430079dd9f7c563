// The one in-memory index: a table of fixed-width items, their count, the
// capacity fixed at start-up, the Modified flag and the names of the
// current index file. Every other part of the program reaches the items
// through the operations here.
#pragma once

#include <array>
#include <bit>
#include <cassert>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One item: exactly 512 bytes of the ANSI code page, its fields at fixed
// columns, padded with blanks, with no separators. The same bytes are one
// line of an index file.
using IndexItem = std::string;

inline constexpr int kItemLength = 512;
inline constexpr int kDuplicateKeyLength = 196;  // Title to Page
inline constexpr unsigned char kDeletedMark = 251;
// The mark's face wherever an item is shown or printed in UTF-8: code 251
// of the OEM character set, the square root sign.
inline constexpr std::string_view kDeletedMarkFace = "\u221A";
inline constexpr int kMaxCapacity = 10000;

enum class ItemField { Title, Authors, Category, Source, Page, Comment, OnLoanTo };
inline constexpr int kFieldCount = 7;

struct FieldColumns {
  int first;  // 1-based column
  int width;
};
// Where each field lies in an item, in field order; the widths add up to 512.
inline constexpr std::array<FieldColumns, kFieldCount> kFieldColumns = {{
    {1, 64},     // Title
    {65, 48},    // Authors
    {113, 16},   // Category
    {129, 64},   // Source
    {193, 4},    // Page
    {197, 288},  // Comment
    {485, 28},   // OnLoanTo
}};
constexpr FieldColumns ColumnsOf(ItemField field) {
  return kFieldColumns[static_cast<std::size_t>(field)];
}

// True when the item's first column holds the deletion mark.
inline bool IsDeleted(std::string_view item) {
  return !item.empty() && static_cast<unsigned char>(item[0]) == kDeletedMark;
}

// A title marked deleted, the one way Modify and folioset-cli's import set
// the mark: the mark in the title's first column, then the text that
// stands from its second column on.
inline std::string MarkedTitle(std::string_view fromSecondColumn) {
  return static_cast<char>(kDeletedMark) + std::string(fromSecondColumn);
}

// The characters of the field's columns, trailing blanks included.
std::string FieldText(std::string_view item, ItemField field);

// The text without the blanks at its end: a field without its padding.
// Most fields end in a long run of padding, and an export strips every
// field of the index: the padding is passed 32 bytes at a time while it
// lasts, then eight, and the last byte that is no blank is found in the
// first word that holds one by its bits, with no loop over the bytes
// (here, so that the export's loops take it in).
inline std::string_view WithoutTrailingBlanks(std::string_view text) {
  static_assert(std::endian::native == std::endian::little, "a word's last byte is its highest");
  constexpr std::uint64_t kEightBlanks = 0x2020202020202020ULL;
  constexpr std::size_t kWord = sizeof kEightBlanks;
  // A byte not zero for each byte of the word before end that is no blank.
  auto notBlanks = [&text](std::size_t end) {
    std::uint64_t word = 0;
    std::memcpy(&word, text.data() + end - kWord, kWord);
    return word ^ kEightBlanks;
  };
  std::size_t end = text.size();
  while (end >= 4 * kWord && (notBlanks(end) | notBlanks(end - kWord) | notBlanks(end - 2 * kWord) |
                              notBlanks(end - 3 * kWord)) == 0) {
    end -= 4 * kWord;
  }
  for (; end >= kWord; end -= kWord) {
    const std::uint64_t others = notBlanks(end);
    if (others != 0) return text.substr(0, end - std::countl_zero(others) / 8);
  }
  while (end > 0 && text[end - 1] == ' ') --end;
  return text.substr(0, end);
}

// The text without the blanks at its start and end, as the item forms
// show and read every field.
std::string Stripped(std::string_view text);
inline std::string_view StrippedView(std::string_view text) {
  text = WithoutTrailingBlanks(text);
  std::size_t first = 0;
  while (first < text.size() && text[first] == ' ') ++first;
  return text.substr(first);
}

// What the duplicate test compares: the first 196 characters (Title to
// Page) folded to lower case. Two items are duplicates when their keys are
// equal.
std::string DuplicateKey(std::string_view item);

// 512 blanks with each text copied in from its field's first column, in
// field order; a text never changes the item's length.
IndexItem ComposeItem(std::string_view title, std::string_view authors, std::string_view category,
                      std::string_view source, std::string_view page, std::string_view comment,
                      std::string_view onLoanTo);
// The same of the texts in field order, made in *item, whose room serves
// again: for many items made one after the other.
void ComposeItemInto(IndexItem* item, const std::array<std::string_view, kFieldCount>& texts);

// The capacity for freeBytes of free memory: half of it at 512 bytes an
// item, rounded down to whole thousands, at most 10000.
int CapacityFor(std::uint64_t freeBytes);

// Every slot is one line of 514 bytes in one block of the store's memory:
// the item, then carriage return and line feed, exactly as in a file. The
// table maps slot numbers to lines, so sorting exchanges items by
// reference, and a file as the program writes it can be read straight
// into the lines.
inline constexpr int kLineLength = kItemLength + 2;

// The memory of the lines, with one watcher that is told before they first
// change or are given up: the file layer keeps in it the hash of the file
// just read into the lines, which it makes from them only when it is
// needed, since until they change the lines are the bytes read.
class LineBlock {
 public:
  explicit LineBlock(std::size_t size) : bytes_(new char[size]) {}
  LineBlock(LineBlock&& other) noexcept;
  LineBlock& operator=(LineBlock&& other) noexcept;
  ~LineBlock() { BeforeChange(); }
  char* get() const { return bytes_.get(); }
  void Watch(std::function<void()> beforeChange) { watcher_ = std::move(beforeChange); }
  void Unwatch() { watcher_ = nullptr; }
  // Tells the watcher, if there is one, and forgets it.
  void BeforeChange();

 private:
  std::unique_ptr<char[]> bytes_;  // left uninitialised: the system gives pages as they are used
  std::function<void()> watcher_;
};

struct IndexStore {
  explicit IndexStore(int capacity = 0);

  int ItemCount() const { return count; }
  int Capacity() const { return capacity; }
  int RoomLeft() const { return capacity - count; }
  std::string_view ItemAt(int slot) const { return {table[Index(slot)], kItemLength}; }
  // The item with its CR LF: the slot's line as a file holds it.
  std::string_view LineAt(int slot) const { return {table[Index(slot)], kLineLength}; }

  // True when the first 196 characters equal those of a stored item once
  // both are lower-cased (codes 65-90 and 192-222 gain 32).
  bool IsDuplicate(std::string_view candidate) const;

  // Stores the item after the last one and sets Modified. An item is 512
  // characters: a shorter text is filled with blanks, a longer one cut.
  // The table has cap + 1 slots; when all are used the item is refused
  // (false) and the store is unchanged.
  bool AppendItem(std::string_view item);
  void ReplaceItem(int slot, std::string_view item);
  // Empties every slot and puts each back on its own line; Modified is kept.
  void ResetItems();
  // Drops the items marked deleted, keeping the others in their order;
  // Modified is kept.
  void CompactDeleted();

  // For reading: after ResetItems, slot k's line starts at k * 514 of this
  // memory, which holds all cap + 1 lines.
  std::span<char> LineMemory() { return {lines.get(), table.size() * kLineLength}; }
  // For reading and sorting: the line of each slot, which the reader fills
  // and the sort puts in order among slots 0 to n-1.
  std::vector<char*>& SlotLines() { return table; }
  void SetItemCount(int n) {
    assert(n >= 0 && static_cast<std::size_t>(n) <= table.size());
    count = n;
  }
  // Calls beforeChange once, before the lines next change or the store
  // gives them up: before AppendItem, ReplaceItem or ResetItems (which
  // comes before every reading into the lines) writes, and before a store
  // is moved over this one or ends. Whoever writes through LineMemory or
  // SlotLines without ResetItems first calls TellLinesWatcher, which tells
  // the watcher at once. Sorting and CompactDeleted only move the table's
  // references: the lines stay as they are.
  void WatchLines(std::function<void()> beforeChange) { lines.Watch(std::move(beforeChange)); }
  void UnwatchLines() { lines.Unwatch(); }
  void TellLinesWatcher() { lines.BeforeChange(); }

  bool Modified = false;
  std::string CurrentFolder;  // a full path ending in "/"
  std::string CurrentName;
  std::string CurrentPath;  // empty when there is no current file
  std::string ChooserFolder;
  bool CorruptMark = false;

 private:
  // Slots 0 to n-1 hold items; asking for another is a fault of the caller.
  std::size_t Index(int slot) const {
    assert(slot >= 0 && slot < count);
    return static_cast<std::size_t>(slot);
  }
  LineBlock lines;           // cap + 1 lines, touched only as they are used
  std::vector<char*> table;  // slot -> its line
  int count = 0;
  int capacity = 0;
};

// The message shown when an item is refused because every slot is used.
inline constexpr std::string_view kStoreFullText = "NO room for another item!";
