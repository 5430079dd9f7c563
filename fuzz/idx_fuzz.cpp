// Fuzz target of the index file reader: any bytes are cut into pieces with a
// small and a large piece limit, paired into items as reading does, loaded
// into stores of a few slots and of many (also by the two reads of a file
// that the program and folioset-cli share, which blank the line breaks
// inside items), and written back: what those reads give always reads back
// whole. Every broken rule stops the run with a trap.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "store/format.h"
#include "store/loading.h"
#include "store/store.h"

namespace {

constexpr std::size_t kSmallLimit = 5;
constexpr std::size_t kLargeLimit = 2 * (kMaxCapacity + 1);

void Check(bool rule) {
  if (!rule) __builtin_trap();
}

// Pieces lie in the file in order, each at most 261 bytes without a line
// feed, separated only by the line end that closed the one before.
void CheckPieces(std::string_view bytes, const IndexPieces& split, std::size_t limit) {
  Check(split.pieces.size() <= limit);
  Check(!split.tooMany || split.pieces.size() == limit);
  const char* next = bytes.data();
  std::size_t total = 0;
  for (std::string_view piece : split.pieces) {
    Check(piece.size() <= kPieceLength);
    Check(piece.find('\n') == std::string_view::npos);
    Check(piece.data() >= next && piece.data() + piece.size() <= bytes.data() + bytes.size());
    for (const char* gap = next; gap < piece.data(); ++gap) Check(*gap == '\r' || *gap == '\n');
    Check(piece.data() - next <= 2);
    next = piece.data() + piece.size();
    total += piece.size();
  }
  Check(total <= bytes.size());
}

// The piece rule read byte by byte, as plainly as it can be said: the pieces
// found by SplitPieces must be exactly these.
void CheckAgainstBytewise(std::string_view bytes, const IndexPieces& split, std::size_t limit) {
  std::size_t pos = 0;
  std::size_t taken = 0;
  bool tooMany = false;
  while (pos < bytes.size()) {
    std::size_t start = pos;
    std::size_t length = 0;
    bool ended = false;
    while (pos < bytes.size() && length < kPieceLength) {
      if (bytes[pos++] == '\n') {
        ended = true;
        break;
      }
      ++length;
    }
    if (!ended && length < kPieceLength) break;  // cut short
    if (taken == limit) {
      tooMany = true;
      break;
    }
    if (length > 0 && bytes[start + length - 1] == '\r') --length;
    Check(taken < split.pieces.size());
    Check(split.pieces[taken].data() == bytes.data() + start);
    Check(split.pieces[taken].size() == length);
    ++taken;
  }
  Check(taken == split.pieces.size());
  Check(tooMany == split.tooMany);
}

// Pairs pieces 2k and 2k+1 into items of 512; false when the file is corrupt.
bool PairPieces(const IndexPieces& split, std::vector<IndexItem>* items) {
  const std::vector<std::string_view>& pieces = split.pieces;
  for (std::size_t k = 0; 2 * k < pieces.size(); ++k) {
    IndexItem joined(pieces[2 * k]);
    if (2 * k + 1 < pieces.size()) joined.append(pieces[2 * k + 1]);
    if (joined.size() != static_cast<std::size_t>(kItemLength)) return false;
    items->push_back(std::move(joined));
  }
  return true;
}

// A written item reads back unless its 261st byte is a carriage return: the
// first piece then loses it, and the file is corrupt from that item on.
void CheckRereads(const IndexStore& store) {
  std::string file = FormatIndexFile(store);
  Check(file.size() == kLineLength * static_cast<std::size_t>(store.ItemCount()));
  IndexPieces split = SplitPieces(file, kLargeLimit);
  CheckPieces(file, split, kLargeLimit);
  std::vector<IndexItem> items;
  bool whole = PairPieces(split, &items);
  int readable = 0;
  while (readable < store.ItemCount() && store.ItemAt(readable)[kPieceLength - 1] != '\r') {
    ++readable;
  }
  Check(whole == (readable == store.ItemCount()));
  Check(items.size() == static_cast<std::size_t>(readable));
  for (int i = 0; i < readable; ++i) Check(items[static_cast<std::size_t>(i)] == store.ItemAt(i));
}

void CheckCompacted(IndexStore& store) {
  std::vector<IndexItem> kept;
  for (int i = 0; i < store.ItemCount(); ++i) {
    if (static_cast<unsigned char>(store.ItemAt(i)[0]) != kDeletedMark) {
      kept.emplace_back(store.ItemAt(i));
    }
  }
  bool modified = store.Modified;
  store.CompactDeleted();
  Check(store.Modified == modified);
  Check(store.ItemCount() == static_cast<int>(kept.size()));
  for (int i = 0; i < store.ItemCount(); ++i) {
    Check(store.ItemAt(i) == kept[static_cast<std::size_t>(i)]);
  }
}

// The outcome the plain pairing above gives: too many only when every
// slot's pair is whole and a further piece follows.
ReadOutcome ExpectedOutcome(const IndexPieces& split, bool whole) {
  if (split.pieces.empty()) return ReadOutcome::Empty;
  if (!whole) return ReadOutcome::Corrupt;
  return split.tooMany ? ReadOutcome::TooMany : ReadOutcome::Items;
}

bool SameItems(const IndexStore& a, const IndexStore& b) {
  if (a.ItemCount() != b.ItemCount()) return false;
  for (int i = 0; i < a.ItemCount(); ++i) {
    if (a.ItemAt(i) != b.ItemAt(i)) return false;
  }
  return true;
}

// The items as a reading that takes them gives them to the user: every
// carriage return and line feed inside them a blank. (A reading that fails
// leaves the items before the failure as they were, for the caller to drop.)
std::vector<IndexItem> AsGiven(const IndexStore& store, ReadOutcome outcome) {
  std::vector<IndexItem> items;
  for (int i = 0; i < store.ItemCount(); ++i) {
    IndexItem item(store.ItemAt(i));
    for (char& c : item) {
      if (outcome == ReadOutcome::Items && (c == '\r' || c == '\n')) c = ' ';
    }
    items.push_back(std::move(item));
  }
  return items;
}

// Reading the bytes as a file, by the two reads the program and the
// command line make, into a store that held an item before: the outcome and
// items of the piece rule, with every line break inside an item blanked and
// told, and the bytes as read at hand afterwards (for the change check's
// hash, and for the messages whenever the lines were not taken in place).
// What it gives holds no line break, so its file reads back whole.
void CheckTwoReads(std::string_view bytes, const IndexStore& expected, ReadOutcome outcome) {
  IndexStore store(expected.Capacity());
  Check(store.AppendItem(IndexItem(kItemLength, 'x')));
  bool readWhole = false;
  std::size_t startLimit = 0;
  FileReads reads{[&](std::span<char> buffer, std::size_t* size) {
                    Check(store.ItemCount() == 0);
                    if (bytes.size() > buffer.size()) return false;
                    std::copy(bytes.begin(), bytes.end(), buffer.begin());
                    *size = bytes.size();
                    readWhole = true;
                    return true;
                  },
                  [&](std::size_t limit) {
                    startLimit = limit;
                    return std::string(bytes.substr(0, limit));
                  }};
  IndexBytes read = ReadIndexBytes(store, reads);
  Check(read.inLines == readWhole && store.ItemCount() == 0);
  Check(read.inLines ? read.size == bytes.size() && startLimit == 0
                     : startLimit == ReadLimit(store.Capacity()));
  Check(LoadIndexBytes(store, read, [](int percent) { Check(percent >= 0 && percent < 100); }) ==
        outcome);
  const std::vector<IndexItem> blanked = AsGiven(expected, outcome);
  Check(store.ItemCount() == expected.ItemCount());
  std::size_t told = 0;
  for (int i = 0; i < store.ItemCount(); ++i) {
    const std::size_t slot = static_cast<std::size_t>(i);
    Check(store.ItemAt(i) == blanked[slot]);
    for (int column = 1; column <= kItemLength; ++column) {
      if (expected.ItemAt(i)[static_cast<std::size_t>(column) - 1] == blanked[slot][column - 1]) {
        continue;
      }
      Check(told < read.blanked.size() && read.blanked[told].item == slot + 1 &&
            read.blanked[told].column == column);
      ++told;
    }
  }
  Check(told == read.blanked.size());
  const std::string_view asRead = BytesAsRead(store, read);
  Check(asRead == bytes.substr(0, read.inLines ? bytes.size() : startLimit));
  if (outcome != ReadOutcome::Items || !read.inLines) Check(read.bytes == asRead);
  if (outcome == ReadOutcome::Items) {
    IndexStore again(store.Capacity());
    const std::string file = FormatIndexFile(store);
    Check(LoadPieces(file, again, [](int) {}) == ReadOutcome::Items && SameItems(again, store));
  }
}

// The reader's own loading agrees with the plain pairing above: the same
// outcome and the same items, within the store's slots; and the start of
// the bytes up to the read limit loads exactly as the whole.
void CheckLoadPieces(std::string_view bytes, int capacity) {
  const std::size_t limit = 2 * (static_cast<std::size_t>(capacity) + 1);
  IndexPieces split = SplitPieces(bytes, limit);
  std::vector<IndexItem> items;
  bool whole = PairPieces(split, &items);
  IndexStore store(capacity);
  int progressCalls = 0;
  ReadOutcome outcome = LoadPieces(bytes, store, [&](int percent) {
    Check(percent >= 0 && percent < 100);
    ++progressCalls;
  });
  Check(outcome == ExpectedOutcome(split, whole));
  Check(store.ItemCount() == static_cast<int>(items.size()) && progressCalls == store.ItemCount());
  for (int i = 0; i < store.ItemCount(); ++i) {
    Check(store.ItemAt(i) == items[static_cast<std::size_t>(i)]);
    Check(store.LineAt(i).substr(kItemLength) == "\r\n");
  }

  IndexStore bounded(capacity);
  Check(LoadPieces(bytes.substr(0, ReadLimit(capacity)), bounded, [](int) {}) == outcome);
  Check(SameItems(bounded, store));

  CheckTwoReads(bytes, store, outcome);

  // The short way, from the bytes in the store's own lines, takes the same
  // items or none at all.
  IndexStore direct(capacity);
  if (bytes.size() > direct.LineMemory().size()) return;
  std::copy(bytes.begin(), bytes.end(), direct.LineMemory().begin());
  if (LoadLines(direct, bytes.size(), [](int) {})) {
    Check(outcome == ReadOutcome::Items && SameItems(direct, store));
  } else {
    Check(direct.ItemCount() == 0);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  IndexPieces small = SplitPieces(bytes, kSmallLimit);
  IndexPieces large = SplitPieces(bytes, kLargeLimit);
  CheckPieces(bytes, small, kSmallLimit);
  CheckPieces(bytes, large, kLargeLimit);
  CheckAgainstBytewise(bytes, small, kSmallLimit);
  CheckAgainstBytewise(bytes, large, kLargeLimit);

  // The smaller limit reads the same pieces, only fewer.
  Check(small.pieces.size() == std::min(kSmallLimit, large.pieces.size()));
  for (std::size_t i = 0; i < small.pieces.size(); ++i) {
    Check(small.pieces[i].data() == large.pieces[i].data());
    Check(small.pieces[i].size() == large.pieces[i].size());
  }
  Check(small.tooMany == (large.pieces.size() > kSmallLimit));

  std::vector<IndexItem> items;
  bool whole = PairPieces(large, &items);
  Check(!whole || large.pieces.size() % 2 == 0);
  // A store with a slot for each item: full once they are in.
  IndexStore store(std::max(static_cast<int>(items.size()) - 1, 0));
  for (const IndexItem& item : items) Check(store.AppendItem(item));
  Check(store.ItemCount() == static_cast<int>(items.size()));
  if (!items.empty()) {
    store.Modified = false;
    Check(!store.AppendItem(items.front()));
    Check(!store.Modified && store.ItemCount() == static_cast<int>(items.size()));
  }
  for (int i = 0; i < store.ItemCount() && i < 16; ++i) Check(store.IsDuplicate(store.ItemAt(i)));

  CheckRereads(store);
  CheckCompacted(store);
  // Small stores, which inputs of a few items fill and overflow, and one
  // they never fill.
  for (int capacity : {0, 1, 2, 7}) CheckLoadPieces(bytes, capacity);
  CheckLoadPieces(bytes, 1000);
  return 0;
}
