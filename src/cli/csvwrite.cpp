// The CSV writer: quotes only where a field needs them.
#include "cli/csvwrite.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstring>

#include "cli/spreadsheet.h"

namespace {

constexpr char kQuote = '"';
constexpr std::string_view kRecordEnd = "\r\n";

// The bytes that put a field in quotes.
constexpr std::array<bool, 256> kNeedsQuotes = [] {
  std::array<bool, 256> table{};
  for (unsigned char c : {',', '"', '\r', '\n'}) table[c] = true;
  return table;
}();

// True when a byte of the word is c: the classic test for a zero byte in
// the word xor c.
constexpr std::uint64_t kOnes = 0x0101010101010101ULL;
constexpr std::uint64_t kHighBits = 0x8080808080808080ULL;
bool HoldsByte(std::uint64_t word, char c) {
  const std::uint64_t x = word ^ (kOnes * static_cast<unsigned char>(c));
  return ((x - kOnes) & ~x & kHighBits) != 0;
}

// Whether the field holds a byte that puts it in quotes: eight bytes at a
// time, as every field of an export is scanned.
bool NeedsQuotes(std::string_view field) {
  std::size_t at = 0;
  for (std::uint64_t word = 0; at + sizeof word <= field.size(); at += sizeof word) {
    std::memcpy(&word, field.data() + at, sizeof word);
    if (HoldsByte(word, ',') || HoldsByte(word, kQuote) || HoldsByte(word, '\r') ||
        HoldsByte(word, '\n')) {
      return true;
    }
  }
  return std::any_of(field.begin() + static_cast<std::ptrdiff_t>(at), field.end(),
                     [](char c) { return kNeedsQuotes[static_cast<unsigned char>(c)]; });
}

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  const bool quoted = NeedsQuotes(field);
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
