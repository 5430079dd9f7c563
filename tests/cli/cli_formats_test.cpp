// folioset-cli's exports for other programs and their imports back: CSV
// for spreadsheets, the five codes Windows-1252 leaves unassigned, RIS for
// reference managers (read back by a RIS reader of this test's own) and
// JSON Lines (read back by Python's json module).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "cli/formats/csv/csvread.h"
#include "cli_run.h"
#include "fixtures.h"
#include "store/store.h"

namespace {

// The byte that marks a deleted item, as a string so that it can be put before a title: kMark +
// "Gone" is the title field of a deleted item "Gone". The exports below show the title without it
// and tell the deletion in a column or key of its own.
const std::string kMark(1, static_cast<char>(kDeletedMark));

// An import that must be refused: the text of the file in, the whole
// standard error.
struct RefusedImport {
  const char* name;
  const char* format;
  std::string text;
  std::string err;
  // Defaulted so that a case which needs no further option can end at err. ExpectRefused adds the
  // options after --format.
  std::vector<std::string> options = {};
};

// GoogleTest makes a new fixture object for each test, so each test starts with its own folder.
// The tool is run in that folder and given bare file names, which is why the expected messages can
// say "in:3:2" or "a.idx" instead of a path that differs from run to run.
class CliFormatsTest : public ::testing::Test {
 protected:
  std::string Path(const std::string& name) const { return folder / name; }
  void Write(const std::string& name, const std::string& bytes) const {
    fixture::WriteFile(Path(name), bytes);
  }
  std::string Read(const std::string& name) const { return fixture::ReadFile(Path(name)); }
  cli_run::Result Cli(const std::vector<std::string>& args) const {
    return cli_run::Run(args, folder.path());
  }
  // Exports a.idx with the options to out, imports it with the same
  // options to b.idx, and answers b.idx.
  std::string RoundTrip(const std::vector<std::string>& exportOptions,
                        const std::vector<std::string>& importOptions) const {
    // --force is needed because a test may call this more than once, and an output that exists is
    // otherwise refused. The files "out" and "b.idx" stay behind afterwards, and
    // PagesAsInputStoresThemComeBackThroughEveryFormat imports that "out" a second time.
    std::vector<std::string> out = {"export", "a.idx", "--output", "out", "--force"};
    out.insert(out.end(), exportOptions.begin(), exportOptions.end());
    cli_run::Result exported = Cli(out);
    // EXPECT and not ASSERT: GoogleTest's ASSERT macros return without a value, which a function
    // that returns a string does not allow. After a failure the steps go on, and the caller's
    // comparison of b.idx is likely to fail as well.
    EXPECT_EQ(exported.status, 0) << exported.err;
    std::vector<std::string> in = {"import", "out", "--output", "b.idx", "--force"};
    in.insert(in.end(), importOptions.begin(), importOptions.end());
    cli_run::Result imported = Cli(in);
    EXPECT_EQ(imported.status, 0) << imported.err;
    return Read("b.idx");
  }

  // Imports each case's text, and expects it refused with its message and
  // nothing written; answers the messages.
  std::string ExpectRefused(const std::vector<RefusedImport>& cases) const {
    // The messages are joined in the order of the cases, so that a caller can check them together,
    // as the UTF-8 test does with Python. A caller that needs only the expectations may drop the
    // result.
    std::string messages;
    for (const RefusedImport& c : cases) {
      Write("in", c.text);
      std::vector<std::string> args = {"import", "in", "--output", "out.idx", "--format", c.format};
      args.insert(args.end(), c.options.begin(), c.options.end());
      cli_run::Result result = Cli(args);
      EXPECT_EQ(result.err, c.err) << c.name;
      EXPECT_EQ(result.status, 1) << c.name;
      // access answers 0 when the file exists, so any other answer is the wanted one. Nothing
      // removes out.idx between cases: if one case did write it, the cases after it would fail
      // here too, so the first failure reported is the one to look at.
      EXPECT_NE(::access(Path("out.idx").c_str(), F_OK), 0) << c.name << ": something was written";
      messages += result.err;
    }
    return messages;
  }

  fixture::TempFolder folder;
};

// A cell that a spreadsheet would evaluate, or whose apostrophe it would
// swallow, in every field that can begin with one.
const std::vector<IndexItem> kDangerousItems = {
    ComposeItem("=HYPERLINK(\"http://x\",\"y\")", "+1 author", "-category", "@source", "  -5",
                "=1+2", "@lender"),
    ComposeItem("'quoted' title", "'", "a=b", "x-y", "   7", "-", "+"),
    ComposeItem(kMark + "=deleted", "", "", "", "", "", ""),
    ComposeItem("Plain", "Author", "", "", "", "comment, \"quoted\"", ""),
};

// The plain export serves as the reference for the spreadsheet one: both are read back by ReadCsv
// and compared cell by cell, and then the option is taken through export and import. The import
// must be given --spreadsheet too, since otherwise nothing tells it that a leading apostrophe was
// added by the export.
TEST_F(CliFormatsTest, SpreadsheetCsvProtectsFormulasAndComesBackByteForByte) {
  Write("a.idx", fixture::IdxBytes(kDangerousItems));
  const std::string plain = Cli({"export", "a.idx"}).out;
  cli_run::Result sheet = Cli({"export", "a.idx", "--spreadsheet"});
  ASSERT_EQ(sheet.status, 0) << sheet.err;
  ASSERT_TRUE(sheet.out.starts_with("\xEF\xBB\xBF")) << "no byte-order mark";
  // Cell by cell: each one the plain export's, with one apostrophe before
  // those that begin with = + - @, a tab, a carriage return or '.
  const std::vector<CsvRow> plainRows = ReadCsv(plain);
  // The three bytes passed over are the byte-order mark checked above. Left in, they would become
  // part of the first header cell, which would then differ from the plain one.
  const std::vector<CsvRow> sheetRows = ReadCsv(std::string_view(sheet.out).substr(3));
  ASSERT_EQ(sheetRows.size(), plainRows.size());
  int protectedCells = 0;
  for (std::size_t r = 0; r < plainRows.size(); ++r) {
    ASSERT_EQ(sheetRows[r].size(), plainRows[r].size());
    for (std::size_t c = 0; c < plainRows[r].size(); ++c) {
      const std::string cell(plainRows[r][c].Text());
      // A cell's first character alone decides: "a=b" and "x-y" are left as they are. The
      // apostrophe is in the set itself, so the author "'" becomes "''", and an import that takes
      // one apostrophe off gets the original back. The empty check comes first because cell[0] of
      // an empty cell is no character of the text.
      const bool dangerous =
          !cell.empty() && std::string_view("=+-@\t\r'").find(cell[0]) != std::string::npos;
      EXPECT_EQ(sheetRows[r][c].Text(), (dangerous ? "'" : "") + cell) << r << ", " << c;
      protectedCells += dangerous;
    }
  }
  // This guards against a loop that passes because it met no dangerous cell. The first item gives
  // seven, the second four (title, authors, comment and on_loan) and the deleted one its title,
  // which makes 12. The first item's page "  -5" counts only because its padding is not exported,
  // and the deleted title only because the mark before "=" is not.
  EXPECT_EQ(protectedCells, 12);
  // The help names every kind of cell that is given the apostrophe.
  const std::string help = Cli({"export", "--help"}).out;
  for (const char* named : {"= + - @ '", "a tab", "a carriage return"}) {
    EXPECT_NE(help.find(named), std::string::npos) << named << " in\n" << help;
  }
  // The comparison is of whole index files, so the padding of the page, the deleted mark and the
  // order of the items must return along with the text.
  EXPECT_EQ(RoundTrip({"--spreadsheet"}, {"--spreadsheet"}), Read("a.idx"));
  // Without the option the cells stay as they are, and so does the output.
  EXPECT_EQ(RoundTrip({}, {}), Read("a.idx"));
  EXPECT_EQ(plain.find("\xEF\xBB\xBF"), std::string::npos);

  // A tab first, which only JSON Lines can bring into an index (and CSV
  // import refuses, so no round trip): protected too. A carriage return
  // never reaches a cell: the reading makes it a blank, and says so.
  Write("codes.idx", fixture::IdxBytes({ComposeItem("Codes", "", "", "", "", "\ttab", "\rcr")}));
  // The carriage return is the first character of on_loan, yet the message says column 485: the
  // column counts through the whole item and not within the field.
  cli_run::Result codes = Cli({"export", "codes.idx", "--spreadsheet"});
  ASSERT_EQ(codes.status, 0) << codes.err;
  const std::vector<CsvRow> codeRows = ReadCsv(std::string_view(codes.out).substr(3));
  ASSERT_EQ(codeRows.size(), 2u);
  // Row 0 is the header, so row 1 is the item; cells 5 and 6 are comment and on_loan in the
  // header's order. The tab stays in the cell behind the apostrophe. The blank that replaced the
  // carriage return does not reach its cell, which is "cr" without an apostrophe.
  EXPECT_EQ(codeRows[1][5].Text(), "'\ttab");
  EXPECT_EQ(codeRows[1][6].Text(), "cr");
  EXPECT_EQ(codes.err,
            "folioset-cli: codes.idx: item 1, column 485: a carriage return inside the item, read "
            "as a blank\n");
}

// The unassigned codes export as U+0081 and the like, and come back.
TEST_F(CliFormatsTest, TheFiveUnassignedCodesComeBack) {
  // Each of these bytes becomes the code point of the same number. In UTF-8 the code points U+0080
  // to U+00BF are the byte C2 followed by the number itself, so 81 is exported as C2 81, and the
  // import has to map it back to the single byte 81.
  const std::string codes = "\x81\x8D\x8F\x90\x9D";
  Write("a.idx",
        fixture::IdxBytes({ComposeItem("Codes " + codes, codes, "", "", "", "x" + codes, "")}));
  const std::string csv = Cli({"export", "a.idx"}).out;
  // The comma at the end belongs to the check: it shows that the title cell ends right after the
  // fifth code, with nothing added or dropped.
  EXPECT_NE(csv.find("Codes \xC2\x81\xC2\x8D\xC2\x8F\xC2\x90\xC2\x9D,"), std::string::npos) << csv;
  EXPECT_EQ(RoundTrip({}, {}), Read("a.idx"));
  EXPECT_EQ(RoundTrip({"--format", "jsonl"}, {"--format", "jsonl"}), Read("a.idx"));
}

// A RIS reader written from the format's description, not from the
// program's writer: a record is the lines from "TY  - " to "ER  - ", each
// line a tag of two characters, two blanks, a hyphen, a blank and the
// value; each tag may come more than once.
using RisRecord = std::multimap<std::string, std::string>;

// Walks the text line by line, with at on the start of the next line and open telling whether a
// record has begun and not ended. A TY line adds a record and is then stored in it like other
// tags, while an ER line only closes it. A record's size therefore counts TY but not ER. Failures
// are EXPECTs, since the function returns a value, and reading goes on after most of them.
std::vector<RisRecord> ReadRis(const std::string& text) {
  std::vector<RisRecord> records;
  std::size_t at = 0;
  bool open = false;
  while (at < text.size()) {
    std::size_t end = text.find("\r\n", at);
    EXPECT_NE(end, std::string::npos) << "a line without CR LF";
    // Without this break, end + 2 would wrap round from npos to 1, and the loop would read the
    // same text again without end.
    if (end == std::string::npos) break;
    const std::string line = text.substr(at, end - at);
    at = end + 2;
    if (line.empty()) continue;
    EXPECT_GE(line.size(), 5u) << line;
    // A line of five characters is a tag with its hyphen and no blank after it, such as "ER  -",
    // so substr yields only three characters there. Longer lines must have the blank as well, and
    // their value begins at index 6.
    EXPECT_EQ(line.substr(2, 4), line.size() == 5 ? "  -" : "  - ") << line;
    const std::string tag = line.substr(0, 2);
    const std::string value = line.size() > 6 ? line.substr(6) : "";
    if (tag == "TY") {
      EXPECT_FALSE(open) << "TY inside a record";
      records.emplace_back();
      open = true;
    } else {
      EXPECT_TRUE(open) << line;
    }
    if (tag == "ER") {
      open = false;
      continue;
    }
    // A tag before the first TY has already failed the check on open. The guard keeps back() from
    // being called on an empty vector, which is undefined.
    if (!records.empty()) records.back().emplace(tag, value);
  }
  EXPECT_FALSE(open) << "a record without ER";
  return records;
}

// A multimap keeps entries of equal key in the order they were inserted, so the values come out in
// the order of the lines in the file. That makes it possible to check the order of the authors and
// of the notes. A tag that does not occur gives an empty vector.
std::vector<std::string> Values(const RisRecord& record, const std::string& tag) {
  std::vector<std::string> values;
  for (auto [it, end] = record.equal_range(tag); it != end; ++it) values.push_back(it->second);
  return values;
}

const std::vector<IndexItem> kRisItems = {
    ComposeItem("Caf\xE9 society", "Smith, J.; Doe, A.", "Food", "Monthly Review 3", "  12",
                "A comment", "Bob"),
    ComposeItem("Bare", "", "", "", "", "", ""),
    ComposeItem(kMark + "Gone", "Nobody", "", "", "", "", ""),
};

// The export is checked twice: by ReadRis, which shares no code with the tool and so would notice
// a mistake that writer and importer have in common, and then by the tool's own import.
TEST_F(CliFormatsTest, RisExportReadsAsRisAndComesBack) {
  Write("a.idx", fixture::IdxBytes(kRisItems));
  cli_run::Result ris = Cli({"export", "a.idx", "--format", "ris"});
  ASSERT_EQ(ris.status, 0) << ris.err;
  const std::vector<RisRecord> records = ReadRis(ris.out);
  ASSERT_EQ(records.size(), 2u) << "the deleted item was exported";
  const RisRecord& full = records[0];
  EXPECT_EQ(Values(full, "TY"), std::vector<std::string>{"MGZN"});
  EXPECT_EQ(Values(full, "TI"), std::vector<std::string>{"Caf\xC3\xA9 society"});
  EXPECT_EQ(Values(full, "AU"), (std::vector<std::string>{"Smith, J.", "Doe, A."}));
  EXPECT_EQ(Values(full, "T2"), std::vector<std::string>{"Monthly Review 3"});
  EXPECT_EQ(Values(full, "SP"), std::vector<std::string>{"12"});
  EXPECT_EQ(Values(full, "KW"), std::vector<std::string>{"Food"});
  // RIS offers no field for a loan here, so on_loan travels as a second note behind the words "On
  // loan to: ". The import knows it by those words and puts the name back into on_loan, which the
  // round trip below confirms.
  EXPECT_EQ(Values(full, "N1"), (std::vector<std::string>{"A comment", "On loan to: Bob"}));
  // TY, TI, T2, SP and KW once each, AU twice and N1 twice make nine. The total catches a tag that
  // the checks above do not ask for.
  EXPECT_EQ(full.size(), 9u);
  // The two entries are TY and TI, the least that an item with only a title can give.
  EXPECT_EQ(records[1].size(), 2u) << "empty fields are left out";
  EXPECT_EQ(ReadRis(Cli({"export", "a.idx", "--format", "ris", "--deleted"}).out).size(), 3u);
  // Back again: every item but the deleted one.
  Write("kept.idx", fixture::IdxBytes({kRisItems[0], kRisItems[1]}));
  EXPECT_EQ(RoundTrip({"--format", "ris"}, {"--format", "ris"}), Read("kept.idx"));
  // An Author(s) that fills its 48 characters with names separated by ";"
  // alone, which "; " would make 50: joined by ";" again, it comes back.
  const std::string filled = "Smith, Joanna;Doe, Alexander;Brown, Christophe;L";
  // The names take 13, 14, 17 and 1 characters, 45 together. Three separators of one character
  // bring that to the 48 the field holds, while three of two characters would need 51. The
  // assertion keeps the example at the limit if someone edits the names.
  ASSERT_EQ(filled.size(), 48u);
  Write("a.idx", fixture::IdxBytes({ComposeItem("Full", filled, "", "", "", "", ""),
                                    ComposeItem("Spaced", "A; B ;C", "", "", "", "", "")}));
  // "Spaced" does not come back byte for byte, and is not meant to: each author becomes an AU line
  // without the blanks around it, and the import joins them by "; " where that fits. "A; B ;C"
  // thus returns as "A; B; C".
  EXPECT_EQ(RoundTrip({"--format", "ris"}, {"--format", "ris"}),
            fixture::IdxBytes({ComposeItem("Full", filled, "", "", "", "", ""),
                               ComposeItem("Spaced", "A; B; C", "", "", "", "", "")}));
}

TEST_F(CliFormatsTest, RisImportTakesWhatReferenceManagersWrite) {
  struct Case {
    const char* name;
    std::string ris;
    std::vector<std::string> options;
    // The whole standard error, which may hold text although the import succeeds: a record left
    // out or a field cut is reported, and the status is still 0.
    std::string err;
    // The items expected in the index. An empty list means that the import must be refused, and
    // the loop below derives the expected exit status from it.
    std::vector<IndexItem> items;
  };
  // Columns count from 1, so a value after "TI  - " begins at column 7, where most field messages
  // point; a refused character is named at its own place instead. The author cases turn on sums:
  // five names of 10 and four ";" make 54, over 48, so that record is dropped and the next one
  // kept. With --truncate, 30 + 1 + 30 = 61 is cut to 48, which leaves 30 a's, the ";" and 17 b's.
  const Case cases[] = {
      {"other types and tags, LF alone, a byte-order mark",
       "\xEF\xBB\xBFTY  - JOUR\nT1  - A paper\nA1  - One, A.\nA1  - Two, B.\nJO  - Journal\n"
       "PY  - 2001\nUR  - http://x\nN1  - first\nN1  - On loan to: Ann\nN1  - second\nER  - \n\n"
       "TY  - NEWS\nTI  - News\nJF  - Daily\nER  -\n",
       {},
       "",
       {ComposeItem("A paper", "One, A.; Two, B.", "", "Journal", "", "first; second", "Ann"),
        ComposeItem("News", "", "", "Daily", "", "", "")}},
      {"a title and an author continued on lines without a tag",
       "TY  - JOUR\r\nTI  - A title that a reference manager\r\n   wraps\r\nover two lines\r\n"
       "AU  - Longname,\r\n  A.\r\nAU  - Two, B.\r\nER  - \r\n",
       {},
       "",
       {ComposeItem("A title that a reference manager wraps over two lines",
                    "Longname, A.; Two, B.", "", "", "", "", "")}},
      {"keywords continued, and notes",
       "TY  - JOUR\r\nTI  - K\r\nKW  - alpha\r\nbeta\r\nKW  - gam\r\nN1  - On loan to: "
       "Ann\r\nLee\r\nN1  - a note\r\n  of two lines\r\nER  - \r\n",
       {},
       "",
       {ComposeItem("K", "", "alpha beta; gam", "", "", "a note of two lines", "Ann Lee")}},
      {"continued tags the index has no field for, and a second title",
       "TY  - JOUR\r\nAB  - An abstract\r\nof two lines\r\nTI  - Kept\r\nT1  - Passed over\r\n"
       "  and its continuation\r\nPY  - 2001\r\n///\r\nER  - \r\n",
       {},
       "",
       {ComposeItem("Kept", "", "", "", "", "", "")}},
      {"a record number before each record",
       "1.\r\nTY  - JOUR\r\nTI  - One\r\nER  - \r\n\r\nRecord #2 of 2\r\nTY  - JOUR\r\n"
       "TI  - Two\r\nER  - \r\n",
       {},
       "",
       {ComposeItem("One", "", "", "", "", "", ""), ComposeItem("Two", "", "", "", "", "", "")}},
      {"a byte-order mark and blank lines before the first TY, and before a later one",
       "\xEF\xBB\xBF\r\n   \r\n\r\nTY  - JOUR\r\nTI  - One\r\nER  - \r\n"
       "\xEF\xBB\xBFTY  - JOUR\r\nTI  - Two\r\nER  - \r\n",
       {},
       "",
       {ComposeItem("One", "", "", "", "", "", ""), ComposeItem("Two", "", "", "", "", "", "")}},
      {"TY - JOUR: one blank before the hyphen or more after it; none after the usual two",
       "TY - JOUR\nTI -  Short\nAU - One\nSP   - 7\nT2  -Bare\nER -\n",
       {},
       "",
       {ComposeItem("Short", "One", "", "Bare", "   7", "", "")}},
      {"a hyphen without a blank after it, where the blanks before are not two: a value "
       "continued",
       "TY  - JOUR\nTI  - A\nBC -D\nER  - \n",
       {},
       "",
       {ComposeItem("A BC -D", "", "", "", "", "", "")}},
      {"a character refused on a continued line, named where it stands",
       "TY  - JOUR\r\nTI  - Caf\xC3\xA9\r\n  \xC4\x80 b\r\nER  - \r\n",
       {},
       "folioset-cli: in.ris:3:3: record 1, title: U+0100 '\xC4\x80', a character that "
       "Windows-1252 cannot hold\n",
       {}},
      {"authors that do not fit even joined by \";\": that record left out",
       "TY  - JOUR\r\nTI  - Many\r\nAU  - " + std::string(10, 'a') + "\r\nAU  - " +
           std::string(10, 'b') + "\r\nAU  - " + std::string(10, 'c') + "\r\nAU  - " +
           std::string(10, 'd') + "\r\nAU  - " + std::string(10, 'e') +
           "\r\nER  - \r\nTY  - JOUR\r\nTI  - Few\r\nAU  - F\r\nER  - \r\n",
       {},
       "folioset-cli: in.ris:3:7: record 1, authors: 54 characters joined by \";\", more than the "
       "48 the field holds: the record is left out\n",
       {ComposeItem("Few", "F", "", "", "", "", "")}},
      {"authors that do not fit, cut",
       "TY  - JOUR\r\nTI  - Many\r\nAU  - " + std::string(30, 'a') + "\r\nAU  - " +
           std::string(30, 'b') + "\r\nER  - \r\n",
       {"--truncate"},
       "folioset-cli: in.ris:3:7: record 1, authors: cut from 61 to 48 characters\n",
       {ComposeItem("Many", std::string(30, 'a') + ";" + std::string(17, 'b'), "", "", "", "",
                    "")}},
      {"a title too long, cut",
       "TY  - MGZN\r\nTI  - " + std::string(70, 't') + "\r\nER  - \r\n",
       {"--truncate"},
       "folioset-cli: in.ris:2:7: record 1, title: cut from 70 to 64 characters\n",
       {ComposeItem(std::string(64, 't'), "", "", "", "", "", "")}},
      {"a title too long",
       "TY  - MGZN\r\nTI  - " + std::string(70, 't') + "\r\nER  - \r\n",
       {},
       "folioset-cli: in.ris:2:7: record 1, title: 70 characters, more than the 64 the field "
       "holds\n",
       {}},
      {"no title",
       "TY  - MGZN\r\nAU  - A\r\nER  - \r\n",
       {},
       "folioset-cli: in.ris:1:1: record 1, title: an empty title, which Input refuses\n",
       {}},
      {"a record without its end",
       "TY  - MGZN\r\nTI  - A\r\n",
       {},
       "folioset-cli: in.ris:1:1: a record without its end (ER)\n",
       {}},
      {"a record that begins inside another",
       "TY  - MGZN\r\nTI  - A\r\nTY  - MGZN\r\nTI  - B\r\nER  - \r\n",
       {},
       "folioset-cli: in.ris:3:1: a record begins before the one before it ends (ER)\n",
       {}},
      {"a tag line outside a record, whose field would be lost",
       "1.\r\nTI  - A\r\n",
       {},
       "folioset-cli: in.ris:2:1: a tag line outside a record (which TY begins)\n",
       {}},
      {"no RIS",
       "\r\ntitle,authors\r\nA,B\r\n",
       {},
       "folioset-cli: in.ris:2:1: not RIS: no line \"TY  - type\" begins a record\n",
       {}},
      {"TY without its blanks is no tag line",
       "TY-JOUR\r\nTI-A\r\nER-\r\n",
       {},
       "folioset-cli: in.ris:1:1: not RIS: no line \"TY  - type\" begins a record\n",
       {}},
  };
  for (const Case& c : cases) {
    Write("in.ris", c.ris);
    std::vector<std::string> args = {"import", "in.ris", "--output", "out.idx", "--format", "ris"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    cli_run::Result result = Cli(args);
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_EQ(result.status, c.items.empty() ? 1 : 0) << c.name;
    if (!c.items.empty()) {
      EXPECT_EQ(Read("out.idx"), fixture::IdxBytes(c.items)) << c.name;
    }
    // The imports run without --force, so an index left from one case would make the next one fail
    // as an output that exists already. After a refusal there is no file, and the failed remove is
    // ignored.
    std::remove(Path("out.idx").c_str());
  }
}

// Items no form makes: blanks before a field's text, a left-aligned page,
// control codes, quotes and backslashes (a field of nothing else among
// them, each byte written at its longest), repeats, a deleted item.
const std::vector<IndexItem> kOddItems = {
    ComposeItem("  Indented", "a\\b \"c\"", "\x01\x1F\x7F", std::string(64, '\x02'), "12  ",
                "tab\there" + std::string(100, '"'), ""),
    ComposeItem(kMark + "  gone", "", "", "", "xii", "", "\xE9\xFF"),
    ComposeItem("Same", "", "", "", "", "", ""),
    ComposeItem("SAME", "", "", "", "", "", ""),
};

// Two readers check the export: Python's json module shows that the lines are JSON to another
// program, and the tool's own import shows that nothing was lost. Python prints only chosen
// fields, so the rest of the items rests on the round trip.
TEST_F(CliFormatsTest, JsonLinesAreJsonAndGiveAnyIndexBack) {
  Write("a.idx", fixture::IdxBytes(kOddItems));
  ASSERT_EQ(Cli({"export", "a.idx", "--format", "jsonl", "--output", "a.jsonl"}).status, 0);
  // Python's json module reads every line and finds each field.
  const std::string check =
      "import json, sys\n"
      "lines = [json.loads(l) for l in open(sys.argv[1], encoding='utf-8')]\n"
      "print(len(lines), lines[0]['title'], lines[0]['authors'], lines[1]['deleted'],\n"
      "      lines[1]['title'], lines[1]['on_loan'], sorted(lines[0]))\n";
  Write("check.py", check);
  // The paths stand in single quotes because popen hands the line to a shell.
  FILE* python =
      ::popen(("python3 '" + Path("check.py") + "' '" + Path("a.jsonl") + "'").c_str(), "r");
  char buffer[1024] = {};
  const std::size_t got = std::fread(buffer, 1, sizeof buffer - 1, python);
  ::pclose(python);
  // print puts one blank between its values, so the three blanks before "Indented" are that one
  // and the two the title begins with; "gone" shows the same. The deleted title comes without its
  // mark, as the deletion is the key's True. The bytes E9 and FF appear as the UTF-8 of the
  // characters they stand for in Windows-1252. The sorted keys prove that a line carries the eight
  // fields even where they are empty.
  EXPECT_EQ(
      std::string(buffer, got),
      "4   Indented a\\b \"c\" True   gone \xC3\xA9\xC3\xBF ['authors', 'category', 'comment', "
      "'deleted', 'on_loan', 'page', 'source', 'title']\n");
  // "Same" and "SAME" differ only in letter case, a repeat that the CSV import refuses. JSON Lines
  // must take both, together with the control codes and the left-aligned page, or the index could
  // not be restored from its export.
  EXPECT_EQ(RoundTrip({"--format", "jsonl"}, {"--format", "jsonl"}), Read("a.idx"));
}

TEST_F(CliFormatsTest, JsonLinesImport) {
  struct Case {
    const char* name;
    std::string jsonl;
    std::string err;
    std::vector<IndexItem> items;
  };
  const Case cases[] = {
      {"keys in any order and case, escapes, blank lines",
       "{\"Page\": \"   7\", \"TITLE\": \"Caf\\u00e9 \\\"x\\\" \\\\\"}\n\n"
       "{\"title\":\"Gone\",\"deleted\":true}\r\n",
       "",
       {ComposeItem("Caf\xE9 \"x\" \\", "", "", "", "   7", "", ""),
        ComposeItem(kMark + "Gone", "", "", "", "", "", "")}},
      {"a character outside the code page",
       "{\"title\":\"\\u0100\"}\n",
       "folioset-cli: in.jsonl:1:10: line 1, title: U+0100 '\xC4\x80', a character that "
       "Windows-1252 cannot hold\n",
       {}},
      {"an unknown key",
       "{\"title\":\"a\",\"shelf\":\"b\"}\n",
       "folioset-cli: in.jsonl:1:14: line 1: unknown key \"shelf\"; the keys are title, authors, "
       "category, source, page, comment, on_loan and deleted\n",
       {}},
      {"no title",
       "{\"authors\":\"a\"}\n",
       "folioset-cli: in.jsonl:1:1: line 1 has no \"title\"\n",
       {}},
      {"no JSON",
       "{\"title\":\"a\"\n",
       "folioset-cli: in.jsonl:1:13: line 1: \"}\" expected\n",
       {}},
      {"an empty title",
       "{\"title\":\"A\"}\n{\"title\":\"\"}\n",
       "folioset-cli: in.jsonl:2:10: line 2, title: an empty title, which Input refuses\n",
       {}},
      {"a blank title",
       "{\"title\":\"   \",\"authors\":\"A\"}\n",
       "folioset-cli: in.jsonl:1:10: line 1, title: an empty title, which Input refuses\n",
       {}},
      {"a deleted item needs no title",
       "{\"title\":\"\",\"deleted\":true}\n{\"title\":\" x\",\"deleted\":false}\n",
       "",
       {ComposeItem(kMark, "", "", "", "", "", ""), ComposeItem(" x", "", "", "", "", "", "")}},
      {"deleted as a number",
       "{\"title\":\"a\",\"deleted\":1}\n",
       "folioset-cli: in.jsonl:1:24: line 1: deleted is true or false\n",
       {}},
      {"deleted as a string",
       "{\"title\":\"a\",\"deleted\":\"true\"}\n",
       "folioset-cli: in.jsonl:1:24: line 1: deleted is true or false\n",
       {}},
      {"a field too long",
       "{\"title\":\"" + std::string(65, 't') + "\"}\n",
       "folioset-cli: in.jsonl:1:10: line 1, title: 65 characters, more than the 64 the field "
       "holds\n",
       {}},
      // Strings longer than a word, their escapes first, inside and last.
      {"a key with an escape, each escape beside a long run",
       "{\"ti\\u0074le\":\"\\u00e9abcdefghij \\\"q\\\" "
       "klmnop\\/\\\\\",\"authors\":\"abcdefghij\\t\"}\n",
       "",
       {ComposeItem("\xE9"
                    "abcdefghij \"q\" klmnop/\\",
                    "abcdefghij\t", "", "", "", "", "")}},
      {"a key twice, once by an escape",
       "{\"title\":\"a\",\"ti\\u0074le\":\"b\"}\n",
       "folioset-cli: in.jsonl:1:14: line 1: key \"title\" twice\n",
       {}},
      {"a long string without its closing quote",
       "{\"title\":\"abcdefghijklmnop\n",
       "folioset-cli: in.jsonl:1:27: line 1: a string without its closing quote\n",
       {}},
      {"a string ending in a backslash",
       "{\"title\":\"abc\\\n",
       "folioset-cli: in.jsonl:1:15: line 1: a string without its closing quote\n",
       {}},
      {"a control character after a word of text",
       "{\"title\":\"abcdefghij\tklm\"}\n",
       "folioset-cli: in.jsonl:1:22: line 1: a control character in a string\n",
       {}},
      {"a control character after an escape",
       "{\"title\":\"\\u00e9abcdefghij\x01\"}\n",
       "folioset-cli: in.jsonl:1:28: line 1: a control character in a string\n",
       {}},
      {"an unknown escape",
       "{\"title\":\"abcdefghij\\qklm\"}\n",
       "folioset-cli: in.jsonl:1:22: line 1: an unknown escape\n",
       {}},
      {"a lone surrogate",
       "{\"title\":\"abcdefghij\\ud800klm\"}\n",
       "folioset-cli: in.jsonl:1:27: line 1: a lone surrogate in a \\u escape\n",
       {}},
      {"a \\u escape cut short",
       "{\"title\":\"abcdefghij\\u12\"}\n",
       "folioset-cli: in.jsonl:1:26: line 1: a \\u escape without its four hexadecimal digits\n",
       {}},
  };
  for (const Case& c : cases) {
    Write("in.jsonl", c.jsonl);
    cli_run::Result result =
        Cli({"import", "in.jsonl", "--output", "out.idx", "--format", "jsonl"});
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_EQ(result.status, c.items.empty() ? 1 : 0) << c.name;
    if (!c.items.empty()) {
      EXPECT_EQ(Read("out.idx"), fixture::IdxBytes(c.items)) << c.name;
    }
    // As in the RIS test, an index left here would make the next import fail for a reason that has
    // nothing to do with its case.
    std::remove(Path("out.idx").c_str());
  }
}

// Every sequence is checked whole on every import path: an overlong form,
// a surrogate or a value above U+10FFFF is no character, and no message
// shows a byte that is not UTF-8 (Python's strict decoder reads them all).
TEST_F(CliFormatsTest, EveryImportRefusesUtf8ThatIsNotWhole) {
  // Each prefix ends inside a title that already holds "A", so a case only adds its bytes and the
  // rest of the record. CSV and RIS name the bad byte itself, at columns 2 and 8. JSON Lines names
  // the opening quote of the value, at column 10. The good "Zoo" before it in CSV and JSON Lines
  // shows that an accepted row does not leave a partial index.
  const std::string csv = "title,page\r\nZoo,1\r\nA";
  const std::string ris = "TY  - JOUR\r\nTI  - A";
  const std::string jsonl = "{\"title\":\"Zoo\"}\n{\"title\":\"A";
  const std::string notUtf8 = ": a byte that is not UTF-8\n";
  // The bytes sit at the edges of what UTF-8 allows. C0 AF would decode to 2F, a "/", which has a
  // form of one byte; ED A0 80 and ED BF BF are D800 and DFFF, the first and last surrogates; F4
  // 90 80 80 is 110000, one past the end. F4 8F BF BF is the last valid code point, so it gets the
  // other message, the one about Windows-1252. In an unknown name each bad byte is shown as one
  // U+FFFD: ED A0 80 gives three.
  const std::vector<RefusedImport> cases = {
      {"CSV, an overlong '/'", "csv", csv + "\xC0\xAF,1\r\n",
       "folioset-cli: in:3:2: row 2, title" + notUtf8},
      {"CSV, an overlong form of three bytes", "csv", csv + "\xE0\x80\xAF,1\r\n",
       "folioset-cli: in:3:2: row 2, title" + notUtf8},
      {"CSV, an overlong form of four bytes", "csv", csv + "\xF0\x80\x80\xAF,1\r\n",
       "folioset-cli: in:3:2: row 2, title" + notUtf8},
      {"CSV, a surrogate", "csv", csv + "\xED\xA0\x80,1\r\n",
       "folioset-cli: in:3:2: row 2, title" + notUtf8},
      {"CSV, the last surrogate", "csv", csv + "\xED\xBF\xBF,1\r\n",
       "folioset-cli: in:3:2: row 2, title" + notUtf8},
      {"CSV, beyond U+10FFFF", "csv", csv + "\xF4\x90\x80\x80,1\r\n",
       "folioset-cli: in:3:2: row 2, title" + notUtf8},
      {"CSV, a lead byte of no sequence", "csv", csv + "\xF5\x80\x80\x80,1\r\n",
       "folioset-cli: in:3:2: row 2, title" + notUtf8},
      {"CSV, a character beyond the plane, which exists", "csv", csv + "\xF0\x9F\x98\x80,1\r\n",
       "folioset-cli: in:3:2: row 2, title: U+1F600 '\xF0\x9F\x98\x80', a character that "
       "Windows-1252 cannot hold\n"},
      {"CSV, the last character there is", "csv", csv + "\xF4\x8F\xBF\xBF,1\r\n",
       "folioset-cli: in:3:2: row 2, title: U+10FFFF '\xF4\x8F\xBF\xBF', a character that "
       "Windows-1252 cannot hold\n"},
      {"CSV, a surrogate in the page", "csv", "title,page\r\nA,1\xED\xA0\x80\r\n",
       "folioset-cli: in:2:4: row 1, page" + notUtf8},
      {"CSV, an unknown column not UTF-8", "csv", "title,\xED\xA0\x80x\xFF\r\nA,1\r\n",
       "folioset-cli: in:1:7: unknown column "
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBDx\xEF\xBF\xBD\"; "
       "the columns are title,authors,category,source,page,comment,on_loan,deleted\n"},
      {"RIS, a surrogate", "ris", ris + "\xED\xA0\x80\r\nER  - \r\n",
       "folioset-cli: in:2:8: record 1, title" + notUtf8},
      {"RIS, beyond U+10FFFF", "ris", ris + "\xF4\x90\x80\x80\r\nER  - \r\n",
       "folioset-cli: in:2:8: record 1, title" + notUtf8},
      {"RIS, an overlong form", "ris", ris + "\xC1\x81\r\nER  - \r\n",
       "folioset-cli: in:2:8: record 1, title" + notUtf8},
      {"JSON Lines, a surrogate", "jsonl", jsonl + "\xED\xA0\x80\"}\n",
       "folioset-cli: in:2:10: line 2, title" + notUtf8},
      {"JSON Lines, beyond U+10FFFF", "jsonl", jsonl + "\xF4\x90\x80\x80\"}\n",
       "folioset-cli: in:2:10: line 2, title" + notUtf8},
      {"JSON Lines, an overlong form", "jsonl", jsonl + "\xE0\x9F\xBF\"}\n",
       "folioset-cli: in:2:10: line 2, title" + notUtf8},
      {"JSON Lines, an unknown key not UTF-8", "jsonl",
       "{\"title\":\"A\",\"\xF4\x90\x80\x80\":1}\n",
       "folioset-cli: in:1:14: line 1: unknown key "
       "\"\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD\"; "
       "the keys are title, authors, category, source, page, comment, on_loan and deleted\n"},
  };
  const std::string messages = ExpectRefused(cases);
  Write("messages", messages);
  Write("check.py", "open(__import__('sys').argv[1], encoding='utf-8', errors='strict').read()\n");
  // Python raises an exception at the first byte that is not strict UTF-8 and then exits with a
  // status other than 0, which system passes on. Decoding the joined messages once therefore
  // covers each case above.
  EXPECT_EQ(std::system(("python3 '" + Path("check.py") + "' '" + Path("messages") + "'").c_str()),
            0)
      << "a message is not UTF-8";
}

// An item never holds a carriage return or a line feed: every import
// refuses a field that holds one, naming where the field begins, so that
// every index an import makes exports and comes back.
TEST_F(CliFormatsTest, EveryImportRefusesALineBreakInAField) {
  const std::string lineBreak = ": a line break, which no item can hold\n";
  // The column is where the field begins and not where the break stands: after Zoo and its comma
  // the quoted CSV cell starts at column 5, although the break comes two characters later. The RIS
  // case ends its lines with LF alone, so that the carriage return falls within a line and is not
  // taken for part of its end.
  const std::vector<RefusedImport> cases = {
      {"CSV, a carriage return", "csv", "title,comment\r\nZoo,\"a\rb\"\r\n",
       "folioset-cli: in:2:5: row 1, comment" + lineBreak},
      {"CSV, a line feed", "csv", "title,comment\r\nZoo,\"a\nb\"\r\n",
       "folioset-cli: in:2:5: row 1, comment" + lineBreak},
      {"CSV from a spreadsheet, a carriage return at the end",
       "csv",
       "title,on_loan\r\nZoo,\"'Ann\r\"\r\n",
       "folioset-cli: in:2:5: row 1, on_loan" + lineBreak,
       {"--spreadsheet"}},
      {"RIS, a carriage return inside a line", "ris", "TY  - JOUR\nTI  - A\rB\nER  - \n",
       "folioset-cli: in:2:7: record 1, title" + lineBreak},
      {"JSON Lines, a carriage return", "jsonl", "{\"title\":\"A\\rB\"}\n",
       "folioset-cli: in:1:10: line 1, title" + lineBreak},
      {"JSON Lines, a line feed", "jsonl", "{\"title\":\"A\",\"authors\":\"B\\nC\"}\n",
       "folioset-cli: in:1:24: line 1, authors" + lineBreak},
      {"JSON Lines, a carriage return and line feed", "jsonl",
       "{\"title\":\"A\",\"page\":\"1\\r\\n\"}\n",
       "folioset-cli: in:1:21: line 1, page" + lineBreak},
      {"JSON Lines, a carriage return as the item's character 261", "jsonl",
       "{\"title\":\"A\",\"comment\":\"" + std::string(64, 'c') + "\\r\"}\n",
       "folioset-cli: in:1:24: line 1, comment" + lineBreak},
      {"JSON Lines, a carriage return in a deleted item", "jsonl",
       "{\"title\":\"A\",\"on_loan\":\"\\r\",\"deleted\":true}\n",
       "folioset-cli: in:1:24: line 1, on_loan" + lineBreak},
  };
  ExpectRefused(cases);
}

// A page is never changed in silence: on CSV and RIS, which make items as
// Input does, a page that Input's rule stores otherwise than its text is
// refused like an over-long field, and --truncate stores what Input would
// and says so; a page as export writes it comes back as it stands. JSON
// Lines take every page as it stands, so nothing there is changed at all.
TEST_F(CliFormatsTest, EveryImportRefusesAPageInputWouldChange) {
  struct Case {
    const char* page;
    const char* stored;  // the field Input's rule makes of it
    // Not the same as page and stored being different: "12" is stored as "  12", but padding on
    // the left is no change, so it passes without a word. "1-22" loses its second number and
    // "08123" its leading zero, and these count.
    bool changed;
  };
  const Case cases[] = {
      {"08123", "8123", true}, {"034708", "4708", true}, {"1-22", "   1", true},
      {"12a", "  12", true},   {"p12", "p12", false},    {"1.5", "   1", true},
      {"+5", "   5", true},    {"1E3", "1000", true},    {"12", "  12", false},
      {"0131", "0131", false}, {"08", "  08", false},    {"9999", "9999", false},
      {"-5", "  -5", false},   {"0", "   0", false},     {"xii", "xii", false},
      {"", "", false},
  };
  struct Format {
    const char* format;
    // The page is set between these two, so the same list of pages runs through both formats and
    // only the frame and the reported place differ.
    std::string before, after;  // around the page
    const char* place;          // where the page stands
    const char* record;
  };
  const Format formats[] = {
      {"csv", "title,page\r\nZoo,", "\r\n", "2:5", "row 1"},
      {"ris", "TY  - JOUR\r\nTI  - Zoo\r\nSP  - ", "\r\nER  - \r\n", "3:7", "record 1"},
  };
  for (const Format& f : formats) {
    for (const Case& c : cases) {
      const std::string name = std::string(f.format) + " \"" + c.page + "\"";
      const std::string at =
          "folioset-cli: in:" + std::string(f.place) + ": " + f.record + ", page: ";
      Write("in", f.before + c.page + f.after);
      // Each page is imported twice, without and with --truncate, into two different files. With
      // one name for both, the second import would be refused as an output that exists whenever
      // the first had succeeded.
      cli_run::Result plain = Cli({"import", "in", "--output", "out.idx", "--format", f.format});
      cli_run::Result cut =
          Cli({"import", "in", "--output", "cut.idx", "--format", f.format, "--truncate"});
      const std::string item =
          fixture::IdxBytes({ComposeItem("Zoo", "", "", "", c.stored, "", "")});
      // Messages show the stored page without its padding: for "1-22" the field is "   1" and the
      // text says "1". For the empty page find_first_not_of gives npos, and erasing that much of
      // an empty string does nothing.
      std::string stripped = c.stored;
      stripped.erase(0, stripped.find_first_not_of(' '));
      // With --truncate the import succeeds for each page, changed or not, and the index always
      // holds what Input's rule makes of it. Only the note on the standard error depends on
      // changed.
      EXPECT_EQ(cut.status, 0) << name << ": " << cut.err;
      EXPECT_EQ(Read("cut.idx"), item) << name;
      if (c.changed) {
        EXPECT_EQ(plain.status, 1) << name;
        EXPECT_EQ(plain.err, at + "\"" + c.page + "\", which Input's page rule stores as \"" +
                                 stripped + "\"\n")
            << name;
        EXPECT_EQ(cut.err, at + "\"" + c.page + "\" stored as \"" + stripped +
                               "\", as Input's page rule stores it\n")
            << name;
      } else {
        EXPECT_EQ(plain.status, 0) << name << ": " << plain.err;
        EXPECT_EQ(plain.err, "") << name;
        EXPECT_EQ(cut.err, "") << name;
        EXPECT_EQ(Read("out.idx"), item) << name;
      }
      // Both names are used again for the next page and without --force, so they have to be gone.
      // For a refused page out.idx was never made, and the remove then has no effect.
      std::remove(Path("out.idx").c_str());
      std::remove(Path("cut.idx").c_str());
    }
  }
  // JSON Lines: each page as it stands, one longer than the field refused.
  for (const char* page : {"1-22", "12a", "+5", "0131", "12  ", "  12", "xii"}) {
    Write("in", std::string("{\"title\":\"Zoo\",\"page\":\"") + page + "\"}\n");
    cli_run::Result result = Cli({"import", "in", "--output", "out.idx", "--format", "jsonl"});
    EXPECT_EQ(result.status, 0) << page << ": " << result.err;
    std::string field = page;
    // Blanks at the end cannot be told from the padding that fills the field, so "12  " is
    // expected as "12". Blanks in front are kept, and "  12" and "12  " stay two different pages.
    field.erase(field.find_last_not_of(' ') + 1);
    EXPECT_EQ(Read("out.idx"), fixture::IdxBytes({ComposeItem("Zoo", "", "", "", field, "", "")}))
        << page;
    std::remove(Path("out.idx").c_str());
  }
  // The page rule would make "8123" of this, which fits. JSON Lines do not apply that rule, so the
  // five characters are measured as they stand and refused like any other field that is too long.
  Write("in", "{\"title\":\"Zoo\",\"page\":\"08123\"}\n");
  EXPECT_EQ(Cli({"import", "in", "--output", "out.idx", "--format", "jsonl"}).err,
            "folioset-cli: in:1:23: line 1, page: 5 characters, more than the 4 the field holds\n");
}

// Every page Input and Modify store comes back unchanged through every
// export and import, and with --truncate no note is made of it.
TEST_F(CliFormatsTest, PagesAsInputStoresThemComeBackThroughEveryFormat) {
  std::vector<IndexItem> items;
  for (const char* page :
       {"  12", "0131", "9999", "   0", "  -5", "xii", "", "1000", "  08", "0000", "p12"}) {
    // The page is made part of the title to keep the items apart, so that no two of them could
    // count as repeats, which the CSV import refuses. The empty page gives the title "T".
    items.push_back(ComposeItem(std::string("T") + page, "", "", "", page, "", ""));
  }
  Write("a.idx", fixture::IdxBytes(items));
  for (const char* format : {"csv", "ris", "jsonl"}) {
    // RoundTrip checks the exit status and the index but not the standard error, so silence is
    // tested separately below.
    EXPECT_EQ(RoundTrip({"--format", format}, {"--format", format}), Read("a.idx")) << format;
    // Reads the "out" that RoundTrip has just exported in the same format, so this must come after
    // it, and --force lets it replace RoundTrip's b.idx. An empty standard error here means that
    // the export writes pages in a form which the import's page rule leaves alone.
    cli_run::Result cut =
        Cli({"import", "out", "--output", "b.idx", "--force", "--format", format, "--truncate"});
    EXPECT_EQ(cut.err, "") << format;
    EXPECT_EQ(Read("b.idx"), Read("a.idx")) << format;
  }
}

}  // namespace
