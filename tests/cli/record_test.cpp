// The record every format fills: the texts export gives an item, the item
// import builds from a record's texts as Input and Modify build one, and the refusals and
// cuts of texts no item can take.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "cli/record.h"
#include "store/pagenumber.h"

namespace {

// Held as a string so that it can stand before a title: kMark + "Zoo" is a deleted item's title
// field, the mark in its first column.
const std::string kMark(1, static_cast<char>(kDeletedMark));

// Only the texts that the cases vary are parameters; the other four are fixed. The order here
// gives the column numbers that the refusals and cuts below are checked against: title 0, page 4,
// comment 5, and deleted last.
RecordTexts Row(std::string title, std::string page = "", std::string comment = "",
                std::string deleted = "0") {
  return {title, "Keeper, A.", "Nature", "Monthly Review", page, comment, "Bob", deleted};
}

// The callers build the Row inside the same expression as the import, so its texts live until
// ImportItem returns. Views taken of a temporary Row must not be kept for a later statement.
RecordViews Views(const RecordTexts& texts) {
  RecordViews views;
  for (std::size_t column = 0; column < kRecordColumnCount; ++column) views[column] = texts[column];
  return views;
}

TEST(ImportItem, BuildsTheItemAsTheFormsDo) {
  struct Case {
    const char* name;
    RecordTexts row;
    IndexItem item;
  };
  const std::string comment288(288, 'c');
  // ComposeItem is given the page as it must stand in its four columns, so the expected side shows
  // the alignment: "12" is wanted as "  12", while "xii" and "p12", being no numbers, stay at the
  // left. Blanks go from both ends of a title, except that a deleted one keeps those in front: "
  // Tale  " becomes the mark and " Tale".
  const Case cases[] = {
      {"fields at their columns, the page right-aligned", Row("Zoo", "12"),
       ComposeItem("Zoo", "Keeper, A.", "Nature", "Monthly Review", "  12", "", "Bob")},
      {"blanks around every field are stripped",
       {"  Zoo ", " Keeper ", "Nature  ", " Monthly", " 7 ", "  a  b  ", " Bob", "0"},
       ComposeItem("Zoo", "Keeper", "Nature", "Monthly", "   7", "a  b", "Bob")},
      {"an empty page stays blank, as Modify keeps it", Row("Zoo", ""),
       ComposeItem("Zoo", "Keeper, A.", "Nature", "Monthly Review", "", "", "Bob")},
      {"a page that is no number is kept as it is", Row("Zoo", "xii"),
       ComposeItem("Zoo", "Keeper, A.", "Nature", "Monthly Review", "xii", "", "Bob")},
      {"a page that Input stores as it stands: a negative number", Row("Zoo", "-5"),
       ComposeItem("Zoo", "Keeper, A.", "Nature", "Monthly Review", "  -5", "", "Bob")},
      {"letters before a number are no number, kept", Row("Zoo", "p12"),
       ComposeItem("Zoo", "Keeper, A.", "Nature", "Monthly Review", "p12", "", "Bob")},
      {"a comment of 288 characters fills its field", Row("Zoo", "1", comment288),
       ComposeItem("Zoo", "Keeper, A.", "Nature", "Monthly Review", "   1", comment288, "Bob")},
      {"accented letters as the code page holds them", Row("Caf\xE9 \xFC", "1"),
       ComposeItem("Caf\xE9 \xFC", "Keeper, A.", "Nature", "Monthly Review", "   1", "", "Bob")},
      {"an empty deleted column is not deleted", Row("Zoo", "1", "", ""),
       ComposeItem("Zoo", "Keeper, A.", "Nature", "Monthly Review", "   1", "", "Bob")},
      {"deleted: the mark takes the title's first column", Row("Zoo", "1", "", "1"),
       ComposeItem(kMark + "Zoo", "Keeper, A.", "Nature", "Monthly Review", "   1", "", "Bob")},
      {"deleted: the blanks after the mark are the title's", Row(" Tale  ", "1", "", "1"),
       ComposeItem(kMark + " Tale", "Keeper, A.", "Nature", "Monthly Review", "   1", "", "Bob")},
      {"deleted: an empty title is the mark alone", Row("", "1", "", "1"),
       ComposeItem(kMark, "Keeper, A.", "Nature", "Monthly Review", "   1", "", "Bob")},
  };
  // With no list for cuts the import is strict: a text that does not fit throws a FieldRefusal,
  // which would end this test, so each case here must fit as it is.
  for (const Case& c : cases)
    EXPECT_EQ(ImportItem(Views(c.row), ItemRules::AsInput, nullptr), c.item) << c.name;
}

// A page of digits alone is taken without the number reader: every one of
// one to four digits stands as Modify's rule would write it, and with a
// leading zero (the last digits of a longer number) right-aligned as it is.
TEST(ImportItem, APageOfDigitsAloneIsTheNumberModifyWouldKeep) {
  // The four lengths together make 10 + 100 + 1000 + 10000 pages, which is every string of one to
  // four digits.
  for (int length = 1; length <= 4; ++length) {
    int end = 1;
    for (int i = 0; i < length; ++i) end *= 10;
    for (int n = 0; n < end; ++n) {
      std::string page = std::to_string(n);
      // Zeros in front bring the number to the length being tried: 7 at length 3 is "007". Without
      // them only numbers with no leading zero would be tested.
      page.insert(0, static_cast<std::size_t>(length) - page.size(), '0');
      // "007" is wanted as " 007", its zeros kept, whereas "0" alone is a plain number and goes by
      // StoredPage like "7" or "1234". The page is never longer than four here, so the count of
      // blanks cannot fall below zero.
      const std::string wanted = page[0] == '0' && length > 1
                                     ? std::string(4 - page.size(), ' ') + page
                                     : StoredPage(page);
      const IndexItem item = ImportItem(Views(Row("Zoo", page)), ItemRules::AsInput, nullptr);
      // An assertion that stops at the first wrong page, since one broken rule could otherwise
      // report thousands.
      ASSERT_EQ(FieldText(item, ItemField::Page), wanted) << page;
    }
  }
}

TEST(ImportItem, RefusesTextsNoItemCanTake) {
  struct Case {
    const char* name;
    RecordTexts row;
    std::size_t column;
  };
  // Length is only one ground for refusal. "12a" and "1.5" fit the four columns but start as
  // numbers that would not be stored as written, while "p12" above is no number at all and is
  // taken. The title of two blanks is empty once stripped and so refused, though an empty title is
  // taken when the item is deleted, the mark then filling its first column.
  const Case cases[] = {
      {"a 65-character title", Row(std::string(65, 't')), 0},
      {"a deleted title leaves 63 columns after the mark", Row(std::string(64, 't'), "", "", "1"),
       0},
      {"a 289-character comment", Row("Zoo", "", std::string(289, 'c')), 5},
      {"a page of five characters that is no number", Row("Zoo", "pages"), 4},
      {"a page whose leading zero Input would drop", Row("Zoo", "08123"), 4},
      {"a page of five digits, of which Input keeps four", Row("Zoo", "12345"), 4},
      {"a range", Row("Zoo", "1-22"), 4},
      {"letters after the number", Row("Zoo", "12a"), 4},
      {"a number Input reads otherwise", Row("Zoo", "1E3"), 4},
      {"a sign Input drops", Row("Zoo", "+5"), 4},
      {"a fraction", Row("Zoo", "1.5"), 4},
      {"a number in another base", Row("Zoo", "$1F"), 4},
      {"a line break", Row("Zoo", "", "one\r\ntwo"), 5},
      {"a line feed alone", Row("Zoo\nZoo"), 0},
      {"an empty title, which Input refuses", Row("  "), 0},
      {"deleted is 0 or 1", Row("Zoo", "", "", "yes"), kDeletedColumn},
  };
  for (const Case& c : cases) {
    try {
      ImportItem(Views(c.row), ItemRules::AsInput, nullptr);
      ADD_FAILURE() << "taken: " << c.name;
    } catch (const FieldRefusal& refusal) {
      // The column matters as much as the refusal: a row refused for some other field would
      // otherwise pass for the right one. An exception of another type is not caught here and
      // fails the test.
      EXPECT_EQ(refusal.column, c.column) << c.name << ": " << refusal.what();
    }
  }
}

TEST(ImportItem, EveryControlCodeIsRefusedWhereverItStandsAndNoOtherByte) {
  // Each byte at each place of a comment of two words' length and more,
  // among bytes of 255 and 126, which a carry from 255 makes look like 127
  // to a test of eight bytes at once.
  for (int code = 0; code < 256; ++code) {
    // Nineteen places are two words of eight bytes and three bytes over, so the code stands at
    // each place of a word and also in the remainder.
    for (std::size_t at = 0; at < 19; ++at) {
      std::string comment;
      for (std::size_t i = 0; i < 19; ++i) comment += i % 2 == 0 ? '\xFF' : '~';
      comment[at] = static_cast<char>(code);
      // The blank, code 32, counts as no control code: at either end of the comment it may be
      // stripped, but it must not be refused.
      const bool control = code < 32 || code == 127;
      try {
        ImportItem(Views(Row("Zoo", "", comment)), ItemRules::AsInput, nullptr);
        EXPECT_FALSE(control) << "code " << code << " at " << at << " taken";
      } catch (const FieldRefusal& refusal) {
        EXPECT_TRUE(control) << "code " << code << " at " << at << ": " << refusal.what();
        EXPECT_EQ(refusal.column, 5u) << code;
      }
    }
  }
}

TEST(ImportItem, TruncatingCutsOverLongTextsAndSaysWhich) {
  std::vector<FieldCut> cuts;
  RecordTexts row = Row(std::string(65, 't'), "pages", std::string(300, 'c'));
  // Handing over a list turns the refusal of an over-long text into a cut: 65 characters of title
  // become 64, "pages" becomes "page", and 300 characters of comment become 288.
  IndexItem item = ImportItem(Views(row), ItemRules::AsInput, &cuts);
  EXPECT_EQ(item, ComposeItem(std::string(64, 't'), "Keeper, A.", "Nature", "Monthly Review",
                              "page", std::string(288, 'c'), "Bob"));
  // Only the fields that were changed are listed, in the order of their columns. The length is
  // that of the text as given, the width that of the field.
  ASSERT_EQ(cuts.size(), 3u);
  EXPECT_EQ(cuts[0].column, 0u);
  EXPECT_EQ(cuts[0].length, 65u);
  EXPECT_EQ(cuts[0].width, 64u);
  EXPECT_EQ(cuts[1].column, 4u);
  EXPECT_EQ(cuts[2].column, 5u);
  EXPECT_EQ(cuts[2].length, 300u);
  // A page that Input's rule rewrites is stored so, and listed.
  cuts.clear();
  // The same "1E3" that is refused without a list is read as a number here: the entry keeps the
  // text as it came and the "1000" stored in its place, so the change can be reported.
  item = ImportItem(Views(Row("Zoo", "1E3 ff")), ItemRules::AsInput, &cuts);
  EXPECT_EQ(FieldText(item, ItemField::Page), "1000");
  ASSERT_EQ(cuts.size(), 1u);
  EXPECT_EQ(cuts[0].column, 4u);
  EXPECT_EQ(cuts[0].text, "1E3 ff");
  EXPECT_EQ(cuts[0].stored, "1000");
  // A line break is refused all the same.
  EXPECT_THROW(ImportItem(Views(Row("a\nb")), ItemRules::AsInput, &cuts), FieldRefusal);
}

TEST(ExportTexts, FieldsAsTheFormsShowThem) {
  // The page comes out without the blanks that align it, "  12" as "12", so that a reader of the
  // exported file sees the bare number.
  IndexItem item =
      ComposeItem("Zoo story", "Keeper, A.", "Nature", "Monthly", "  12", "A comment", "Bob");
  EXPECT_EQ(ExportTexts(item), (RecordViews{"Zoo story", "Keeper, A.", "Nature", "Monthly", "12",
                                            "A comment", "Bob", "0"}));
  // The mark leaves the title and becomes the "1" of the last column, but the blank after it
  // belongs to the title and must stay, or the item could not be rebuilt.
  IndexItem deleted = ComposeItem(kMark + " Tale", "", "", "", "xii", "", "");
  EXPECT_EQ(ExportTexts(deleted), (RecordViews{" Tale", "", "", "", "xii", "", "", "1"}));
}

// Items as Input and Modify compose them come back byte for byte.
TEST(ExportTexts, ImportGivesBackTheItem) {
  // The first item fills each field to its last column, 64 + 48 + 16 + 64 + 4 + 288 + 28 = 512
  // characters, so a field cut or moved by one would show. The deleted title of 63 characters is
  // the longest that leaves room for the mark when it is put back.
  const std::vector<IndexItem> items = {
      ComposeItem(std::string(64, 'T'), std::string(48, 'A'), std::string(16, 'C'),
                  std::string(64, 'S'), "9999", std::string(288, 'M'), std::string(28, 'L')),
      ComposeItem("Caf\xE9, \"M\xFCller\" \x80", "a", "", "", "  -5", "", ""),
      ComposeItem("Zoo", "", "", "", "", "", ""),
      ComposeItem("Zoo", "", "", "", "xii", "two  blanks", ""),
      ComposeItem(kMark + std::string(63, 'd'), "", "", "", "   0", "", ""),
      ComposeItem(kMark + " Tale of", "x", "", "", "   1", "", ""),
      ComposeItem(kMark, "", "", "", "   1", "", ""),
  };
  for (const IndexItem& item : items)
    EXPECT_EQ(ImportItem(ExportTexts(item), ItemRules::AsInput, nullptr), item);
}

}  // namespace
