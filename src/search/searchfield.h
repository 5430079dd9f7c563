// The search text of the prompts: the answer, typed in UTF-8, as the field
// search takes it.
#pragma once

#include <string_view>

#include "store/searchfield.h"

// The prompt's answer (UTF-8) as the bytes items are kept in, folded.
SearchText MakeSearchText(std::string_view utf8);
