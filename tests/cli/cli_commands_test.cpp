// folioset-cli run as a user runs it: exit statuses and messages, what each
// command prints, the import of the CSV cases, the round trip byte for byte,
// and sort against the program's own sort of the same items.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_folder.h"
#include "cli_run.h"
#include "fixtures.h"
#include "store/format.h"
#include "store/slotsort.h"

namespace {

// Code 251 as a one-byte string, so that a marked title can be written as kMark + "oo". IsDeleted
// looks at an item's first byte alone, so the mark counts only at the very start of the title.
const std::string kMark(1, static_cast<char>(kDeletedMark));
constexpr char kHeader[] = "title,authors,category,source,page,comment,on_loan,deleted\r\n";

std::string IndexOf(const std::vector<IndexItem>& items) { return fixture::IdxBytes(items); }

// Adds nothing to its base but a name of its own, under which GoogleTest groups and filters these
// tests.
class CliTest : public CliFolderTest {};

// Status 2 stands for a command line that cannot be carried out as given, 1 for a file that fails
// it, and 0 for success or help. A command that is added or changed has to keep to these three,
// since the table checks the status and the message together.
TEST_F(CliTest, ExitStatuses) {
  Write("a.idx", IndexOf({fixture::Item("Zoo"), fixture::Item("Ant")}));
  // A directory whose name ends like an index file's, so that the refusal has to come from what it
  // is and not from its name.
  std::filesystem::create_directory(Path("folder.idx"));
  struct Case {
    std::vector<std::string> args;
    int status;
    // Compared as a prefix only. An empty one therefore matches whatever was written, so the rows
    // with status 0 make no claim about the standard error.
    std::string err;  // the start of the standard error
  };
  // Several rows of status 2 name files that were not made here (b.idx, a.csv): the fault in the
  // command line has to be reported before a missing file is. The values lie just past a limit:
  // 10001 is one over kMaxCapacity, and "12345" is one character longer than the four columns of
  // Page. /dev/zero has no end, so it must be turned away by its kind and not by reading it.
  const Case cases[] = {
      {{"--help"}, 0, ""},
      {{"check", "--help"}, 0, ""},
      {{"import", "x.csv", "-h"}, 0, ""},
      {{"check", "a.idx"}, 0, ""},
      {{}, 2, "folioset-cli: no command given\n"},
      {{"fold", "a.idx"}, 2, "folioset-cli: no command \"fold\"\n"},
      {{"check"}, 2, "folioset-cli: check: expected 1 argument, got 0\n"},
      {{"check", "a.idx", "b.idx"}, 2, "folioset-cli: check: expected 1 argument, got 2\n"},
      {{"check", "a.idx", "--by", "title"}, 2, "folioset-cli: check: unknown option --by\n"},
      {{"check", "a.idx", "--capacity", "10001"}, 2, "folioset-cli: check: --capacity takes"},
      {{"check", "a.idx", "--capacity=x"}, 2, "folioset-cli: check: --capacity takes"},
      {{"check", "a.idx", "--capacity"}, 2, "folioset-cli: check: --capacity needs a value\n"},
      {{"sort", "a.idx"}, 2, "folioset-cli: sort: --by title|authors|category|source is needed"},
      {{"sort", "a.idx", "--by", "page"}, 2, "folioset-cli: sort: --by takes"},
      {{"sort", "a.idx", "--by=title", "--descending=yes"},
       2,
       "folioset-cli: sort: --descending takes no value"},
      {{"find", "a.idx", "shelf", "x"}, 2, "folioset-cli: find: no search field \"shelf\""},
      {{"find", "a.idx", "title", ""}, 2, "folioset-cli: find: the search text is empty"},
      {{"find", "a.idx", "title", "\xE2\x98\x83"}, 2, "folioset-cli: find: the search text holds"},
      {{"find", "a.idx", "page", "12345"},
       2,
       "folioset-cli: find: the search text is longer than the 4"},
      {{"import", "a.csv"}, 2, "folioset-cli: import: --output FILE is needed"},
      {{"check", "none.idx"}, 1, "folioset-cli: none.idx: No such file or directory\n"},
      {{"check", "folder.idx"}, 1, "folioset-cli: folder.idx: Is a directory\n"},
      {{"list", "/dev/zero"}, 1, "folioset-cli: /dev/zero: Not a regular file\n"},
  };
  for (const Case& c : cases) {
    cli_run::Result result = Cli(c.args);
    // The first argument only labels a failure; the case without arguments has none to take, hence
    // the test for empty.
    std::string command = c.args.empty() ? "" : c.args[0];
    EXPECT_EQ(result.status, c.status) << command << " " << result.err;
    EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << command;
    // The status is tested first because back() needs at least one argument, and the case without
    // arguments expects 2. The leading "-" then picks the help rows and passes over the plain
    // check of a.idx, which prints its counts instead of the usage.
    if (c.status == 0 && c.args.back().starts_with("-")) {
      EXPECT_TRUE(result.out.starts_with("Usage: folioset-cli ")) << command;
    }
    // A usage fault must leave the standard output empty, so that a script that pipes it on is not
    // handed half a result.
    if (c.status == 2) {
      EXPECT_EQ(result.out, "") << command;
    }
  }
}

// Folding adds 32 to codes 65-90 and 192-222, so 0xC9 (201) becomes 0xE9 (233) and items 5 and 6
// are equal. Each repeat is reported against the first item with its key: item 7 names 1, not 3.
// Item 2 starts with the mark in place of the "Z", and 251 lies outside both ranges, so it repeats
// nothing.
TEST_F(CliTest, CheckCountsDeletedItemsAndDuplicatesAsInputRefusesThem) {
  Write("a.idx", IndexOf({fixture::Item("Zoo"), fixture::Item(kMark + "oo"), fixture::Item("ZOO"),
                          fixture::Item("Ant"), fixture::Item("\xC9t\xE9"),
                          fixture::Item("\xE9T\xC9"), fixture::Item("zoo")}));
  cli_run::Result result = Cli({"check", "a.idx"});
  EXPECT_EQ(result.status, 0);
  EXPECT_EQ(result.out,
            "items: 7\ndeleted: 1 (2)\nduplicates: 3 (3 repeats 1, 6 repeats 5, 7 repeats 1)\n");
  // With nothing to name, the lists in parentheses are left out altogether and only the counts
  // remain.
  Write("b.idx", IndexOf({fixture::Item("Zoo")}));
  EXPECT_EQ(Cli({"check", "b.idx"}).out, "items: 1\ndeleted: 0\nduplicates: 0\n");
  // Texts that differ where no letter case can make them equal: "@" and
  // "`", "[" and "{", "1" and the control code 17 each differ by 32 too.
  Write("c.idx", IndexOf({fixture::Item("a@"), fixture::Item("a`"), fixture::Item("[1"),
                          fixture::Item("{\x11"), fixture::Item("A@")}));
  // Item 5 alone folds to an earlier one: "A" (65) gains 32 and becomes "a", while "@" (64) and
  // "[" (91) stand just outside the range 65 to 90 and keep their codes.
  EXPECT_EQ(Cli({"check", "c.idx"}).out, "items: 5\ndeleted: 0\nduplicates: 1 (5 repeats 1)\n");
}

// A file as the program writes it is read a block of lines at a time; any
// other is read by the piece rule. Both give the same items, and a fault
// past the first blocks is refused with nothing printed.
TEST_F(CliTest, CheckAndExportReadEveryFileAsTheProgramDoes) {
  // Titles run through 250 numbers over 300 items, so items 251 to 300 repeat items 1 to 50. That
  // gives the 50 duplicates expected below, the first of them "251 repeats 1".
  std::vector<IndexItem> items;
  for (int i = 0; i < 300; ++i) {
    items.push_back(ComposeItem("Title " + std::to_string(i % 250), "A", "", "", "   1", "", ""));
  }
  const std::string whole = IndexOf(items);
  // Offset of the first byte of item 200: the 199 lines before it at 514 bytes each, 102286 in
  // all.
  const std::size_t line200 = 199 * kLineLength;
  std::string split = whole;  // item 200 as two 256-byte lines
  // The added CR LF moves every later line two bytes on, so from here the items no longer lie at
  // multiples of 514.
  split.insert(line200 + 256, "\r\n");
  const std::string variants[] = {whole, fixture::IdxBytes(items, true), split};
  Write("f.idx", whole);
  const cli_run::Result check = Cli({"check", "f.idx"});
  const cli_run::Result exported = Cli({"export", "f.idx"});
  EXPECT_TRUE(check.out.starts_with("items: 300\ndeleted: 0\nduplicates: 50 (251 repeats 1,"))
      << check.out;
  // Each variant must give the output already taken from f.idx. Comparing inside EXPECT_TRUE keeps
  // a failure to the variant's number, where EXPECT_EQ would print two whole exports.
  for (std::size_t v = 0; v < std::size(variants); ++v) {
    Write("g.idx", variants[v]);
    EXPECT_TRUE(Cli({"check", "g.idx"}).out == check.out) << "variant " << v;
    EXPECT_TRUE(Cli({"export", "g.idx"}).out == exported.out) << "variant " << v;
  }
  std::string corrupt = whole;
  // Takes one character out of item 200, leaving a line of 511. The 199 items before it are whole,
  // so a command that printed while it read would already have put something on the standard
  // output.
  corrupt.erase(line200 + 10, 1);
  Write("h.idx", corrupt);
  for (const char* command : {"check", "export"}) {
    cli_run::Result result = Cli({command, "h.idx"});
    EXPECT_EQ(result.status, 1) << command;
    EXPECT_TRUE(result.err.starts_with("folioset-cli: h.idx:200:1: item 200 is not one whole"))
        << command << ": " << result.err;
    EXPECT_EQ(result.out, "") << command;
  }
}

// Export writes its text as it makes it, many blocks of it for an index of
// 4000 items. A file the program did not write, found so only at its last
// item, is refused with nothing written, to the standard output or to OUT,
// in every format; a whole one gives the same text to OUT as to the
// standard output.
TEST_F(CliTest, AnExportRefusedAtTheLastItemWritesNothing) {
  // Enough items for the text to run over many blocks. The comments alone, 200 characters in each
  // of 4000 items, come to 800000 bytes in whichever format.
  constexpr int kItems = 4000;
  std::vector<IndexItem> items;
  for (int i = 1; i <= kItems; ++i) {
    items.push_back(ComposeItem("Title " + std::to_string(i), "Author, A.", "Cat", "Monthly, 3",
                                "  12", std::string(200, 'c'), ""));
  }
  std::string lastBroken = IndexOf(items);  // a line feed in the last item: no item line
  // Overwrites a byte instead of adding one, so the file keeps its length of 4000 times 514 and
  // every line end stays in its place. Neither the size nor the last two bytes give the fault
  // away; it shows only when the characters of the last item are looked at.
  lastBroken[(kItems - 1) * kLineLength + 300] = '\n';
  Write("whole.idx", IndexOf(items));
  Write("broken.idx", lastBroken);
  for (const char* format : {"csv", "ris", "jsonl"}) {
    const cli_run::Result whole = Cli({"export", "whole.idx", "--format", format});
    ASSERT_EQ(whole.status, 0) << format << ": " << whole.err;
    // Guards the test itself: with 256 KiB of text or less, an export that held everything back in
    // one buffer could pass below without showing that the check comes before the writing.
    ASSERT_GT(whole.out.size(), 4u << 16) << format;
    ASSERT_EQ(Cli({"export", "whole.idx", "--format", format, "--output", "out", "--force"}).status,
              0);
    EXPECT_TRUE(Read("out") == whole.out) << format;
    // The good export must be gone before the broken one is tried, or the check that no "out"
    // exists would find this file and fail.
    std::remove(Path("out").c_str());
    // "-" stands for the standard output. Both targets have to stay untouched when the last item
    // is refused.
    for (const char* output : {"-", "out"}) {
      const cli_run::Result broken =
          Cli({"export", "broken.idx", "--format", format, "--output", output});
      EXPECT_EQ(broken.status, 1) << format << " " << output;
      EXPECT_TRUE(broken.err.starts_with("folioset-cli: broken.idx:4000:1: item 4000 is not one"))
          << format << " " << output << ": " << broken.err;
      EXPECT_TRUE(broken.out.empty()) << format << " " << output << ": " << broken.out.size();
      EXPECT_FALSE(Exists("out")) << format;
    }
  }
}

// A carriage return inside an item, as another program may leave one: each
// item laid out over two lines, the second beginning with a CR (the item's
// character 261, which a written line would lose), or one at column 100 of
// a file laid out as the program writes it. Every command reads it as a
// blank and names item and column on the standard error, and what sort
// writes reads back whole, with no note.
TEST_F(CliTest, ALineBreakInsideAnItemIsReadAsABlankAndSaidSo) {
  // The first line has 260 characters and ends in a lone line feed; the second has the CR and 251
  // more, 252 in all, and ends in CR LF. Together they make the 512 of one item, with the CR as
  // its character 261.
  auto twoLines = [](char first, char second) {
    return std::string(260, first) + "\n\r" + std::string(251, second) + "\r\n";
  };
  // The item of b's comes first, so that the sort by title further down has to exchange the two.
  Write("split.idx", twoLines('b', 'B') + twoLines('a', 'A'));
  IndexItem inside = fixture::Item("Inside");
  // Index 99 is column 100, as the notes count columns from 1. The line keeps its 514 bytes, so
  // this file still has the layout the program writes.
  inside[99] = '\r';
  Write("lines.idx", IndexOf({fixture::Item("Clean"), inside}));
  auto note = [](const std::string& file, int item, int column) {
    return "folioset-cli: " + file + ": item " + std::to_string(item) + ", column " +
           std::to_string(column) + ": a carriage return inside the item, read as a blank\n";
  };
  const std::string splitNotes = note("split.idx", 1, 261) + note("split.idx", 2, 261);
  // "FILE" holds the place of the file's name, which the loop puts in at index 1 of its own copy
  // of the command. The export is JSON Lines because the CSV's rows end in CR LF, and the check
  // for carriage returns in the output would then fail on the row ends.
  const std::vector<std::vector<std::string>> commands = {
      {"check", "FILE"}, {"export", "FILE", "--format", "jsonl"}, {"list", "FILE"}};
  for (std::vector<std::string> command : commands) {
    for (const char* file : {"split.idx", "lines.idx"}) {
      command[1] = file;
      const cli_run::Result result = Cli(command);
      EXPECT_EQ(result.status, 0) << command[0] << " " << file << ": " << result.err;
      // Wrapping the name in std::string compares the characters; two plain char pointers would be
      // compared by address.
      EXPECT_EQ(result.err, file == std::string("split.idx") ? splitNotes : note(file, 2, 100))
          << command[0];
      EXPECT_EQ(result.out.find('\r'), std::string::npos) << command[0] << " " << file;
    }
  }
  EXPECT_EQ(Cli({"check", "split.idx"}).out, "items: 2\ndeleted: 0\nduplicates: 0\n");
  const std::string jsonl = Cli({"export", "split.idx", "--format", "jsonl"}).out;
  // The break lies at column 261, inside Comment, so the title must come out as its 64 letters
  // with the authors right behind it, not shifted by a character.
  EXPECT_NE(jsonl.find(std::string(4, 'b') + "\",\"authors\""), std::string::npos) << jsonl;

  const cli_run::Result sorted = Cli({"sort", "split.idx", "--by", "title"});
  ASSERT_EQ(sorted.status, 0) << sorted.err;
  EXPECT_EQ(sorted.err, splitNotes);
  // What sort must write for such an item: a blank at column 261 where the CR was, 260 + 1 + 251 =
  // 512 characters, and one CR LF at the end.
  auto blanked = [](char first, char second) {
    return std::string(260, first) + " " + std::string(251, second) + "\r\n";
  };
  EXPECT_EQ(Read("split.idx"), blanked('a', 'A') + blanked('b', 'B'));
  // Reads the sorted file back, since a CR carried over into it would bring the notes up again at
  // every later command.
  const cli_run::Result again = Cli({"check", "split.idx"});
  EXPECT_EQ(again.status, 0);
  EXPECT_EQ(again.err, "") << "what sort wrote holds no line break";
}

// The format's own corrupt and too long files, each refused at the line
// where the first item that cannot be taken begins.
TEST_F(CliTest, CheckRefusesCorruptAndTooLongFilesNamingTheLine) {
  const std::string whole = fixture::IdxBytes({fixture::Item("One"), fixture::Item("Two")});
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> options;
    std::string err;
  };
  const Case cases[] = {
      {"a short line",
       whole + std::string(500, 'x') + "\r\n" + whole,
       {},
       "folioset-cli: f.idx:3:1: item 3 is not one whole 512-character line"},
      {"a long line",
       std::string(600, 'x') + "\r\n",
       {},
       "folioset-cli: f.idx:1:1: item 1 is not one whole 512-character line"},
      {"a piece without its partner",
       whole + std::string(261, 'x'),
       {},
       "folioset-cli: f.idx:3:1: item 3 is not one whole"},
      {"a pair inside a line",
       whole + std::string(300, 'y') + "\r\n",
       {},
       "folioset-cli: f.idx:3:1: item 3 is not one whole"},
      {"more items than the capacity holds",
       fixture::IdxBytes(fixture::Items(4)),
       {"--capacity", "2"},
       "folioset-cli: f.idx:4:1: more than 3 items, the most an index holds at capacity 2\n"},
      {"corrupt before it is too long",
       std::string(100, 'z') + "\r\n" + fixture::IdxBytes(fixture::Items(4)),
       {"--capacity", "2"},
       "folioset-cli: f.idx:1:1: item 1 is not one whole"},
      {"empty", "", {}, "folioset-cli: f.idx: empty: there is no item in it\n"},
  };
  for (const Case& c : cases) {
    Write("f.idx", c.bytes);
    std::vector<std::string> args = {"check", "f.idx"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    cli_run::Result result = Cli(args);
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.err.substr(0, c.err.size()), c.err) << c.name << ": " << result.err;
    // Exactly one line of message: reading stops at the first fault, and no second one follows
    // from it.
    EXPECT_EQ(std::count(result.err.begin(), result.err.end(), '\n'), 1) << c.name;
    EXPECT_EQ(result.out, "") << c.name;
  }
  // Two 256-byte lines are one item by the piece rule, so the failure is
  // named at the line where its item begins.
  Write("f.idx", whole + std::string(256, 'a') + "\r\n" + std::string(256, 'b') + "\r\n" +
                     std::string(10, 'c') + "\r\n");
  EXPECT_EQ(Cli({"check", "f.idx"}).err.substr(0, 26), "folioset-cli: f.idx:5:1: i");
}

TEST_F(CliTest, ListPrintsTheListLinesInUtf8) {
  // The title is written as two literals because a hexadecimal escape takes in every hex digit
  // after it: "\xFBdeleted" would read the "de" as part of the code.
  Write("a.idx", IndexOf({fixture::Item("Caf\xE9 \x80"), fixture::Item(kMark + "\xFB"
                                                                               "deleted")}));
  cli_run::Result result = Cli({"list", "a.idx"});
  EXPECT_EQ(result.status, 0);
  // Padding is counted in characters of the item, not in bytes of the output. "Café €" is 6 of the
  // 512 although it takes 9 bytes in UTF-8, and the marked title is 9: the mark, one letter and
  // "deleted".
  const std::string padding1(512 - 6, ' ');
  const std::string padding2(512 - 9, ' ');
  // The mark keeps the face the list window gives it; the same code later
  // in the title is the code page's own letter.
  EXPECT_EQ(result.out, "   1 Caf\xC3\xA9 \xE2\x82\xAC" + padding1 + "\n" +
                            "   2 \xE2\x88\x9A\xC3\xBB"
                            "deleted" +
                            padding2 + "\n");
}

TEST_F(CliTest, FindUsesTheFieldsFoldingAndStarOfFind) {
  // Each item holds something that one of the searches must find or pass over. "éTÉ" stands among
  // the authors of item 2 so that a title search misses it and a search of everything does not.
  // "Bob" and "Robert" differ in that only the second contains "rob".
  const std::vector<IndexItem> items = {
      ComposeItem("\xC9t\xE9 story", "Keeper", "", "", "  12", "", "Bob"),
      ComposeItem("Winter", "\xE9T\xC9", "", "", "   3", "cold", ""),
      ComposeItem("Summer", "Sun", "", "", "  12", "", "Robert"),
  };
  Write("a.idx", IndexOf(items));
  // Reduces a result to the numbers of the items found: the first four characters of each line,
  // joined with ";". The step goes to just after the next line feed, and the loop ends when that
  // is the end of the output. No match gives an empty string, and it still has to exit with status
  // 0.
  auto numbers = [this](const std::vector<std::string>& args) {
    cli_run::Result result = Cli(args);
    EXPECT_EQ(result.status, 0) << result.err;
    std::string found;
    for (std::size_t at = 0; at < result.out.size(); at = result.out.find('\n', at) + 1) {
      found += result.out.substr(at, 4) + ";";
    }
    return found;
  };
  // The search text arrives in UTF-8 while the items are kept in the ANSI code page, so it must be
  // converted before it is folded. Folding the UTF-8 bytes would find nothing here.
  EXPECT_EQ(numbers({"find", "a.idx", "title", "\xC3\xA9T\xC3\x89"}), "   1;");  // éTÉ
  EXPECT_EQ(numbers({"find", "a.idx", "everything", "\xC3\xA9t\xC3\xA9"}), "   1;   2;");
  // The search looks for a run inside the slot, so "12" is found in "  12" without the blanks
  // being typed.
  EXPECT_EQ(numbers({"find", "a.idx", "page", "12"}), "   1;   3;");
  // Comment runs on into the first columns of On loan to.
  EXPECT_EQ(numbers({"find", "a.idx", "comment", "rob"}), "   3;");
  // A lone "*" takes every item, which Matches decides from the text as entered, before it looks
  // at the field.
  EXPECT_EQ(numbers({"find", "a.idx", "authors", "*"}), "   1;   2;   3;");
  EXPECT_EQ(numbers({"find", "a.idx", "title", "autumn"}), "");
  cli_run::Result line = Cli({"find", "a.idx", "title", "winter"});
  // The gaps follow from the columns: 58 blanks fill Title's 64, then 45 of Authors, 16 of
  // Category and 64 of Source make 125. "cold" touches the page, since an item has no separators
  // between its fields.
  EXPECT_EQ(line.out, "   2 Winter" + std::string(58, ' ') + "\xC3\xA9T\xC3\x89" +
                          std::string(125, ' ') + "   3cold" + std::string(512 - 196 - 4, ' ') +
                          "\n");
}

// The program's own Sort on the same items is what the file must hold.
TEST_F(CliTest, SortGivesTheOrderOfTheProgramsSort) {
  std::vector<IndexItem> items;
  // Chosen to tell byte order from alphabetical order: " x", "10", "9", "Apple", "Eta", both
  // "Zoo", "apple", "zoo" and last "Été", whose first byte is 201. A sort that folded case would
  // put "apple" beside "Apple".
  const char* titles[] = {"zoo", "Zoo", "Apple", "apple", "\xC9t\xE9",
                          "Eta", "10",  "9",     " x",    "Zoo"};
  const char* authors[] = {"b", "a", "c", "a", "b", "c", "a", "b", "c", "a"};
  for (int i = 0; i < 10; ++i) {
    // The source number differs in each of the ten items, so no two keys are equal, whichever
    // field they start from. This matters because std::sort leaves equal keys in no fixed order,
    // and two correct sorts could then give different files. The two "Zoo" by author "a" are told
    // apart by "art" and "Nature".
    std::string category = i % 3 == 0 ? "Nature" : "art";
    items.push_back(ComposeItem(titles[i], authors[i], category, "Source " + std::to_string(9 - i),
                                "   1", "", ""));
  }
  // An eleventh item that must be missing from every sorted file, because SortItems drops the
  // marked items before it orders the rest.
  items.push_back(ComposeItem(kMark + "gone", "a", "", "", "", "", ""));
  Write("a.idx", IndexOf(items));
  const std::string original = Read("a.idx");
  struct Key {
    std::string name;
    ItemField field;
  };
  const Key keys[] = {{"title", ItemField::Title},
                      {"authors", ItemField::Authors},
                      {"category", ItemField::Category},
                      {"source", ItemField::Source}};
  for (const Key& key : keys) {
    for (SortOrder order : {SortOrder::Ascending, SortOrder::Descending}) {
      // A new store for each round, filled in the original order, so that no round starts from the
      // result of the one before.
      IndexStore store(kMaxCapacity);
      for (const IndexItem& item : items) store.AppendItem(item);
      // The columns are numbered from 1 and keyOffset from 0, so Authors at column 65 gives offset
      // 64. The key runs on from there to the end of the item.
      SortItems(store, ColumnsOf(key.field).first - 1, order);
      // All eight rounds, four keys in two directions, write to the same s.idx, so each must
      // replace the file of the round before.
      std::vector<std::string> args = {"sort",     "a.idx", "--by",   key.name,
                                       "--output", "s.idx", "--force"};
      if (order == SortOrder::Descending) args.push_back("--descending");
      cli_run::Result result = Cli(args);
      ASSERT_EQ(result.status, 0) << result.err;
      EXPECT_EQ(Read("s.idx"), FormatIndexFile(store)) << key.name;
    }
  }
  // With another file named by --output, the input must not have changed after any of the rounds.
  EXPECT_EQ(Read("a.idx"), original);
  // Sorted in place, with and without a backup.
  ASSERT_EQ(Cli({"sort", "a.idx", "--by", "title"}).status, 0);
  // Without --backup no a.id_ may appear; this is checked before the next command makes one.
  EXPECT_FALSE(Exists("a.id_"));
  const std::string sorted = Read("a.idx");
  EXPECT_NE(sorted, original);
  ASSERT_EQ(Cli({"sort", "a.idx", "--by", "source", "--backup"}).status, 0);
  // The backup holds the file as it stood just before this sort, in title order, and not the order
  // it had at the start of the test.
  EXPECT_EQ(Read("a.id_"), sorted);
}

// Two different refusals. One item is too few to sort at all. Two marked items pass that minimum,
// but dropping them leaves nothing, and writing the result would replace the file with an empty
// one, so it has to stay as it was.
TEST_F(CliTest, SortRefusesWhatSortAndWriteRefuse) {
  Write("one.idx", IndexOf({fixture::Item("Zoo")}));
  cli_run::Result one = Cli({"sort", "one.idx", "--by", "title"});
  EXPECT_EQ(one.status, 1);
  EXPECT_EQ(one.err, "folioset-cli: one.idx: needs at least 2 items to sort\n");
  const std::string gone = IndexOf({fixture::Item(kMark + "a"), fixture::Item(kMark + "b")});
  Write("gone.idx", gone);
  cli_run::Result all = Cli({"sort", "gone.idx", "--by", "title"});
  EXPECT_EQ(all.status, 1);
  EXPECT_TRUE(all.err.starts_with("folioset-cli: gone.idx: not written: no item is left"))
      << all.err;
  EXPECT_EQ(Read("gone.idx"), gone);
}

// Every field at its full width, the page right-aligned, deleted items,
// quotes, commas and letters of the code page beyond ASCII.
std::vector<IndexItem> RoundTripItems() {
  // The first item fills all 512 columns, so a character lost or shifted anywhere shows. " Tale"
  // keeps a blank right after the mark, which an import that trimmed titles would lose. "xii" is
  // no number and stays at the field's first column. "0131" has to come back with its zero,
  // although PageNumber on that text gives " 131": the leading zeros go first, then the blanks are
  // added.
  return {
      ComposeItem(std::string(64, 'T'), std::string(48, 'A'), std::string(16, 'C'),
                  std::string(64, 'S'), "9999", std::string(288, 'M'), std::string(28, 'L')),
      ComposeItem("\"Quoted\", with commas, " + std::string(40, 'q'), "M\xFCller, \xC9mile",
                  "\x80uro", "Caf\xE9 " + std::string(59, 's'), "  -5",
                  "x\"y\",z" + std::string(282, '\xE9'), "\xDF" + std::string(27, '\xFF')),
      ComposeItem(kMark + std::string(63, 'd'), std::string(48, 'a'), "", "", "   0", "", ""),
      ComposeItem(kMark + " Tale", "", "", "", "xii", "", ""),
      ComposeItem("Blank page", "", "", "", "", "", ""),
      // Input keeps the last four digits of a longer page number: 10131.
      ComposeItem("Long page", "", "", "", "0131", "", ""),
  };
}

TEST_F(CliTest, ExportThenImportGivesBackTheFileByteForByte) {
  Write("a.idx", IndexOf(RoundTripItems()));
  cli_run::Result exported = Cli({"export", "a.idx"});
  ASSERT_EQ(exported.status, 0) << exported.err;
  EXPECT_TRUE(exported.out.starts_with(kHeader));
  // Found right after a line end, so this is the start of a row: one quote opens the field, and
  // each quote inside it is doubled.
  EXPECT_NE(exported.out.find("\r\n\"\"\"Quoted\"\", with commas, "), std::string::npos);
  // Only the field with a comma in it is quoted; "€uro" next to it stands bare.
  EXPECT_NE(exported.out.find(",\"M\xC3\xBCller, \xC3\x89mile\",\xE2\x82\xACuro,"),
            std::string::npos);
  ASSERT_EQ(Cli({"export", "a.idx", "--output", "a.csv"}).status, 0);
  EXPECT_EQ(Read("a.csv"), exported.out);
  cli_run::Result imported = Cli({"import", "a.csv", "--output", "b.idx"});
  ASSERT_EQ(imported.status, 0) << imported.err;
  // An empty standard error shows that no field was cut or otherwise remarked on along the way.
  EXPECT_EQ(imported.err, "");
  EXPECT_EQ(Read("b.idx"), Read("a.idx"));
}

TEST_F(CliTest, ImportOfTheCsvCases) {
  // Completes a row after its title: the seven other fields and the line end. Two rows built with
  // it differ in the title alone, so "Zoo" and "ZOO" become duplicates.
  const std::string rest = ",Keeper,Nature,Review,12,,,0\r\n";
  struct Case {
    const char* name;
    std::string csv;
    std::vector<std::string> options;
    // Compared in full, unlike the prefixes in the other tables, so a change to the wording of a
    // message has to be made here too.
    std::string err;               // the whole standard error
    // Also decides what is expected: an empty list means refused, with status 1 and no file
    // written, and any other means status 0 and exactly these items.
    std::vector<IndexItem> items;  // the index written, when it is
  };
  const IndexItem zoo = ComposeItem("Zoo", "Keeper", "Nature", "Review", "  12", "", "");
  const Case cases[] = {
      {"quotes, commas and line feeds",
       std::string(kHeader) + "\"Zoo, \"\"the\"\"\",\"K, A\",N,S,,\"a,b\",Bob,0\r\n",
       {},
       "",
       {ComposeItem("Zoo, \"the\"", "K, A", "N", "S", "", "a,b", "Bob")}},
      {"a line break inside a field is refused where the field begins",
       std::string(kHeader) + "Zoo" + rest + "Ant,K,N,S,1,\"one\r\ntwo\",,0\r\n",
       {},
       "folioset-cli: in.csv:3:13: row 2, comment: a line break, which no item can hold\n",
       {}},
      {"a tab",
       std::string(kHeader) + "Zoo" + rest + "Ant,K,N,S,1,a\tb,,0\r\n",
       {},
       "folioset-cli: in.csv:3:13: row 2, comment: control code 9, which no item can hold\n",
       {}},
      {"a NUL",
       std::string(kHeader) + "Zoo" + rest + std::string("A\0nt", 4) + rest,
       {},
       "folioset-cli: in.csv:3:1: row 2, title: control code 0, which no item can hold\n",
       {}},
      {"a DEL",
       std::string(kHeader) + "Zoo,Keeper\x7F,Nature,Review,12,,,0\r\n",
       {},
       "folioset-cli: in.csv:2:5: row 1, authors: control code 127, which no item can hold\n",
       {}},
      {"no CSV, nor UTF-8",
       std::string(kHeader) + "\"\xFF\r\n",
       {},
       "folioset-cli: in.csv:2:1: a quoted field without its closing quote\n",
       {}},
      {"columns in any order, an empty page kept blank",
       "deleted,page,on_loan,comment,source,category,authors,title\r\n0,,,,S,C,A,Zoo\n",
       {},
       "",
       {ComposeItem("Zoo", "A", "C", "S", "", "", "")}},
      {"a comment of 288 characters",
       std::string(kHeader) + "Zoo,,,,1," + std::string(288, 'c') + ",,0\r\n",
       {},
       "",
       {ComposeItem("Zoo", "", "", "", "   1", std::string(288, 'c'), "")}},
      {"\xC3\xA9 and \xC3\xBC",
       std::string(kHeader) + "Caf\xC3\xA9,M\xC3\xBCller,,,1,,,\r\n",
       {},
       "",
       {ComposeItem("Caf\xE9", "M\xFCller", "", "", "   1", "", "")}},
      {"a byte order mark", "\xEF\xBB\xBF" + std::string(kHeader) + "Zoo" + rest, {}, "", {zoo}},
      {"a character outside the code page",
       std::string(kHeader) + "Zoo" + rest + "Caf\xC3\xA9 \xE2\x98\x83,,,,1,,,0\r\n",
       {},
       "folioset-cli: in.csv:3:6: row 2, title: U+2603 '\xE2\x98\x83', a character that "
       "Windows-1252 cannot hold\n",
       {}},
      {"a character outside the code page, in quotes and in the last column",
       std::string(kHeader) + "Zoo,,,,1,,\"Bob\",\"0\xC4\x80\"\r\n",
       {},
       "folioset-cli: in.csv:2:19: row 1, deleted: U+0100 '\xC4\x80', a character that "
       "Windows-1252 cannot hold\n",
       {}},
      {"the five codes Windows-1252 leaves unassigned, as the characters of their numbers",
       std::string(kHeader) + "Zoo \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D,,,,,,,\r\n",
       {},
       "",
       {ComposeItem("Zoo \x81\x8D\x8F\x90\x9D", "", "", "", "", "", "")}},
      {"header names in any letter case, blanks around them",
       " Title ,AUTHORS,Category\t,sOURCE,Page,Comment,On_Loan,DELETED\r\nZoo" + rest,
       {},
       "",
       {zoo}},
      {"only the title column; blank lines at the end passed over",
       "title\r\nZoo\r\nAnt\r\n\r\n  \r\n",
       {},
       "",
       {ComposeItem("Zoo", "", "", "", "", "", ""), ComposeItem("Ant", "", "", "", "", "", "")}},
      {"a blank row of empty fields at the end",
       std::string(kHeader) + "Zoo" + rest + ",,,,,,,\r\n",
       {},
       "",
       {zoo}},
      {"a blank row with rows after it",
       std::string(kHeader) + "Zoo" + rest + "\r\nAnt" + rest,
       {},
       "folioset-cli: in.csv:3:1: row 2 is blank, and rows follow it\n",
       {}},
      {"semicolons, chosen by the header",
       "title;authors;page\r\n\"Zoo; a tale\";\"Keeper, K\";12\r\n",
       {},
       "",
       {ComposeItem("Zoo; a tale", "Keeper, K", "", "", "  12", "", "")}},
      {"tabs, chosen by the header",
       "title\tpage\r\nZoo, a tale\t12\r\n",
       {},
       "",
       {ComposeItem("Zoo, a tale", "", "", "", "  12", "", "")}},
      {"semicolons given",
       "title;page\r\nZoo,Ant;12\r\n",
       {"--delimiter", ";"},
       "",
       {ComposeItem("Zoo,Ant", "", "", "", "  12", "", "")}},
      {"a tab given",
       "title\tpage\r\nZoo\ta,b\r\n",
       {"--delimiter", "tab"},
       "",
       {ComposeItem("Zoo", "", "", "", "a,b", "", "")}},
      {"a comma given for a file of semicolons",
       "title;page\r\nZoo;12\r\n",
       {"--delimiter", ","},
       "folioset-cli: in.csv:1:1: unknown column \"title;page\"; the columns are "
       "title,authors,category,source,page,comment,on_loan,deleted\n",
       {}},
      {"a byte that is no UTF-8",
       std::string(kHeader) + "Zoo" + rest + "Caf\xE9,,,,1,,,0\r\n",
       {},
       "folioset-cli: in.csv:3:4: row 2, title: a byte that is not UTF-8\n",
       {}},
      {"a 65-character title",
       std::string(kHeader) + "Zoo" + rest + std::string(65, 't') + rest,
       {},
       "folioset-cli: in.csv:3:1: row 2, title: 65 characters, more than the 64 the field holds\n",
       {}},
      {"a 65-character title cut",
       std::string(kHeader) + std::string(65, 't') + rest,
       {"--truncate"},
       "folioset-cli: in.csv:2:1: row 1, title: cut from 65 to 64 characters\n",
       {ComposeItem(std::string(64, 't'), "Keeper", "Nature", "Review", "  12", "", "")}},
      {"a duplicate row",
       std::string(kHeader) + "Zoo" + rest + "Ant" + rest + "ZOO" + rest,
       {},
       "folioset-cli: in.csv:4:1: row 3 repeats row 1 (Title to Page, letter case aside), which "
       "Input refuses\n",
       {}},
      {"a header without the title",
       "authors,category,source,comment,on_loan,deleted\r\nZoo,,,,,0\r\n",
       {},
       "folioset-cli: in.csv:1:1: the header has no column \"title\" (the columns are "
       "title,authors,category,source,page,comment,on_loan,deleted, of which only title is "
       "needed)\n",
       {}},
      {"an unknown column",
       "title,authors,category,source,page,comment,on_loan,deleted,shelf\r\n",
       {},
       "folioset-cli: in.csv:1:60: unknown column \"shelf\"; the columns are "
       "title,authors,category,source,page,comment,on_loan,deleted\n",
       {}},
      {"a column twice",
       "title,authors,category,source,page,comment,on_loan,title\r\n",
       {},
       "folioset-cli: in.csv:1:52: column \"title\" twice\n",
       {}},
      {"a column twice in another case",
       "title,page,Title\r\n",
       {},
       "folioset-cli: in.csv:1:12: column \"Title\" twice\n",
       {}},
      {"a row of the wrong length",
       std::string(kHeader) + "Zoo,Keeper\r\n",
       {},
       "folioset-cli: in.csv:2:1: row 1 has 2 fields, the header 8\n",
       {}},
      {"a row of one field",
       std::string(kHeader) + "Zoo\r\n",
       {},
       "folioset-cli: in.csv:2:1: row 1 has 1 field, the header 8\n",
       {}},
      {"an index file given by mistake",
       fixture::IdxBytes({ComposeItem("Zoo", "Keeper", "", "", "", "", "")}),
       {},
       "folioset-cli: in.csv: looks like an index file, which import does not read: it reads "
       "CSV, RIS, JSON Lines, ods or xlsx as export writes them (--format csv, ris, jsonl, ods "
       "or xlsx)\n",
       {}},
      {"an index file given by mistake as RIS",
       fixture::IdxBytes({ComposeItem("Zoo", "", "", "", "", "", "")}),
       {"--format", "ris"},
       "folioset-cli: in.csv: looks like an index file, which import does not read: it reads "
       "CSV, RIS, JSON Lines, ods or xlsx as export writes them (--format csv, ris, jsonl, ods "
       "or xlsx)\n",
       {}},
      {"no CSV",
       std::string(kHeader) + "Zoo,\"Keeper\r\n",
       {},
       "folioset-cli: in.csv:2:5: a quoted field without its closing quote\n",
       {}},
      {"more rows than the index holds",
       std::string(kHeader) + "A" + rest + "B" + rest + "C" + rest,
       {"--capacity", "1"},
       "folioset-cli: in.csv:4:1: row 3: more than 2 items, the most an index holds at capacity "
       "1\n",
       {}},
      {"a header alone",
       kHeader,
       {},
       "folioset-cli: in.csv: no row after the header: no item to write\n",
       {}},
  };
  for (const Case& c : cases) {
    Write("in.csv", c.csv);
    std::vector<std::string> args = {"import", "in.csv", "--output", "out.idx"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    cli_run::Result result = Cli(args);
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_EQ(result.status, c.items.empty() ? 1 : 0) << c.name;
    if (c.items.empty()) {
      EXPECT_FALSE(Exists("out.idx")) << c.name << ": something was written";
    } else {
      EXPECT_EQ(Read("out.idx"), IndexOf(c.items)) << c.name;
    }
    // Clears the way for the next case: a file left by a successful import would make a later
    // refusal look as if it had written something.
    std::remove(Path("out.idx").c_str());
  }
}

}  // namespace
