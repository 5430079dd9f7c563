// RIS, the line format of reference managers, both ways (see ris.cpp).
#pragma once

#include <string>
#include <string_view>

#include "cli/importtext.h"
#include "cli/itembuilder.h"

// The record of an item, in the items' code page.
void AppendRisItem(std::string& block, std::string_view item);

// Hands each record to the builder. Throws Refusal.
void ImportRis(ImportText& input, IndexBuilder& builder);
