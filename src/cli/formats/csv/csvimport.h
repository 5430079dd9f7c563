// import of CSV as spreadsheets write it: the choices of the command line
// and the reading of the rows into the index.
#pragma once

#include "cli/importtext.h"
#include "cli/itembuilder.h"

// The delimiter (0 to choose it by the header line) and whether cells may
// carry a spreadsheet's protection, which is then taken off.
enum class SpreadsheetCells { AsTheyStand, Protected };
struct CsvChoices {
  char delimiter = 0;
  SpreadsheetCells cells = SpreadsheetCells::AsTheyStand;
};

// Hands each row to the builder. Throws Refusal, and CsvSyntaxError for a
// text that is no CSV.
void ImportCsv(ImportText& input, const CsvChoices& choices, IndexBuilder& builder);
