// The CSV writer: quotes only where a field needs them.
#include "cli/formats/csv/csvwrite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "cli/bytescan.h"
#include "cli/formats/csv/spreadsheet.h"

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kRecordEnd = "\r\n";

// Whether the field holds a byte that puts it in quotes.
bool NeedsQuotes(std::string_view field) { return HoldsOneOfFour(field, ',', kQuote, '\r', '\n'); }

// Copies the field to p, each quote written twice: a word at a time, and
// the bytes of a word that holds a quote one by one (most fields hold none,
// and the few that do hold one or two). Answers where the copy ends.
char* CopyDoublingQuotes(char* p, std::string_view field) {
  auto copyByte = [&p](char c) {
    *p++ = c;
    if (c == kQuote) *p++ = kQuote;
  };
  std::size_t at = 0;
  for (std::uint64_t word = 0; at + sizeof word <= field.size(); at += sizeof word) {
    std::memcpy(&word, field.data() + at, sizeof word);
    if (WordHoldsByte(word, kQuote)) {
      for (std::size_t i = 0; i < sizeof word; ++i) copyByte(field[at + i]);
    } else {
      std::memcpy(p, &word, sizeof word);
      p += sizeof word;
    }
  }
  for (; at < field.size(); ++at) copyByte(field[at]);
  return p;
}

// Writes the field at p, in quotes where it needs them, with protect a
// leading apostrophe inside them; answers where the field ends. p has room
// for the field's quotes doubled, the two around them and the apostrophe.
char* WriteField(char* p, std::string_view field, bool protect) {
  const bool quoted = NeedsQuotes(field);
  if (quoted) *p++ = kQuote;
  if (protect) *p++ = '\'';
  if (!quoted) {
    field.copy(p, field.size());
    return p + field.size();
  }
  p = CopyDoublingQuotes(p, field);
  *p++ = kQuote;
  return p;
}

// The most a field can take written: every byte a doubled quote, the two
// around them and an apostrophe.
std::size_t MostWritten(std::string_view field) { return 2 * field.size() + 3; }

enum class Protection { None, ForSpreadsheet };

// The record written straight into room made for it at once, so that the
// many fields of an export cost one growth of out a record.
void AppendRecord(std::string& out, std::span<const std::string_view> fields,
                  Protection protection) {
  std::size_t most = kRecordEnd.size();
  for (std::string_view field : fields) most += MostWritten(field) + 1;
  const std::size_t start = out.size();
  out.resize(start + most);
  char* const begin = out.data() + start;
  char* p = begin;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) *p++ = ',';
    p = WriteField(p, fields[i],
                   protection == Protection::ForSpreadsheet && NeedsProtection(fields[i]));
  }
  p += kRecordEnd.copy(p, kRecordEnd.size());
  out.resize(start + static_cast<std::size_t>(p - begin));
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  const std::size_t start = out.size();
  out.resize(start + MostWritten(field));
  char* const end = WriteField(out.data() + start, field, false);
  out.resize(static_cast<std::size_t>(end - out.data()));
}

void AppendCsvRecord(std::string& out, std::span<const std::string_view> fields) {
  AppendRecord(out, fields, Protection::None);
}

void AppendProtectedCsvRecord(std::string& out, std::span<const std::string_view> fields) {
  AppendRecord(out, fields, Protection::ForSpreadsheet);
}
