// The prompt's answer made a search text.
#include "search/searchfield.h"

#include <cassert>
#include <string>

#include "platform/text.h"

SearchText MakeSearchText(std::string_view utf8) {
  std::string ansi;
  // The prompt refuses what the code page cannot hold, so this cannot fail.
  [[maybe_unused]] bool converted = platform::Utf8ToAnsi(utf8, &ansi);
  assert(converted);
  return SearchTextOf(ansi);
}
