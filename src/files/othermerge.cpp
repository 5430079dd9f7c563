// Reading the other program's version, the merge into memory and its
// report.
#include "files/othermerge.h"

#include <span>
#include <string_view>
#include <vector>

#include "platform/dialogs.h"
#include "platform/files.h"
#include "shell/ask.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "store/format.h"
#include "store/merge.h"
#include "store/store.h"

namespace {

// The items of an index's lines.
std::vector<std::string_view> ItemsOfLines(std::string_view lines) {
  std::vector<std::string_view> items;
  items.reserve(lines.size() / kLineLength);
  // Steps by whole lines and leaves out an incomplete one at the end. Each item is a view without
  // its line end, so the text behind lines must outlive the result.
  for (std::size_t at = 0; at + kLineLength <= lines.size(); at += kLineLength) {
    items.push_back(lines.substr(at, kItemLength));
  }
  return items;
}

std::string CountsText(const MergeResult& result) {
  std::string text = "Merged: +" + Decimal(result.counts.added) + " -" +
                     Decimal(result.counts.removed) + " ~" + Decimal(result.counts.changed);
  // The conflicts are named only when there are some: "Merged: +3 -1 ~2" without them, "Merged: +3
  // -1 ~2, 1 both" with one.
  if (!result.conflicts.empty()) {
    text += ", " + Decimal(static_cast<long long>(result.conflicts.size())) + " both";
  }
  return text;
}

}  // namespace

std::optional<OtherVersion> ReadOtherVersion(const std::string& path) {
  platform::FileStamp stamp;
  std::string bytes;
  try {
    // The stamp comes from the same call as the bytes, so that the two describe one state of the
    // file.
    bytes = platform::ReadFileStart(path, ReadLimit(g_store.Capacity()), &stamp);
  } catch (const platform::FileError&) {
    return std::nullopt;
  }
  // The bytes are loaded into a store of their own, so the items in memory stay untouched until
  // MergeIntoMemory replaces them. The progress is ignored.
  IndexStore items(g_store.Capacity());
  const ReadOutcome outcome = LoadPieces(bytes, items, [](int) {});
  // An index emptied there is its items all removed; bytes that hold no
  // item are no index to merge.
  const bool emptied = outcome == ReadOutcome::Empty && bytes.empty();
  if (outcome != ReadOutcome::Items && !emptied) return std::nullopt;
  const std::uint64_t hash = platform::HashBytes(bytes);
  // The lambda holds the hash by value because bytes is gone once this function returns.
  OtherVersion other{platform::ExpectedFile{stamp, [hash] { return hash; }}, {}};
  // The lines are written anew from the loaded items, which gives them the fixed length that
  // ItemsOfLines cuts by, whatever form the file had. For an emptied index they stay empty.
  if (outcome == ReadOutcome::Items) other.lines = FormatIndexFile(items);
  return other;
}

bool MergeIntoMemory(const std::string& base, const OtherVersion& other, std::string* report) {
  const std::vector<std::string_view> baseItems = ItemsOfLines(base);
  const std::vector<std::string_view> ours = ItemsOf(g_store);
  const std::vector<std::string_view> theirs = ItemsOfLines(other.lines);
  // The three lists are views: into base, the store and other.lines. All three must stay unchanged
  // while the merge runs.
  const MergeResult result = MergeItems(baseItems, ours, theirs, g_store.Capacity());
  if (result.outcome == MergeOutcome::OverCapacity) {
    PlayWave(Wave::Refusal);
    Ask(Capitals(g_store.CurrentName) + " merged would hold " + Decimal(result.itemCount) +
            " items, more than " + Decimal(g_store.Capacity() + 1) + "!" + kLineBreak +
            "Nothing was written.",
        platform::MessageButtons::Ok);
    return false;
  }
  // The store is emptied only here, after the refusal above has returned, so a merge that does not
  // fit costs no items.
  g_store.ResetItems();
  for (int slot = 0; slot < result.itemCount; ++slot) g_store.AppendItem(result.ItemAt(slot));
  // The merged items are not on disk yet, so they count as unsaved.
  g_store.Modified = true;
  *report = CountsText(result);
  return true;
}
