// The lines at the top of every printed page: the header with the index's
// name, its item count and the time, and the rule under it.
#pragma once

#include <string>
#include <string_view>

// How wide the printed lines are, in columns.
inline constexpr int kPrintColumns = 88;

// The header of a page of a printed list (86 columns): from column 1 the
// name and " (n files)", from column 42 "-page-", from column 60 the time
// of day now and the date text of start-up. A later piece is written over
// an earlier one that runs into its columns.
std::string ListPageHeader(std::string_view name, int itemCount, int page);

// The header of the page of printed items (88 columns): as a list's, with
// no page number.
std::string ItemPageHeader(std::string_view name, int itemCount);

// 88 "-".
std::string PrintRule();
