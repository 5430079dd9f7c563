// The menu bar MENU_1. The Modify, Find and Sort submenus list Source first
// and Title fourth while their ids run in field order; the command table
// reads the field from the id, so "&Source" there selects the Title field.
#include <vector>

#include "resources/commandids.h"
#include "resources/resources.h"

namespace resources {

namespace {

using platform::MenuItem;
using namespace command_id;

// Builds the menu bar as a tree of items, from three small helpers that each fill in one kind of
// entry. Only commands carry an id; separators and submenus have 0 and so take no number from the
// ranges the fields are counted in. The tree is put together once, on the first request, and the
// same one is handed out afterwards.
MenuItem Command(const char* text, int id) { return MenuItem{text, id, false, false, {}}; }
MenuItem Separator() { return MenuItem{"", 0, true, false, {}}; }
// The entries are taken by value and moved into the new item, so a nested submenu is complete
// before its parent is made. Setting right marks the item with the flag that Help alone uses here.
MenuItem Submenu(const char* text, std::vector<MenuItem> items, bool right = false) {
  return MenuItem{text, 0, false, right, std::move(items)};
}

// Field entries add their place to the submenu's first id: Title under Modify is 220 + 3 = 223.
// Reordering them without their offsets would change which id a label sends. Exit and Quit share
// kExit and so send the same id.
std::vector<MenuItem> BuildMenu() {
  return {
      Submenu("&File",
              {Command("<&R>ead", kRead), Command("<&W>rite", kWrite),
               Command("Write <&A>s", kWriteAs), Separator(),
               Submenu("<&V>iew", {Command("Inde&X", kViewIndex), Command("&Item", kViewItem)}),
               Submenu("<&P>rint", {Command("Inde&X", kPrintIndex), Command("&Item", kPrintItem)}),
               Separator(), Command("si<&Z>e", kSize), Command("<&K>lear", kClear), Separator(),
               Command("e<&X>it", kExit)}),
      Submenu(
          "&Data",
          {Command("<&I>nput", kInput),
           Submenu("<&M>odify",
                   {Command("&Source", kModifyFirst), Command("&Author(s)", kModifyFirst + 1),
                    Command("&Category", kModifyFirst + 2), Command("&Title", kModifyFirst + 3),
                    Command("&Page #", kModifyFirst + 4), Command("&Komment", kModifyFirst + 5)}),
           Submenu("<&F>ind",
                   {Command("&Source", kFindFirst), Command("&Author(s)", kFindFirst + 1),
                    Command("&Category", kFindFirst + 2), Command("&Title", kFindFirst + 3),
                    Command("&Page #", kFindFirst + 4), Command("&Komment", kFindFirst + 5),
                    Separator(), Command("&Everything", kFindEverything)}),
           Submenu("<&S>ort",
                   {Command("&Source", kSortFirst), Command("&Author(s)", kSortFirst + 1),
                    Command("&Category", kSortFirst + 2), Command("&Title", kSortFirst + 3)})}),
      Submenu(
          "<&U>tilities",
          {Command("&Free Space", kFreeSpace), Command("&Copy File(s)", kCopyFiles),
           Command("&Kill File(s)", kKillFiles), Command("Re&Name File", kRenameFile),
           Command("&Make Folder", kMakeFolder), Command("&Directory [Change]", kChangeFolder)}),
      Submenu("&Help",
              {Command("on <&C>ontents", kHelpContents), Command("on <&H>elp", kHelpOnHelp),
               Separator(), Command("About", kAbout), Command("<&D>OS", kDosPrompt), Separator(),
               Command("<&Q>uit", kExit)},
              true),
  };
}

}  // namespace

// The local static is built on the first call and lives until the program ends, so callers may
// keep the reference.
const std::vector<MenuItem>& Menu() {
  static const std::vector<MenuItem> menu = BuildMenu();
  return menu;
}

}  // namespace resources
