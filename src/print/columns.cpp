// Columns of UTF-8 text: a character is a lead byte and the continuation
// bytes after it.
#include "print/columns.h"

#include <cassert>

namespace {

// Lays text out one character to a column by splitting UTF-8 at lead bytes. CharacterEnd finds
// where a character stops, and both WriteAt and Pieces step through text with it, while
// CharacterCount just counts the bytes that are not continuations.
bool IsContinuation(char byte) { return (static_cast<unsigned char>(byte) & 0xC0) == 0x80; }

// The length in bytes of the character that starts at offset.
std::size_t CharacterEnd(std::string_view utf8, std::size_t offset) {
  // Starting one past the offset means a stray continuation byte still counts as a character, so
  // the callers' loops advance.
  std::size_t end = offset + 1;
  while (end < utf8.size() && IsContinuation(utf8[end])) ++end;
  return end;
}

}  // namespace

ColumnLine::ColumnLine(int width) : cells_(static_cast<std::size_t>(width), " ") {
  assert(width >= 0);
}

void ColumnLine::WriteAt(int column, std::string_view utf8) {
  assert(column >= 1);
  std::size_t cell = static_cast<std::size_t>(column - 1);
  for (std::size_t at = 0; at < utf8.size() && cell < cells_.size(); ++cell) {
    std::size_t end = CharacterEnd(utf8, at);
    cells_[cell].assign(utf8.substr(at, end - at));
    at = end;
  }
}

std::string ColumnLine::Text() const {
  std::string text;
  for (const std::string& cell : cells_) text += cell;
  return text;
}

int CharacterCount(std::string_view utf8) {
  int count = 0;
  for (char byte : utf8) count += IsContinuation(byte) ? 0 : 1;
  return count;
}

std::vector<std::string> Pieces(std::string_view utf8, int width) {
  assert(width > 0);
  std::vector<std::string> pieces(1);
  int inPiece = 0;
  for (std::size_t at = 0; at < utf8.size();) {
    // Testing before the append avoids an empty last piece: at width 88, 88 characters give one
    // piece and 89 give two.
    if (inPiece == width) {
      pieces.emplace_back();
      inPiece = 0;
    }
    std::size_t end = CharacterEnd(utf8, at);
    pieces.back().append(utf8.substr(at, end - at));
    ++inPiece;
    at = end;
  }
  return pieces;
}
