// Asking for the search text of Modify and Find.
#pragma once

#include <string>

#include "search/searchfield.h"

// Asks under the command caption for the field's text, room and width
// given by the field; returns the answer exactly as typed (UTF-8), empty
// when nothing was entered.
std::string AskSearchText(SearchField field);
