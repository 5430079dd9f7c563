// Sorting on the scripted platform: the keys in unsigned byte order from the
// field to the end of the item, the field by menu item or list, the order
// list, the refusals, and the deleted items dropped.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;
using ::testing::EndsWith;
using ::testing::HasSubstr;

constexpr int kAscending = 2, kDescending = 3;
// Positions in "SORT|-|&Title|&Author(s)|&Category|&Source".
constexpr int kTitle = 2, kCategory = 4;

const std::string kMark(1, '\xFB');

class SortTest : public SessionTest {
 protected:
  // Starts with the items read from Folio.idx.
  void StartWith(const std::vector<std::string>& items) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(items));
    script::Answer(platform::Answer::Ok);  // the "contains n items" report
  }
  static std::vector<std::string> Items() {
    std::vector<std::string> items;
    for (int slot = 0; slot < g_store.ItemCount(); ++slot) {
      items.emplace_back(g_store.ItemAt(slot));
    }
    return items;
  }
  static std::vector<std::string> Titles() {
    std::vector<std::string> titles;
    for (const std::string& item : Items()) titles.push_back(FieldText(item, ItemField::Title));
    return titles;
  }
  // The sounds, choice lists, cursors and status texts from the first list on.
  static std::vector<std::string> SortStory() {
    std::vector<std::string> lines =
        script::Lines({"sound", "choice", "cursor", "text", "panel main status", "wait"});
    std::vector<std::string> story;
    bool started = false;
    for (const std::string& line : lines) {
      if (line.find("choice") == 0) started = true;
      if (started && (line.rfind("text", 0) != 0 || line.find("(7,") != std::string::npos)) {
        story.push_back(line);
      }
    }
    return story;
  }
};

std::vector<std::string> Padded(const std::vector<std::string>& titles) {
  std::vector<std::string> out;
  for (const std::string& t : titles) out.push_back(t + std::string(64 - t.size(), ' '));
  return out;
}

TEST_F(SortTest, TitlesSortByUnsignedBytesWithNoFoldingOfCase) {
  struct Case {
    std::vector<std::string> titles;
    int order;
    std::vector<std::string> sorted;
  };
  const Case cases[] = {
      {{"Art Deco", "Art"}, kAscending, {"Art", "Art Deco"}},  // the blank is below "D"
      {{"apple", "Zoo"}, kAscending, {"Zoo", "apple"}},        // capitals before small letters
      {{"Animal Farm", "1984"}, kAscending, {"1984", "Animal Farm"}},
      {{"Zoo", "apple"}, kDescending, {"apple", "Zoo"}},
      {{"\xC9"
        "clair",
        "zebra", "Art"},
       kAscending,
       {"Art", "zebra",
        "\xC9"
        "clair"}},
      {{"Art",
        "\xC9"
        "clair",
        "Zoo", "apple", "Art Deco"},
       kDescending,
       {"\xC9"
        "clair",
        "apple", "Zoo", "Art Deco", "Art"}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    std::vector<std::string> items;
    for (const std::string& title : c.titles) items.push_back(fixture::Item(title));
    StartWith(items);
    script::Char('s');
    script::Choose(kTitle);
    script::Choose(c.order);
    script::Run();
    EXPECT_EQ(Titles(), Padded(c.sorted)) << c.titles.front() << " " << c.order;
    EXPECT_TRUE(g_store.Modified);
  }
}

TEST_F(SortTest, TheKeyRunsFromTheFieldToTheEndOfTheItem) {
  // The same category: the source decides, then the page and the comment;
  // the title, left of the category, takes no part.
  const std::string a = ComposeItem("Zebra", "", "Design", "Alpha Monthly", "  12", "", "");
  const std::string b = ComposeItem("Apple", "", "Design", "Beta Weekly", "   3", "", "");
  const std::string c = ComposeItem("Mango", "", "Design", "Beta Weekly", "  12", "first", "");
  const std::string d = ComposeItem("Kiwi", "", "Design", "Beta Weekly", "  12", "second", "");
  const std::string e = ComposeItem("Aaa", "", "Art", "Zeta", "", "", "");
  StartWith({d, c, b, a, e});
  script::Char('S');
  script::Choose(kCategory);
  script::Choose(kAscending);
  script::Run();
  EXPECT_THAT(Items(), ElementsAre(e, a, b, c, d));
}

TEST_F(SortTest, ChosenOrderShowsItsWorkAndLeavesTheFileAlone) {
  const std::vector<std::string> items = {fixture::Item("Zoo"), fixture::Item("Art")};
  StartWith(items);
  script::Command(909, platform::CommandSource::Toolbar);
  script::Choose(kTitle);
  script::Choose(kAscending);
  script::Run();
  // Both lists are centred on (276, 225), the middle of a main window 451
  // high; the repaint empties the status panel. The status text is told to
  // the panel, but the repaint covers it before the screen is next drawn,
  // so it is never drawn.
  EXPECT_THAT(
      SortStory(),
      ElementsAre("choice (243,180) \"SORT|-|&Title|&Author(s)|&Category|&Source\" -> "
                  "2",
                  "sound WAVE_1", "choice (240,193) \"SORT Order|-|&Ascending|&Descending\" -> 2",
                  "cursor busy",
                  "panel main status (0,383)-(344,403) \"SORTing ... Data in memory!\"",
                  "panel main status (0,383)-(344,403) \"\"", "cursor arrow"))
      << script::Dump();
  EXPECT_EQ(script::Lines({"sound"}).back(), "sound WAVE_1");
  EXPECT_EQ(g_shell.commandWord, "Sort");
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), fixture::IdxBytes(items));
}

TEST_F(SortTest, DeletedItemsAreDroppedAndModifiedIsSetWhenNothingIsLeftToSort) {
  StartWith({fixture::Item(kMark + "Gone"), fixture::Item("Kept")});
  script::Char('s');
  script::Choose(kTitle);
  script::Choose(kDescending);
  script::Run();
  EXPECT_THAT(Titles(), ElementsAreArray(Padded({"Kept"})));
  EXPECT_TRUE(g_store.Modified);
}

TEST_F(SortTest, DeletedItemsGoWhereverTheyStand) {
  StartWith({fixture::Item("Cc"), fixture::Item(kMark + "Aa"), fixture::Item("Bb"),
             fixture::Item(kMark + "Zz"), fixture::Item("Aa")});
  script::Char('s');
  script::Choose(kTitle);
  script::Choose(kAscending);
  script::Run();
  EXPECT_THAT(Titles(), ElementsAreArray(Padded({"Aa", "Bb", "Cc"})));
}

TEST_F(SortTest, ADismissedListChangesNothing) {
  // A dismissed order list ends without a sound; a dismissed field list
  // refuses with WAVE_2. The heading counts as a dismissal.
  struct Case {
    std::vector<int> answers;
    std::vector<std::string> sounds;
  };
  const Case cases[] = {
      {{kTitle, 0}, {"sound WAVE_1", "sound WAVE_1"}},
      {{kTitle, 1}, {"sound WAVE_1", "sound WAVE_1"}},
      {{0}, {"sound WAVE_1", "sound WAVE_2"}},
      {{1}, {"sound WAVE_1", "sound WAVE_2"}},
  };
  const std::vector<std::string> items = {fixture::Item("Zoo"), fixture::Item(kMark + "Gone"),
                                          fixture::Item("Art")};
  for (const Case& c : cases) {
    script::Begin(config);
    StartWith(items);
    script::Char('s');
    for (int answer : c.answers) script::Choose(answer);
    script::Run();
    std::vector<std::string> sounds = script::Lines({"sound"});
    sounds.erase(sounds.begin(), sounds.end() - static_cast<long>(c.sounds.size()));
    EXPECT_EQ(sounds, c.sounds) << c.answers.back() << script::Dump();
    EXPECT_EQ(Items(), items);
    EXPECT_FALSE(g_store.Modified);
    EXPECT_EQ(script::Lines({"cursor"}).back(), "cursor arrow");
  }
}

TEST_F(SortTest, TooFewItemsAreRefusedBeforeAnyList) {
  struct Case {
    int items;
    std::string text;
  };
  const Case cases[] = {{1, "Sort - Needs at least 2 items to SORT!"},
                        {0, "Sort - No data in memory!"}};
  for (const Case& c : cases) {
    for (int id : {213, 909, int{'s'}}) {
      script::Begin(config);
      std::filesystem::remove(folder / "Folio.idx");
      if (c.items > 0) StartWith(fixture::Items(c.items));
      script::Command(id);
      script::Run();
      EXPECT_THAT(SortStory(), ElementsAre()) << "no list";
      std::vector<std::string> story = script::Lines({"sound", "text", "wait"});
      ASSERT_GE(story.size(), 3u);
      EXPECT_THAT(
          std::vector<std::string>(story.end() - 3, story.end()),
          ElementsAre("sound WAVE_2", EndsWith("#800000 on #C0C0C0 prefix \"" + c.text + "\""),
                      "wait 1925ms"))
          << id;
      EXPECT_EQ(g_store.ItemCount(), c.items);
      EXPECT_FALSE(g_store.Modified);
    }
  }
}

// The label of a menu item by its id, searched through the submenus.
std::string MenuText(const std::vector<platform::MenuItem>& menu, int id) {
  for (const platform::MenuItem& item : menu) {
    if (item.id == id && item.submenu.empty()) return item.text;
    std::string inner = MenuText(item.submenu, id);
    if (!inner.empty()) return inner;
  }
  return "";
}

TEST_F(SortTest, EachSortMenuItemSortsByTheFieldItNames) {
  // Each field puts the three items in a different order.
  const std::vector<std::string> items = {
      ComposeItem("A", "c", "b", "c", "", "", ""),
      ComposeItem("B", "a", "c", "b", "", "", ""),
      ComposeItem("C", "b", "a", "a", "", "", ""),
  };
  struct Case {
    int id;
    std::string label;
    std::vector<int> order;
  };
  const Case cases[] = {
      {210, "&Source", {2, 1, 0}},
      {211, "&Author(s)", {1, 2, 0}},
      {212, "&Category", {2, 0, 1}},
      {213, "&Title", {0, 1, 2}},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    StartWith(items);
    script::Command(c.id);
    script::Choose(kAscending);
    script::Run();
    EXPECT_EQ(MenuText(script::MainMenu(), c.id), c.label);
    EXPECT_THAT(Items(), ElementsAre(items[c.order[0]], items[c.order[1]], items[c.order[2]]))
        << c.label;
    // The menu named the field: only the order list is shown.
    EXPECT_THAT(script::Lines({"choice"}), ElementsAre(HasSubstr("SORT Order"))) << c.label;
  }
}

}  // namespace
