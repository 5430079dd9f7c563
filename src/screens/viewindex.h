// Viewing the index: the Index choice of the View command.
#pragma once

// Offers to write a changed index first, then shows every item, one line
// each, in the list window. The command word is "View" on entry and the
// index holds items.
void ViewIndex();
