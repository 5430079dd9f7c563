// The entry points of the sheets' module, by their names.
#include "cli/formats/sheetentry.h"

#include "cli/refusal.h"
#include "platform/files.h"
#include "platform/module.h"

namespace {

// Finds the module's functions by symbol and gives each its type; a FileError from the lookup
// becomes a Refusal.
void* EntryPoint(std::string_view symbol) {
  try {
    return platform::ModuleSymbol(kSheetModule, symbol);
  } catch (const platform::FileError& failure) {
    throw Refusal("the sheets' module", failure.text);
  }
}

}  // namespace

MakeSheetWriter SheetWriterMaker() {
  // Nothing checks the cast: symbol and function type must belong together.
  return reinterpret_cast<MakeSheetWriter>(EntryPoint(kMakeSheetWriterSymbol));
}

ReadSheet SheetReader() { return reinterpret_cast<ReadSheet>(EntryPoint(kReadSheetSymbol)); }
