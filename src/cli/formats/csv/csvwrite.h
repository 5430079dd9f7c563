// Writing CSV as RFC 4180 has it: commas between fields, CR LF after every
// record, and a field that holds a comma, a double quote or a line break
// in double quotes with its quotes doubled. Bytes are copied as they are.
#pragma once

#include <span>
#include <string>
#include <string_view>

void AppendCsvField(std::string& out, std::string_view field);

// The fields, separated by commas, and CR LF.
void AppendCsvRecord(std::string& out, std::span<const std::string_view> fields);

// The same record with every field the spreadsheet would take for a
// formula protected by a leading apostrophe (see spreadsheet.h).
void AppendProtectedCsvRecord(std::string& out, std::span<const std::string_view> fields);
