// The printer on the script: its state and page from the configuration,
// every call written to the transcript. Calls out of the order a printer
// takes them (a job before the printer is taken, text outside a job or
// before a font) fail the test as they would go wrong on Qt.
#include <string>

#include "platform/printer.h"
#include "script_state.h"

namespace platform {

using script::Coords;
using script::Quote;
using script::Record;
using script::S;

namespace {

const char* StateName(PrinterState state) {
  switch (state) {
    case PrinterState::Ready:
      return "Ready";
    case PrinterState::Missing:
      return "Missing";
    case PrinterState::Stopped:
      return "Stopped";
    case PrinterState::NotAccepting:
      return "NotAccepting";
    case PrinterState::NotAnswering:
      return "NotAnswering";
  }
  return "?";
}

void Require(bool holds, const std::string& doing, const char* because) {
  if (!holds)
    throw script::Mismatch("the program " + doing + " " + because + "\n" + script::Dump());
}

void RequireJob(const std::string& doing) { Require(S().printing, doing, "outside a print job"); }

}  // namespace

PrinterState DefaultPrinterState() {
  PrinterState state = S().config.printer;
  Record(std::string("printer state -> ") + StateName(state));
  return state;
}

// A stopped printer, or one that refuses jobs, is still the default.
bool OpenDefaultPrinter() {
  script::State& s = S();
  Require(!s.printing, "takes the printer", "inside a print job");
  s.printerTaken = s.config.printer != PrinterState::Missing;
  Record(std::string("printer open -> ") + (s.printerTaken ? "taken" : "none"));
  return s.printerTaken;
}

void StartPrintJob(std::string_view documentName) {
  script::State& s = S();
  Require(s.printerTaken && !s.printing, "starts a print job", "without a printer taken");
  script::ShowFrame();  // as Qt shows what waits before the job runs
  s.printing = true;
  s.printerFont = false;
  s.printJobs.push_back(script::PrintJob{std::string(documentName), {{}}, false});
  Record("print job " + Quote(documentName));
}

Size PrintableArea() {
  RequireJob("asks for the printable area");
  Size area = S().config.printableArea;
  Record("print area -> " + std::to_string(area.width) + "x" + std::to_string(area.height));
  return area;
}

void SelectPrinterFont(const PrinterFont& font) {
  RequireJob("selects a printer font");
  S().printerFont = true;
  Record("print font " + Quote(font.face) + " " + std::to_string(font.height) + "x" +
         std::to_string(font.width) + " weight " + std::to_string(font.weight));
}

void PrintText(Rect cell, std::string_view text) {
  RequireJob("prints text");
  Require(S().printerFont, "prints text", "before a font was selected");
  S().printJobs.back().pages.back().push_back(script::PrintedText{cell, std::string(text)});
  Record("print text " + Coords(cell) + " " + Quote(text));
}

// The font stays selected over a new page, as a painter keeps it on Qt.
void NextPrintPage() {
  RequireJob("ends a page");
  S().printJobs.back().pages.emplace_back();
  Record("print next-page");
}

// The job goes to the print system only when it ends, as on Qt, so that
// is where a refusal comes back.
bool EndPrintJob() {
  RequireJob("ends a print job");
  script::State& s = S();
  s.printing = false;
  s.printerTaken = false;
  s.printJobs.back().ended = true;
  const bool taken = !s.config.printJobsRefused;
  Record(std::string("print end -> ") + (taken ? "taken" : "refused"));
  return taken;
}

}  // namespace platform

namespace script {

const std::vector<PrintJob>& PrintJobs() { return S().printJobs; }

}  // namespace script
