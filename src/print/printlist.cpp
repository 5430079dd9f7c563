// A printed list: row 1 the header, row 2 the rule, rows 3 to 68 the lines.
#include "print/printlist.h"

#include <string>

#include "print/pageheader.h"
#include "print/printjob.h"
#include "screens/listdrawing.h"
#include "screens/listlines.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

// Prints whatever lines g_listLines holds as one job, with the header and rule repeated on each
// sheet. Printing the index first replaces those shared lines with one per item and then takes the
// same path as a list that is already there. The lines must therefore be in place before the job
// starts.
constexpr int kHeaderRow = 1;
constexpr int kRuleRow = 2;
constexpr int kFirstLineRow = 3;
constexpr int kLinesPerPage = 66;
constexpr char kPrintingText[] = "Printing ... ";

void PrintPageTop(int itemCount, int page) {
  PrintRow(kHeaderRow, ListPageHeader(g_store.CurrentName, itemCount, page), RowCut::AtItsLength);
  PrintRow(kRuleRow, PrintRule(), RowCut::AtItsLength);
}

}  // namespace

void PrintListLines(std::string_view documentName, int itemCount) {
  if (!BeginPrinting(documentName, kPrintingText + Capitals(g_store.CurrentName))) return;
  int page = 1;
  PrintPageTop(itemCount, page);
  for (int count = 0; count < g_listLines.Count(); ++count) {
    // Testing before a line is printed means exactly 66 lines leave no empty second sheet. Count
    // 66 opens page 2 and lands in row 3 + 66 % 66 = 3.
    if (count > 0 && count % kLinesPerPage == 0) {
      NextPage();
      PrintPageTop(itemCount, ++page);
    }
    // The lines are item bytes: shown as the list window shows them.
    PrintRow(kFirstLineRow + count % kLinesPerPage, ShownRow(g_listLines.Line(count + 1), 1),
             RowCut::AtItsLength);
  }
  EndPrinting();
}

void PrintCommandList() {
  g_shell.commandWord += kListDocumentSuffix;
  PrintListLines(g_shell.commandWord, g_store.ItemCount());
}

void PrintIndex() {
  const int n = g_store.ItemCount();
  g_listLines.Clear();
  g_listLines.Reserve(n);
  for (int slot = 0; slot < n; ++slot) g_listLines.AppendPrintLine(slot + 1, g_store.ItemAt(slot));
  PrintCommandList();
}
