// Viewing the index: the question about unsaved changes, then the whole
// index as the list window's lines.
#include "screens/viewindex.h"

#include <string>

#include "files/writing.h"
#include "screens/listlines.h"
#include "screens/listwindow.h"
#include "shell/ask.h"
#include "shell/errors.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr char kIndexSuffix[] = " [Index]";
constexpr char kChangedQuestion[] = " has changed! WRITE it first?";

// True when the list may be shown: the index is unchanged, or the user
// chose to write it first (whatever the writing then did).
bool OfferToWrite() {
  if (!g_store.Modified) return true;
  PlayWave(Wave::GoAhead);
  if (Ask(Capitals(g_store.CurrentName) + kChangedQuestion, platform::MessageButtons::YesNo) !=
      platform::Answer::Yes) {
    return false;
  }
  const std::string word = g_shell.commandWord;
  WriteCommand();  // under its own command word, "Write" (or "Write As")
  g_shell.commandWord = word;
  return true;
}

void FillIndexList() {
  const int n = g_store.ItemCount();
  g_listLines.Clear();
  g_listLines.Reserve(n);
  for (int slot = 0; slot < n; ++slot) g_listLines.AppendItemLine(slot + 1, g_store.ItemAt(slot));
}

}  // namespace

void ViewIndex() {
  g_shell.commandWord += kIndexSuffix;
  if (!OfferToWrite()) return;
  RunTrapped([] {
    FillIndexList();
    ShowListWindow();
  });
}
