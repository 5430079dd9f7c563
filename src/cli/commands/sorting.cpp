// sort: the program's own sort of the slots, deleted items dropped, and
// its refusal of an index of a single item.
#include "cli/commands/sorting.h"

#include <array>
#include <string>

#include "cli/fieldnames.h"
#include "cli/indexfiles.h"
#include "cli/refusal.h"
#include "store/slotsort.h"

namespace {

// Carries one sort from the parsed arguments to the written index. The field and the output are
// checked before the index is read into a store, where it is sorted and then written out. The file
// identity filled in by the reading travels on to the writing, so both must name the same path for
// it to be used. Refusals are thrown, so one raised before WriteIndex leaves without starting the
// write.
constexpr std::array<OptionSpec, 6> kOptions = {{
    {"--by", true},
    {"--descending", false},
    {"--output", true},
    {"--backup", false},
    {"--force", false},
    {"--capacity", true},
}};

// The kSortKey filter means that a real column such as "page" still ends in the UsageError, not in
// a field.
ItemField SortField(const Arguments& args) {
  if (!args.Has("--by"))
    throw UsageError("--by " + FieldNameList(kSortKey, "|", "|") + " is needed");
  if (const FieldName* key = FieldNamed(args.Value("--by"), kSortKey)) return ItemFieldOf(*key);
  throw UsageError("--by takes " + FieldNameList(kSortKey, ", ", " or "));
}

void RunSort(const Arguments& args) {
  const ItemField field = SortField(args);
  const std::string& path = args.words[0];
  const std::string output = args.Has("--output") ? args.Value("--output") : path;
  // Compared as text: an OUT spelled exactly like FILE counts as sorting in place and needs no
  // --force here.
  if (output != path) RefuseExisting(output, args.Has("--force"));
  IndexStore store(CapacityOption(args));
  platform::FileIdentity read;
  ReadIndex(path, store, &read);
  // Counted before the sort drops anything, so one live item and one marked deleted pass this
  // test.
  if (store.ItemCount() < 2) throw Refusal(Shown(path), "needs at least 2 items to sort");
  // A field whose first column is 1 is sorted from offset 0.
  SortItems(store, ColumnsOf(field).first - 1,
            args.Has("--descending") ? SortOrder::Descending : SortOrder::Ascending);
  // Another program may have written the file while it was sorted here,
  // or while it is written: looked at now, and last before the rename.
  const bool overRead = output == path && !args.Has("--force") && !IsStandardStream(path);
  if (overRead) RefuseChangedSinceRead(path, read, args.Has("--force"));
  // The identity goes along only when the file just read is replaced without --force; otherwise
  // the pointer is null.
  WriteIndex(output, store, args.Has("--backup"), overRead ? &read : nullptr);
}

}  // namespace

const CommandSpec kSortCommand = {
    "sort",
    "sort FILE --by title|authors|category|source [--descending] [--output OUT] [--backup] "
    "[--force]",
    "Sorts the index FILE as Sort does: the items marked deleted dropped,\n"
    "the others ordered by the characters from the field's first column to\n"
    "the end of the item, compared as bytes. The result replaces FILE, or\n"
    "goes to OUT, by the program's careful writing; with FILE \"-\" (the\n"
    "standard input) it goes to the standard output. An index of one item is\n"
    "refused, as Sort refuses it, and so is one whose items are all deleted.\n"
    "\n"
    "  --by FIELD     the field to sort by\n"
    "  --descending   the greatest first\n"
    "  --output OUT   write the sorted index to OUT (an existing OUT needs --force)\n"
    "  --backup       the old file becomes its backup, NAME.id_\n"
    "  --force        replace an existing OUT, or write over FILE when another\n"
    "                 program changed it while it was sorted\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    1,
    RunSort};
