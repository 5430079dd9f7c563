// The cells of a sheet as import reads them, whatever the file format: a
// cell is text (a text cell, or a whole number the user typed, as its
// digits) or something no item's text is (another number, a date, a
// formula...), which the import refuses, naming the cell as a spreadsheet
// names it ("B7") and what it holds.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

// The most columns and rows a sheet has (those of the largest sheets
// spreadsheets make): repeats beyond them are not followed.
inline constexpr std::size_t kSheetColumns = 16384;
inline constexpr std::size_t kSheetRows = 1048576;

enum class CellKind { Text, Refused };

struct SheetCell {
  std::size_t column = 0;  // from 0: A
  CellKind kind = CellKind::Text;
  // Text: the cell's text, UTF-8. Refused: what it holds, "the number 1.5".
  std::string text;
};

// The cells of one row that are not empty, in the order of their columns;
// the room of their texts serves the next row again.
class SheetRow {
 public:
  std::size_t number = 0;  // from 1, as spreadsheets number rows

  void Clear() { count_ = 0; }
  // A cell at the end of the row, its text empty.
  SheetCell& Add(std::size_t column, CellKind kind);
  // The last cell added, once more at the next column.
  void Repeat();
  std::size_t Count() const { return count_; }
  const SheetCell& operator[](std::size_t i) const { return cells_[i]; }

 private:
  std::vector<SheetCell> cells_;
  std::size_t count_ = 0;
};

// Each row that has a cell that is not empty, in the order of the rows;
// empty rows are passed over and cost nothing.
class SheetRows {
 public:
  virtual ~SheetRows() = default;
  virtual void Take(const SheetRow& row) = 0;
};

// "B7": the column's letters and the row's number.
std::string CellName(std::size_t column, std::size_t row);

// The digits of a number the user typed as a whole number ("131", "-2"),
// false for a number that is none (1.5, 1E+20: too large to be typed as
// digits) or no number at all. value is the text of a number as sheets
// store it ("131", "1.5", "1E+20").
bool WholeNumberDigits(std::string_view value, std::string* digits);

// What a refused cell holds, as messages say it.
std::string NumberHeld(std::string_view value);                             // "the number 1.5"
std::string PercentageHeld(std::string_view value);                         // "the percentage 50%"
std::string AmountHeld(std::string_view value, std::string_view currency);  // "the amount 12.5 EUR"
std::string FormulaHeld(std::string_view formula);                          // "the formula =1+1"
std::string TruthHeld(bool value);  // "the truth value TRUE"
