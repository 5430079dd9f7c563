// One print job on the system's default printer, laid out on a grid of
// 96 columns and 72 rows of the printable area; the lines are 88 columns
// wide, centred from left to right.
#pragma once

#include <string_view>

// The default printer exists, is not stopped, and accepts jobs.
bool PrinterReady();

// Takes the default printer under the busy cursor, shows statusText in
// blue and starts the job under documentName with the grid and the font
// of its page. Without a default printer it reports "Printer Probs!!!"
// and returns false; nothing is printed.
bool BeginPrinting(std::string_view documentName, std::string_view statusText);

// Where a printed line is cut: a list's line after as many columns as it
// has characters, a line of the item page at the page's 88 columns.
enum class RowCut { AtItsLength, AtLineWidth };

// One line of text in a row of the grid (0 to 71), from the left margin,
// cut as given.
void PrintRow(int row, std::string_view utf8, RowCut cut);

// Ends the page and begins the next, in the same font.
void NextPage();

// Ends the job, shows the arrow cursor and clears the status line. A job
// the printer did not take whole (a page that could not be drawn, or the
// print server refusing it) reports "Printer Probs!!!" instead, as when
// there is no printer.
void EndPrinting();
