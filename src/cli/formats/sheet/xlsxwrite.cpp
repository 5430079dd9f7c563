// The xlsx file by libxlsxwriter in its constant-memory mode, which writes
// each row as it comes (its texts inline in the sheet, not in a table of
// shared strings) into temporary files of the scratch folder.
#include "cli/formats/sheet/xlsxwrite.h"

#include <xlsxwriter.h>

#include <array>
#include <cassert>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>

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

// The whole file at path.
std::string ReadFile(const std::string& path) {
  std::FILE* file = std::fopen(path.c_str(), "rb");
  std::string bytes;
  if (file != nullptr) {
    std::array<char, 1 << 16> block;
    std::size_t read = 0;
    while ((read = std::fread(block.data(), 1, block.size(), file)) > 0)
      bytes.append(block.data(), read);
    const bool failed = std::ferror(file) != 0;
    std::fclose(file);
    if (!failed) return bytes;
  }
  throw SheetError(std::string("the sheet written could not be read: ") + std::strerror(errno));
}

}  // namespace

struct XlsxSheet::Workbook {
  std::string scratch;
  std::string path;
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

XlsxSheet::XlsxSheet(std::string_view sheetName, std::span<const int> widths,
                     std::string_view scratchFolder)
    : workbook_(std::make_unique<Workbook>()) {
  Workbook& made = *workbook_;
  made.scratch = scratchFolder;
  made.path = made.scratch + "/sheet.xlsx";
  lxw_workbook_options options{};
  options.constant_memory = LXW_TRUE;
  options.tmpdir = made.scratch.data();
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
  std::string bytes = ReadFile(made.path);
  workbook_.reset();
  return bytes;
}
