// The index store: the capacity rule, the item layout, the duplicate test
// and the operations that change the table.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "store/store.h"

namespace {

constexpr std::uint64_t kMegabyte = 1024 * 1024;

// The free memory that gives S items of half of it.
constexpr std::uint64_t FreeForItems(std::uint64_t items) { return items * 2 * 512; }

// Everything but the title is fixed, so two samples differ in columns 1 to 64 alone. The page puts
// a '2' in column 196 and "Anna" starts at column 485, the places the duplicate cases below
// overwrite.
IndexItem Sample(std::string_view title) {
  return ComposeItem(title, "J. Smith", "Physics", "Optics Monthly 3/94", "  12", "good", "Anna");
}

// With H = free div 2 and S = H div 512, the capacity is ((S - 1) div 1000) * 1000, cut at 10000.
// For 4 megabytes H is 2097152, S is 4096 and 4095 div 1000 gives 4, so 4000. The S - 1 makes an
// exact thousand fall to the one below: S = 2000 gives 1000, S = 2001 gives 2000.
TEST(CapacityFor, FollowsHalfTheFreeMemoryInWholeThousands) {
  struct Case {
    std::uint64_t freeBytes;
    int capacity;
  };
  const Case cases[] = {
      {16 * kMegabyte, 10000},  // more than 10000 is cut to 10000
      {4 * kMegabyte, 4000},    // 4096 items
      {0, 0},                   // S = 0: (S - 1) div 1000 truncates to 0
      {1023, 0},                // H = 511, S = 0
      {FreeForItems(1000), 0},  // S of 1000 or less leaves no thousand
      {FreeForItems(1001), 1000},
      {FreeForItems(1001) - 1, 0},  // S = 1000 once more
      {FreeForItems(2000), 1000},
      {FreeForItems(2001), 2000},
      {FreeForItems(10001), 10000},
      {FreeForItems(20001), 10000},
      {24ull * 1024 * kMegabyte, 10000},  // needs more than 32 bits
      {UINT64_MAX, 10000},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CapacityFor(c.freeBytes), c.capacity) << "free bytes " << c.freeBytes;
  }
}

// Each line takes 514 bytes, 512 characters of item and the CR LF behind them. RoomLeft counts
// against the capacity, so the extra slot does not show in it.
TEST(IndexStore, StartsEmptyWithOneSlotMoreThanItsCapacity) {
  IndexStore store(3000);
  EXPECT_EQ(store.Capacity(), 3000);
  EXPECT_EQ(store.ItemCount(), 0);
  EXPECT_EQ(store.RoomLeft(), 3000);
  EXPECT_FALSE(store.Modified);
  EXPECT_EQ(store.SlotLines().size(), 3001u);
  EXPECT_EQ(store.LineMemory().size(), 3001u * 514u);
}

// Every line of the store's memory belongs to exactly one slot.
void ExpectEachLineOnce(IndexStore& store) {
  // Sorting a copy leaves the store's own slot order alone. Place k must then hold the start of
  // line k; if two slots shared a line, another line would be missing and an address would be out
  // of place.
  std::vector<char*> lines = store.SlotLines();
  std::sort(lines.begin(), lines.end());
  for (std::size_t k = 0; k < lines.size(); ++k) {
    ASSERT_EQ(lines[k], store.LineMemory().data() + k * 514) << "line " << k;
  }
}

// Columns count from 1, and each field must start where the one before ended, so there is neither
// gap nor overlap. Page starts at 193 with width 4 and ends at 193 + 4 - 1 = 196, the end of the
// duplicate key: widening a field up to Page would change what counts as a duplicate.
TEST(ItemLayout, FieldsTileTheItemInOrder) {
  int next = 1;
  for (int f = 0; f < kFieldCount; ++f) {
    FieldColumns columns = ColumnsOf(static_cast<ItemField>(f));
    EXPECT_EQ(columns.first, next) << "field " << f;
    EXPECT_GT(columns.width, 0);
    next = columns.first + columns.width;
  }
  EXPECT_EQ(next, kItemLength + 1);
  EXPECT_EQ(ColumnsOf(ItemField::Page).first + ColumnsOf(ItemField::Page).width - 1,
            kDuplicateKeyLength);
}

TEST(ComposeItem, EmptyTextsGiveBlanks) {
  EXPECT_EQ(ComposeItem("", "", "", "", "", "", ""), std::string(512, ' '));
}

// Text plus padding gives the field's width, 5 + 59 = 64 for the title. FieldText returns the
// padding too, so a caller who wants the bare text has to strip it.
TEST(ComposeItem, PlacesEachTextAtItsColumnsPaddedWithBlanks) {
  IndexItem item = ComposeItem("Title", "Authors", "Cat", "Source", "  12", "Note", "Bob");
  ASSERT_EQ(item.size(), 512u);
  EXPECT_EQ(FieldText(item, ItemField::Title), "Title" + std::string(59, ' '));
  EXPECT_EQ(FieldText(item, ItemField::Authors), "Authors" + std::string(41, ' '));
  EXPECT_EQ(FieldText(item, ItemField::Category), "Cat" + std::string(13, ' '));
  EXPECT_EQ(FieldText(item, ItemField::Source), "Source" + std::string(58, ' '));
  EXPECT_EQ(FieldText(item, ItemField::Page), "  12");
  EXPECT_EQ(FieldText(item, ItemField::Comment), "Note" + std::string(284, ' '));
  EXPECT_EQ(FieldText(item, ItemField::OnLoanTo), "Bob" + std::string(25, ' '));
}

TEST(ComposeItem, CutsOverLongTextsAtTheirFieldsWidth) {
  const std::string longText(600, 'x');
  IndexItem item = ComposeItem(std::string(600, 'T'), std::string(600, 'A'), longText, longText,
                               "123456", longText, std::string(600, 'L'));
  ASSERT_EQ(item.size(), 512u);
  EXPECT_EQ(FieldText(item, ItemField::Title), std::string(64, 'T'));
  EXPECT_EQ(FieldText(item, ItemField::Authors), std::string(48, 'A'));
  EXPECT_EQ(FieldText(item, ItemField::Page), "1234");
  EXPECT_EQ(FieldText(item, ItemField::OnLoanTo), std::string(28, 'L'));
}

// Seventy characters fill the title's 64 columns and leave 6 for the authors. A field that begins
// beyond the item's end gives an empty text, not an error.
TEST(FieldText, GivesWhatThereIsOfAShortItem) {
  EXPECT_EQ(FieldText("abc", ItemField::Title), "abc");
  EXPECT_EQ(FieldText(std::string(70, 'a'), ItemField::Authors), std::string(6, 'a'));
  EXPECT_EQ(FieldText("abc", ItemField::OnLoanTo), "");
  EXPECT_EQ(FieldText("", ItemField::Title), "");
}

// Puts stored into column `column` (1-based) of a copy of the sample and
// candidate into the same column of another copy.
struct DuplicateCase {
  const char* what;
  int column;
  std::string stored;
  std::string candidate;
  bool duplicate;
};

// The duplicate key says the same as the test: equal keys, duplicates.
TEST(IsDuplicate, ComparesTheFirst196CharactersWithLettersFolded) {
  // Folding pairs A to Z and the bytes 192 to 222 with the bytes 32 higher. The rows just outside
  // those ranges are also 32 apart and must stay different: 191 and 223, 223 and 255, '@' (64) and
  // '`' (96), '[' (91) and '{' (123).
  const DuplicateCase cases[] = {
      {"identical", 1, "Lasers", "Lasers", true},
      {"letter case", 1, "lasers in use", "LASERS IN USE", true},
      {"ANSI capitals 192-222 against 224-254", 1, "\xC0\xC9\xD6\xDE", "\xE0\xE9\xF6\xFE", true},
      {"ANSI small letters against capitals", 1, "\xE0\xFE", "\xC0\xDE", true},
      {"191 is no capital", 1, "\xBF", "\xDF", false},
      {"223 is no capital", 1, "\xDF", "\xFF", false},
      {"@ is no capital", 1, "@", "`", false},
      {"[ is no capital", 1, "[", "{", false},
      {"a different title", 1, "Lasers", "Masers", false},
      {"a different page in column 196", 196, "2", "3", false},
      {"a different comment from column 197", 197, "kept", "lent", true},
      {"a different borrower", 485, "Anna", "Bert", true},
  };
  for (const DuplicateCase& c : cases) {
    IndexItem stored = Sample("x");
    IndexItem candidate = stored;
    // As many characters go out as come in, so the later columns do not shift and the length stays
    // 512. Column 196 is index 195.
    stored.replace(static_cast<std::size_t>(c.column - 1), c.stored.size(), c.stored);
    candidate.replace(static_cast<std::size_t>(c.column - 1), c.candidate.size(), c.candidate);
    ASSERT_EQ(stored.size(), 512u);
    ASSERT_EQ(candidate.size(), 512u);
    IndexStore store(1000);
    // The item under test goes in second, so a match has to be found beyond slot 0.
    store.AppendItem(Sample("another"));
    store.AppendItem(stored);
    EXPECT_EQ(store.IsDuplicate(candidate), c.duplicate) << c.what;
    EXPECT_EQ(DuplicateKey(stored) == DuplicateKey(candidate), c.duplicate) << c.what;
  }
}

// Both functions must agree on each row. An "x" with 7, 8 or 9 blanks behind it makes 8, 9 or 10
// bytes, around the size of an eight-byte word.
TEST(Stripped, DropsTheBlanksAtBothEndsOnly) {
  struct Case {
    std::string text;
    std::string stripped;
  };
  const Case cases[] = {
      {"", ""},
      {"        ", ""},
      {std::string(300, ' '), ""},
      {"a", "a"},
      {"  a b  ", "a b"},
      {std::string(17, ' ') + "x  y" + std::string(23, ' '), "x  y"},
      {"x" + std::string(8, ' '), "x"},
      {"x" + std::string(7, ' '), "x"},
      {"x" + std::string(9, ' '), "x"},
      {"\t x \t", "\t x \t"},  // only blanks are stripped
      {std::string(283, 'c') + std::string(5, ' '), std::string(283, 'c')},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Stripped(c.text), c.stripped) << "[" << c.text << "]";
    EXPECT_EQ(StrippedView(c.text), c.stripped) << "[" << c.text << "]";
  }
}

// The padding is passed a word and four words at a time: the text ends
// after its last byte that is no blank wherever that byte lies in a word,
// in a run of four words or in the bytes before the first whole word, and
// whatever the byte is (a byte that differs from a blank in one bit only
// among them).
TEST(WithoutTrailingBlanks, EndsAfterTheLastByteThatIsNoBlank) {
  // Against the blank, 0x20, '\0' lacks that one bit, '!' (0x21) has the lowest bit added and 0xA0
  // the highest. A comparison that lost a bit would take one of them for padding.
  const char lastBytes[] = {'x', '\0', '\xA0', '!', '\x21', '\t'};
  for (std::size_t length = 0; length <= 80; ++length) {
    EXPECT_EQ(WithoutTrailingBlanks(std::string(length, ' ')), "") << length;
    for (std::size_t last = 0; last < length; ++last) {
      for (char byte : lastBytes) {
        std::string text(length, ' ');
        // With last = 8 the letters stand at 0, 3 and 6, and index 7 is a blank right before the
        // last byte. The result must keep it, so the scan from the end has to stop at the first
        // byte that is no blank.
        for (std::size_t i = 0; i < last; i += 3) text[i] = 'a';  // blanks inside stay
        text[last] = byte;
        EXPECT_EQ(WithoutTrailingBlanks(text), text.substr(0, last + 1))
            << "length " << length << ", last " << last << ", byte " << int(byte);
      }
    }
  }
}

TEST(IsDuplicate, LooksOnlyAtStoredItems) {
  IndexStore store(1000);
  EXPECT_FALSE(store.IsDuplicate(Sample("Lasers")));
  // A leftover beyond the last item is no item.
  store.AppendItem(Sample("Lasers"));
  // Lowering the count leaves the text in its line: with the count back at 1 the same item is
  // found again. The search is bounded by the count, not by what the lines hold.
  store.SetItemCount(0);
  EXPECT_FALSE(store.IsDuplicate(Sample("Lasers")));
  store.SetItemCount(1);
  EXPECT_TRUE(store.IsDuplicate(Sample("LASERS")));
  store.ResetItems();
  EXPECT_FALSE(store.IsDuplicate(Sample("Lasers")));
}

// "Short" gets 507 blanks and the 600 characters are cut to 512, which keeps the CR LF at
// characters 513 and 514. The composed "SHORT" matches the padded item, while the bare five
// characters do not, so IsDuplicate needs a composed item.
TEST(AppendItem, KeepsEveryItemAt512CharactersEndedByCrLf) {
  IndexStore store(1000);
  store.AppendItem("Short");
  store.AppendItem(std::string(600, 'L'));
  EXPECT_EQ(store.ItemAt(0), "Short" + std::string(507, ' '));
  EXPECT_EQ(store.ItemAt(1), std::string(512, 'L'));
  EXPECT_EQ(store.LineAt(1), std::string(512, 'L') + "\r\n");
  EXPECT_TRUE(store.IsDuplicate(ComposeItem("SHORT", "", "", "", "", "", "")));
  EXPECT_FALSE(store.IsDuplicate("Short")) << "a shorter candidate is no item";
  EXPECT_FALSE(store.IsDuplicate(""));
}

TEST(AppendItem, StoresAfterTheLastItemAndSetsModified) {
  IndexStore store(1000);
  EXPECT_TRUE(store.AppendItem(Sample("one")));
  EXPECT_TRUE(store.AppendItem(Sample("two")));
  EXPECT_EQ(store.ItemCount(), 2);
  EXPECT_EQ(store.RoomLeft(), 998);
  EXPECT_EQ(store.ItemAt(0), Sample("one"));
  EXPECT_EQ(store.ItemAt(1), Sample("two"));
  EXPECT_TRUE(store.Modified);
}

// RoomLeft is 0 before the first append, yet that append succeeds and takes it to -1. The return
// value is what tells whether an item was stored; a refusal leaves count, item, Modified and slots
// as they were.
TEST(AppendItem, RefusesWhenEverySlotHoldsAnItem) {
  IndexStore store(0);  // a single slot
  ASSERT_TRUE(store.AppendItem(Sample("one")));
  EXPECT_EQ(store.RoomLeft(), -1);
  store.Modified = false;
  EXPECT_FALSE(store.AppendItem(Sample("two")));
  EXPECT_EQ(store.ItemCount(), 1);
  EXPECT_EQ(store.ItemAt(0), Sample("one"));
  EXPECT_FALSE(store.Modified);
  EXPECT_EQ(store.SlotLines().size(), 1u);
}

TEST(AppendItem, FillsAllCapPlusOneSlots) {
  IndexStore store(1000);
  for (int i = 0; i < 1001; ++i) ASSERT_TRUE(store.AppendItem(Sample(std::to_string(i))));
  EXPECT_FALSE(store.AppendItem(Sample("one more")));
  EXPECT_EQ(store.ItemCount(), 1001);
  EXPECT_EQ(store.ItemAt(1000), Sample("1000"));
}

// Modified is cleared after the appends, which set it themselves, so that ReplaceItem must be what
// raises it again. The index counts from 0.
TEST(ReplaceItem, ReplacesTheSlotAndSetsModified) {
  IndexStore store(1000);
  store.AppendItem(Sample("one"));
  store.AppendItem(Sample("two"));
  store.Modified = false;
  store.ReplaceItem(1, Sample("three"));
  EXPECT_EQ(store.ItemAt(0), Sample("one"));
  EXPECT_EQ(store.ItemAt(1), Sample("three"));
  EXPECT_EQ(store.ItemCount(), 2);
  EXPECT_TRUE(store.Modified);
}

// Compaction drops the item marked "\xFB", so slot 0 then refers to the second line of memory.
// ResetItems has to put the references back as well as empty the table.
TEST(ResetItems, EmptiesEverySlotAndKeepsModified) {
  for (bool modified : {false, true}) {
    IndexStore store(1000);
    store.AppendItem(Sample("\xFB one"));
    store.AppendItem(Sample("two"));
    store.CompactDeleted();  // slots and lines no longer in step
    store.Modified = modified;
    store.ResetItems();
    EXPECT_EQ(store.ItemCount(), 0);
    EXPECT_EQ(store.Capacity(), 1000);
    EXPECT_EQ(store.Modified, modified);
    // Reading relies on it: every slot is on its own line again.
    for (std::size_t k = 0; k < store.SlotLines().size(); ++k) {
      ASSERT_EQ(store.SlotLines()[k], store.LineMemory().data() + k * 514) << "slot " << k;
    }
  }
}

TEST(CompactDeleted, KeepsTheUndeletedItemsInOrder) {
  for (bool modified : {false, true}) {
    IndexStore store(1000);
    const std::string mark(1, static_cast<char>(kDeletedMark));
    for (const std::string& title : {std::string("a"), mark + "b", std::string("c"), mark + "d",
                                     mark + "e", std::string("f")}) {
      store.AppendItem(Sample(title));
    }
    store.Modified = modified;
    store.CompactDeleted();
    ASSERT_EQ(store.ItemCount(), 3);
    EXPECT_EQ(store.ItemAt(0), Sample("a"));
    EXPECT_EQ(store.ItemAt(1), Sample("c"));
    EXPECT_EQ(store.ItemAt(2), Sample("f"));
    EXPECT_EQ(store.Modified, modified);
    ExpectEachLineOnce(store);
    EXPECT_TRUE(store.AppendItem(Sample("g")));
    EXPECT_EQ(store.ItemAt(3), Sample("g"));
    EXPECT_EQ(store.ItemAt(2), Sample("f")) << "a new item takes a line of its own";
  }
}

// The mark in second place does not count, and 0xFA, one below the mark, is an ordinary first
// character.
TEST(CompactDeleted, OnlyTheFirstCharacterMarksAnItemDeleted) {
  IndexStore store(1000);
  IndexItem marked = Sample("x");
  marked[0] = static_cast<char>(kDeletedMark);
  IndexItem markedLater = Sample("x\xFB");
  store.AppendItem(marked);
  store.AppendItem(markedLater);
  store.AppendItem(Sample("\xFA"));
  store.CompactDeleted();
  ASSERT_EQ(store.ItemCount(), 2);
  EXPECT_EQ(store.ItemAt(0), markedLater);
  EXPECT_EQ(store.ItemAt(1), Sample("\xFA"));
}

// The single slot holds the deleted item. Compaction must give it back, or the append would be
// refused as in a full store.
TEST(CompactDeleted, AllDeletedLeavesNoItem) {
  IndexStore store(0);
  store.AppendItem(Sample("\xFB"));
  store.CompactDeleted();
  EXPECT_EQ(store.ItemCount(), 0);
  EXPECT_TRUE(store.AppendItem(Sample("again")));
  EXPECT_EQ(store.ItemAt(0), Sample("again"));
}

}  // namespace

namespace {

// The watcher of the lines is told once, before the first operation that
// writes a line or gives the memory up, and never by one that only reads
// them or moves the table's references.
TEST(WatchLines, IsToldOnceBeforeTheLinesFirstChange) {
  struct Case {
    const char* what;
    void (*act)(IndexStore&);
    bool told;
  };
  const Case cases[] = {
      {"reading an item", [](IndexStore& s) { (void)s.ItemAt(1); }, false},
      {"compacting", [](IndexStore& s) { s.CompactDeleted(); }, false},
      {"sorting the references",
       [](IndexStore& s) { std::swap(s.SlotLines()[0], s.SlotLines()[1]); }, false},
      {"appending", [](IndexStore& s) { s.AppendItem(Sample("New")); }, true},
      {"replacing", [](IndexStore& s) { s.ReplaceItem(0, Sample("New")); }, true},
      {"emptying", [](IndexStore& s) { s.ResetItems(); }, true},
      {"telling it", [](IndexStore& s) { s.TellLinesWatcher(); }, true},
      {"a store moved over it", [](IndexStore& s) { s = IndexStore(3); }, true},
  };
  for (const Case& c : cases) {
    IndexStore store(5);
    store.AppendItem(Sample("A"));
    store.AppendItem(Sample("B"));
    const std::string before(store.ItemAt(0));
    int told = 0;
    std::string seen;
    // The callback copies the first line at the moment it is called. Were it called after the
    // write, replacing or emptying would show the changed text; on a move the old memory must
    // still be in place.
    store.WatchLines([&] {
      ++told;
      seen = std::string(store.LineMemory().data(), kItemLength);
    });
    c.act(store);
    EXPECT_EQ(told, c.told ? 1 : 0) << c.what;
    if (c.told) {
      EXPECT_EQ(seen, before) << c.what << ": told before the change";
    }
    // This append writes a line in each case. If act told nobody it brings the count to 1;
    // otherwise the count stays at 1, so a watcher has to register again to be told again.
    store.AppendItem(Sample("Again"));
    EXPECT_EQ(told, 1) << c.what << ": told once, then forgotten";
  }
  // Unwatched, and at the store's end.
  int told = 0;
  {
    IndexStore store(2);
    store.WatchLines([&] { ++told; });
    store.UnwatchLines();
    store.AppendItem(Sample("A"));
    // The append before this counted nothing because of UnwatchLines. This second watcher is
    // called when the store is destroyed, which is why told is declared outside the block.
    store.WatchLines([&] { ++told; });
  }
  EXPECT_EQ(told, 1);
}

}  // namespace
