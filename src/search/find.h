// Finding items by the text of one field or of the whole item.
#pragma once

#include "search/searchfield.h"

// Prints the list's lines as the running command's list. Printing lies
// above the search, so the command table hands it in.
using PrintResults = void (*)();

// Asks for the search text and the destination, then lists the matches,
// each with its item number, in index order: in the list window, or as
// print lines through printResults. The index is never changed. Runs under
// the error report.
void FindByField(SearchField field, PrintResults printResults);
