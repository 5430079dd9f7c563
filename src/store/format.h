// The index file format: one 512-byte item a line, each line ended by
// carriage return and line feed, no header and no trailer. A file is known
// by the length of its lines alone.
//
// Reading cuts the file into pieces and joins them two by two: a piece ends
// at a line feed (not kept) or when it holds 261 bytes; a carriage return
// at its end is dropped. So a 512-byte line gives a piece of 261 and one of
// 251, with CR LF or LF alone at its end, and two 256-byte lines join into
// one item as well.
#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "store/store.h"

inline constexpr std::size_t kPieceLength = 261;

struct IndexPieces {
  std::vector<std::string_view> pieces;  // views into the file's bytes
  bool tooMany = false;                  // a further piece follows the last one allowed
};

// Cuts bytes into at most maxPieces pieces. A piece that the end of the
// file cuts short (fewer than 261 bytes and no line feed) is not taken.
IndexPieces SplitPieces(std::string_view bytes, std::size_t maxPieces);

// How loading a file's bytes into the store ends.
enum class ReadOutcome {
  Items,    // one item or more, every one whole
  Empty,    // no piece at all
  Corrupt,  // a pair that is not one item, or a piece without a partner
  TooMany,  // every slot's item whole and a further piece after them: refused whole
};

// True when the 514 bytes at line are one item by the piece rule, as a
// line of a file the program writes is: its first piece the whole 261
// bytes (no line feed there, and no carriage return as its last byte), and
// the second ending at the line's own CR LF.
bool IsItemLine(const char* line);

// How much of a file's start decides its reading into a store of this
// capacity: the pieces of its cap + 1 items and the one piece that tells of
// more, each at most 261 bytes of the file. No byte past it changes the
// outcome or the items, so a longer file need not be read further.
std::size_t ReadLimit(int capacity);

// Called as each item is accepted, with the share of the pieces used so
// far: 100 * (2k + 1) / p for item k of p pieces.
using LoadProgress = std::function<void(int percent)>;

// Loads the items of a file's bytes into the empty store by the piece rule:
// slots 0, 1, ... take the pairs in file order until a pair is not one
// whole item. A file is too long only when all its pairs up to the last
// slot are whole: a file whose pairs fail first is corrupt, however long.
// With anything but Items the store is left holding the items accepted
// before (the caller empties it).
ReadOutcome LoadPieces(std::string_view bytes, IndexStore& store, const LoadProgress& progress);

// The short way for a file as the program writes it. After ResetItems the
// caller has read the file's first size bytes straight into the store's
// line memory (so size is at most its length). When every 514-byte line
// there is one item by the piece rule, the items are taken in place and
// true is returned; otherwise nothing is taken (and no progress reported),
// and the caller loads the bytes by LoadPieces. With carriageReturns, it is
// told whether an item taken holds a carriage return, each line looked at
// for one while it is at hand.
bool LoadLines(IndexStore& store, std::size_t size, const LoadProgress& progress,
               bool* carriageReturns = nullptr);

// Items never hold a carriage return or a line feed: in a file either would
// end the item's line early, so that what is written could not be read
// back. Reading takes such a byte as a blank, and says where it was.
struct LineBreakInItem {
  std::size_t item;  // from 1
  int column;        // from 1
  char byte;         // '\r' or '\n'
};

// True when a carriage return lies among the item's 512 bytes. Reading
// never leaves a line feed in an item (a piece ends at one, and a line is
// taken in place only without one), so that an item read needs only this
// one scan to be known clean.
bool HoldsCarriageReturn(const char* item);

// Blanks each carriage return and line feed among the item's 512 bytes,
// telling found of each, in column order.
using LineBreakFound = std::function<void(int column, char byte)>;
void BlankLineBreaks(char* item, const LineBreakFound& found);

// The file image of items 0 to n-1 of the store: 514 bytes an item.
std::string FormatIndexFile(const IndexStore& store);

// The same image without a copy when every slot's line lies in its own
// place of the line memory, as after reading or appending items in order
// (slot k at k * 514): a view of that memory. Empty when the slots have
// been moved (or there is no item); FormatIndexFile makes the image then.
std::string_view FileImageInPlace(IndexStore& store);
