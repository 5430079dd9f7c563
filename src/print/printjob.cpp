// The page grid and the printer font of a job, worked out from the
// printable area when the job starts.
#include "print/printjob.h"

#include <cassert>

#include "platform/printer.h"
#include "platform/window.h"
#include "print/columns.h"
#include "print/pageheader.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/sounds.h"

namespace {

constexpr int kGridColumns = 96;
constexpr int kGridRows = 72;
// A fixed-pitch face, so that every character takes one column of the
// grid and the header's pieces, the sources and the pages stand at their
// columns whatever the letters before them.
constexpr char kPrinterFace[] = "Courier New";
constexpr int kPrinterWeight = 400;  // normal: not bold
constexpr char kNoPrinterText[] = "Printer Probs!!!";

struct PageGrid {
  int columnWidth = 0;
  int rowHeight = 0;
  int leftMargin = 0;
  int topMargin = 0;
};

PageGrid g_grid;

PageGrid GridOf(platform::Size area) {
  PageGrid grid;
  grid.columnWidth = area.width / kGridColumns;
  grid.rowHeight = area.height / kGridRows;
  // Integer division leaves spare pixels, which the margins share out. An area of 4800 by 6600
  // gives columns of 50 and rows of 91, a left margin of (4800 - 4400) / 2 = 200 and a top margin
  // of (6600 - 6552) / 2 = 24.
  grid.leftMargin = (area.width - kPrintColumns * grid.columnWidth) / 2;
  grid.topMargin = (area.height - kGridRows * grid.rowHeight) / 2;
  return grid;
}

// One row high, one column wide on average.
platform::PrinterFont FontOf(const PageGrid& grid) {
  return platform::PrinterFont{kPrinterFace, grid.rowHeight, grid.columnWidth, kPrinterWeight};
}

// Undoes the busy cursor itself, since callers skip EndPrinting when BeginPrinting returns false.
void ReportNoPrinter() {
  ClearStatus();
  platform::SetCursor(platform::Cursor::Arrow);
  PlayWave(Wave::Refusal);
  FlashStatus(kNoPrinterText, colour::Red, kMessageTicks);
}

}  // namespace

bool PrinterReady() { return platform::DefaultPrinterState() == platform::PrinterState::Ready; }

bool BeginPrinting(std::string_view documentName, std::string_view statusText) {
  platform::SetCursor(platform::Cursor::Busy);
  if (!platform::OpenDefaultPrinter()) {
    ReportNoPrinter();
    return false;
  }
  ShowStatus(statusText, colour::Blue);
  platform::StartPrintJob(documentName);
  g_grid = GridOf(platform::PrintableArea());
  // An area under 96 pixels wide or 72 high would make a cell size zero.
  assert(g_grid.columnWidth > 0 && g_grid.rowHeight > 0);
  platform::SelectPrinterFont(FontOf(g_grid));
  return true;
}

void PrintRow(int row, std::string_view utf8, RowCut cut) {
  assert(row >= 0 && row < kGridRows);
  const int top = g_grid.topMargin + row * g_grid.rowHeight;
  const int columns = cut == RowCut::AtLineWidth ? kPrintColumns : CharacterCount(utf8);
  const int right = g_grid.leftMargin + columns * g_grid.columnWidth;
  platform::PrintText(platform::Rect{g_grid.leftMargin, top, right, top + g_grid.rowHeight}, utf8);
}

void NextPage() {
  platform::NextPrintPage();
  platform::SelectPrinterFont(FontOf(g_grid));
}

void EndPrinting() {
  if (!platform::EndPrintJob()) {
    ReportNoPrinter();
    return;
  }
  platform::SetCursor(platform::Cursor::Arrow);
  ClearStatus();
}
