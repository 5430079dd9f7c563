// Items as CSV rows (see csvitems.h).
#include "cli/formats/csv/csvitems.h"

#include "cli/formats/csv/csvwrite.h"
#include "cli/record.h"

// Appends the header or one item's row to the caller's block, leaving what it already holds; only
// ForSpreadsheet takes the protecting writer.
void AppendCsvHeader(std::string& block) { AppendCsvRecord(block, kRecordColumnNames); }

void AppendCsvItem(std::string& block, std::string_view item, CsvCells cells) {
  const RecordViews texts = ExportTexts(item);
  if (cells == CsvCells::ForSpreadsheet) {
    AppendProtectedCsvRecord(block, texts);
  } else {
    AppendCsvRecord(block, texts);
  }
}
