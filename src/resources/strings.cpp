// The string table: the status texts of the menu items (numbered by the
// item's id) and the toolbar's tooltips (numbered by the button's id less
// 100). Ids 21 to 23 carry texts that do not match their menu items'
// labels; the items show them all the same, since texts are found by id.
#include <string_view>

#include "resources/resources.h"

namespace resources {

namespace {

struct StringEntry {
  int id;
  std::string_view text;
};

constexpr StringEntry kStringTable[] = {
    {1, "Read in a new index file"},
    {2, "Write index file to disk with old name"},
    {3, "Write index file to disk with new name"},
    {5, "Size of the index file in memory"},
    {6, "Clear memory && reset file to zero"},
    {7, "Exit/Quit/Alt+F4"},
    {10, "Enter a new recipe item"},
    {20, "Free space on a disk or drive"},
    {21, "Rename a file"},
    {22, "Copy/Move file(s)"},
    {23, "Erase file(s)"},
    {24, "Create a folder"},
    {25, "Directory [Change]"},
    {30, "Help on contents"},
    {31, "Help on Help"},
    {32, "Credit info"},
    {33, "DOS command line"},
    {200, "View the index file in memory"},
    {201, "View an item from the index file"},
    {210, "Sort index file based on Source"},
    {211, "Sort index file based on Author(s)"},
    {212, "Sort index file based on Category"},
    {213, "Sort index file based on Title"},
    {220, "Modify index file searching on Source"},
    {221, "Modify index file searching on Author(s)"},
    {222, "Modify index file searching on Category"},
    {223, "Modify index file searching on Title"},
    {224, "Modify index file searching on Page #"},
    {225, "Modify index file searching on Komment"},
    {230, "Print the index file in memory"},
    {231, "Print an item from the index file"},
    {240, "Find item in index file based on Source"},
    {241, "Find item in index file based on Author(s)"},
    {242, "Find item in index file based on Category"},
    {243, "Find item in index file based on Title"},
    {244, "Find item in index file based on Page #"},
    {245, "Find item in index file based on Komment"},
    {246, "Check whole string in searching index file"},
    {800, "Read"},
    {801, "Write"},
    {802, "View"},
    {803, "Print"},
    {804, "Size"},
    {805, "Klear"},
    {806, "Input"},
    {807, "Modify"},
    {808, "Find"},
    {809, "Sort"},
    {810, "Utilities"},
    {811, "DOS"},
    {812, "About"},
    {813, "Help"},
    {814, "Exit"},
    {2445, "Find item in index file based on Comment"},
};

}  // namespace

std::string_view StringText(int id) {
  for (const StringEntry& entry : kStringTable) {
    if (entry.id == id) return entry.text;
  }
  return {};
}

}  // namespace resources
