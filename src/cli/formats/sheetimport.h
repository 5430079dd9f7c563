// import of a sheet (ods or xlsx) as export writes it and a spreadsheet
// saves it again: the first sheet, its first row the header, each row
// after it an item.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "cli/formats/sheet/sheetread.h"
#include "cli/itembuilder.h"

// Hands each row of the file's first sheet to the builder: bytes are the
// file's, shown names it in messages, and the XML read may unzip to at
// most unzipLimit bytes. Throws Refusal.
void ImportSheet(std::string_view bytes, const std::string& shown, SheetFormat format,
                 std::size_t unzipLimit, IndexBuilder& builder);
