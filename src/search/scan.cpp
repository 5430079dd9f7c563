// The scan: one status text for each item examined. The status line is
// drawn for every item; the platform shows only the last one drawn before
// the screen is next refreshed, so a long scan is not slowed by it.
#include "search/scan.h"

#include <string>

#include "platform/window.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr char kCheckingText[] = "Checking ... File #";
constexpr char kNoMatchesText[] = "NO matches found!";

}  // namespace

int ScanIndex(SearchField field, const SearchText& text,
              const std::function<AfterMatch(int k)>& onMatch) {
  int matches = 0;
  const int n = g_store.ItemCount();
  platform::SetCursor(platform::Cursor::Busy);
  for (int k = 1; k <= n; ++k) {
    ShowStatus(kCheckingText + Decimal(k), colour::DarkRed);
    if (!Matches(g_store.ItemAt(k - 1), field, text)) continue;
    ++matches;
    if (onMatch(k) == AfterMatch::Stop) break;
  }
  platform::SetCursor(platform::Cursor::Arrow);
  return matches;
}

void ReportNoMatches() {
  PlayWave(Wave::Refusal);
  FlashStatus(kNoMatchesText, colour::DarkRed, kSearchResultTicks);
}
