// Which item of one index is which item of another, as a merge of two
// versions of an index needs it: items are paired by the key Input's
// duplicate test compares (Title to Page, letter case aside), and an item
// marked deleted pairs by the rest of that key with the item it was.
#pragma once

#include <span>
#include <string_view>
#include <vector>

// The partner of each item of the first list in the second (-1 for none),
// and of each item of the second in the first.
struct ItemPairing {
  std::vector<int> ofFirst;
  std::vector<int> ofSecond;
};

// Pairs two lists of 512-character items. Two items may pair when their
// columns 2 to 196 are equal once folded and either their first columns
// are equal once folded (so their whole duplicate keys are equal) or one
// of the two holds the deletion mark there. Identical items pair first:
// those of equal duplicate keys (every byte the same), then a deleted item
// with an item it may have been (every byte from column 2 on); then what
// is left of each, in that order, in order of appearance.
ItemPairing PairItems(std::span<const std::string_view> first,
                      std::span<const std::string_view> second);
