// export: the items in index order in one of three formats, made in the
// code page of the items and converted to UTF-8 and written out a block at
// a time.
#include "cli/commands/exporting.h"

#include <array>
#include <optional>
#include <string>

#include "cli/formats/csv/csvitems.h"
#include "cli/formats/csv/spreadsheet.h"
#include "cli/formats/jsonlines.h"
#include "cli/formats/ris.h"
#include "cli/indexfiles.h"
#include "cli/indexstream.h"
#include "cli/refusal.h"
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

enum class ExportFormat { Csv, Ris, JsonLines };

struct FormatName {
  std::string_view name;
  ExportFormat format;
};
constexpr std::array<FormatName, 3> kFormats = {{
    {"csv", ExportFormat::Csv},
    {"ris", ExportFormat::Ris},
    {"jsonl", ExportFormat::JsonLines},
}};

ExportFormat FormatOption(const Arguments& args) {
  if (!args.Has("--format")) return ExportFormat::Csv;
  for (const FormatName& entry : kFormats) {
    if (entry.name == args.Value("--format")) return entry.format;
  }
  throw UsageError("--format takes csv, ris or jsonl");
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
    }
  }
};

ExportWriting WritingOf(const Arguments& args) {
  const ExportFormat format = FormatOption(args);
  if (args.Has("--spreadsheet") && format != ExportFormat::Csv) {
    throw UsageError("--spreadsheet is for CSV");
  }
  if (args.Has("--deleted") && format != ExportFormat::Ris) {
    throw UsageError("--deleted is for RIS: CSV and JSON Lines carry every item");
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

void RunExport(const Arguments& args) {
  const ExportWriting writing = WritingOf(args);
  const std::string& index = args.words[0];
  const std::string output = args.Value("--output");
  RefuseExisting(output, args.Has("--force"));
  const int capacity = CapacityOption(args);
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
    "export FILE [--format csv|ris|jsonl] [--spreadsheet] [--deleted] [--output OUT]",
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
    "  --format F     csv, ris or jsonl\n"
    "  --spreadsheet  CSV for a spreadsheet: a byte-order mark, so that it is\n"
    "                 read as UTF-8, and a cell that begins with = + - @ ',\n"
    "                 a tab or a carriage return given a leading ', so that\n"
    "                 it is never run as a formula\n"
    "  --deleted      RIS with the items marked deleted too\n"
    "  --output OUT   write to OUT (an existing OUT needs --force)\n"
    "  --force        replace an existing OUT\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    1,
    RunExport};
