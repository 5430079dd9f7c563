// Browsing: the starting prompt, then one view form per step, until EXIT,
// the right mouse button, or a GOTO that was not answered with an item.
#include "screens/browse.h"

#include <string>

#include "screens/formwait.h"
#include "screens/itemform.h"
#include "screens/numberprompt.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr char kCaptionSuffix[] = " [Item]";
constexpr char kStartPrompt[] = "Enter Starting Item #";
constexpr char kGotoPrompt[] = "Enter Item #";

constexpr FormButton kViewButtons[] = {
    {form_id::kPrev, 'P', Wave::GoAhead},
    {form_id::kNext, 'N', Wave::GoAhead},
    {form_id::kGoto, 'G', Wave::GoAhead},
    {form_id::kExit, 'X', Wave::Refusal},
};

// GOTO: the item to show next, or 0 to end browsing.
int AskGoto(int k) {
  std::string answer = NumberPrompt(kGotoPrompt, Decimal(k));
  if (answer.empty()) {
    PlayWave(Wave::Refusal);
    return 0;
  }
  int target = CheckedItemNumber(answer);
  if (target != 0) PlayWave(Wave::GoAhead);
  return target;
}

}  // namespace

void BrowseItems() {
  g_shell.commandWord += kCaptionSuffix;
  std::string answer = NumberPrompt(kStartPrompt, "1");
  int k = answer.empty() ? 0 : CheckedItemNumber(answer);
  if (k == 0) {
    PlayWave(Wave::Refusal);
    return;
  }
  RepaintMainWindow();
  PlayWave(Wave::GoAhead);
  const int n = g_store.ItemCount();
  while (k != 0) {
    ShowViewForm(k, g_shell.commandWord);
    PlayWave(Wave::GoAhead);
    int chosen = WaitOnForm(g_shell.viewForm, kViewButtons, form_id::kExit);
    CloseForm(g_shell.viewForm);
    switch (chosen) {
      case form_id::kPrev:
        k = k > 1 ? k - 1 : 1;
        break;
      case form_id::kNext:
        k = k < n ? k + 1 : n;
        break;
      case form_id::kGoto:
        k = AskGoto(k);
        break;
      default:
        k = 0;
        break;
    }
  }
}
