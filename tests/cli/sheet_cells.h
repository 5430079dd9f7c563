// The cells of the first sheet of an ods or an xlsx file as the file
// format defines them, read by libzip and libxml2 for the tests: each
// cell's text and what kind of cell it is, so that a test sees a number,
// a date or a formula wherever a writer made one; and the index of
// awkward values that the sheet tests export.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace sheet_cells {

struct Cell {
  // "string" for a text cell, "empty" for a cell of no value (or one
  // absent from the file), and otherwise what the cell is: ods's value
  // type ("float", "date", ...) or xlsx's cell type ("n", "b", "d", ...),
  // or "formula" for a cell that has one.
  std::string kind;
  std::string text;
};
using Row = std::vector<Cell>;

// The rows of the file's bytes, each as many cells long as the file has
// them (an xlsx row up to its last cell). Fails the test (and answers no
// rows) where the bytes are not such a file.
std::vector<Row> OdsRows(std::string_view file);
std::vector<Row> XlsxRows(std::string_view file);

// The named entry of the zip archive in the bytes; fails the test where
// there is none.
std::string ZipEntry(std::string_view file, const std::string& name);
// The names of the archive's entries, in their order there.
std::vector<std::string> ZipNames(std::string_view file);
// Whether the named entry is stored as it stands.
bool ZipEntryStored(std::string_view file, const std::string& name);

// Items whose texts a spreadsheet that guesses would change: dates,
// numbers with leading zeros, exponents, percentages, formulas, signs,
// accents and the euro sign, blanks inside and a tab, empty fields, and
// an item marked deleted.
std::vector<std::string> AwkwardItems();

}  // namespace sheet_cells
