// The index file's bytes: cutting a file into the pieces that reading joins
// into items, and the file image that writing stores.
#include "store/format.h"

#include <algorithm>
#include <cassert>
#include <cstring>

namespace {

// Finds the piece that starts at pos: its kept bytes end at *end (without
// its line feed and a carriage return before it) and the next piece starts
// at *next. False when the end of the file cuts the piece short.
bool FindPiece(std::string_view bytes, std::size_t pos, std::size_t* end, std::size_t* next) {
  // pos must lie before the end of bytes, as the loop in SplitPieces sees to; beyond it the
  // subtraction would wrap round to a huge length.
  std::size_t window = std::min(kPieceLength, bytes.size() - pos);
  const char* start = bytes.data() + pos;
  const void* lineFeed = std::memchr(start, '\n', window);
  if (lineFeed != nullptr) {
    *end = pos + static_cast<std::size_t>(static_cast<const char*>(lineFeed) - start);
    *next = *end + 1;
  } else if (window == kPieceLength) {
    *end = pos + kPieceLength;
    *next = *end;
  } else {
    return false;
  }
  // The test against pos keeps an empty line from looking at a byte before its own piece. A full
  // piece of 261 bytes that ends in a carriage return loses it too and comes out as 260.
  if (*end > pos && bytes[*end - 1] == '\r') --*end;
  return true;
}

}  // namespace

IndexPieces SplitPieces(std::string_view bytes, std::size_t maxPieces) {
  IndexPieces result;
  // A file this program wrote has two pieces a line; others grow the list.
  result.pieces.reserve(std::min(maxPieces, 2 * (bytes.size() / kLineLength) + 2));
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    std::size_t end = 0;
    std::size_t next = 0;
    if (!FindPiece(bytes, pos, &end, &next)) break;
    // Asked after FindPiece has found one piece more, so that a tail cut short by the end of the
    // file does not count as too many.
    if (result.pieces.size() == maxPieces) {
      result.tooMany = true;
      break;
    }
    result.pieces.push_back(bytes.substr(pos, end - pos));
    pos = next;
  }
  return result;
}

namespace {

// pieces must not be 0. Item 1 of 4 pieces gives 100 * 3 / 4 = 75.
int Percent(std::size_t item, std::size_t pieces) {
  return static_cast<int>(100 * (2 * item + 1) / pieces);
}

}  // namespace

bool IsItemLine(const char* line) {
  if (std::memchr(line, '\n', static_cast<std::size_t>(kItemLength)) != nullptr) return false;
  // A carriage return as byte 261 would be dropped from the first piece, and 260 + 251 makes 511,
  // which is no item.
  return line[kPieceLength - 1] != '\r' && line[kItemLength] == '\r' &&
         line[kItemLength + 1] == '\n';
}

std::size_t ReadLimit(int capacity) {
  assert(capacity >= 0);
  const std::size_t slots = static_cast<std::size_t>(capacity) + 1;
  // A capacity of 9 gives 10 slots, so 21 pieces and 5481 bytes.
  return (2 * slots + 1) * kPieceLength;
}

ReadOutcome LoadPieces(std::string_view bytes, IndexStore& store, const LoadProgress& progress) {
  const std::size_t slots = store.SlotLines().size();
  IndexPieces read = SplitPieces(bytes, 2 * slots);
  const std::size_t p = read.pieces.size();
  if (p == 0) return ReadOutcome::Empty;
  for (std::size_t k = 0; 2 * k < p; ++k) {
    std::string_view first = read.pieces[2 * k];
    std::string_view second = 2 * k + 1 < p ? read.pieces[2 * k + 1] : std::string_view();
    // An odd last piece is joined with an empty one and fails here, since a piece alone holds at
    // most 261 bytes.
    if (first.size() + second.size() != static_cast<std::size_t>(kItemLength)) {
      return ReadOutcome::Corrupt;
    }
    progress(Percent(k, p));
    char* line = store.SlotLines()[k];
    std::memcpy(line, first.data(), first.size());
    std::memcpy(line + first.size(), second.data(), second.size());
    line[kItemLength] = '\r';
    line[kItemLength + 1] = '\n';
    // Raised after the line is filled, so that a Corrupt return in a later turn leaves only whole
    // items counted.
    store.SetItemCount(static_cast<int>(k + 1));
  }
  return read.tooMany ? ReadOutcome::TooMany : ReadOutcome::Items;
}

bool LoadLines(IndexStore& store, std::size_t size, const LoadProgress& progress,
               bool* carriageReturns) {
  const std::size_t lineLength = static_cast<std::size_t>(kLineLength);
  assert(size <= store.LineMemory().size());
  // Size 0 is turned down as well, which leaves it to LoadPieces to answer Empty.
  if (size == 0 || size % lineLength != 0) return false;
  const std::size_t n = size / lineLength;
  const char* memory = store.LineMemory().data();
  bool found = false;
  for (std::size_t k = 0; k < n; ++k) {
    const char* line = memory + k * lineLength;
    if (!IsItemLine(line)) return false;
    if (carriageReturns != nullptr && !found) found = HoldsCarriageReturn(line);
  }
  if (carriageReturns != nullptr) *carriageReturns = found;
  // A pass of its own, since a bad last line must be found before anything is reported or counted.
  // Each line stands for two pieces: 2 lines report 25 and 75, as LoadPieces would.
  for (std::size_t k = 0; k < n; ++k) progress(Percent(k, 2 * n));
  store.SetItemCount(static_cast<int>(n));
  return true;
}

bool HoldsCarriageReturn(const char* item) {
  assert(std::memchr(item, '\n', static_cast<std::size_t>(kItemLength)) == nullptr);
  return std::memchr(item, '\r', static_cast<std::size_t>(kItemLength)) != nullptr;
}

void BlankLineBreaks(char* item, const LineBreakFound& found) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(kItemLength); ++i) {
    if (item[i] != '\r' && item[i] != '\n') continue;
    // Saved before the blank overwrites it, because found is told which of the two bytes stood
    // there.
    const char byte = item[i];
    item[i] = ' ';
    found(static_cast<int>(i) + 1, byte);
  }
}

std::string_view FileImageInPlace(IndexStore& store) {
  const std::size_t n = static_cast<std::size_t>(store.ItemCount());
  char* const memory = store.LineMemory().data();
  for (std::size_t k = 0; k < n; ++k) {
    // One slot out of place is enough to give up: a view shows the lines in memory order, and the
    // file needs them in slot order.
    if (store.SlotLines()[k] != memory + k * kLineLength) return {};
  }
  return {memory, n * kLineLength};
}

// Goes slot by slot through LineAt, so the order of the lines in memory does not matter. The
// result is a copy that later changes to the store do not reach.
std::string FormatIndexFile(const IndexStore& store) {
  std::string file;
  file.reserve(static_cast<std::size_t>(store.ItemCount()) * kLineLength);
  for (int slot = 0; slot < store.ItemCount(); ++slot) file.append(store.LineAt(slot));
  return file;
}
