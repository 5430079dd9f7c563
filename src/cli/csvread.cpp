// The CSV reader: one pass over the bytes, a field at a time.
#include "cli/csvread.h"

// Splits a whole CSV text into rows of strings that own their bytes. ReadCsv asks Record for rows
// until the text is used up, and Record chooses QuotedField or PlainField by the first byte of
// each field. They share one position, which each field reader leaves on a comma, on a line break
// or at the end, where Record takes over.
CsvSyntaxError::CsvSyntaxError(const std::string& what, std::size_t offset)
    : std::runtime_error(what), offset(offset) {}

namespace {

constexpr char kQuote = '"';
constexpr char kComma = ',';

struct Reader {
  std::string_view text;
  std::size_t pos = 0;

  bool AtEnd() const { return pos >= text.size(); }
  // Does not check the end, so callers ask AtEnd first.
  char Peek() const { return text[pos]; }

  // True at a line break, which it then passes.
  bool TakeLineBreak() {
    if (text[pos] == '\n') {
      ++pos;
      return true;
    }
    if (text[pos] == '\r') {
      if (pos + 1 < text.size() && text[pos + 1] == '\n') {
        pos += 2;
        return true;
      }
      throw CsvSyntaxError("a carriage return without its line feed", pos);
    }
    return false;
  }

  std::string QuotedField() {
    // Kept so that a missing closing quote is reported where the field opened.
    const std::size_t opening = pos++;
    std::string field;
    for (;;) {
      std::size_t quote = text.find(kQuote, pos);
      if (quote == std::string_view::npos) {
        throw CsvSyntaxError("a quoted field without its closing quote", opening);
      }
      field.append(text.substr(pos, quote - pos));
      pos = quote + 1;
      // For "a""b" the first piece is a and a second quote follows, so one quote is added; the
      // next piece, b, ends the field as a"b.
      if (AtEnd() || Peek() != kQuote) break;
      field += kQuote;  // a doubled quote stands for one
      ++pos;
    }
    if (!AtEnd() && Peek() != kComma && Peek() != '\n' && Peek() != '\r') {
      throw CsvSyntaxError("text after the closing quote of a field", pos);
    }
    return field;
  }

  std::string PlainField() {
    const std::size_t begin = pos;
    while (!AtEnd() && Peek() != kComma && Peek() != '\n' && Peek() != '\r') {
      if (Peek() == kQuote) throw CsvSyntaxError("a quote inside a field not in quotes", pos);
      ++pos;
    }
    return std::string(text.substr(begin, pos - begin));
  }

  CsvRow Record() {
    CsvRow row;
    for (;;) {
      const std::size_t begin = pos;
      // After a trailing comma this runs once more at the end of the text, so "a," gives two
      // fields, the second empty.
      row.push_back({!AtEnd() && Peek() == kQuote ? QuotedField() : PlainField(), begin});
      if (AtEnd() || TakeLineBreak()) return row;
      ++pos;  // the comma
    }
  }
};

}  // namespace

std::vector<CsvRow> ReadCsv(std::string_view text) {
  Reader reader{text};
  std::vector<CsvRow> rows;
  while (!reader.AtEnd()) rows.push_back(reader.Record());
  return rows;
}
