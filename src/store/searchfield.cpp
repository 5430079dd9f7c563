// The search fields' slots and the match test: the slot is cut from the
// padded line and folded before each test, so trailing blanks of the
// search text can match the padding behind a shorter value.
#include "store/searchfield.h"

#include <array>
#include <cassert>
#include <cstddef>

#include "store/folding.h"

namespace {

// The slot of a field searched in its own columns, its whole width answered.
constexpr SearchSlot FieldSlot(ItemField field, const char* name) {
  return SearchSlot{ColumnsOf(field).first, ColumnsOf(field).width, name, ColumnsOf(field).width};
}

// By field number; slot 7 is the separator of the Find list and unused.
// Comment's slot runs on into the first 24 columns of "On LOAN to".
constexpr std::array<SearchSlot, 9> kSlots = {{
    {0, 0, "", 0},
    FieldSlot(ItemField::Title, "Title"),
    FieldSlot(ItemField::Authors, "Author(s)"),
    FieldSlot(ItemField::Category, "Category"),
    FieldSlot(ItemField::Source, "Source"),
    FieldSlot(ItemField::Page, "Page #"),
    {ColumnsOf(ItemField::Comment).first, 312, "Comment", 312},
    {0, 0, "", 0},
    {1, kItemLength, "Everything", 64},
}};

constexpr char kEverySearchText[] = "*";

}  // namespace

const SearchSlot& SlotOf(SearchField field) {
  const SearchSlot& slot = kSlots[static_cast<std::size_t>(field)];
  assert(slot.width > 0);
  return slot;
}

ItemField ItemFieldOf(SearchField field) {
  assert(field != SearchField::Everything);
  return static_cast<ItemField>(static_cast<int>(field) - 1);
}

SearchText SearchTextOf(std::string_view ansi) {
  return SearchText{std::string(ansi), Folded(ansi)};
}

bool Matches(std::string_view item, SearchField field, const SearchText& text) {
  if (text.entered == kEverySearchText) return true;
  assert(item.size() == static_cast<std::size_t>(kItemLength));
  const SearchSlot& slot = SlotOf(field);
  const auto width = static_cast<std::size_t>(slot.width);
  if (text.folded.size() > width) return false;
  char folded[kItemLength];
  FoldInto(item.data() + slot.first - 1, width, folded);
  return std::string_view(folded, width).find(text.folded) != std::string_view::npos;
}
