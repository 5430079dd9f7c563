// The list's lines, kept in one block so that a list of the whole index is
// made with a few allocations.
#include "screens/listlines.h"

#include <cassert>

#include "store/store.h"

ListLines g_listLines;

namespace {

// The pieces of an item a print line holds after the number and its blank:
// the blanks in front of each, its field (where the piece begins) and how
// many of the field's characters it takes.
struct PrintPiece {
  int blanksBefore;
  ItemField field;
  int width;
};
constexpr PrintPiece kPrintPieces[] = {
    {0, ItemField::Title, 39}, {0, ItemField::Source, 39}, {1, ItemField::Page, 4}};
static_assert(kPrintPieces[2].width == ColumnsOf(ItemField::Page).width, "the whole page");

}  // namespace

void ListLines::Clear() {
  bytes_.clear();
  ends_.clear();
}

void ListLines::Reserve(int lines) {
  assert(lines >= 0);
  const std::size_t count = static_cast<std::size_t>(lines);
  bytes_.reserve(count * (kListItemColumn - 1 + kItemLength));
  ends_.reserve(count);
}

void ListLines::AppendItemLine(int number, std::string_view item) {
  AppendListLine(bytes_, number, item);
  ends_.push_back(bytes_.size());
}

void ListLines::AppendPrintLine(int number, std::string_view item) {
  assert(item.size() == static_cast<std::size_t>(kItemLength));
  AppendListNumber(bytes_, number);
  for (const PrintPiece& piece : kPrintPieces) {
    bytes_.append(static_cast<std::size_t>(piece.blanksBefore), ' ');
    bytes_.append(item.substr(static_cast<std::size_t>(ColumnsOf(piece.field).first - 1),
                              static_cast<std::size_t>(piece.width)));
  }
  ends_.push_back(bytes_.size());
}

std::string_view ListLines::Line(int number) const {
  assert(number >= 1 && number <= Count());
  const std::size_t index = static_cast<std::size_t>(number - 1);
  const std::size_t begin = index == 0 ? 0 : ends_[index - 1];
  return std::string_view(bytes_).substr(begin, ends_[index] - begin);
}
