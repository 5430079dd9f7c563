// Reading CSV as RFC 4180 has it: fields separated by commas, records by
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

struct CsvField {
  std::string text;
  std::size_t offset;  // where the field begins in the text (its opening quote)
};
using CsvRow = std::vector<CsvField>;

// A text that is not CSV: a quote inside an unquoted field, text after a
// closing quote, a quoted field never closed, or a carriage return without
// its line feed outside quotes.
struct CsvSyntaxError : std::runtime_error {
  CsvSyntaxError(const std::string& what, std::size_t offset);
  std::size_t offset;  // the byte where the text stops being CSV
};

// Every record of the text; none for an empty text. Throws CsvSyntaxError.
std::vector<CsvRow> ReadCsv(std::string_view text);
