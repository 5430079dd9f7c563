// JSON Lines, one object an item, both ways (see jsonlines.cpp).
#pragma once

#include <string>
#include <string_view>

#include "cli/importtext.h"
#include "cli/itembuilder.h"

// The line of an item, in the items' code page.
void AppendJsonLine(std::string& block, std::string_view item);

// Hands each line's object to the builder. Throws Refusal.
void ImportJsonLines(ImportText& input, IndexBuilder& builder);
