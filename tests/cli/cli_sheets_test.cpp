// folioset-cli's sheets (export --format ods and xlsx), read back as their
// file formats define them: every cell a text cell holding the CSV
// export's text, and every refusal leaving nothing behind, neither the
// output nor a scratch file.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

#include "cli/formats/csv/csvread.h"
#include "cli_folder.h"
#include "cli_run.h"
#include "fixtures.h"
#include "platform/files.h"
#include "sheet_cells.h"
#include "store/store.h"

namespace {

using sheet_cells::Row;

struct SheetFormat {
  const char* name;
  std::vector<Row> (*rows)(std::string_view file);
};
const SheetFormat kSheetFormats[] = {{"ods", sheet_cells::OdsRows},
                                     {"xlsx", sheet_cells::XlsxRows}};

// The scratch files of the tool go to a folder of the test's, which the
// test can look into.
class CliSheetsTest : public CliFolderTest {
 protected:
  void SetUp() override {
    ASSERT_EQ(::mkdir(Path("tmp").c_str(), 0700), 0);
    const char* old = std::getenv("TMPDIR");
    if (old != nullptr) oldTmp_ = old;
    hadTmp_ = old != nullptr;
    ::setenv("TMPDIR", Path("tmp").c_str(), 1);
  }
  void TearDown() override {
    if (hadTmp_) {
      ::setenv("TMPDIR", oldTmp_.c_str(), 1);
    } else {
      ::unsetenv("TMPDIR");
    }
  }
  std::vector<std::string> ScratchLeft() const {
    std::vector<std::string> left;
    for (const std::string& name : platform::FileNamesIn(Path("tmp"))) left.push_back(name);
    // Folders are what the tool makes there.
    if (::rmdir(Path("tmp").c_str()) != 0) left.push_back("a folder");
    ::mkdir(Path("tmp").c_str(), 0700);
    return left;
  }

 private:
  std::string oldTmp_;
  bool hadTmp_ = false;
};

// Each cell of the sheet the CSV export's text, in a text cell (an empty
// text may be an empty cell), row by row.
void ExpectCsvTexts(const std::vector<Row>& rows, const std::string& csv, const char* format) {
  const std::vector<CsvRow> expected = ReadCsv(csv);
  ASSERT_EQ(rows.size(), expected.size()) << format;
  for (std::size_t r = 0; r < rows.size(); ++r) {
    ASSERT_LE(rows[r].size(), expected[r].size()) << format << " row " << r + 1;
    for (std::size_t c = 0; c < expected[r].size(); ++c) {
      const std::string text(expected[r][c].Text());
      const sheet_cells::Cell cell = c < rows[r].size() ? rows[r][c] : sheet_cells::Cell{"empty"};
      if (text.empty() && cell.kind == "empty") {
        EXPECT_EQ(cell.text, "") << format << " row " << r + 1 << " column " << c + 1;
        continue;
      }
      EXPECT_EQ(cell.kind, "string") << format << " row " << r + 1 << " column " << c + 1;
      EXPECT_EQ(cell.text, text) << format << " row " << r + 1 << " column " << c + 1;
    }
  }
}

TEST_F(CliSheetsTest, EveryCellIsTheCsvExportsTextInATextCell) {
  Write("a.idx", fixture::IdxBytes(sheet_cells::AwkwardItems()));
  const cli_run::Result csv = Cli({"export", "a.idx"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  for (const SheetFormat& format : kSheetFormats) {
    const std::string out = std::string("a.") + format.name;
    const cli_run::Result written =
        Cli({"export", "a.idx", "--format", format.name, "--output", out});
    ASSERT_EQ(written.status, 0) << format.name << ": " << written.err;
    EXPECT_EQ(written.out + written.err, "") << format.name;
    ExpectCsvTexts(format.rows(Read(out)), csv.out, format.name);
    // The standard output takes the same sheet.
    const cli_run::Result piped = Cli({"export", "a.idx", "--format", format.name});
    ASSERT_EQ(piped.status, 0) << format.name << ": " << piped.err;
    ExpectCsvTexts(format.rows(piped.out), csv.out, format.name);
    EXPECT_EQ(ScratchLeft(), std::vector<std::string>()) << format.name;
  }
  // An ods file tells its type by its first entry, stored as it stands.
  const std::string ods = Read("a.ods");
  ASSERT_FALSE(sheet_cells::ZipNames(ods).empty());
  EXPECT_EQ(sheet_cells::ZipNames(ods)[0], "mimetype");
  EXPECT_TRUE(sheet_cells::ZipEntryStored(ods, "mimetype"));
  EXPECT_EQ(sheet_cells::ZipEntry(ods, "mimetype"),
            "application/vnd.oasis.opendocument.spreadsheet");
}

// A sheet of many items: the rows in order, none lost at a block's edge.
TEST_F(CliSheetsTest, ManyItemsComeInOrder) {
  const std::vector<std::string> items = fixture::Items(3000);
  Write("many.idx", fixture::IdxBytes(items));
  const cli_run::Result csv = Cli({"export", "many.idx"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  for (const SheetFormat& format : kSheetFormats) {
    const cli_run::Result sheet = Cli({"export", "many.idx", "--format", format.name});
    ASSERT_EQ(sheet.status, 0) << format.name << ": " << sheet.err;
    ExpectCsvTexts(format.rows(sheet.out), csv.out, format.name);
  }
}

struct RefusedSheet {
  const char* name;
  std::vector<std::string> args;
  int status;
  std::string err;  // how the standard error begins
};

TEST_F(CliSheetsTest, RefusedExportsLeaveNothingBehind) {
  Write("a.idx", fixture::IdxBytes(sheet_cells::AwkwardItems()));
  // JSON Lines import can bring any control code into an item but a line
  // break; XML cannot carry most of them.
  Write("codes.idx", fixture::IdxBytes({ComposeItem("Codes", "", "", "", "", "a\x01z", "")}));
  const std::vector<RefusedSheet> cases = {
      {"--spreadsheet with ods",
       {"a.idx", "--format", "ods", "--spreadsheet"},
       2,
       "folioset-cli: export: --spreadsheet is for CSV: ods and xlsx need no protection\n"},
      {"--spreadsheet with xlsx",
       {"a.idx", "--format", "xlsx", "--spreadsheet"},
       2,
       "folioset-cli: export: --spreadsheet is for CSV: ods and xlsx need no protection\n"},
      {"--deleted with ods",
       {"a.idx", "--format", "ods", "--deleted"},
       2,
       "folioset-cli: export: --deleted is for RIS: CSV, JSON Lines, ods and xlsx carry every "
       "item\n"},
      {"--deleted with xlsx",
       {"a.idx", "--format", "xlsx", "--deleted"},
       2,
       "folioset-cli: export: --deleted is for RIS: CSV, JSON Lines, ods and xlsx carry every "
       "item\n"},
      {"a control code in ods",
       {"codes.idx", "--format", "ods"},
       1,
       "folioset-cli: codes.idx: item 1, comment: control code 1, which no cell of a sheet can "
       "hold (CSV and JSON Lines carry it)\n"},
      {"a control code in xlsx",
       {"codes.idx", "--format", "xlsx"},
       1,
       "folioset-cli: codes.idx: item 1, comment: control code 1, which no cell of a sheet can "
       "hold (CSV and JSON Lines carry it)\n"},
      {"no folder for the output",
       {"a.idx", "--format", "xlsx", "--output", "none/out"},
       1,
       "folioset-cli: none/out: "},
  };
  for (const RefusedSheet& c : cases) {
    std::vector<std::string> args = {"export"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    if (std::find(args.begin(), args.end(), "--output") == args.end()) {
      args.insert(args.end(), {"--output", "out"});
    }
    const cli_run::Result result = Cli(args);
    EXPECT_EQ(result.status, c.status) << c.name;
    EXPECT_TRUE(result.err.starts_with(c.err)) << c.name << ":\n" << result.err;
    EXPECT_EQ(result.out, "") << c.name;
    EXPECT_FALSE(Exists("out")) << c.name << ": an output was written";
    EXPECT_FALSE(Exists("none")) << c.name;
    EXPECT_EQ(ScratchLeft(), std::vector<std::string>()) << c.name;
  }
  // No folder for the scratch files: the tool alone is given the missing
  // one, which the test's own runs of it need.
  const std::string command = "cd '" + folder.path() + "' && TMPDIR='" + Path("gone") + "' '" +
                              FOLIOSET_CLI +
                              "' export a.idx --format xlsx --output out 2> err > /dev/null";
  const int status = std::system(command.c_str());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 1) << status;
  EXPECT_EQ(Read("err"),
            "folioset-cli: out: no scratch folder for the sheet: No such file or directory\n");
  EXPECT_FALSE(Exists("out"));
}

TEST_F(CliSheetsTest, AnExistingOutputIsReplacedOnlyWithForce) {
  Write("a.idx", fixture::IdxBytes(sheet_cells::AwkwardItems()));
  const std::string csv = Cli({"export", "a.idx"}).out;
  for (const SheetFormat& format : kSheetFormats) {
    Write("out", "the user's own");
    const cli_run::Result kept =
        Cli({"export", "a.idx", "--format", format.name, "--output", "out"});
    EXPECT_EQ(kept.status, 1) << format.name;
    EXPECT_EQ(kept.err, "folioset-cli: out: exists already (--force replaces it)\n") << format.name;
    EXPECT_EQ(Read("out"), "the user's own") << format.name;
    const cli_run::Result forced =
        Cli({"export", "a.idx", "--format", format.name, "--output", "out", "--force"});
    ASSERT_EQ(forced.status, 0) << format.name << ": " << forced.err;
    ExpectCsvTexts(format.rows(Read("out")), csv, format.name);
  }
}

// The tool without its sheets' module (a copy of it elsewhere) refuses a
// sheet, saying what it lacks, and writes every other format as before.
TEST_F(CliSheetsTest, WithoutItsModuleASheetIsRefusedAndTheRestWorks) {
  Write("a.idx", fixture::IdxBytes(sheet_cells::AwkwardItems()));
  const std::string copy = Path("bin/folioset-cli");
  ASSERT_EQ(::mkdir(Path("bin").c_str(), 0700), 0);
  fixture::WriteFile(copy, fixture::ReadFile(FOLIOSET_CLI));
  ASSERT_EQ(::chmod(copy.c_str(), 0700), 0);
  const auto run = [&](const std::string& options) {
    const std::string command =
        "cd '" + folder.path() + "' && '" + copy + "' export a.idx " + options + " > out 2> err";
    const int status = std::system(command.c_str());
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  for (const SheetFormat& format : kSheetFormats) {
    EXPECT_EQ(run(std::string("--format ") + format.name + " --output sheet"), 1) << format.name;
    EXPECT_EQ(Read("err"),
              "folioset-cli: the sheets' module: " + Path("lib/folioset/folioset-cli-sheets.so") +
                  ": cannot open shared object file: No such file or directory\n");
    EXPECT_FALSE(Exists("sheet")) << format.name;
  }
  EXPECT_EQ(run(""), 0) << Read("err");
  EXPECT_EQ(Read("out"), Cli({"export", "a.idx"}).out);
}

// A write that fails says why, and the standard output is left as a
// failed write leaves it.
TEST_F(CliSheetsTest, AFullDeviceIsRefusedWithItsReason) {
  Write("a.idx", fixture::IdxBytes(sheet_cells::AwkwardItems()));
  for (const SheetFormat& format : kSheetFormats) {
    const cli_run::Result full =
        cli_run::RunIntoFullDevice({"export", "a.idx", "--format", format.name}, folder.path());
    EXPECT_EQ(full.status, 1) << format.name;
    EXPECT_EQ(full.err, "folioset-cli: standard output: No space left on device\n") << format.name;
    EXPECT_EQ(ScratchLeft(), std::vector<std::string>()) << format.name;
  }
}

}  // namespace
