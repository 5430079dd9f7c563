// The popup choice list: its entries cut from one text and its placement
// by the dialog font's metrics.
#include "shell/choicelist.h"

#include <string>
#include <vector>

#include "platform/dialogs.h"
#include "shell/state.h"

// Cuts the list text into entries, then places the popup up and left of the given point by half
// its estimated size.
int ChoiceListX() { return kMainWindowWidth / 2; }
int ChoiceListY() { return g_shell.mainWindowHeight / 2; }

int ShowChoiceList(std::string_view text, int x, int y) {
  std::vector<std::string> entries;
  std::size_t longest = 0;
  std::size_t start = 0;
  for (;;) {
    std::size_t bar = text.find('|', start);
    // For the last entry npos makes substr take the rest, so an empty text still yields one empty
    // entry.
    std::string_view entry = text.substr(start, bar == std::string_view::npos ? bar : bar - start);
    entries.emplace_back(entry);
    if (entry.size() > longest) longest = entry.size();
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  platform::FontMetrics font = platform::DialogFontMetrics();
  int widthInChars = static_cast<int>(longest) + 1;
  int count = static_cast<int>(entries.size());
  // Multiplying before halving keeps half rows: 4 entries, the longest "&Descending" (11), shift
  // by 6 average characters and 2.5 rows.
  platform::Point topLeft{x - font.averageCharWidth * widthInChars / 2,
                          y - font.height * (count + 1) / 2};
  return platform::ShowPopupChoice(entries, topLeft);
}
