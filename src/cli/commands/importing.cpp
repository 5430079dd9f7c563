// import: the text read whole (at most what the largest index could be
// made from), then record by record in its format; every record becomes
// an item, and any record that cannot be one refuses the whole import
// before anything is written.
#include "cli/commands/importing.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <string>

#include "cli/formats/csv/csvimport.h"
#include "cli/formats/csv/csvread.h"
#include "cli/formats/csv/spreadsheet.h"
#include "cli/formats/jsonlines.h"
#include "cli/formats/ris.h"
#include "cli/formats/sheetimport.h"
#include "cli/indexdraft.h"
#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "store/format.h"

namespace {

constexpr std::array<OptionSpec, 8> kOptions = {{
    {"--output", true},
    {"--format", true},
    {"--spreadsheet", false},
    {"--delimiter", true},
    {"--truncate", false},
    {"--force", false},
    {"--backup", false},
    {"--capacity", true},
}};

// The most bytes a text may take an item, in any format: every character
// of the item three bytes of UTF-8, or an escape or a doubled quote, and
// the names, tags and separators around the fields. A file longer than
// that for the most items the index holds cannot be imported.
constexpr std::size_t kTextBytesPerItem = 8 * kItemLength;
constexpr std::size_t kTextBytesBesideItems = 1 << 16;
// The most bytes a sheet's XML may unzip to, all its entries together: the
// markup of eight cells (with styles, a span a character at worst) takes
// an item more than its text, and the styles and settings of a workbook
// stand beside the items. The file itself may be no larger.
constexpr std::size_t kSheetXmlBytesPerItem = 64 * kItemLength;
constexpr std::size_t kSheetXmlBytesBesideItems = 4 << 20;

enum class ImportFormat { Csv, Ris, JsonLines, Ods, Xlsx };

struct FormatName {
  std::string_view name;
  ImportFormat format;
  ItemRules rules;
  std::string_view recordWord;
};
constexpr std::array<FormatName, 5> kFormats = {{
    {"csv", ImportFormat::Csv, ItemRules::AsInput, "row"},
    {"ris", ImportFormat::Ris, ItemRules::AsInput, "record"},
    {"jsonl", ImportFormat::JsonLines, ItemRules::Exact, "line"},
    {"ods", ImportFormat::Ods, ItemRules::AsInput, "row"},
    {"xlsx", ImportFormat::Xlsx, ItemRules::AsInput, "row"},
}};

const FormatName& FormatOption(const Arguments& args) {
  if (!args.Has("--format")) return kFormats[0];
  for (const FormatName& entry : kFormats) {
    if (entry.name == args.Value("--format")) return entry;
  }
  throw UsageError("--format takes csv, ris, jsonl, ods or xlsx");
}

struct DelimiterName {
  std::string_view name;
  char delimiter;  // 0: chosen by the header line
};
constexpr std::array<DelimiterName, 6> kDelimiterNames = {{
    {"auto", 0},
    {",", ','},
    {";", ';'},
    {"tab", '\t'},
    {"\t", '\t'},
    {"\\t", '\t'},
}};

CsvChoices CsvChoicesOf(const Arguments& args, ImportFormat format) {
  if (format != ImportFormat::Csv && (args.Has("--spreadsheet") || args.Has("--delimiter"))) {
    throw UsageError("--spreadsheet and --delimiter are for CSV");
  }
  CsvChoices choices;
  choices.cells =
      args.Has("--spreadsheet") ? SpreadsheetCells::Protected : SpreadsheetCells::AsTheyStand;
  if (!args.Has("--delimiter")) return choices;
  for (const DelimiterName& entry : kDelimiterNames) {
    if (entry.name == args.Value("--delimiter")) {
      choices.delimiter = entry.delimiter;
      return choices;
    }
  }
  throw UsageError("--delimiter takes auto, \",\", \";\" or tab");
}

ImportText ReadImportText(const std::string& path, int capacity) {
  const std::size_t limit =
      kTextBytesPerItem * (static_cast<std::size_t>(capacity) + 1) + kTextBytesBesideItems;
  ImportText input{Shown(path), ReadText(path, limit), {}};
  // Every format may begin with a byte-order mark, as spreadsheets write it.
  if (std::string_view(input.text).starts_with(kByteOrderMark)) {
    input.text.erase(0, kByteOrderMark.size());
  }
  return input;
}

// A first line of one item as an index file holds it: 512 bytes and CR LF.
bool LooksLikeIndexFile(std::string_view text) {
  return text.size() >= static_cast<std::size_t>(kLineLength) && IsItemLine(text.data());
}

// A file given in the wrong format would be refused for its first bytes,
// which say little: an index file or a zip archive (an ods or xlsx file)
// is named as what it is.
void RefuseAsOtherFormat(const std::string& shown, std::string_view bytes, ImportFormat format) {
  if (LooksLikeIndexFile(bytes)) {
    throw Refusal(shown,
                  "looks like an index file, which import does not read: it reads CSV, RIS, "
                  "JSON Lines, ods or xlsx as export writes them (--format csv, ris, jsonl, ods "
                  "or xlsx)");
  }
  const bool sheet = format == ImportFormat::Ods || format == ImportFormat::Xlsx;
  if (!sheet && bytes.starts_with("PK\x03\x04")) {
    throw Refusal(shown, "is a zip archive, as ods and xlsx files are: give --format ods or xlsx");
  }
}

bool IsSheet(ImportFormat format) {
  return format == ImportFormat::Ods || format == ImportFormat::Xlsx;
}

// The text formats read whole, record by record.
void ImportTextFormat(ImportText& input, ImportFormat format, const CsvChoices& csvChoices,
                      IndexBuilder& builder) {
  try {
    switch (format) {
      case ImportFormat::Csv:
        try {
          ImportCsv(input, csvChoices, builder);
        } catch (const CsvSyntaxError& error) {
          throw Refusal(input.WhereIs(error.offset), error.what());
        }
        break;
      case ImportFormat::Ris:
        ImportRis(input, builder);
        break;
      case ImportFormat::JsonLines:
        ImportJsonLines(input, builder);
        break;
      case ImportFormat::Ods:
      case ImportFormat::Xlsx:
        assert(!"a sheet is no text");
    }
  } catch (const Refusal&) {
    RefuseAsOtherFormat(input.path, input.text, format);
    throw;
  }
}

void RunImport(const Arguments& args) {
  if (!args.Has("--output")) throw UsageError("--output FILE is needed");
  const FormatName& format = FormatOption(args);
  const CsvChoices csvChoices = CsvChoicesOf(args, format.format);
  const std::string output = args.Value("--output");
  RefuseExisting(output, args.Has("--force"));
  const int capacity = CapacityOption(args);
  // The sheets' files are read as bytes, which hold their zip archive.
  const std::size_t sheetLimit =
      kSheetXmlBytesPerItem * (static_cast<std::size_t>(capacity) + 1) + kSheetXmlBytesBesideItems;
  const std::string sheetBytes =
      IsSheet(format.format) ? ReadText(args.words[0], sheetLimit) : std::string();
  ImportText input = IsSheet(format.format) ? ImportText{Shown(args.words[0]), {}, {}}
                                            : ReadImportText(args.words[0], capacity);
  IndexDraft draft(output);
  IndexBuilder builder(capacity, args.Has("--truncate"), format.rules, format.recordWord, draft);
  if (IsSheet(format.format)) {
    try {
      ImportSheet(sheetBytes, input.path,
                  format.format == ImportFormat::Ods ? SheetFormat::Ods : SheetFormat::Xlsx,
                  sheetLimit, builder);
    } catch (const Refusal&) {
      RefuseAsOtherFormat(input.path, sheetBytes, format.format);
      throw;
    }
  } else {
    ImportTextFormat(input, format.format, csvChoices, builder);
  }
  draft.Finish(args.Has("--backup"));
  for (const std::string& note : builder.Notes())
    std::fprintf(stderr, "folioset-cli: %s\n", note.c_str());
}

}  // namespace

const CommandSpec kImportCommand = {
    "import",
    "import IN --output FILE [--format csv|ris|jsonl|ods|xlsx] [--spreadsheet] [--delimiter D] "
    "[--truncate] [--force] [--backup]",
    "Makes the index FILE from the records of IN (\"-\" reads the standard\n"
    "input, and --output - writes the index to the standard output), in the\n"
    "formats export writes, UTF-8 with or without a byte-order mark.\n"
    "\n"
    "CSV (the default): a header row naming the columns\n"
    "  title,authors,category,source,page,comment,on_loan,deleted\n"
    "in any order and letter case, blanks around them aside; only title is\n"
    "needed, a missing column is empty. The delimiter is a comma, a semicolon\n"
    "or a tab, by default the one the header row holds most of. Blank rows at\n"
    "the end are passed over. Each row becomes an item as Input makes one:\n"
    "the fields stripped of blanks, a page that begins with a number\n"
    "right-aligned (any other page kept as it is, as Modify keeps it).\n"
    "deleted is 0, 1 or empty; with 1 the deletion mark takes the title's\n"
    "first column.\n"
    "\n"
    "RIS: each record an item, of any type: TI or T1 the title, AU or A1 the\n"
    "authors (joined by \"; \", or by \";\" alone where \"; \" would not fit),\n"
    "T2, JO or JF the source, SP the page, KW the category, an N1 that begins\n"
    "\"On loan to: \" the borrower and the other N1 lines the comment; other\n"
    "tags are passed over. A line without a tag continues the value before\n"
    "it, joined with one blank; text between the records that is no tag line\n"
    "(a record number, a byte-order mark) is passed over. Made as Input makes\n"
    "an item, as for CSV; but a record whose authors do not fit the field\n"
    "even joined by \";\" is left out, and said so, unless --truncate.\n"
    "\n"
    "JSON Lines: an object a line, as export writes them, deleted true or\n"
    "false; each field is taken as it stands, so that JSON Lines give back\n"
    "any index whose items each have a title or the deletion mark and hold\n"
    "no CR or LF: an empty or blank title (unless the item is marked\n"
    "deleted) and a carriage return or a line feed are refused, as below.\n"
    "\n"
    "ods and xlsx: the first sheet of the file, as export writes it and a\n"
    "spreadsheet saves it again. Its first row names the columns as for CSV,\n"
    "and each row after it is an item, made as for CSV; rows are numbered as\n"
    "the spreadsheet numbers them (the header is row 1), and empty rows after\n"
    "the last are passed over. A text cell is its text (a cell of two\n"
    "paragraphs or with a line break holds a line break, refused as below);\n"
    "a whole number typed as a number (131, -2, 1983) is taken as its digits.\n"
    "Any other number, a date, a time, a percentage, an amount of money, a\n"
    "truth value, an error or a formula refuses the import, naming the cell\n"
    "(\"cell B7\") and what it holds: type such a value as text. The file is\n"
    "read whole, and its XML may unzip to no more than a sheet of the most\n"
    "items the index holds takes.\n"
    "\n"
    "A byte that is not UTF-8, a character that Windows-1252 cannot hold, a\n"
    "carriage return or a line feed (in every format), another control code\n"
    "(0 to 31, 127; not in JSON Lines), a field longer than its width, a\n"
    "page that Input's rule would store otherwise than its text (1-22\n"
    "stored as 1, 12a as 12, 08123 as 8123; not in JSON Lines, whose pages\n"
    "are taken as they stand), an empty title, a record that repeats an\n"
    "earlier one as Input would refuse it (not in JSON Lines), or more\n"
    "records than the index holds refuse the whole import, naming the line\n"
    "and column (in a sheet, the cell), and nothing is written.\n"
    "\n"
    "  --output FILE   the index to write (an existing FILE needs --force)\n"
    "  --format F      csv, ris, jsonl, ods or xlsx\n"
    "  --spreadsheet   CSV from a spreadsheet, as export --spreadsheet writes\n"
    "                  it: one leading ' is taken off each cell that has one\n"
    "  --delimiter D   auto, \",\", \";\" or tab\n"
    "  --truncate      cut over-long fields to their width, store a page as\n"
    "                  Input's rule does, and say which\n"
    "  --force         replace an existing FILE\n"
    "  --backup        an existing FILE becomes its backup, NAME.id_\n"
    "  --capacity N    the index capacity, as for check\n",
    kOptions,
    1,
    RunImport};
