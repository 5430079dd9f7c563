// CSV as spreadsheets write it, read forgivingly: the delimiter chosen by
// the header line, header names in any letter case and with blanks around
// them, only the title required, and blank lines at the end ignored. The
// data itself is taken strictly, as Input would take it.
#include "cli/formats/csv/csvimport.h"

#include <algorithm>
#include <array>

#include "cli/fieldnames.h"
#include "cli/formats/csv/csvread.h"
#include "cli/formats/csv/spreadsheet.h"
#include "cli/refusal.h"

namespace {

constexpr std::array<char, 3> kDelimiters = {',', ';', '\t'};
constexpr std::size_t kNoPosition = static_cast<std::size_t>(-1);

// The delimiter that the header line, outside quotes, holds most of; a
// comma when it holds none.
char ChosenDelimiter(std::string_view text) {
  std::array<std::size_t, kDelimiters.size()> counts{};
  bool quoted = false;
  for (char c : text) {
    if (c == '"') quoted = !quoted;
    if (!quoted && (c == '\n' || c == '\r')) break;
    for (std::size_t d = 0; d < kDelimiters.size(); ++d) {
      if (!quoted && c == kDelimiters[d]) ++counts[d];
    }
  }
  return kDelimiters[static_cast<std::size_t>(std::max_element(counts.begin(), counts.end()) -
                                              counts.begin())];
}

std::string ColumnList() { return FieldNameList(kRecordColumn, ",", ","); }

// For each column, the position of the header that names it, or
// kNoPosition; a title column is needed, every column at most once.
std::array<std::size_t, kRecordColumnCount> HeaderPositions(ImportText& input,
                                                            const CsvRow& header) {
  std::array<std::size_t, kRecordColumnCount> positions;
  positions.fill(kNoPosition);
  for (std::size_t position = 0; position < header.size(); ++position) {
    const CsvField& field = header[position];
    const FieldName* column = FieldNamed(field.Text(), kRecordColumn);
    if (column == nullptr) {
      throw Refusal(input.WhereIs(field.offset), "unknown column \"" + ShownAsUtf8(field.Text()) +
                                                     "\"; the columns are " + ColumnList());
    }
    if (positions[column->column] != kNoPosition) {
      throw Refusal(input.WhereIs(field.offset),
                    "column \"" + ShownAsUtf8(field.Text()) + "\" twice");
    }
    positions[column->column] = position;
  }
  if (positions[0] == kNoPosition) {
    throw Refusal(input.WhereIs(0),
                  "the header has no column \"" + std::string(kRecordColumnNames[0]) +
                      "\" (the columns are " + ColumnList() + ", of which only title is needed)");
  }
  return positions;
}

bool IsBlankRow(const CsvRow& row) {
  return std::all_of(row.begin(), row.end(), [](const CsvField& field) {
    return field.Text().find_first_not_of(" \t") == std::string_view::npos;
  });
}

}  // namespace

void ImportCsv(ImportText& input, const CsvChoices& choices, IndexBuilder& builder) {
  const char delimiter = choices.delimiter != 0 ? choices.delimiter : ChosenDelimiter(input.text);
  CsvReader reader(input.text, delimiter);
  CsvRow row;
  if (!reader.Next(row)) throw Refusal(input.path, "empty: no header row");
  const std::array<std::size_t, kRecordColumnCount> positions = HeaderPositions(input, row);
  const std::size_t width = row.size();
  std::size_t number = 0;
  std::size_t firstBlank = 0;  // the row number of a run of blank rows, while one lasts
  std::size_t blankOffset = 0;
  std::array<std::string_view, kRecordColumnCount> texts;
  const PlaceOfText place = [&](std::size_t column, std::size_t offset) {
    // A column the header lacks is empty and refuses nothing but a repeat,
    // named at the title.
    const CsvField& field =
        row[positions[column] == kNoPosition ? positions[0] : positions[column]];
    const bool quoted = field.offset < input.text.size() && input.text[field.offset] == '"';
    return input.WhereIs(field.offset + (offset > 0 && quoted ? 1 : 0) + offset);
  };
  while (reader.Next(row)) {
    ++number;
    if (IsBlankRow(row)) {
      if (firstBlank == 0) {
        firstBlank = number;
        blankOffset = row[0].offset;
      }
      continue;
    }
    if (firstBlank != 0) {
      throw Refusal(input.WhereIs(blankOffset),
                    "row " + std::to_string(firstBlank) + " is blank, and rows follow it");
    }
    if (row.size() != width) {
      throw Refusal(input.WhereIs(row[0].offset), "row " + std::to_string(number) + " has " +
                                                      std::to_string(row.size()) +
                                                      (row.size() == 1 ? " field" : " fields") +
                                                      ", the header " + std::to_string(width));
    }
    for (std::size_t column = 0; column < kRecordColumnCount; ++column) {
      if (positions[column] == kNoPosition) {
        texts[column] = {};
        continue;
      }
      std::string_view text = row[positions[column]].Text();
      texts[column] = choices.cells == SpreadsheetCells::Protected ? Unprotected(text) : text;
    }
    builder.Add(texts, number, place);
  }
  if (builder.Count() == 0) throw Refusal(input.path, "no row after the header: no item to write");
}
