// The entry point of the sheet readers: the archive opened, the first
// sheet read in its format, and every failure made its text.
#include "cli/formats/sheet/sheetread.h"

#include <new>

#include "cli/formats/sheet/odsread.h"
#include "cli/formats/sheet/sheetarchive.h"
#include "cli/formats/sheet/xlsxread.h"

extern "C" __attribute__((visibility("default"))) bool folioset_read_sheet(
    const SheetReadRequest& request, SheetRows& rows, std::string* error) {
  try {
    SheetArchive archive(request.bytes, request.format == SheetFormat::Ods ? "ods" : "xlsx",
                         request.unzipLimit);
    if (request.format == SheetFormat::Ods) {
      ReadOdsSheet(archive, rows);
    } else {
      ReadXlsxSheet(archive, rows);
    }
    return true;
  } catch (const SheetRowsStopped&) {
    return true;
  } catch (const SheetReadError& failure) {
    *error = failure.what();
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
  }
  return false;
}
