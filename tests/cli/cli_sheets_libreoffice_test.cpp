// folioset-cli's sheets opened by a real spreadsheet: LibreOffice's Calc,
// without a display, opens the ods and the xlsx export and saves each as
// CSV, which must hold every value as folioset-cli's own CSV export does:
// no text made a number, a date or a formula's result. Each run of Calc
// has a profile folder of its own, so that runs side by side never meet.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "cli/formats/csv/csvread.h"
#include "cli_folder.h"
#include "fixtures.h"
#include "sheet_cells.h"

namespace {

// Calc's CSV filter: commas, double quotes, UTF-8 (76), from the first
// line.
constexpr const char* kCsvFilter = "csv:Text - txt - csv (StarCalc):44,34,76,1";
// Calc's first start makes its profile, which takes a while on a busy
// machine.
constexpr int kCalcSeconds = 240;

class SheetsInLibreOffice : public CliFolderTest {
 protected:
  // Converts the file in the folder to CSV by Calc; answers the CSV.
  std::string CalcCsv(const std::string& name) const {
    const std::string command =
        "timeout " + std::to_string(kCalcSeconds) + " soffice -env:UserInstallation=file://" +
        Path("profile") + " --headless --convert-to '" + kCsvFilter + "' --outdir '" +
        Path("calc") + "' '" + Path(name) + "' > '" + Path("calc.log") + "' 2>&1";
    const int status = std::system(command.c_str());
    EXPECT_EQ(status, 0) << command << "\n" << Read("calc.log");
    const std::string csv = name.substr(0, name.find('.')) + ".csv";
    return fixture::ReadFile(Path("calc/" + csv));
  }
};

TEST_F(SheetsInLibreOffice, CalcSavesEveryValueAsTheCsvExportHasIt) {
  Write("a.idx", fixture::IdxBytes(sheet_cells::AwkwardItems()));
  const cli_run::Result csv = Cli({"export", "a.idx"});
  ASSERT_EQ(csv.status, 0) << csv.err;
  const std::vector<CsvRow> expected = ReadCsv(csv.out);
  for (const char* format : {"ods", "xlsx"}) {
    // Each under a name of its own, so that the CSVs Calc writes differ.
    const std::string name = std::string(format) + "_export." + format;
    const cli_run::Result exported = Cli({"export", "a.idx", "--format", format, "--output", name});
    ASSERT_EQ(exported.status, 0) << format << ": " << exported.err;
    const std::string calc = CalcCsv(name);
    const std::vector<CsvRow> saved = ReadCsv(calc);
    ASSERT_EQ(saved.size(), expected.size()) << format << ":\n" << calc;
    for (std::size_t r = 0; r < expected.size(); ++r) {
      ASSERT_EQ(saved[r].size(), expected[r].size()) << format << " row " << r + 1 << ":\n" << calc;
      for (std::size_t c = 0; c < expected[r].size(); ++c) {
        EXPECT_EQ(saved[r][c].Text(), expected[r][c].Text())
            << format << " row " << r + 1 << " column " << c + 1;
      }
    }
  }
}

}  // namespace
