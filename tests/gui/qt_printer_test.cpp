// Printing on the Qt platform into a PDF file in place of the printer:
// the program's Print Index read back with pdftotext, pages, rows and
// texts, Windows-1252 letters and the deletion mark included.
#include <QImage>
#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <algorithm>
#include <iterator>
#include <regex>
#include <string>
#include <utility>
#include <vector>

#include "pdf_words.h"
#include "platform/printer.h"
#include "platform/qt/printer/print_target.h"
#include "platform/text.h"
#include "print/printitems.h"
#include "print/printlist.h"
#include "qt_fixture.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

using pdf_words::GridOfPrinter;
using pdf_words::PdfWord;
using pdf_words::PdfWords;
using pdf_words::PointGrid;
using pdf_words::WordsOf;

class QtPrinterTest : public qt_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    ASSERT_TRUE(folder_.isValid());
    pdf_ = folder_.filePath("printed.pdf").toStdString();
    platform::qt::PrintToPdfFile(pdf_);
    g_shell.mainWindow = handle_;
    g_shell.clientSize = platform::ClientSize(handle_);
    g_shell.dateText = "Thu, Sep 3/98";
  }
  void TearDown() override {
    platform::qt::PrintToPdfFile("");
    g_shell.mainWindow = platform::kNoWindow;
    g_store = IndexStore();
    MainWindowTest::TearDown();
  }
  // The text of each page of the PDF, laid out as on the page.
  std::vector<std::string> PdfPages(const QStringList& options = {"-layout"}) {
    QProcess reader;
    reader.start("pdftotext", options + QStringList{QString::fromStdString(pdf_), "-"});
    EXPECT_TRUE(reader.waitForFinished(30000)) << "pdftotext did not run";
    EXPECT_EQ(reader.exitCode(), 0) << reader.readAllStandardError().toStdString();
    std::string text = reader.readAllStandardOutput().toStdString();
    std::vector<std::string> pages;
    std::size_t begin = 0;
    for (std::size_t feed; (feed = text.find('\f', begin)) != std::string::npos; begin = feed + 1) {
      pages.push_back(text.substr(begin, feed - begin));
    }
    return pages;
  }
  // The document's title as the PDF keeps it: the job's name.
  std::string PdfTitle() {
    QProcess info;
    info.start("pdfinfo", QStringList{QString::fromStdString(pdf_)});
    EXPECT_TRUE(info.waitForFinished(30000)) << "pdfinfo did not run";
    for (const QString& line : QString::fromUtf8(info.readAllStandardOutput()).split('\n')) {
      if (line.startsWith("Title:")) return line.mid(6).trimmed().toStdString();
    }
    return "(none)";
  }
  QTemporaryDir folder_;
  std::string pdf_;
};

// Whether a line of the text is as the pattern says, with the line shown
// when it is not.
testing::AssertionResult Matches(const std::string& line, const std::string& pattern) {
  if (std::regex_match(line, std::regex(pattern))) return testing::AssertionSuccess();
  return testing::AssertionFailure() << "\"" << line << "\" is not " << pattern;
}

// The lines of a page's text, blanks at their ends dropped, empty lines
// left out.
std::vector<std::string> Lines(const std::string& page) {
  std::vector<std::string> lines;
  std::size_t begin = 0;
  while (begin < page.size()) {
    std::size_t end = page.find('\n', begin);
    if (end == std::string::npos) end = page.size();
    std::string line = page.substr(begin, end - begin);
    line.erase(line.find_last_not_of(' ') + 1);
    line.erase(0, line.find_first_not_of(' '));
    if (!line.empty()) lines.push_back(line);
    begin = end + 1;
  }
  return lines;
}

TEST_F(QtPrinterTest, PrintIndexGivesPagesOfSixtySixLinesThatReadBackAsPrinted) {
  g_store = IndexStore(1000);
  g_store.CurrentName = "Folio.idx";
  for (int k = 1; k <= 67; ++k) {
    g_store.AppendItem(
        ComposeItem("Article " + std::to_string(k), "", "", "Monthly", "12", "", ""));
  }
  g_store.ReplaceItem(1, ComposeItem("Caf\xE9 cr\xE8me", "", "", "Revue", "7", "", ""));
  g_store.ReplaceItem(2, ComposeItem("\xFB"
                                     "Deleted",
                                     "", "", "", "", "", ""));
  g_shell.commandWord = "Print";
  PrintIndex();

  EXPECT_EQ(PdfTitle(), "Print Index");
  std::vector<std::string> pages = PdfPages();
  ASSERT_EQ(pages.size(), 2u);
  std::vector<std::string> first = Lines(pages[0]);
  ASSERT_EQ(first.size(), 68u) << pages[0];
  EXPECT_TRUE(Matches(first[0],
                      "Folio\\.idx \\(67 files\\) +-1- +[0-9][0-9]:[0-9][0-9]:[0-9][0-9] +"
                      "Thu, Sep 3/98"));
  EXPECT_EQ(first[1], std::string(88, '-'));
  EXPECT_TRUE(Matches(first[2], "1 +Article 1 +Monthly +12"));
  EXPECT_TRUE(Matches(first[3], "2 +Café crème +Revue +7"));
  EXPECT_TRUE(Matches(first[4], "3 +√Deleted"));
  EXPECT_TRUE(Matches(first[67], "66 +Article 66 +Monthly +12"));
  std::vector<std::string> second = Lines(pages[1]);
  ASSERT_EQ(second.size(), 3u) << pages[1];
  EXPECT_NE(second[0].find("-2-"), std::string::npos) << second[0];
  EXPECT_TRUE(Matches(second[2], "67 +Article 67 +Monthly +12"));
}

// Every piece of a printed list stands at its column of the grid, read
// back from the PDF: the header's name at 1, page number at 42 and time at
// 60, the rule's end after column 88, and on every line the number
// right-aligned in 4 columns, the source from 45 and the page from 85,
// whatever the widths of the letters before them.
TEST_F(QtPrinterTest, EveryPieceOfAPrintedListStandsAtItsColumn) {
  pdf_words::StoreOfColumnLines();
  g_shell.commandWord = "Print";
  PrintIndex();
  pdf_words::ExpectListAtItsColumns(pdf_, GridOfPrinter());
}

// A line of the item page is cut at the page's 88 columns, and 88 of the
// widest capitals fit them: each of its characters lies inside the cell.
TEST_F(QtPrinterTest, ALineOfEightyEightWideCapitalsOfAnItemFitsItsCell) {
  g_store = IndexStore(100);
  g_store.CurrentName = "Folio.idx";
  g_store.CurrentPath = "/tmp/Folio.idx";
  g_store.AppendItem(ComposeItem("Wide", "", "", "", "", std::string(88 + 77, 'W'), ""));
  ItemPage page;
  AddItemToPage(&page, 1, g_store.ItemAt(0));
  g_shell.commandWord = "Print Item";
  PrintItemPage(page);

  // "  Comment: " and 77 "W", then the other 88 "W" on the next line.
  const PointGrid grid = GridOfPrinter();
  std::vector<std::vector<PdfWord>> pages = PdfWords(pdf_);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<PdfWord> full = WordsOf(pages[0], std::string(88, 'W'));
  ASSERT_EQ(full.size(), 1u);
  EXPECT_NEAR(full[0].xMin, grid.At(1), 1.0);
  EXPECT_NEAR(full[0].xMax, grid.At(89), 1.0);
  const std::vector<PdfWord> first = WordsOf(pages[0], std::string(77, 'W'));
  ASSERT_EQ(first.size(), 1u);
  EXPECT_NEAR(first[0].xMin, grid.At(12), 1.0);
  EXPECT_NEAR(first[0].xMax, grid.At(89), 1.0);
}

// A job whose pages cannot be drawn (here: the file cannot be made) is
// lost, and the printer says so when it ends; the same job on a file that
// can be made went.
TEST_F(QtPrinterTest, AJobWhosePagesCannotBeDrawnIsLost) {
  for (const std::string& path : {folder_.filePath("none/printed.pdf").toStdString(), pdf_}) {
    platform::qt::PrintToPdfFile(path);
    ASSERT_TRUE(platform::OpenDefaultPrinter());
    platform::StartPrintJob("Lost");
    platform::Size area = platform::PrintableArea();
    platform::SelectPrinterFont(
        platform::PrinterFont{"Courier New", area.height / 72, area.width / 96, 400});
    platform::PrintText(platform::Rect{0, 0, area.width, area.height / 72}, "Lost");
    platform::NextPrintPage();
    EXPECT_EQ(platform::EndPrintJob(), path == pdf_) << path;
  }
}

// The rows lie one row height apart from the grid's top margin on: the
// font is one row high, so the text's lines follow with no gap between.
TEST_F(QtPrinterTest, TheFontIsOneRowHighAndTheRowsFollowEachOther) {
  ASSERT_TRUE(platform::OpenDefaultPrinter());
  platform::StartPrintJob("Rows");
  platform::Size area = platform::PrintableArea();
  int row = area.height / 72, column = area.width / 96;
  platform::SelectPrinterFont(platform::PrinterFont{"Courier New", row, column, 400});
  for (int k = 0; k < 72; ++k) {
    std::string text = "Row " + std::to_string(k);
    platform::PrintText(platform::Rect{0, k * row, 88 * column, (k + 1) * row}, text);
  }
  platform::EndPrintJob();
  std::vector<std::string> pages = PdfPages();
  ASSERT_EQ(pages.size(), 1u);
  std::vector<std::string> lines = Lines(pages[0]);
  ASSERT_EQ(lines.size(), 72u) << pages[0];
  EXPECT_EQ(lines[71], "Row 71");
  // With -layout, pdftotext leaves an empty line where the gap between two
  // rows is as high as a line: there is none.
  EXPECT_EQ(pages[0].find("\n\n", pages[0].find("Row 0")), std::string::npos) << pages[0];
}

// The dark pixels' span across a band of rows of a gray image: first and
// last column, or -1 and -1 when the band is blank.
std::pair<int, int> InkSpan(const QImage& image, int top, int bottom) {
  int first = -1, last = -1;
  for (int y = std::max(0, top); y < std::min(bottom, image.height()); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (qGray(image.pixel(x, y)) >= 128) continue;
      if (first < 0 || x < first) first = x;
      last = std::max(last, x);
    }
  }
  return {first, last};
}

// A text longer than its cell is cut at the cell's right edge: the same
// text in a wide cell runs on past it.
TEST_F(QtPrinterTest, ATextIsCutAtItsCellsRightEdge) {
  ASSERT_TRUE(platform::OpenDefaultPrinter());
  platform::StartPrintJob("Cut");
  platform::Size area = platform::PrintableArea();
  int row = area.height / 72, column = area.width / 96;
  platform::SelectPrinterFont(platform::PrinterFont{"Courier New", row, column, 400});
  const std::string text(20, 'W');
  platform::PrintText(platform::Rect{0, 10 * row, 5 * column, 11 * row}, text);
  platform::PrintText(platform::Rect{0, 20 * row, 88 * column, 21 * row}, text);
  platform::EndPrintJob();

  QProcess render;
  const QString stem = folder_.filePath("page");
  render.start("pdftoppm",
               {"-r", "72", "-gray", "-singlefile", QString::fromStdString(pdf_), stem});
  ASSERT_TRUE(render.waitForFinished(30000)) << "pdftoppm did not run";
  QImage page(stem + ".pgm");
  ASSERT_FALSE(page.isNull());
  // The image has 72 pixels an inch; the printer's pixels are finer. Where
  // the printable area starts on the page is the printer's own, so the two
  // texts are found as the two bands of ink, ten rows apart.
  const double scale = 72.0 / QPrinter(QPrinter::HighResolution).resolution();
  std::vector<int> inkRows;
  for (int y = 0; y < page.height(); ++y) {
    if (InkSpan(page, y, y + 1).first >= 0) inkRows.push_back(y);
  }
  ASSERT_FALSE(inkRows.empty());
  const int split = inkRows.front() + static_cast<int>(5 * row * scale);
  auto [cutLeft, cutRight] = InkSpan(page, inkRows.front(), split);
  auto [wideLeft, wideRight] = InkSpan(page, split, page.height());
  ASSERT_GE(cutLeft, 0);
  ASSERT_GE(wideLeft, 0);
  EXPECT_NEAR(cutLeft, wideLeft, 1);
  const double cell = 5 * column * scale;
  EXPECT_LE(cutRight - cutLeft, cell + 1);
  EXPECT_GT(wideRight - wideLeft, 2 * cell);
}

}  // namespace
