// The CSV writer: quotes only where a field needs them.
#include "cli/csvwrite.h"

#include <algorithm>
#include <array>

#include "cli/spreadsheet.h"

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kRecordEnd = "\r\n";

// The bytes that put a field in quotes: one lookup a byte, as every field
// of an export is scanned.
constexpr std::array<bool, 256> kNeedsQuotes = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {',', '"', '\r', '\n'}) table[c] = true;
  return table;
}();

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  const bool quoted = std::any_of(field.begin(), field.end(), [](char c) {
    return kNeedsQuotes[static_cast<unsigned char>(c)];
  });
  if (!quoted) {
    out.append(field);
    return;
  }
  out += kQuote;
  for (std::size_t at = 0; at < field.size();) {
    std::size_t quote = std::min(field.find(kQuote, at), field.size());
    out.append(field.substr(at, quote - at));
    if (quote < field.size()) out.append(2, kQuote);  // a quote is written twice
    at = quote + 1;
  }
  out += kQuote;
}

void AppendCsvRecord(std::string& out, std::span<const std::string_view> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvField(out, fields[i]);
  }
  out.append(kRecordEnd);
}

void AppendProtectedCsvRecord(std::string& out, std::span<const std::string_view> fields) {
  std::string cell;
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    if (!NeedsProtection(fields[i])) {
      AppendCsvField(out, fields[i]);
      continue;
    }
    cell.assign(1, '\'');
    cell.append(fields[i]);
    AppendCsvField(out, cell);
  }
  out.append(kRecordEnd);
}
