// Find: the matches become the list window's lines, captioned by the
// command word extended with the search text.
#include "search/find.h"

#include <string>

#include "screens/listlines.h"
#include "screens/listwindow.h"
#include "search/scan.h"
#include "search/searchprompt.h"
#include "shell/choicelist.h"
#include "shell/errors.h"
#include "shell/sounds.h"
#include "shell/state.h"

namespace {

constexpr char kDestinations[] = "SEND TO|-|&Screen|&Printer";
enum Destination { kScreen = 2, kPrinter = 3 };  // positions in the list

// The matches as the list's lines, in the screen's form or the printer's;
// false, after the report, when there are none.
bool ListMatches(SearchField field, const SearchText& text, Destination destination) {
  g_listLines.Clear();
  g_listLines.Reserve(g_store.Capacity());
  int matches = ScanIndex(field, text, [destination](int k) {
    if (destination == kScreen) {
      g_listLines.AppendItemLine(k, g_store.ItemAt(k - 1));
    } else {
      g_listLines.AppendPrintLine(k, g_store.ItemAt(k - 1));
    }
    return AfterMatch::GoOn;
  });
  if (matches == 0) ReportNoMatches();
  return matches > 0;
}

void Find(SearchField field, PrintResults printResults) {
  std::string answer = AskSearchText(field);
  if (answer.empty()) {
    PlayWave(Wave::Refusal);
    return;
  }
  int destination = ShowChoiceList(kDestinations, ChoiceListX(), ChoiceListY());
  if (destination != kScreen && destination != kPrinter) return;
  g_shell.commandWord += " '" + answer + "'";
  SearchText text = MakeSearchText(answer);
  if (!ListMatches(field, text, static_cast<Destination>(destination))) return;
  if (destination == kScreen) {
    ShowListWindow();
  } else {
    printResults();
  }
}

}  // namespace

void FindByField(SearchField field, PrintResults printResults) {
  RunTrapped([field, printResults] { Find(field, printResults); });
}
