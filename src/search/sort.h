// Sorting the index by Title, Author(s), Category or Source, ascending or
// descending; the only step that drops the items marked deleted.
#pragma once

#include "shell/state.h"

// The Sort command once the index is known to hold items: refuses a
// single item, takes the field from the menu id or asks for it, then sorts.
void SortCommand(CommandId id);

// Asks for the order and sorts by the field (1 Title, 2 Author(s),
// 3 Category, 4 Source); a dismissed order list changes nothing.
void SortIndex(int fieldNumber);
