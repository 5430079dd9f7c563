// The CSV writer: quotes only where a field needs them.
#include "cli/csvwrite.h"

namespace {

constexpr std::string_view kNeedsQuotes = ",\"\r\n";
constexpr std::string_view kRecordEnd = "\r\n";

}  // namespace

void AppendCsvField(std::string& out, std::string_view field) {
  if (field.find_first_of(kNeedsQuotes) == std::string_view::npos) {
    out.append(field);
    return;
  }
  out += '"';
  for (char c : field) {
    if (c == '"') out += '"';
    out += c;
  }
  out += '"';
}

void AppendCsvRecord(std::string& out, std::span<const std::string> fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    AppendCsvField(out, fields[i]);
  }
  out.append(kRecordEnd);
}
