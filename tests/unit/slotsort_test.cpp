// The store's sort: line references exchanged in place, the lines' bytes
// untouched, deleted items dropped first.
#include "store/slotsort.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/store.h"

namespace {

TEST(SortItems, ExchangesLineReferencesAndCopiesNoCharacter) {
  IndexStore store(1000);
  for (const char* title : {"delta",
                            "\xFB"
                            "gone",
                            "Alpha", "charlie", "Bravo", "alpha"}) {
    store.AppendItem(ComposeItem(title, "", "", "", "", "", ""));
  }
  std::vector<char*> linesBefore(store.SlotLines().begin(), store.SlotLines().begin() + 6);
  const std::string memoryBefore(store.LineMemory().data(), 6 * kLineLength);
  store.Modified = false;

  SortItems(store, 0, SortOrder::Ascending);

  ASSERT_EQ(store.ItemCount(), 5);
  std::vector<std::string> titles;
  for (int slot = 0; slot < 5; ++slot)
    titles.push_back(FieldText(store.ItemAt(slot), ItemField::Title).substr(0, 7));
  EXPECT_EQ(titles,
            (std::vector<std::string>{"Alpha  ", "Bravo  ", "alpha  ", "charlie", "delta  "}));
  EXPECT_EQ(std::string(store.LineMemory().data(), 6 * kLineLength), memoryBefore);
  // Every line is still held by one slot, the dropped one just past n.
  std::vector<char*> linesAfter(store.SlotLines().begin(), store.SlotLines().begin() + 6);
  std::sort(linesBefore.begin(), linesBefore.end());
  std::sort(linesAfter.begin(), linesAfter.end());
  EXPECT_EQ(linesAfter, linesBefore);
  EXPECT_FALSE(store.Modified);
}

TEST(SortItems, DescendingAndAKeyPastTheFieldsFirstColumns) {
  // Keys from the comment's column on: the titles play no part.
  IndexStore store(1000);
  const int offset = ColumnsOf(ItemField::Comment).first - 1;
  for (const char* comment : {"b", "\xE9", "a", "B"}) {
    store.AppendItem(ComposeItem("same", "", "", "", "", comment, ""));
  }
  SortItems(store, offset, SortOrder::Descending);
  std::string firsts;
  for (int slot = 0; slot < store.ItemCount(); ++slot) firsts += store.ItemAt(slot)[offset];
  EXPECT_EQ(firsts,
            "\xE9"
            "baB");
}

}  // namespace
