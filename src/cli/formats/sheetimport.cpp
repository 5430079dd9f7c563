// A sheet's rows made items, as forgiving as the import of CSV: the
// header's names in any letter case and with blanks around them, only the
// title needed, a missing column empty, and the empty rows after the last
// passed over. A cell is its text, or the digits of a whole number; any
// other value refuses the import, naming the cell. Rows are numbered as
// the spreadsheet numbers them, the header's row 1. The readers of the
// formats hand the rows over through their one entry point, which takes
// no exception across: a refusal made of a row stops the reading, and is
// thrown once the reader has returned.
#include "cli/formats/sheetimport.h"

#include <array>
#include <exception>
#include <utility>
#include <vector>

#include "cli/fieldnames.h"
#include "cli/formats/sheetentry.h"
#include "cli/refusal.h"

namespace {

constexpr std::size_t kNoColumn = static_cast<std::size_t>(-1);

bool IsBlank(std::string_view text) { return text.find_first_not_of(" \t") == std::string::npos; }

class SheetImport : public SheetRows {
 public:
  SheetImport(const std::string& shown, IndexBuilder& builder) : shown_(shown), builder_(builder) {
    sheetColumns_.fill(kNoColumn);
  }

  bool Take(const SheetRow& row) override {
    try {
      TakeRow(row);
      return true;
    } catch (...) {
      stopped_ = std::current_exception();
      return false;
    }
  }

  // What stopped the reading (a refusal of a row), thrown.
  void RethrowWhatStopped() const {
    if (stopped_) std::rethrow_exception(stopped_);
  }

  void Finish() const {
    if (!headerRead_) throw Refusal(shown_, "empty: no header row");
    if (builder_.Count() == 0) throw Refusal(shown_, "no row after the header: no item to write");
  }

 private:
  void TakeRow(const SheetRow& row) {
    if (!headerRead_) {
      TakeHeader(row);
      return;
    }
    RefuseValues(row);
    bool blank = true;
    for (std::size_t i = 0; i < row.Count(); ++i) blank = blank && IsBlank(row[i].text);
    if (row.number > last_ + 1 && firstBlank_ == 0) firstBlank_ = last_ + 1;
    last_ = row.number;
    if (blank) {
      if (firstBlank_ == 0) firstBlank_ = row.number;
      return;
    }
    if (firstBlank_ != 0) {
      throw Refusal(shown_, "row " + std::to_string(firstBlank_) + " is blank, and rows follow it");
    }
    TakeItem(row);
  }

  std::string Cell(std::size_t column, std::size_t row) const {
    return shown_ + ": cell " + CellName(column, row);
  }

  void RefuseValues(const SheetRow& row) const {
    for (std::size_t i = 0; i < row.Count(); ++i) {
      if (row[i].kind == CellKind::Refused) {
        throw Refusal(Cell(row[i].column, row.number),
                      ShownAsUtf8(row[i].text) + ", which no text of an item is: type it as text");
      }
    }
  }

  void TakeHeader(const SheetRow& row) {
    headerRead_ = true;
    last_ = 1;
    const std::string columns = FieldNameList(kRecordColumn, ",", ",");
    if (row.number != 1) {
      throw Refusal(shown_, "row 1 is empty, and it must name the columns (" + columns +
                                ", of which only title is needed)");
    }
    RefuseValues(row);
    for (std::size_t i = 0; i < row.Count(); ++i) {
      const SheetCell& cell = row[i];
      const FieldName* column = FieldNamed(cell.text, kRecordColumn);
      if (column == nullptr) {
        throw Refusal(Cell(cell.column, 1), "unknown column \"" + ShownAsUtf8(cell.text) +
                                                "\"; the columns are " + columns);
      }
      if (sheetColumns_[column->column] != kNoColumn) {
        throw Refusal(Cell(cell.column, 1), "column \"" + ShownAsUtf8(cell.text) + "\" twice");
      }
      sheetColumns_[column->column] = cell.column;
      if (recordColumns_.size() <= cell.column) recordColumns_.resize(cell.column + 1, kNoColumn);
      recordColumns_[cell.column] = column->column;
    }
    if (sheetColumns_[0] == kNoColumn) {
      throw Refusal(shown_, "the header row has no column \"" + std::string(kRecordColumnNames[0]) +
                                "\" (the columns are " + columns +
                                ", of which only title is needed)");
    }
  }

  void TakeItem(const SheetRow& row) {
    texts_.fill({});
    for (std::size_t i = 0; i < row.Count(); ++i) {
      const SheetCell& cell = row[i];
      const std::size_t column =
          cell.column < recordColumns_.size() ? recordColumns_[cell.column] : kNoColumn;
      if (column != kNoColumn) {
        texts_[column] = cell.text;
      } else if (!IsBlank(cell.text)) {
        throw Refusal(Cell(cell.column, row.number),
                      "a value in a column that the header row does not name");
      }
    }
    // A column the header lacks is empty and refuses nothing but a repeat,
    // named at the title.
    builder_.Add(texts_, row.number, [&](std::size_t column, std::size_t) {
      const std::size_t at =
          sheetColumns_[column] != kNoColumn ? sheetColumns_[column] : sheetColumns_[0];
      return Cell(at, row.number);
    });
  }

  const std::string& shown_;
  IndexBuilder& builder_;
  bool headerRead_ = false;
  std::size_t last_ = 0;        // the number of the last row taken
  std::size_t firstBlank_ = 0;  // the first of a run of blank rows, while one lasts
  // The sheet's column of each record column, and the other way.
  std::array<std::size_t, kRecordColumnCount> sheetColumns_;
  std::vector<std::size_t> recordColumns_;
  std::array<std::string_view, kRecordColumnCount> texts_;
  std::exception_ptr stopped_;
};

}  // namespace

void ImportSheet(std::string_view bytes, const std::string& shown, SheetFormat format,
                 std::size_t unzipLimit, IndexBuilder& builder) {
  SheetImport import(shown, builder);
  std::string error;
  const bool read = SheetReader()({format, bytes, unzipLimit}, import, &error);
  import.RethrowWhatStopped();
  if (!read) throw Refusal(shown, ShownAsUtf8(error));
  import.Finish();
}
