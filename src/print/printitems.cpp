// Print Item: a question for each item from the one entered on, until
// Cancel, the last item or a full page; then the page is printed.
#include "print/printitems.h"

#include <string>

#include "platform/text.h"
#include "print/itempage.h"
#include "print/printjob.h"
#include "screens/numberprompt.h"
#include "shell/ask.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr char kCommandSuffix[] = " Item";
constexpr char kStartPrompt[] = "Enter Starting Item #";
constexpr char kAddingText[] = "adding ... Item #";
constexpr char kPrintingText[] = "Printing ... Items";

// "File #n:", the title in capitals and "Print this one?", a line each.
std::string Question(int number) {
  std::string title =
      platform::AnsiToUtf8(Stripped(FieldText(g_store.ItemAt(number - 1), ItemField::Title)));
  return "File #" + Decimal(number) + ":" + kLineBreak + Capitals(title) + "!" + kLineBreak +
         "Print this one?";
}

// Offers the items from start on; the page of those accepted.
ItemPage ChooseItems(int start) {
  ItemPage page;
  for (int number = start; number <= g_store.ItemCount(); ++number) {
    platform::Answer answer = Ask(Question(number), platform::MessageButtons::YesNoCancel);
    if (answer == platform::Answer::Cancel) break;
    if (answer == platform::Answer::Yes) {
      ShowStatus(kAddingText + Decimal(number), colour::Blue);
      AddItemToPage(&page, number, g_store.ItemAt(number - 1));
      if (PageFull(page)) break;
    }
  }
  return page;
}

}  // namespace

// Line k of a page in row k.
void PrintItemPage(const ItemPage& page) {
  if (!BeginPrinting(g_shell.commandWord, kPrintingText)) return;
  for (std::size_t sheet = 0; sheet < page.pages.size(); ++sheet) {
    if (sheet > 0) NextPage();
    int row = 1;
    for (const std::string& line : page.pages[sheet]) PrintRow(row++, line, RowCut::AtLineWidth);
  }
  EndPrinting();
}

void PrintItems() {
  g_shell.commandWord += kCommandSuffix;
  std::string answer = NumberPrompt(kStartPrompt, "");
  if (answer.empty()) {
    PlayWave(Wave::Refusal);
    return;
  }
  RepaintMainWindow();
  const int first = CheckedItemNumber(answer);
  if (first == 0) return;
  PlayWave(Wave::GoAhead);
  ItemPage page = ChooseItems(first);
  if (!page.pages.empty()) PrintItemPage(page);
}
