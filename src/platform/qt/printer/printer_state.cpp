// The default printer as the CUPS server tells of it, asked afresh each
// time: its name, and its state (ready when a default destination exists,
// is not stopped, and accepts jobs). Each question goes to the server off
// the program's thread and is waited for a few seconds at most: a server
// that does not answer by then leaves no printer to take and a printer not
// ready.
#include <cups/cups.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>

#include "platform/printer.h"
#include "platform/qt/printer/cups_connection.h"
#include "platform/qt/printer/print_server_call.h"
#include "platform/qt/printer/print_target.h"

namespace platform {

namespace {

constexpr char kStoppedState[] = "5";  // IPP printer-state "stopped"

bool OptionIs(const cups_dest_t* dest, const char* name, const char* value) {
  const char* given = cupsGetOption(name, dest->num_options, dest->options);
  return given != nullptr && std::strcmp(given, value) == 0;
}

PrinterState StateOf(const cups_dest_t* dest) {
  if (dest == nullptr) return PrinterState::Missing;
  if (OptionIs(dest, "printer-state", kStoppedState)) return PrinterState::Stopped;
  if (!OptionIs(dest, "printer-is-accepting-jobs", "true")) return PrinterState::NotAccepting;
  return PrinterState::Ready;
}

// What the server says of its default destination; nothing when it did
// not answer in time.
struct DefaultDestination {
  std::string name;  // empty when there is none
  PrinterState state = PrinterState::Missing;
};

std::optional<DefaultDestination> AskForTheDefaultDestination() {
  auto found = std::make_shared<DefaultDestination>();
  const bool answered = qt::CallPrintServer([found](qt::PrintServerCall& call) {
    qt::CupsConnection server([&call] { return !call.Abandoned(); });
    if (server.get() == nullptr) return;  // no server: no printer
    cups_dest_t* dest = cupsGetNamedDest(server.get(), nullptr, nullptr);
    if (dest == nullptr) return;
    found->name = dest->name;
    found->state = StateOf(dest);
    cupsFreeDests(1, dest);
  });
  if (!answered) return std::nullopt;
  return *found;
}

}  // namespace

std::string qt::DefaultDestinationName() {
  std::optional<DefaultDestination> dest = AskForTheDefaultDestination();
  return dest ? dest->name : std::string();
}

PrinterState DefaultPrinterState() {
  std::optional<DefaultDestination> dest = AskForTheDefaultDestination();
  return dest ? dest->state : PrinterState::NotAnswering;
}

}  // namespace platform
