// The string table: the status texts of the menu items (numbered by the
// item's id) and the toolbar's tooltips (numbered by the button's id less
// 100). Ids 21 to 23 carry texts that do not match their menu items'
// labels; the items show them all the same, since texts are found by id.
#include <string_view>

#include "resources/commandids.h"
#include "resources/resources.h"

namespace resources {

namespace {

using namespace command_id;

// Maps a number to a fixed text, for menu commands and toolbar buttons alike. Both kinds share one
// table and one lookup, which works because button numbers are lowered by the tooltip offset into
// a range the menu ids do not use. The lookup compares ids one by one, so the order of the entries
// has no meaning, but each id should appear once.
struct StringEntry {
  int id;
  std::string_view text;
};

// Ids come from the shared constants, so renumbering a command there carries its text along. The
// tooltips run from 900 - 100 = 800 for Read to 914 - 100 = 814 for Exit, clear of the menu's ids,
// which end at 246. kExit needs a single entry although two menu items use it.
constexpr StringEntry kStringTable[] = {
    {kRead, "Read in a new index file"},
    {kWrite, "Write index file to disk with old name"},
    {kWriteAs, "Write index file to disk with new name"},
    {kSize, "Size of the index file in memory"},
    {kClear, "Clear memory && reset file to zero"},
    {kExit, "Exit/Quit/Alt+F4"},
    {kInput, "Enter a new recipe item"},
    {kFreeSpace, "Free space on a disk or drive"},
    {kCopyFiles, "Rename a file"},
    {kKillFiles, "Copy/Move file(s)"},
    {kRenameFile, "Erase file(s)"},
    {kMakeFolder, "Create a folder"},
    {kChangeFolder, "Directory [Change]"},
    {kHelpContents, "Help on contents"},
    {kHelpOnHelp, "Help on Help"},
    {kAbout, "Credit info"},
    {kDosPrompt, "DOS command line"},
    {kViewIndex, "View the index file in memory"},
    {kViewItem, "View an item from the index file"},
    {kSortFirst, "Sort index file based on Source"},
    {kSortFirst + 1, "Sort index file based on Author(s)"},
    {kSortFirst + 2, "Sort index file based on Category"},
    {kSortFirst + 3, "Sort index file based on Title"},
    {kModifyFirst, "Modify index file searching on Source"},
    {kModifyFirst + 1, "Modify index file searching on Author(s)"},
    {kModifyFirst + 2, "Modify index file searching on Category"},
    {kModifyFirst + 3, "Modify index file searching on Title"},
    {kModifyFirst + 4, "Modify index file searching on Page #"},
    {kModifyFirst + 5, "Modify index file searching on Komment"},
    {kPrintIndex, "Print the index file in memory"},
    {kPrintItem, "Print an item from the index file"},
    {kFindFirst, "Find item in index file based on Source"},
    {kFindFirst + 1, "Find item in index file based on Author(s)"},
    {kFindFirst + 2, "Find item in index file based on Category"},
    {kFindFirst + 3, "Find item in index file based on Title"},
    {kFindFirst + 4, "Find item in index file based on Page #"},
    {kFindFirst + 5, "Find item in index file based on Komment"},
    {kFindEverything, "Check whole string in searching index file"},
    {kReadTool - kTooltipOffset, "Read"},
    {kWriteTool - kTooltipOffset, "Write"},
    {kViewTool - kTooltipOffset, "View"},
    {kPrintTool - kTooltipOffset, "Print"},
    {kSizeTool - kTooltipOffset, "Size"},
    {kClearTool - kTooltipOffset, "Klear"},
    {kInputTool - kTooltipOffset, "Input"},
    {kModifyTool - kTooltipOffset, "Modify"},
    {kFindTool - kTooltipOffset, "Find"},
    {kSortTool - kTooltipOffset, "Sort"},
    {kUtilitiesTool - kTooltipOffset, "Utilities"},
    {kDosTool - kTooltipOffset, "DOS"},
    {kAboutTool - kTooltipOffset, "About"},
    {kHelpTool - kTooltipOffset, "Help"},
    {kExitTool - kTooltipOffset, "Exit"},
    {2445, "Find item in index file based on Comment"},
};

}  // namespace

// Returns the first match, so a second entry with the same id would never be seen. The view points
// at a string literal and stays valid for the whole run.
std::string_view StringText(int id) {
  for (const StringEntry& entry : kStringTable) {
    if (entry.id == id) return entry.text;
  }
  // An id without an entry, such as the 0 of separators and submenus, gives an empty view whose
  // data pointer is null; test it for emptiness before using that pointer.
  return {};
}

}  // namespace resources
