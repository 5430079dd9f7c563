// Reading an index a block of whole lines at a time, each line checked by
// the store's own rule before its item is handed out.
#include "cli/indexstream.h"

#include <span>
#include <vector>

#include "cli/indexfiles.h"
#include "platform/files.h"
#include "store/format.h"

namespace {

// Lines a block: big enough for few reads, small enough to stay in the
// cache.
constexpr std::size_t kBlockLines = 128;
constexpr std::size_t kLine = static_cast<std::size_t>(kLineLength);

// Reads the file from where it stands a block at a time, and hands take
// each block whose every line is one the program writes. False as soon as
// a line is not, or the file proves shorter or longer than size.
template <typename Take>
bool ReadItemLines(platform::FileStream& file, std::uint64_t size, std::span<char> block,
                   Take take) {
  for (std::uint64_t taken = 0; taken < size;) {
    const std::size_t got = file.Read(block);
    // A file that shrank or grew since it was opened is read the long way.
    if (got == 0 || got % kLine != 0 || taken + got > size) return false;
    for (std::size_t at = 0; at < got; at += kLine) {
      if (!IsItemLine(block.data() + at)) return false;
    }
    take(block.first(got));
    taken += got;
  }
  char probe;
  return file.Read(std::span<char>(&probe, 1)) == 0;
}

}  // namespace

bool StreamIndexItems(const std::string& path, int capacity, const IndexVisit& visit,
                      Handing handing) {
  if (IsStandardStream(path) || !platform::FileExists(path)) return false;
  try {
    platform::FileStream file(path);
    const std::uint64_t size = file.Size();
    const std::uint64_t most = (static_cast<std::uint64_t>(capacity) + 1) * kLine;
    if (size == 0 || size % kLine != 0 || size > most) return false;
    std::vector<char> block(kBlockLines * kLine);
    if (handing == Handing::WholeFileFirst) {
      if (!ReadItemLines(file, size, block, [](std::span<char>) {})) return false;
      file.Rewind();
    }
    visit.begin(static_cast<std::size_t>(size / kLine));
    std::size_t number = 0;
    // Told only once the whole file was taken this way: otherwise the
    // reading by ReadIndex tells them.
    std::vector<LineBreakInItem> blanked;
    const bool whole = ReadItemLines(file, size, block, [&](std::span<char> lines) {
      for (std::size_t at = 0; at < lines.size(); at += kLine) {
        char* item = lines.data() + at;
        ++number;
        if (HoldsCarriageReturn(item)) {
          BlankLineBreaks(item, [&](int column, char byte) {
            blanked.push_back({number, column, byte});
          });
        }
        visit.item(number, std::string_view(item, static_cast<std::size_t>(kItemLength)));
      }
    });
    if (!whole) return false;
    for (const LineBreakInItem& blank : blanked) NoteBlanked(path, blank);
    return true;
  } catch (const platform::FileError&) {
    return false;  // ReadIndex names the failure
  }
}
