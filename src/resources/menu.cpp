// The menu bar MENU_1. The Modify, Find and Sort submenus list Source first
// and Title fourth while their ids run in field order; the command table
// reads the field from the id, so "&Source" there selects the Title field.
#include <vector>

#include "resources/resources.h"

namespace resources {

namespace {

using platform::MenuItem;

MenuItem Command(const char* text, int id) { return MenuItem{text, id, false, false, {}}; }
MenuItem Separator() { return MenuItem{"", 0, true, false, {}}; }
MenuItem Submenu(const char* text, std::vector<MenuItem> items, bool right = false) {
  return MenuItem{text, 0, false, right, std::move(items)};
}

std::vector<MenuItem> BuildMenu() {
  return {
      Submenu("&File",
              {Command("<&R>ead", 1), Command("<&W>rite", 2), Command("Write <&A>s", 3),
               Separator(), Submenu("<&V>iew", {Command("Inde&X", 200), Command("&Item", 201)}),
               Submenu("<&P>rint", {Command("Inde&X", 230), Command("&Item", 231)}), Separator(),
               Command("si<&Z>e", 5), Command("<&K>lear", 6), Separator(), Command("e<&X>it", 7)}),
      Submenu("&Data", {Command("<&I>nput", 10),
                        Submenu("<&M>odify", {Command("&Source", 220), Command("&Author(s)", 221),
                                              Command("&Category", 222), Command("&Title", 223),
                                              Command("&Page #", 224), Command("&Komment", 225)}),
                        Submenu("<&F>ind", {Command("&Source", 240), Command("&Author(s)", 241),
                                            Command("&Category", 242), Command("&Title", 243),
                                            Command("&Page #", 244), Command("&Komment", 245),
                                            Separator(), Command("&Everything", 246)}),
                        Submenu("<&S>ort", {Command("&Source", 210), Command("&Author(s)", 211),
                                            Command("&Category", 212), Command("&Title", 213)})}),
      Submenu("<&U>tilities", {Command("&Free Space", 20), Command("&Copy File(s)", 21),
                               Command("&Kill File(s)", 22), Command("Re&Name File", 23),
                               Command("&Make Folder", 24), Command("&Directory [Change]", 25)}),
      Submenu("&Help",
              {Command("on <&C>ontents", 30), Command("on <&H>elp", 31), Separator(),
               Command("About", 32), Command("<&D>OS", 33), Separator(), Command("<&Q>uit", 7)},
              true),
  };
}

}  // namespace

const std::vector<MenuItem>& Menu() {
  static const std::vector<MenuItem> menu = BuildMenu();
  return menu;
}

}  // namespace resources
