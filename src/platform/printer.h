// The system's default printer: whether it is ready, and one print job at
// a time on it, drawn as text in cells of the printable area. Coordinates
// are the printer's device pixels from the printable area's top-left.
#pragma once

#include <string>
#include <string_view>

#include "platform/types.h"

namespace platform {

// Why the default printer would not take a job now. NotAnswering: the
// print system did not answer within a few seconds.
enum class PrinterState { Ready, Missing, Stopped, NotAccepting, NotAnswering };

// Asks the print system afresh each time; a print system that does not
// answer is waited for a few seconds at most, and every question and job
// below likewise.
PrinterState DefaultPrinterState();

// Takes the system's default printer for the next job; false when there
// is none (or the print system does not answer). Nothing else is asked of the printer until it is
// taken.
bool OpenDefaultPrinter();

// A font asked of the printer: a cell of height pixels whose characters
// are width pixels wide (each of them, in a fixed-pitch face; on average
// in another).
struct PrinterFont {
  std::string face;
  int height = 0;
  int width = 0;
  int weight = 400;
  bool operator==(const PrinterFont&) const = default;
};

// Starts the job on the printer taken; its first page is begun. What was
// drawn on the screen before is shown first: the job itself gives the
// screen no turn until it ends.
void StartPrintJob(std::string_view documentName);
// The printable area of the page, in device pixels.
Size PrintableArea();
// The font the texts are drawn in from now on; black on white.
void SelectPrinterFont(const PrinterFont& font);
// One line of UTF-8 text: left-aligned in the cell, centred from top to
// bottom, cut at the cell's edges.
void PrintText(Rect cell, std::string_view text);
// Ends the page and begins the next.
void NextPrintPage();
// Ends the last page and the job, and lets the printer go. True when the
// printer took the job whole; false when a page could not be drawn, the
// print system refused the job (the printer gone, or taking no jobs) or
// did not answer in time (a job half sent is then cancelled).
bool EndPrintJob();

}  // namespace platform
