// Modify: the scan stops at each match for the user's answer. The item is
// rebuilt wholly from the form, so Yes without an edit still drops the
// fields' leading blanks and right-aligns a numeric page. No duplicate
// test is made: the item only changes in place.
#include "search/modify.h"

#include <cassert>
#include <cstddef>
#include <string>

#include "platform/window.h"
#include "screens/formwait.h"
#include "screens/itemform.h"
#include "search/scan.h"
#include "search/searchprompt.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/recovery.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr char kMatchesText[] = " matches found ...";
constexpr int kTitleWidth = ColumnsOf(ItemField::Title).width;

// The match the form shows: its number and its title as it was stored.
struct ShownMatch {
  int k = 0;
  std::string oldTitle;
};
ShownMatch g_shown;

void StoreShownMatch() {
  assert(g_shown.k >= 1);
  EditTexts texts = ReadEditForm();
  std::string& title = texts[static_cast<std::size_t>(ItemField::Title)];
  if (title.empty()) title = MarkedTitle(std::string_view(g_shown.oldTitle).substr(1));
  g_store.ReplaceItem(g_shown.k - 1, ItemOfTexts(texts, PageRule::NumberOrText));
  NoteItemsChanged();
}

constexpr FormButton kModifyButtons[] = {
    {form_id::kYes, 'Y', Wave::GoAhead, StoreShownMatch},
    {form_id::kNo, 'N', Wave::GoAhead},
    {form_id::kAbort, 'A', Wave::Refusal},
};

AfterMatch ShowMatch(SearchField field, int k) {
  platform::SetCursor(platform::Cursor::Arrow);
  g_shown = ShownMatch{k, std::string(g_store.ItemAt(k - 1).substr(0, kTitleWidth))};
  ShowEditForm(EditMode::Modify, k);
  FocusEntry(ItemFieldOf(field));
  PlayWave(Wave::GoAhead);
  RepaintMainWindow();
  int chosen =
      WaitOnForm(g_shell.editForm, kModifyButtons, form_id::kAbort, RightButton::PlaysLeaveWave);
  CloseForm(g_shell.editForm);
  RepaintMainWindow();
  g_shown = ShownMatch{};
  if (chosen == form_id::kAbort) return AfterMatch::Stop;
  platform::SetCursor(platform::Cursor::Busy);
  return AfterMatch::GoOn;
}

}  // namespace

void ModifyByField(SearchField field) {
  assert(field != SearchField::Everything);
  std::string answer = AskSearchText(field);
  if (answer.empty()) {
    PlayWave(Wave::Refusal);
    return;
  }
  int matches =
      ScanIndex(field, MakeSearchText(answer), [field](int k) { return ShowMatch(field, k); });
  if (matches == 0) {
    ReportNoMatches();
    return;
  }
  PlayWave(Wave::GoAhead);
  FlashStatus(Decimal(matches) + kMatchesText, colour::Blue, kSearchResultTicks);
}
