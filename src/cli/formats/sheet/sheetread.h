// What the import of sheets and the readers of sheets share: the rows a
// reader hands over, a cell at a time, and the one entry point that reads
// a file's first sheet. The readers and the libraries they need (libzip,
// pugixml) stand behind that entry point alone, which takes no exception
// across: a failure of reading comes back as its text, and the one who
// takes the rows stops the reading by its answer.
#pragma once

#include <cstddef>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

// The most columns and rows a sheet has (those of the largest sheets
// spreadsheets make): repeats beyond them are not followed.
inline constexpr std::size_t kSheetColumns = 16384;
inline constexpr std::size_t kSheetRows = 1048576;

// A cell is text (a text cell, or a whole number the user typed, as its
// digits) or something no item's text is (another number, a date, a
// formula...), which the import refuses.
enum class CellKind { Text, Refused };

struct SheetCell {
  std::size_t column = 0;  // from 0: A
  CellKind kind = CellKind::Text;
  // Text: the cell's text, UTF-8. Refused: what it holds, "the number 1.5".
  // It lives while the row is handed over.
  std::string_view text;
};

// The cells of one row that are not empty, in the order of their columns;
// the room of their texts serves the next row again.
class SheetRow {
 public:
  std::size_t number = 0;  // from 1, as spreadsheets number rows

  void Clear() { count_ = 0; }
  // A cell at the end of the row, its text one that lives while the row
  // is handed over (the reader's, not copied).
  void Add(std::size_t column, CellKind kind, std::string_view text) {
    SheetCell& cell = Next();
    cell = {column, kind, text};
  }
  // A cell at the end of the row, its text copied into the row's room.
  void AddCopy(std::size_t column, CellKind kind, std::string_view text) {
    SheetCell& cell = Next();
    std::string& room = room_[count_ - 1];
    room.assign(text);
    cell = {column, kind, room};
  }
  // The last cell added, once more at the next column.
  void Repeat() {
    const SheetCell last = cells_[count_ - 1];
    Add(last.column + 1, last.kind, last.text);
  }
  std::size_t Count() const { return count_; }
  const SheetCell& operator[](std::size_t i) const { return cells_[i]; }

 private:
  SheetCell& Next() {
    if (count_ == cells_.size()) {
      cells_.emplace_back();
      room_.emplace_back();
    }
    return cells_[count_++];
  }

  std::vector<SheetCell> cells_;
  std::deque<std::string> room_;  // of each cell, where its text is copied; never moved
  std::size_t count_ = 0;
};

// Takes each row that has a cell that is not empty, in the order of the
// rows (empty rows are passed over and cost nothing); false stops the
// reading.
class SheetRows {
 public:
  virtual ~SheetRows() = default;
  virtual bool Take(const SheetRow& row) = 0;
};

// "B7": the column's letters and the row's number.
inline std::string CellName(std::size_t column, std::size_t row) {
  std::string letters;
  for (std::size_t n = column + 1; n > 0; n = (n - 1) / 26) {
    letters.insert(letters.begin(), static_cast<char>('A' + (n - 1) % 26));
  }
  return letters + std::to_string(row);
}

enum class SheetFormat { Ods, Xlsx };

struct SheetReadRequest {
  SheetFormat format;
  std::string_view bytes;  // the file's
  std::size_t unzipLimit;  // the most bytes its XML may unzip to, all entries together
};

inline constexpr std::string_view kReadSheetSymbol = "folioset_read_sheet";

// Hands each row of the file's first sheet to rows, until rows stops it:
// true when the sheet was read or rows stopped it; false, with *error,
// for a file that cannot be read as a sheet of that format ("not an ods
// file: it is no zip archive, as every ods file is").
using ReadSheet = bool (*)(const SheetReadRequest& request, SheetRows& rows, std::string* error);
extern "C" bool folioset_read_sheet(const SheetReadRequest& request, SheetRows& rows,
                                    std::string* error);
