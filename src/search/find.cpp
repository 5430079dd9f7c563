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

void FindOnScreen(SearchField field, const SearchText& text) {
  g_listLines.Clear();
  g_listLines.Reserve(g_store.Capacity());
  int matches = ScanIndex(field, text, [](int k) {
    g_listLines.AppendItemLine(k, g_store.ItemAt(k - 1));
    return AfterMatch::GoOn;
  });
  if (matches == 0) {
    ReportNoMatches();
    return;
  }
  ShowListWindow();
}

// Printing the matches belongs with printing the index, which the program
// cannot do yet: the printer is chosen and nothing happens.
void FindToPrinter(SearchField, const SearchText&) {}

void Find(SearchField field) {
  std::string answer = AskSearchText(field);
  if (answer.empty()) {
    PlayWave(Wave::Refusal);
    return;
  }
  int destination = ShowChoiceList(kDestinations, ChoiceListX(), ChoiceListY());
  if (destination != kScreen && destination != kPrinter) return;
  g_shell.commandWord += " '" + answer + "'";
  SearchText text = MakeSearchText(answer);
  if (destination == kScreen) {
    FindOnScreen(field, text);
  } else {
    FindToPrinter(field, text);
  }
}

}  // namespace

void FindByField(SearchField field) {
  RunTrapped([field] { Find(field); });
}
