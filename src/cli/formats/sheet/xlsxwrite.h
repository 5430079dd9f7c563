// An xlsx file (an Office Open XML workbook) of one sheet, made a row at a
// time by libxlsxwriter: every text a string cell, never a number, a date
// or a formula, in columns of the widths given and formatted as text, so
// that a text typed there later stays one too. The library writes a file
// by name: it is made in the scratch folder given (which the caller
// removes, with whatever a failure left there) and then given whole.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/formats/sheet/sheetcells.h"

class XlsxSheet {
 public:
  // widths: each column's width in characters; scratchFolder a folder of
  // the caller's for the file and the library's temporary files. Fails
  // with SheetError.
  XlsxSheet(std::string_view sheetName, std::span<const int> widths,
            std::string_view scratchFolder);
  ~XlsxSheet();
  XlsxSheet(const XlsxSheet&) = delete;
  XlsxSheet& operator=(const XlsxSheet&) = delete;

  // One row of UTF-8 texts, one a column (an empty one an empty cell),
  // which hold no code FirstCodeNoCellHolds finds.
  void AddRow(std::span<const std::string_view> texts);
  // The bytes of the xlsx file; the sheet takes no row after it.
  std::string Finish();

 private:
  struct Workbook;
  std::unique_ptr<Workbook> workbook_;
};
