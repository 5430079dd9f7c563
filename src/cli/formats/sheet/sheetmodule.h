// The sheets' module, what folioset-cli and it share: the writers of ods
// and xlsx, and the libraries they need, lie in a module of their own
// (folioset-cli-sheets.so), which export loads only to write a sheet, so
// that every other command starts without those libraries. One entry
// point, found by its name, makes a writer; no exception crosses between
// the two, each failure comes back as its text.
#pragma once

#include <span>
#include <string>
#include <string_view>

inline constexpr std::string_view kSheetModule = "folioset-cli-sheets.so";
inline constexpr std::string_view kMakeSheetWriterSymbol = "folioset_make_sheet_writer";

enum class SheetKind { Ods, Xlsx };

struct SheetRequest {
  SheetKind kind;
  std::string_view sheetName;
  std::span<const int> widths;     // each column's, in characters
  std::string_view scratchFolder;  // the caller's, for an xlsx's files
};

// A sheet made a row at a time, as OdsSheet and XlsxSheet make one. Each
// call answers false, with why in *error, where the sheet fails.
class SheetWriter {
 public:
  virtual ~SheetWriter() = default;
  // UTF-8 texts, one a column, which hold no code FirstCodeNoCellHolds
  // finds.
  virtual bool AddRow(std::span<const std::string_view> texts, std::string* error) = 0;
  // The file's bytes; the sheet takes no row after it.
  virtual bool Finish(std::string* bytes, std::string* error) = 0;
};

// The entry point: a writer the caller deletes, or null with why in *error.
using MakeSheetWriter = SheetWriter* (*)(const SheetRequest& request, std::string* error);
extern "C" SheetWriter* folioset_make_sheet_writer(const SheetRequest& request, std::string* error);
