// Print Item: the user names a starting item, accepts items one by one,
// and the accepted items are printed in full.
#pragma once

#include "print/itempage.h"

void PrintItems();

// Prints the page of accepted items under the command word: line k of a
// sheet in row k of the grid, each cut at the page's 88 columns.
void PrintItemPage(const ItemPage& page);
