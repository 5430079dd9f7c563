// An ods file (an OpenDocument spreadsheet) of one sheet, made a row at a
// time: every text a string cell, never a number, a date or a formula, in
// columns of the widths given and formatted as text, so that a text typed
// there later stays one too. The file is made in memory and given whole.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "cli/formats/sheet/sheetcells.h"

class OdsSheet {
 public:
  // widths: each column's width in characters. Fails with SheetError.
  OdsSheet(std::string_view sheetName, std::span<const int> widths);
  ~OdsSheet();
  OdsSheet(const OdsSheet&) = delete;
  OdsSheet& operator=(const OdsSheet&) = delete;

  // One row of UTF-8 texts, one a column (an empty one an empty cell),
  // which hold no code FirstCodeNoCellHolds finds.
  void AddRow(std::span<const std::string_view> texts);
  // The bytes of the ods file; the sheet takes no row after it.
  std::string Finish();

 private:
  struct Content;
  std::unique_ptr<Content> content_;
};
