// merge: the three versions read as the program reads an index (the base
// may be an empty file), merged by the store's merge, the result written
// by the careful writing and each conflict named on the standard error.
#include "cli/commands/merging.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "platform/files.h"
#include "platform/text.h"
#include "store/merge.h"

namespace {

// Drives one merge from the command line to the exit status. RunMerge checks the arguments, fills
// three stores of one capacity through ReadVersion, and hands their items to MergeItems. The
// result is written before ReportConflict names each conflict, because those messages point at
// lines of the written index. A merge with conflicts ends in a thrown Refusal although its output
// stands, so that a caller such as git sees it as unresolved.
constexpr std::array<OptionSpec, 3> kOptions = {{
    {"--output", true},
    {"--force", false},
    {"--capacity", true},
}};

// How a conflict names each field, in the order of MergeField.
constexpr std::array<std::string_view, kMergeFieldCount> kMergeFieldNames = {
    "first column (the deletion mark or the title's first letter)",
    "title",
    "authors",
    "category",
    "source",
    "page",
    "comment",
    "on loan to",
};

// The items of the index at path; none for an empty file (a base of an
// index added on both sides, as git gives it).
void ReadVersion(const std::string& path, IndexStore& store, bool mayBeEmpty) {
  // Only a base that is a named, existing file is tested for emptiness. Standard input and a
  // missing file go straight to ReadIndex, which deals with them as for any other index.
  if (mayBeEmpty && !IsStandardStream(path) && platform::FileExists(path)) {
    try {
      // One byte is enough to tell an empty file from any other. The early return leaves the store
      // as it was constructed.
      if (platform::ReadFileStart(path, 1).empty()) return;
    } catch (const platform::FileError& error) {
      throw Refusal(path, error.text);
    }
  }
  ReadIndex(path, store);
}

// The item's title as the list shows it, in UTF-8 and without blanks.
std::string ShownTitle(std::string_view item) {
  const std::string title = Stripped(FieldText(item, ItemField::Title));
  if (!IsDeleted(item)) return platform::AnsiToUtf8(title);
  // The mark is the title's first byte, so a deleted title holds at least that byte and substr(1)
  // stays in range. The byte is dropped and its face put there instead, outside the code page
  // conversion.
  return std::string(kDeletedMarkFace) + platform::AnsiToUtf8(std::string_view(title).substr(1));
}

// "OUT:LINE:COLUMN: conflict: ...", the line that of the item in OUT.
void ReportConflict(const std::string& output, const MergeResult& result,
                    const MergeConflict& conflict) {
  const std::string_view item = result.ItemAt(conflict.item);
  const std::string title = "\"" + ShownTitle(item) + "\"";
  // Column 1 stands for the removal conflicts, which concern the whole item; only BothChanged
  // moves it to a field.
  TextPlace place{conflict.item + 1, 1};
  std::string what;
  switch (conflict.kind) {
    case ConflictKind::BothChanged:
      place.column = kMergeFieldColumns[static_cast<std::size_t>(conflict.field)].first;
      what = std::string(kMergeFieldNames[static_cast<std::size_t>(conflict.field)]) + " of " +
             title + " changed differently on both sides; ours kept";
      break;
    case ConflictKind::RemovedInOurs:
      what = title + " removed in ours and changed in theirs; theirs kept";
      break;
    case ConflictKind::RemovedInTheirs:
      what = title + " removed in theirs and changed in ours; ours kept";
      break;
  }
  // The title is passed as an argument, never as part of the format, so a % in it prints as it is.
  std::fprintf(stderr, "folioset-cli: %s: conflict: %s\n", Where(output, place).c_str(),
               what.c_str());
}

void RunMerge(const Arguments& args) {
  const std::string& basePath = args.words[0];
  const std::string& oursPath = args.words[1];
  const std::string& theirsPath = args.words[2];
  // Standard input can be read through only once, so a second "-" would find nothing left.
  if (std::count_if(args.words.begin(), args.words.end(), IsStandardStream) > 1) {
    throw UsageError("only one of BASE, OURS and THEIRS can be the standard input");
  }
  if (!args.Has("--output")) throw UsageError("--output OUT is needed");
  const std::string output = args.Value("--output");
  const bool force = args.Has("--force");
  // Tested before any input is read, so a refused output costs no merging.
  RefuseExisting(output, force);
  const int capacity = CapacityOption(args);
  IndexStore base(capacity), ours(capacity), theirs(capacity);
  ReadVersion(basePath, base, true);
  ReadVersion(oursPath, ours, false);
  ReadVersion(theirsPath, theirs, false);
  const MergeResult result = MergeItems(ItemsOf(base), ItemsOf(ours), ItemsOf(theirs), capacity);
  // For messages only; the writing below still needs the path as given.
  const std::string shown = IsStandardStream(output) ? "standard output" : output;
  // Thrown ahead of the writing, so an OUT that is also OURS keeps its content. The limit is one
  // above the capacity: at capacity 1000, 1001 items fit and 1002 are refused.
  if (result.outcome == MergeOutcome::OverCapacity) {
    throw Refusal(shown, "not written: the merged index holds " + std::to_string(result.itemCount) +
                             " items, more than the " + std::to_string(capacity + 1) +
                             " an index holds at capacity " + std::to_string(capacity));
  }
  // All three inputs are in memory by now, which is what lets OUT replace OURS.
  WriteIndexImage(output, result.image, false);
  if (result.conflicts.empty()) return;
  for (const MergeConflict& conflict : result.conflicts) ReportConflict(shown, result, conflict);
  const std::size_t n = result.conflicts.size();
  // Reached only after the result is written, and it undoes nothing; it serves to give exit status
  // 1. One conflict reads "1 conflict", two read "2 conflicts".
  throw Refusal(shown, "merged with " + std::to_string(n) + " conflict" + (n == 1 ? "" : "s") +
                           ", each resolved as told above");
}

}  // namespace

// The word count of 3 matters to RunMerge, which takes words 0 to 2 without checking that they are
// there.
const CommandSpec kMergeCommand = {
    "merge",
    "merge BASE OURS THEIRS --output OUT [--force] [--capacity N]",
    "Merges two versions of an index, OURS and THEIRS, item by item by the\n"
    "version both were made from, BASE (which may be an empty file: an index\n"
    "added on both sides), and writes the result to OUT by the careful\n"
    "writing (OUT may be OURS, with --force). Items are paired by Title to\n"
    "Page, letter case aside, as Input's duplicate test compares them; an\n"
    "item marked deleted pairs with the item it was. A paired item merges\n"
    "field by field: what one side changed comes in, what both changed alike\n"
    "stays, and what both changed differently is a conflict that keeps ours.\n"
    "Items added on either side are kept; an item removed on one side is\n"
    "removed unless the other changed it (a conflict: the changed item is\n"
    "kept). A side that changed nothing gives the other exactly; otherwise\n"
    "the order is ours, or theirs when only THEIRS was sorted.\n"
    "\n"
    "Exit status: 0 merged; 1 merged with conflicts (each named on the\n"
    "standard error by the line of its item in OUT, the column of its field,\n"
    "and which side was kept), or refused (a result larger than the index\n"
    "holds is not written); 2 a usage error.\n"
    "\n"
    "As git's merge driver, with *.idx merge=folioset in .gitattributes:\n"
    "  git config merge.folioset.driver 'folioset-cli merge %O %A %B --output %A --force'\n"
    "\n"
    "  --output OUT   where the merged index goes (\"-\": the standard output)\n"
    "  --force        replace an existing OUT\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    3,
    RunMerge};
