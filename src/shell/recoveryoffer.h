// Offering back the unsaved items of an earlier run, after an index was
// read, or at start-up when there was no index to read.
#pragma once

#include <string>

// Looks for the recovery copy of the index at indexPath and, when its items
// differ from those in memory, asks whether to restore them. Yes puts them
// in memory in place of what was read, marked as changed and belonging to
// the index; No asks once more before the copy is removed. A copy equal to
// the memory is removed without a word; a damaged one is kept aside under
// a name that says so and reported once. Nothing here stops the program.
void OfferRecoveredItems(const std::string& indexPath);
