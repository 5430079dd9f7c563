// What spreadsheets need of a CSV file to open it as intended: a UTF-8
// byte-order mark (without one, many take the file for the local code
// page), and cells protected from being read as formulas. A cell that
// begins with "=", "+", "-" or "@" is a formula to a spreadsheet, and one
// that begins with an apostrophe loses it there; either gets one leading
// apostrophe, which the spreadsheet shows as text and never evaluates.
#pragma once

#include <string_view>

inline constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// True when the cell needs the leading apostrophe.
bool NeedsProtection(std::string_view cell);

// The cell as it was before its protection: one leading apostrophe removed.
std::string_view Unprotected(std::string_view cell);
