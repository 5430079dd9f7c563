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
#include <string>
#include <string_view>
#include <vector>

#include "index/store.h"

inline constexpr std::size_t kPieceLength = 261;
inline constexpr std::size_t kLineLength = 514;  // item and CR LF

struct IndexPieces {
  std::vector<std::string_view> pieces;  // views into the file's bytes
  bool tooMany = false;  // a further piece follows the last one allowed
};

// Cuts bytes into at most maxPieces pieces. A piece that the end of the
// file cuts short (fewer than 261 bytes and no line feed) is not taken.
IndexPieces SplitPieces(std::string_view bytes, std::size_t maxPieces);

// The file image of items 0 to n-1 of the store: 514 bytes an item.
std::string FormatIndexFile(const IndexStore& store);
