// Finding items by the text of one field or of the whole item.
#pragma once

#include "search/searchfield.h"

// Asks for the search text and the destination, then lists the matches in
// the list window, each with its item number, in index order. The index is
// never changed. Runs under the error report.
void FindByField(SearchField field);
