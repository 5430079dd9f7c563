// Items as CSV rows: the header row of the record's columns, and the row
// of an item.
#pragma once

#include <string>
#include <string_view>

// For a spreadsheet, every cell that needs it is protected (see
// spreadsheet.h).
enum class CsvCells { AsTheyStand, ForSpreadsheet };
void AppendCsvHeader(std::string& block);
void AppendCsvItem(std::string& block, std::string_view item, CsvCells cells);
