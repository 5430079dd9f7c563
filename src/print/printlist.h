// Printing a list: the index, one print line an item, or Find's results.
// The lines are those of g_listLines, 66 to a page under a header and a
// rule.
#pragma once

#include <string_view>

// What the command word gains to name the job of a printed list.
inline constexpr char kListDocumentSuffix[] = " Index";

// Prints the lines of g_listLines in their order under the job name
// documentName; every page's header counts itemCount items.
void PrintListLines(std::string_view documentName, int itemCount);

// Prints g_listLines as the running command's list: the command word
// gains " Index" and names the job, and the header counts the whole
// index. Find's results on the printer are printed so.
void PrintCommandList();

// Print Index: a print line for every item, in index order.
void PrintIndex();
