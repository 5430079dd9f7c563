// The page of printed items: a header and a rule, then each accepted item
// in full, a field a line. The page holds 68 lines; an item that does not
// fit in what is left goes whole on a following page under the same
// header, so that nothing accepted is dropped.
#pragma once

#include <string>
#include <string_view>
#include <vector>

inline constexpr int kItemPageLines = 68;

struct ItemPage {
  // Each page's lines in UTF-8, from row 1: the header, the rule, items.
  std::vector<std::vector<std::string>> pages;
  // The lines used as if the items went on one page: offering more stops
  // once this passes 66.
  int linesUsed = 0;
};

// Adds item number's lines, the header and rule first when the page is
// still empty. A line longer than 88 characters is cut into pieces of 88.
void AddItemToPage(ItemPage* page, int number, std::string_view item);

// True once the page is full enough that no further item is offered.
bool PageFull(const ItemPage& page);
