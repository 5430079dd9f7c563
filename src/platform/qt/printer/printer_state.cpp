// The default printer as the CUPS server tells of it, asked afresh each
// time: its name, and its state (ready when a default destination exists,
// is not stopped, and accepts jobs).
#include <cups/cups.h>

#include <cstring>
#include <string>

#include "platform/printer.h"
#include "platform/qt/printer/print_target.h"

namespace platform {

namespace {

constexpr char kStoppedState[] = "5";  // IPP printer-state "stopped"

bool OptionIs(const cups_dest_t* dest, const char* name, const char* value) {
  const char* given = cupsGetOption(name, dest->num_options, dest->options);
  return given != nullptr && std::strcmp(given, value) == 0;
}

}  // namespace

std::string qt::DefaultDestinationName() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return {};
  std::string name = dest->name;
  cupsFreeDests(1, dest);
  return name;
}

PrinterState DefaultPrinterState() {
  cups_dest_t* dest = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nullptr, nullptr);
  if (dest == nullptr) return PrinterState::Missing;
  PrinterState state = PrinterState::Ready;
  if (OptionIs(dest, "printer-state", kStoppedState)) {
    state = PrinterState::Stopped;
  } else if (!OptionIs(dest, "printer-is-accepting-jobs", "true")) {
    state = PrinterState::NotAccepting;
  }
  cupsFreeDests(1, dest);
  return state;
}

}  // namespace platform
