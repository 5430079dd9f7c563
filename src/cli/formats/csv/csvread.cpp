// The CSV reader: one pass over the bytes, a field at a time.
#include "cli/formats/csv/csvread.h"

#include "cli/bytescan.h"

// Reads one record per call of Next into a row the caller keeps, moving a single position through
// the text. QuotedField and PlainField leave that position on a delimiter, on a line break or at
// the end, and Next then steps over it or stops. Fields are mostly views into the text, so a row
// is good until the next call reuses it.
CsvSyntaxError::CsvSyntaxError(const std::string& what, std::size_t offset)
    : std::runtime_error(what), offset(offset) {}

namespace {

constexpr char kQuote = '"';

}  // namespace

bool CsvReader::EndsField(char c) const { return c == delimiter_ || c == '\n' || c == '\r'; }

// True at a line break, which it then passes.
bool CsvReader::TakeLineBreak() {
  if (text_[pos_] == '\n') {
    ++pos_;
    return true;
  }
  if (text_[pos_] == '\r') {
    if (pos_ + 1 < text_.size() && text_[pos_ + 1] == '\n') {
      pos_ += 2;
      return true;
    }
    throw CsvSyntaxError("a carriage return without its line feed", pos_);
  }
  return false;
}

void CsvReader::QuotedField(CsvField& field) {
  const std::size_t opening = pos_++;
  for (;;) {
    std::size_t quote = text_.find(kQuote, pos_);
    if (quote == std::string_view::npos) {
      throw CsvSyntaxError("a quoted field without its closing quote", opening);
    }
    const std::string_view piece = text_.substr(pos_, quote - pos_);
    pos_ = quote + 1;
    const bool doubled = !AtEnd() && text_[pos_] == kQuote;
    // The first piece is the whole field if no doubled quote ends it; once unquoted is set, later
    // pieces must go to room, even the last.
    if (!doubled && !field.unquoted) {
      // No doubled quote: the text stands in the CSV as it is.
      field.inText = piece;
      break;
    }
    // The field may be reused, and room may still hold an earlier record's text.
    if (!field.unquoted) field.room.clear();
    field.unquoted = true;
    field.room.append(piece);
    if (!doubled) break;
    field.room += kQuote;  // a doubled quote stands for one
    ++pos_;
  }
  if (!AtEnd() && !EndsField(text_[pos_])) {
    throw CsvSyntaxError("text after the closing quote of a field", pos_);
  }
}

void CsvReader::PlainField(CsvField& field) {
  const std::size_t begin = pos_;
  // The quote is searched for as well, so that one inside a plain field is caught rather than
  // passed over.
  pos_ = FindFirstOfFour(text_, pos_, delimiter_, '\n', '\r', kQuote);
  if (!AtEnd() && text_[pos_] == kQuote) {
    throw CsvSyntaxError("a quote inside a field not in quotes", pos_);
  }
  field.inText = text_.substr(begin, pos_ - begin);
}

bool CsvReader::Next(CsvRow& row) {
  if (AtEnd()) return false;
  std::size_t count = 0;
  for (;;) {
    if (count == row.size()) row.emplace_back();
    CsvField& field = row[count++];
    field.offset = pos_;
    // Without this reset, Text() would return the old room for a field that now lies in the text.
    field.unquoted = false;
    if (!AtEnd() && text_[pos_] == kQuote) {
      QuotedField(field);
    } else {
      PlainField(field);
    }
    // AtEnd comes first because TakeLineBreak reads the byte at the position unchecked.
    if (AtEnd() || TakeLineBreak()) break;
    ++pos_;  // the delimiter
  }
  // Drops fields left from a longer record: three fields, then two, leaves two.
  row.resize(count);
  return true;
}

std::vector<CsvRow> ReadCsv(std::string_view text, char delimiter) {
  CsvReader reader(text, delimiter);
  std::vector<CsvRow> rows;
  CsvRow row;
  while (reader.Next(row)) rows.push_back(row);
  return rows;
}
