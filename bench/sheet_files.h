// The benchmark's sheets, as export writes them: one sheet, a header row,
// every cell a text cell. The XML is written by libxml2's writer and
// zipped by libzip.
#pragma once

#include <string>
#include <vector>

using SheetRows = std::vector<std::vector<std::string>>;  // UTF-8 texts

// An ods file of the rows; false when it cannot be written.
bool WriteOdsFile(const std::string& path, const SheetRows& rows);
// An xlsx file of the rows, its texts shared strings; false when it cannot
// be written.
bool WriteXlsxFile(const std::string& path, const SheetRows& rows);
