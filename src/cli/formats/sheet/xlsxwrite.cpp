// The xlsx file by libxlsxwriter in its constant-memory mode, which writes
// each row as it comes (its texts inline in the sheet, not in a table of
// shared strings) into temporary files of the scratch folder.
#include "cli/formats/sheet/xlsxwrite.h"

#include <xlsxwriter.h>

#include <cassert>
#include <string>

#include "platform/files.h"
#include "platform/scratch.h"

namespace {

// Excel's own format code for text.
constexpr const char* kTextFormat = "@";
// A column's width in the library's unit, that of a character of the
// default font, with room for the cell's margins.
constexpr double kColumnMarginCharacters = 1;

void Check(lxw_error error) {
  if (error != LXW_NO_ERROR) {
    throw SheetError(std::string("the sheet could not be written: ") + lxw_strerror(error));
  }
}

}  // namespace

struct XlsxSheet::Workbook {
  platform::ScratchFolder scratch;
  std::string path = scratch.Path() + "/sheet.xlsx";
  lxw_workbook* book = nullptr;
  lxw_worksheet* sheet = nullptr;
  lxw_format* text = nullptr;
  lxw_row_t row = 0;
  std::size_t columns = 0;
  std::string terminated;  // a text with its NUL, for the library's calls

  ~Workbook() {
    // A workbook never closed is let go of unwritten, with its temporary
    // files (which the scratch folder holds besides).
    if (book != nullptr) lxw_workbook_free(book);
  }
};

XlsxSheet::XlsxSheet(std::string_view sheetName, std::span<const int> widths) {
  try {
    workbook_ = std::make_unique<Workbook>();
  } catch (const platform::FileError& error) {
    throw SheetError("no scratch folder for the sheet: " + error.text);
  }
  Workbook& made = *workbook_;
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = const_cast<char*>(made.scratch.Path().c_str());
  made.book = workbook_new_opt(made.path.c_str(), &options);
  if (made.book == nullptr) throw SheetError("no room for the sheet");
  const std::string name(sheetName);
  made.sheet = workbook_add_worksheet(made.book, name.c_str());
  made.text = workbook_add_format(made.book);
  if (made.sheet == nullptr || made.text == nullptr) throw SheetError("no room for the sheet");
  format_set_num_format(made.text, kTextFormat);
  made.columns = widths.size();
  for (std::size_t column = 0; column < widths.size(); ++column) {
    const auto col = static_cast<lxw_col_t>(column);
    Check(worksheet_set_column(made.sheet, col, col, widths[column] + kColumnMarginCharacters,
                               made.text));
  }
}

XlsxSheet::~XlsxSheet() = default;

void XlsxSheet::AddRow(std::span<const std::string_view> texts) {
  assert(workbook_ != nullptr && texts.size() == workbook_->columns);
  Workbook& made = *workbook_;
  for (std::size_t column = 0; column < texts.size(); ++column) {
    assert(FirstCodeNoCellHolds(texts[column]) == std::string_view::npos);
    if (texts[column].empty()) continue;
    made.terminated.assign(texts[column]);
    Check(worksheet_write_string(made.sheet, made.row, static_cast<lxw_col_t>(column),
                                 made.terminated.c_str(), made.text));
  }
  ++made.row;
}

std::string XlsxSheet::Finish() {
  assert(workbook_ != nullptr);
  Workbook& made = *workbook_;
  const lxw_error closed = workbook_close(made.book);
  made.book = nullptr;
  Check(closed);
  try {
    std::string bytes = platform::ReadWholeFile(made.path);
    workbook_.reset();
    return bytes;
  } catch (const platform::FileError& error) {
    throw SheetError("the sheet written could not be read: " + error.text);
  }
}
