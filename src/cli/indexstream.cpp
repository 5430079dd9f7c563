// Reading an index a block of whole lines at a time, each line checked by
// the store's own rule before its item is handed out.
#include "cli/indexstream.h"

#include <vector>

#include "cli/indexfiles.h"
#include "platform/files.h"
#include "store/format.h"

namespace {

// Lines a block: big enough for few reads, small enough to stay in the
// cache.
constexpr std::size_t kBlockLines = 128;

}  // namespace

bool StreamIndexItems(const std::string& path, int capacity, const IndexVisit& visit) {
  if (IsStandardStream(path) || !platform::FileExists(path)) return false;
  try {
    platform::FileStream file(path);
    const std::size_t line = static_cast<std::size_t>(kLineLength);
    const std::uint64_t size = file.Size();
    const std::uint64_t most = (static_cast<std::uint64_t>(capacity) + 1) * line;
    if (size == 0 || size % line != 0 || size > most) return false;
    visit.begin(static_cast<std::size_t>(size / line));
    std::vector<char> block(kBlockLines * line);
    std::uint64_t taken = 0;
    std::size_t number = 0;
    // Told only once the whole file was taken this way: otherwise the
    // reading by ReadIndex tells them.
    std::vector<LineBreakInItem> blanked;
    while (taken < size) {
      const std::size_t got = file.Read(block);
      // A file that shrank or grew since it was opened is read the long way.
      if (got == 0 || got % line != 0 || taken + got > size) return false;
      for (std::size_t at = 0; at < got; at += line) {
        if (!IsItemLine(block.data() + at)) return false;
      }
      for (std::size_t at = 0; at < got; at += line) {
        char* item = block.data() + at;
        ++number;
        if (HoldsCarriageReturn(item)) {
          BlankLineBreaks(item, [&](int column, char byte) {
            blanked.push_back({number, column, byte});
          });
        }
        visit.item(number, std::string_view(item, static_cast<std::size_t>(kItemLength)));
      }
      taken += got;
    }
    char probe;
    if (file.Read(std::span<char>(&probe, 1)) != 0) return false;
    for (const LineBreakInItem& blank : blanked) NoteBlanked(path, blank);
    return true;
  } catch (const platform::FileError&) {
    return false;  // ReadIndex names the failure
  }
}
