// The first sheet of an ods file (OpenDocument's spreadsheet), row by row.
#pragma once

#include "cli/formats/sheet/sheetarchive.h"
#include "cli/formats/sheet/sheetcell.h"

// Hands each row of the first sheet of content.xml that is not empty to
// rows. Throws SheetReadError, and SheetRowsStopped where rows stops it.
void ReadOdsSheet(SheetArchive& archive, SheetRows& rows);
