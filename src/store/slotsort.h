// Putting the items of the store in order by a key that runs from one
// column of the item to its end.
#pragma once

#include "store/store.h"

enum class SortOrder { Ascending, Descending };

// Drops the items marked deleted, then orders slots 0 to n-1 by the
// characters from keyOffset (0-based) to column 512, compared as unsigned
// bytes with no folding of letter case. Only the slots' line references
// move: no character is copied and no second table is made. Items with
// equal keys end in no particular order. Modified is kept.
void SortItems(IndexStore& store, int keyOffset, SortOrder order);
