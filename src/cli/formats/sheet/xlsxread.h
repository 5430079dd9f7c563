// The first sheet of an xlsx file (Office Open XML's workbook), row by row.
#pragma once

#include "cli/formats/sheet/sheetarchive.h"
#include "cli/formats/sheet/sheetcell.h"

// Hands each row of the workbook's first sheet that is not empty to rows.
// Throws SheetReadError, and SheetRowsStopped where rows stops it.
void ReadXlsxSheet(SheetArchive& archive, SheetRows& rows);
