// Reading CSV as RFC 4180 has it: fields separated by commas (or by the
// semicolons or tabs that some spreadsheets write), records by
// line breaks (CR LF, or LF alone as many programs write it), a field in
// double quotes holding commas, line breaks and doubled quotes. The reader
// works on bytes, so the text may be UTF-8 or a single-byte code page; a
// line break after the last record is optional.
#pragma once

#include <cstddef>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

// A field's text lies in the CSV's own bytes where it can (a field not in
// quotes, or in quotes without a doubled quote), so that reading copies
// nothing; only a field whose doubled quotes stand for one is unquoted into
// room of its own. The CSV's bytes must outlive its fields.
struct CsvField {
  std::string_view Text() const { return unquoted ? std::string_view(room) : inText; }

  std::size_t offset = 0;   // where the field begins in the text (its opening quote)
  std::string_view inText;  // the text where it lies in the CSV's bytes
  bool unquoted = false;    // the text is room's instead
  std::string room;
};
using CsvRow = std::vector<CsvField>;

// A text that is not CSV: a quote inside an unquoted field, text after a
// closing quote, a quoted field never closed, or a carriage return without
// its line feed outside quotes.
struct CsvSyntaxError : std::runtime_error {
  CsvSyntaxError(const std::string& what, std::size_t offset);
  std::size_t offset;  // the byte where the text stops being CSV
};

// The records of a text one after the other. A record is read into the
// row of the one before, so that a long text is read with few allocations.
class CsvReader {
 public:
  explicit CsvReader(std::string_view text, char delimiter = ',')
      : text_(text), delimiter_(delimiter) {}
  // The next record in row; false at the end of the text. Throws
  // CsvSyntaxError.
  bool Next(CsvRow& row);

 private:
  void QuotedField(CsvField& field);
  void PlainField(CsvField& field);
  bool AtEnd() const { return pos_ >= text_.size(); }
  bool EndsField(char c) const;
  bool TakeLineBreak();

  std::string_view text_;
  char delimiter_;
  std::size_t pos_ = 0;
};

// Every record of the text, whose fields' texts lie in it; none for an
// empty text. Throws CsvSyntaxError.
std::vector<CsvRow> ReadCsv(std::string_view text, char delimiter = ',');
