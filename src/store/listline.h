// The line that lists one item, in the list window and wherever else the
// index is listed: its number in 4 columns, a blank, and the item.
#pragma once

#include <string>
#include <string_view>

// The column of a list line where the item begins.
inline constexpr int kListItemColumn = 6;

// Appends the number field that begins every line listing an item: the
// number right-aligned in 4 columns (its last four digits above 9999) and
// a blank.
void AppendListNumber(std::string& out, int number);

// Appends the line of item number to out: the number right-aligned in 4
// columns (its last four digits above 9999), a blank, then the item.
void AppendListLine(std::string& out, int number, std::string_view item);
