// The index file's bytes: cutting a file into the pieces that reading joins
// into items, and the file image that writing stores.
#include "index/format.h"

#include <algorithm>
#include <cstring>

namespace {

// Finds the piece that starts at pos: its kept bytes end at *end (without
// its line feed and a carriage return before it) and the next piece starts
// at *next. False when the end of the file cuts the piece short.
bool FindPiece(std::string_view bytes, std::size_t pos, std::size_t* end, std::size_t* next) {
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
    if (result.pieces.size() == maxPieces) {
      result.tooMany = true;
      break;
    }
    result.pieces.push_back(bytes.substr(pos, end - pos));
    pos = next;
  }
  return result;
}

std::string FormatIndexFile(const IndexStore& store) {
  // Items are written as they are held, so that the check after writing
  // still finds one of the wrong length.
  std::size_t total = 0;
  for (int slot = 0; slot < store.ItemCount(); ++slot) total += store.ItemAt(slot).size() + 2;
  std::string file;
  file.reserve(total);
  for (int slot = 0; slot < store.ItemCount(); ++slot) {
    file.append(store.ItemAt(slot));
    file.append("\r\n", 2);
  }
  return file;
}
