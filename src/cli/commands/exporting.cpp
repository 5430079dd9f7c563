// export: the items in index order in one of five formats. The texts
// (CSV, RIS, JSON Lines) are made in the code page of the items, converted
// to UTF-8 and written out a block at a time; the sheets (ods, xlsx) are
// fed the items' texts in UTF-8 a row at a time and written whole once
// every item is in.
#include "cli/commands/exporting.h"

#include <algorithm>
#include <array>
#include <cassert>
#include <memory>
#include <optional>
#include <string>

#include "cli/formats/csv/csvitems.h"
#include "cli/formats/csv/spreadsheet.h"
#include "cli/formats/jsonlines.h"
#include "cli/formats/ris.h"
#include "cli/formats/sheet/sheetcells.h"
#include "cli/formats/sheetentry.h"
#include "cli/indexfiles.h"
#include "cli/indexstream.h"
#include "cli/record.h"
#include "cli/refusal.h"
#include "platform/files.h"
#include "platform/scratch.h"
#include "platform/text.h"

namespace {

constexpr std::array<OptionSpec, 6> kOptions = {{
    {"--output", true},
    {"--format", true},
    {"--spreadsheet", false},
    {"--deleted", false},
    {"--force", false},
    {"--capacity", true},
}};

// Big enough for few conversions, small enough to stay in the cache.
constexpr std::size_t kBlockBytes = 1 << 16;
// Given when the file read proves other than it was found to be, once
// items have gone out.
constexpr char kChangedWhileRead[] = "changed while it was read";

enum class ExportFormat { Csv, Ris, JsonLines, Ods, Xlsx };

struct FormatName {
  std::string_view name;
  ExportFormat format;
};
constexpr std::array<FormatName, 5> kFormats = {{
    {"csv", ExportFormat::Csv},
    {"ris", ExportFormat::Ris},
    {"jsonl", ExportFormat::JsonLines},
    {"ods", ExportFormat::Ods},
    {"xlsx", ExportFormat::Xlsx},
}};

ExportFormat FormatOption(const Arguments& args) {
  if (!args.Has("--format")) return ExportFormat::Csv;
  for (const FormatName& entry : kFormats) {
    if (entry.name == args.Value("--format")) return entry.format;
  }
  throw UsageError("--format takes csv, ris, jsonl, ods or xlsx");
}

bool IsSheet(ExportFormat format) {
  return format == ExportFormat::Ods || format == ExportFormat::Xlsx;
}

// What goes before the first item, and each item, in the chosen format.
struct ExportWriting {
  ExportFormat format;
  CsvCells cells;
  bool withDeleted;

  // Already UTF-8: the byte-order mark is no text of the code page.
  std::string_view Mark() const {
    return cells == CsvCells::ForSpreadsheet ? kByteOrderMark : std::string_view();
  }
  void Begin(std::string& block) const {
    if (format == ExportFormat::Csv) AppendCsvHeader(block);
  }
  void Item(std::string& block, std::string_view item) const {
    assert(!IsSheet(format));
    switch (format) {
      case ExportFormat::Csv:
        AppendCsvItem(block, item, cells);
        return;
      case ExportFormat::Ris:
        if (withDeleted || !IsDeleted(item)) AppendRisItem(block, item);
        return;
      case ExportFormat::JsonLines:
        AppendJsonLine(block, item);
        return;
      case ExportFormat::Ods:
      case ExportFormat::Xlsx:
        return;
    }
  }
};

ExportWriting WritingOf(const Arguments& args) {
  const ExportFormat format = FormatOption(args);
  if (args.Has("--spreadsheet") && format != ExportFormat::Csv) {
    throw UsageError(IsSheet(format) ? "--spreadsheet is for CSV: ods and xlsx need no protection"
                                     : "--spreadsheet is for CSV");
  }
  if (args.Has("--deleted") && format != ExportFormat::Ris) {
    throw UsageError("--deleted is for RIS: CSV, JSON Lines, ods and xlsx carry every item");
  }
  return {format, args.Has("--spreadsheet") ? CsvCells::ForSpreadsheet : CsvCells::AsTheyStand,
          args.Has("--deleted")};
}

// Where the export's text goes as it is made: straight to the standard
// output, or into the draft of the careful write, which puts OUT in place
// only once every item is in, so that a refusal before leaves nothing.
class ExportOutput {
 public:
  explicit ExportOutput(const std::string& path) : path_(path) {
    if (!IsStandardOutput(path)) draft_.emplace(path);
  }
  void Write(std::string_view utf8) {
    if (draft_) {
      draft_->Append(utf8);
    } else {
      WriteStandardOutput(utf8);
    }
  }
  void Finish() {
    if (draft_) OnFile(path_, [&] { draft_->Replace(); });
  }

 private:
  std::string path_;
  std::optional<platform::ReplacementDraft> draft_;
};

// The export made a block of items at a time: the block in the items'
// code page, converted to UTF-8 as a whole when it is full and written
// out, so that the same little memory serves every block.
class ExportText {
 public:
  ExportText(const ExportWriting& writing, ExportOutput& output)
      : writing_(writing), output_(output), utf8_(writing.Mark()) {
    block_.reserve(kBlockBytes + 4 * kItemLength);
    writing_.Begin(block_);
  }
  void Add(std::string_view item) {
    writing_.Item(block_, item);
    if (block_.size() >= kBlockBytes) Flush();
  }
  void Finish() {
    Flush();
    output_.Finish();
  }

 private:
  void Flush() {
    platform::AppendAnsiAsUtf8(block_, &utf8_);
    output_.Write(utf8_);
    block_.clear();
    utf8_.clear();
  }
  const ExportWriting& writing_;
  ExportOutput& output_;
  std::string block_;
  std::string utf8_;
};

// Hands begin the number of items and add each item (numbered from 1) of
// the index at path. A file as the program writes it is handed out as it
// is read; any other is read whole by the program's rules, which refuse
// it or give its items. begin may come twice: whatever was made of the
// items handed out before is then to be forgotten.
template <typename Begin, typename Add>
void VisitIndexItems(const std::string& path, int capacity, Begin begin, Add add) {
  if (StreamIndexItems(path, capacity, {begin, add})) return;
  IndexStore store(capacity);
  ReadIndex(path, store);
  begin(static_cast<std::size_t>(store.ItemCount()));
  for (int slot = 0; slot < store.ItemCount(); ++slot) {
    add(static_cast<std::size_t>(slot) + 1, store.ItemAt(slot));
  }
}

// The sheet's name, and its widest column in characters: a wider field
// (the comment) is read in its cell's edit line.
constexpr std::string_view kSheetName = "Items";
constexpr int kWidestSheetColumn = 40;

// Each column as wide as its field, or its name where that is wider.
std::array<int, kRecordColumnCount> SheetColumnWidths() {
  std::array<int, kRecordColumnCount> widths{};
  for (std::size_t column = 0; column < kRecordColumnCount; ++column) {
    int width = static_cast<int>(kRecordColumnNames[column].size());
    if (column < kFieldCount) {
      width = std::max(width, ColumnsOf(static_cast<ItemField>(column)).width);
    }
    widths[column] = std::min(width, kWidestSheetColumn);
  }
  return widths;
}

// The row of an item: ExportTexts, as CSV has them, in UTF-8. A control
// code that no cell holds (which JSON Lines import can bring into an item)
// refuses the export, naming the item and the column.
class SheetRow {
 public:
  explicit SheetRow(std::string_view shownPath) : shownPath_(shownPath) {}
  const RecordViews& Of(std::size_t number, std::string_view item) {
    const RecordViews texts = ExportTexts(item);
    for (std::size_t column = 0; column < kRecordColumnCount; ++column) {
      utf8_[column].clear();
      platform::AppendAnsiAsUtf8(texts[column], &utf8_[column]);
      const std::size_t code = FirstCodeNoCellHolds(utf8_[column]);
      if (code != std::string_view::npos) {
        throw Refusal(shownPath_,
                      "item " + std::to_string(number) + ", " +
                          std::string(kRecordColumnNames[column]) + ": control code " +
                          std::to_string(static_cast<int>(utf8_[column][code])) +
                          ", which no cell of a sheet can hold (CSV and JSON Lines carry it)");
      }
      views_[column] = utf8_[column];
    }
    return views_;
  }

 private:
  std::string shownPath_;
  std::array<std::string, kRecordColumnCount> utf8_;
  RecordViews views_;
};

// A writer of the sheets' module, whose failures become refusals of the
// output.
class Sheet {
 public:
  Sheet(const SheetRequest& request, std::string where) : where_(std::move(where)) {
    std::string error;
    writer_.reset(SheetWriterMaker()(request, &error));
    if (writer_ == nullptr) throw Refusal(where_, error);
  }
  void AddRow(std::span<const std::string_view> texts) {
    std::string error;
    if (!writer_->AddRow(texts, &error)) throw Refusal(where_, error);
  }
  std::string Finish() {
    std::string bytes;
    std::string error;
    if (!writer_->Finish(&bytes, &error)) throw Refusal(where_, error);
    return bytes;
  }

 private:
  std::string where_;
  std::unique_ptr<SheetWriter> writer_;
};

std::string ExportedSheet(SheetKind kind, const std::string& path, int capacity,
                          const std::string& output) {
  const std::string where = output.empty() || IsStandardStream(output) ? "standard output" : output;
  // Only an xlsx needs the scratch folder; it goes with whatever a
  // failure left in it.
  std::optional<platform::ScratchFolder> scratch;
  try {
    if (kind == SheetKind::Xlsx) scratch.emplace();
  } catch (const platform::FileError& error) {
    throw Refusal(where, "no scratch folder for the sheet: " + error.text);
  }
  const std::array<int, kRecordColumnCount> widths = SheetColumnWidths();
  const SheetRequest request{kind, kSheetName, widths,
                             scratch ? std::string_view(scratch->Path()) : std::string_view()};
  std::optional<Sheet> sheet;
  SheetRow row(Shown(path));
  VisitIndexItems(
      path, capacity,
      [&](std::size_t) {
        sheet.reset();
        sheet.emplace(request, where);
        sheet->AddRow(kRecordColumnNames);
      },
      [&](std::size_t number, std::string_view item) { sheet->AddRow(row.Of(number, item)); });
  return sheet->Finish();
}

void RunExport(const Arguments& args) {
  const ExportWriting writing = WritingOf(args);
  const std::string& index = args.words[0];
  const std::string output = args.Value("--output");
  RefuseExisting(output, args.Has("--force"));
  const int capacity = CapacityOption(args);
  if (IsSheet(writing.format)) {
    const SheetKind kind = writing.format == ExportFormat::Ods ? SheetKind::Ods : SheetKind::Xlsx;
    WriteOutput(output, ExportedSheet(kind, index, capacity, output));
    return;
  }
  ExportOutput out(output);
  // A file as the program writes it is exported as it is read, once every
  // line of it was found whole: what went out cannot be taken back. Any
  // other is read whole by the program's rules, which refuse it or give
  // its items.
  std::optional<ExportText> text;
  const bool streamed =
      StreamIndexItems(index, capacity,
                       {[&](std::size_t) { text.emplace(writing, out); },
                        [&](std::size_t, std::string_view item) { text->Add(item); }},
                       Handing::WholeFileFirst);
  if (!streamed && text) throw Refusal(index, kChangedWhileRead);
  if (!streamed) {
    IndexStore store(capacity);
    ReadIndex(index, store);
    text.emplace(writing, out);
    for (int slot = 0; slot < store.ItemCount(); ++slot) text->Add(store.ItemAt(slot));
  }
  text->Finish();
}

}  // namespace

const CommandSpec kExportCommand = {
    "export",
    "export FILE [--format csv|ris|jsonl|ods|xlsx] [--spreadsheet] [--deleted] [--output OUT]",
    "Writes the items of the index FILE, in UTF-8, to the standard output or\n"
    "OUT (\"-\" for FILE reads the standard input, and for OUT writes the\n"
    "standard output).\n"
    "\n"
    "CSV (the default) is RFC 4180: commas, double quotes doubled, CR LF. The\n"
    "header row is\n"
    "  title,authors,category,source,page,comment,on_loan,deleted\n"
    "Each field is stripped of its blanks as the item forms show it, the\n"
    "page as shown. deleted is 1 for an item marked deleted, whose title is\n"
    "then written without the mark, and 0 for the others.\n"
    "\n"
    "ods and xlsx, for a spreadsheet: one sheet of the CSV's header row and\n"
    "rows, every cell a text cell, so that no spreadsheet makes a number, a\n"
    "date or a formula of any field (\"3/24\", \"00123\" and \"=1+1\" stay as\n"
    "they are); import --format ods|xlsx reads such a sheet back.\n"
    "\n"
    "RIS, for reference managers: a record of type MGZN an item, with TI the\n"
    "title, an AU line for each author (Author(s) separates them by \";\"), T2\n"
    "the source, SP the page, KW the category, N1 the comment and an N1 line\n"
    "\"On loan to: \" and the borrower. Items marked deleted are left out.\n"
    "\n"
    "JSON Lines, for scripts: an object a line with the CSV's column names as\n"
    "keys, each field as the item holds it but for the blanks at its end, and\n"
    "deleted true or false; import gives any index back from it exactly\n"
    "whose items each have a title or the deletion mark and hold no CR or LF.\n"
    "\n"
    "  --format F     csv, ris, jsonl, ods or xlsx\n"
    "  --spreadsheet  CSV for tools that read only CSV: a byte-order mark, so\n"
    "                 that it is read as UTF-8, and a cell that begins with\n"
    "                 = + - @ ', a tab or a carriage return given a leading\n"
    "                 ', so that it is never run as a formula. A spreadsheet\n"
    "                 that opens it may still change numbers and dates: for\n"
    "                 a spreadsheet, use ods or xlsx\n"
    "  --deleted      RIS with the items marked deleted too\n"
    "  --output OUT   write to OUT (an existing OUT needs --force)\n"
    "  --force        replace an existing OUT\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    1,
    RunExport};
