// import: the CSV text is converted to the items' code page whole, then
// read a record at a time; every row becomes an item as Input makes one,
// and any row that cannot be one refuses the whole import before anything
// is written.
#include "cli/importing.h"

#include <array>
#include <cstdio>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "cli/csvitems.h"
#include "cli/csvread.h"
#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "platform/text.h"

namespace {

constexpr std::array<OptionSpec, 5> kOptions = {{
    {"--output", true},
    {"--truncate", false},
    {"--force", false},
    {"--backup", false},
    {"--capacity", true},
}};

constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// The CSV text, in the items' code page or, when it cannot be converted,
// as the file holds it; the messages name places in it.
struct CsvText {
  std::string path;
  std::string text;
  bool utf8 = false;
  std::optional<TextPlaces> places;  // found once a message needs them

  std::string WhereIs(std::size_t offset) {
    if (!places) places.emplace(text, utf8);
    return Where(path, places->At(offset));
  }
};

// The length of the UTF-8 sequence that begins with lead; 1 for a byte
// that begins none.
std::size_t SequenceLength(unsigned char lead) {
  if (lead >= 0xC2 && lead <= 0xDF) return 2;
  if (lead >= 0xE0 && lead <= 0xEF) return 3;
  if (lead >= 0xF0 && lead <= 0xF4) return 4;
  return 1;
}

// "row N, COLUMN", or "header" for the header row.
std::string RowAndColumn(std::size_t row, std::string_view column) {
  if (row == 0) return "header";
  return "row " + std::to_string(row) + ", " + std::string(column);
}

// Refuses the first character of the field's source that the code page
// cannot take.
[[noreturn]] void RefuseCharacter(CsvText& csv, const std::string& rowAndColumn,
                                  const CsvField& field) {
  std::string ignored;
  std::size_t at = field.offset;
  std::size_t length = 1;
  while (at < csv.text.size()) {
    length = std::min(SequenceLength(static_cast<unsigned char>(csv.text[at])), csv.text.size() - at);
    if (!platform::Utf8ToAnsi(std::string_view(csv.text).substr(at, length), &ignored)) break;
    at += length;
  }
  std::string character = csv.text.substr(at, length);
  // A lead byte whose sequence is cut short or broken is no character.
  for (std::size_t i = 1; i < length; ++i) {
    if ((static_cast<unsigned char>(character[i]) & 0xC0) != 0x80) length = 1;
  }
  std::string what = length > 1 ? "\"" + character + "\", a character that Windows-1252 cannot hold"
                                : "a byte that is not UTF-8";
  throw Refusal(csv.WhereIs(at), rowAndColumn + ": " + what);
}

// The next record; a text that is no CSV is refused where it stops being
// CSV.
bool NextRecord(CsvText& csv, CsvReader& reader, CsvRow& row) {
  try {
    return reader.Next(row);
  } catch (const CsvSyntaxError& error) {
    throw Refusal(csv.WhereIs(error.offset), error.what());
  }
}

// The file's text in the code page; when it holds a character the code
// page lacks (or is no UTF-8), that character is refused where it stands.
CsvText ReadCsvText(const std::string& path) {
  CsvText csv{path, ReadText(path)};
  if (std::string_view(csv.text).starts_with(kByteOrderMark)) {
    csv.text.erase(0, kByteOrderMark.size());
  }
  std::string ansi;
  if (platform::Utf8ToAnsi(csv.text, &ansi)) {
    csv.text = std::move(ansi);
    return csv;
  }
  csv.utf8 = true;
  CsvReader reader(csv.text);
  CsvRow header;
  CsvRow row;
  for (std::size_t r = 0; NextRecord(csv, reader, r == 0 ? header : row); ++r) {
    const CsvRow& read = r == 0 ? header : row;
    for (std::size_t position = 0; position < read.size(); ++position) {
      if (platform::Utf8ToAnsi(read[position].text, &ansi)) continue;
      // A row longer than the header has columns without a name.
      std::string_view column =
          position < header.size() ? std::string_view(header[position].text) : "?";
      RefuseCharacter(csv, RowAndColumn(r, column), read[position]);
    }
  }
  throw Refusal(path, "cannot be converted to Windows-1252");
}

std::optional<std::size_t> ColumnNamed(std::string_view name) {
  for (std::size_t column = 0; column < kCsvColumnCount; ++column) {
    if (kCsvColumnNames[column] == name) return column;
  }
  return std::nullopt;
}

std::string ColumnList() {
  std::string list;
  for (std::string_view name : kCsvColumnNames) list += (list.empty() ? "" : ",") + std::string(name);
  return list;
}

// For each position of the header, the column it names; every column
// once, in any order.
std::vector<std::size_t> HeaderColumns(CsvText& csv, const CsvRow& header) {
  std::vector<std::size_t> columns;
  std::array<bool, kCsvColumnCount> seen{};
  for (const CsvField& field : header) {
    std::optional<std::size_t> column = ColumnNamed(field.text);
    if (!column) {
      throw Refusal(csv.WhereIs(field.offset),
                    "unknown column \"" + field.text + "\"; the columns are " + ColumnList());
    }
    if (seen[*column]) throw Refusal(csv.WhereIs(field.offset), "column \"" + field.text + "\" twice");
    seen[*column] = true;
    columns.push_back(*column);
  }
  for (std::size_t column = 0; column < kCsvColumnCount; ++column) {
    if (!seen[column]) {
      throw Refusal(csv.WhereIs(0),
                    "the header has no column \"" + std::string(kCsvColumnNames[column]) + "\"");
    }
  }
  return columns;
}

struct ImportedIndex {
  IndexStore store;
  std::vector<std::string> notes;  // the cuts made, one line each
};

// The item of each row, in the store; refuses the first row that cannot be
// one.
void BuildItems(CsvText& csv, bool truncate, ImportedIndex& index) {
  CsvReader reader(csv.text);
  CsvRow row;
  if (!NextRecord(csv, reader, row)) throw Refusal(csv.path, "empty: no header row");
  const std::vector<std::size_t> columns = HeaderColumns(csv, row);
  std::unordered_map<std::string, std::size_t> firstWithKey;
  firstWithKey.reserve(static_cast<std::size_t>(index.store.Capacity()) + 1);
  std::vector<FieldCut> cuts;
  std::size_t r = 0;
  while (NextRecord(csv, reader, row)) {
    ++r;
    const std::string rowName = "row " + std::to_string(r);
    auto where = [&](std::size_t position) { return csv.WhereIs(row[position].offset); };
    auto rowAndColumn = [&](std::size_t column) { return RowAndColumn(r, kCsvColumnNames[column]); };
    if (row.size() != columns.size()) {
      throw Refusal(where(0), rowName + " has " + std::to_string(row.size()) + " fields, the header " +
                                  std::to_string(columns.size()));
    }
    CsvViews texts;
    std::array<std::size_t, kCsvColumnCount> positionOf{};
    for (std::size_t position = 0; position < row.size(); ++position) {
      texts[columns[position]] = row[position].text;
      positionOf[columns[position]] = position;
    }
    IndexItem item;
    cuts.clear();
    try {
      item = ImportItem(texts, truncate ? &cuts : nullptr);
    } catch (const FieldRefusal& refusal) {
      throw Refusal(where(positionOf[refusal.column]),
                    rowAndColumn(refusal.column) + ": " + refusal.what());
    }
    for (const FieldCut& cut : cuts) {
      index.notes.push_back(where(positionOf[cut.column]) + ": " + rowAndColumn(cut.column) +
                            ": cut from " + std::to_string(cut.length) + " to " +
                            std::to_string(cut.width) + " characters");
    }
    auto [first, fresh] = firstWithKey.try_emplace(DuplicateKey(item), r);
    if (!fresh) {
      throw Refusal(where(positionOf[0]), rowName + " repeats row " + std::to_string(first->second) +
                                              " (Title to Page, letter case aside), which Input refuses");
    }
    if (!index.store.AppendItem(item)) {
      throw Refusal(where(0), rowName + ": more than " + std::to_string(r - 1) +
                                  " items, the most an index holds at capacity " +
                                  std::to_string(index.store.Capacity()));
    }
  }
  if (r == 0) throw Refusal(csv.path, "no row after the header: no item to write");
}

void RunImport(const Arguments& args) {
  if (!args.Has("--output")) throw UsageError("--output FILE is needed");
  const std::string& path = args.words[0];
  const std::string output = args.Value("--output");
  RefuseExisting(output, args.Has("--force"));
  CsvText csv = ReadCsvText(path);
  ImportedIndex index{IndexStore(CapacityOption(args)), {}};
  BuildItems(csv, args.Has("--truncate"), index);
  WriteIndex(output, index.store, args.Has("--backup"));
  for (const std::string& note : index.notes) std::fprintf(stderr, "folioset-cli: %s\n", note.c_str());
}

}  // namespace

const CommandSpec kImportCommand = {
    "import",
    "import CSV --output FILE [--truncate] [--force] [--backup]",
    "Makes the index FILE from the rows of CSV, as export writes them: UTF-8,\n"
    "a header row with the columns\n"
    "  title,authors,category,source,page,comment,on_loan,deleted\n"
    "in any order. Each row becomes an item as Input makes one: the fields\n"
    "stripped of blanks, a page that begins with a number right-aligned (any\n"
    "other page kept as it is, as Modify keeps it). deleted is 0, 1 or empty;\n"
    "with 1 the deletion mark takes the title's first column. A character that\n"
    "Windows-1252 cannot hold, a line break or another control code (0 to 31,\n"
    "127), a field longer than its width, an empty title, a row that repeats\n"
    "an earlier one as Input would refuse it, or more rows than the index\n"
    "holds refuse the whole import, naming the line and column, and nothing\n"
    "is written.\n"
    "\n"
    "  --output FILE  the index to write (an existing FILE needs --force)\n"
    "  --truncate     cut over-long fields to their width, and say which\n"
    "  --force        replace an existing FILE\n"
    "  --backup       an existing FILE becomes its backup, NAME.id_\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    1,
    RunImport};
