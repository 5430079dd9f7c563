// Offering back the unsaved items of an earlier run, after an index was
// read, or at start-up when there was no index to read.
#pragma once

#include <string>

// Looks for the recovery copies of the index at indexPath that wait for an
// offer (the user's own, left by a program no longer running: one for each
// program that ran on it) and, newest first, asks of each whose items
// differ from those in memory whether to restore them. Yes puts them
// in memory in place of what was read, marked as changed and belonging to
// the index, and the copies after it wait for a later start; No asks once
// more before the copy is removed, and then the next copy is asked of. A
// copy equal to
// the memory is removed without a word; a damaged one is kept aside under
// a name that says so and reported once. Nothing here stops the program.
void OfferRecoveredItems(const std::string& indexPath);
