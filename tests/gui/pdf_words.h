// Reading a printed PDF back by the places of its words (pdftotext
// -bbox), and the columns of the program's page grid in points, to hold
// the one against the other.
#pragma once

#include <gtest/gtest.h>

#include <QPageLayout>
#include <QPrinter>
#include <QProcess>
#include <QString>
#include <algorithm>
#include <iterator>
#include <regex>
#include <string>
#include <vector>

#include "shell/state.h"
#include "store/store.h"

namespace pdf_words {

// A word of the PDF as pdftotext -bbox places it, in points from the
// page's top-left corner.
struct PdfWord {
  double xMin = 0, yMin = 0, xMax = 0, yMax = 0;
  std::string text;
};

// The words of each page, in the order pdftotext reads them.
inline std::vector<std::vector<PdfWord>> PdfWords(const std::string& pdf) {
  QProcess reader;
  reader.start("pdftotext", {"-bbox", QString::fromStdString(pdf), "-"});
  EXPECT_TRUE(reader.waitForFinished(30000)) << "pdftotext did not run";
  const std::string html = reader.readAllStandardOutput().toStdString();
  static const std::regex kWord(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" "
      "yMax=\"([0-9.]+)\">([^<]*)</word>|<page ");
  std::vector<std::vector<PdfWord>> pages;
  for (auto it = std::sregex_iterator(html.begin(), html.end(), kWord);
       it != std::sregex_iterator(); ++it) {
    const std::smatch& m = *it;
    if (!m[1].matched) {
      pages.emplace_back();
      continue;
    }
    if (pages.empty()) pages.emplace_back();
    pages.back().push_back(
        PdfWord{std::stod(m[1]), std::stod(m[2]), std::stod(m[3]), std::stod(m[4]), m[5]});
  }
  return pages;
}

// Where the columns of the page grid fall, in points: the printer's
// printable area (a PDF printer's own) split as the program splits it.
struct PointGrid {
  double left = 0;    // the left margin of the 88 columns, from the paper's edge
  double column = 0;  // one column's width
  // The x of the left edge of 1-based column c.
  double At(int c) const { return left + (c - 1) * column; }
};

// The grid of a PDF printer's page, or of the named CUPS destination's.
inline PointGrid GridOfPrinter(const QString& destination = {}) {
  QPrinter printer(QPrinter::HighResolution);
  if (destination.isEmpty()) {
    printer.setOutputFormat(QPrinter::PdfFormat);
  } else {
    printer.setPrinterName(destination);
  }
  const double toPoints = 72.0 / printer.resolution();
  const QRect area = printer.pageLayout().paintRectPixels(printer.resolution());
  const int column = area.width() / 96;
  const int margin = (area.width() - 88 * column) / 2;
  return PointGrid{(area.left() + margin) * toPoints, column * toPoints};
}

// The words of a page whose text is the one given, in order.
inline std::vector<PdfWord> WordsOf(const std::vector<PdfWord>& page, const std::string& text) {
  std::vector<PdfWord> found;
  for (const PdfWord& word : page) {
    if (word.text == text) found.push_back(word);
  }
  return found;
}

// Titles of wide and narrow letters, so that a line drawn in a face of
// letters of their own widths puts the source and page elsewhere on each.
inline const std::vector<std::string> kColumnTitles = {
    std::string(38, 'W'), "iiiiiiii lll", "Mm Ww", "", std::string(38, 'i'), "Caf\xE9 \xC6ON"};
inline const std::string kColumnSource = "S" + std::string(38, 'M');

// The program's index: Folio.idx of one item for each of the titles, each
// with the source and the page 1234.
inline void StoreOfColumnLines() {
  g_store = IndexStore(100);
  g_store.CurrentName = "Folio.idx";
  for (const std::string& title : kColumnTitles) {
    g_store.AppendItem(ComposeItem(title, "", "", kColumnSource, "1234", "", ""));
  }
}

// The index of StoreOfColumnLines as printed in the PDF: every piece at
// its column of the grid within a point. The header's name at 1, page
// number at 42 and time at 60, the rule's end after column 88, and on
// every line the number right-aligned in 4 columns, the source from 45 and
// the page from 85, whatever the widths of the letters before them.
inline void ExpectListAtItsColumns(const std::string& pdf, const PointGrid& grid) {
  std::vector<std::vector<PdfWord>> pages = PdfWords(pdf);
  ASSERT_EQ(pages.size(), 1u);
  const std::vector<PdfWord>& page = pages[0];
  auto near = [](double x, double expected, const std::string& what) {
    EXPECT_NEAR(x, expected, 1.0) << what;
  };
  ASSERT_EQ(WordsOf(page, "Folio.idx").size(), 1u);
  near(WordsOf(page, "Folio.idx")[0].xMin, grid.At(1), "the name");
  ASSERT_EQ(WordsOf(page, "-1-").size(), 1u);
  near(WordsOf(page, "-1-")[0].xMin, grid.At(42), "the page number");
  const auto time = std::find_if(page.begin(), page.end(), [](const PdfWord& word) {
    return std::regex_match(word.text, std::regex("[0-9]{2}:[0-9]{2}:[0-9]{2}"));
  });
  ASSERT_NE(time, page.end());
  near(time->xMin, grid.At(60), "the time");
  const std::vector<PdfWord> rule = WordsOf(page, std::string(88, '-'));
  ASSERT_EQ(rule.size(), 1u);
  near(rule[0].xMin, grid.At(1), "the rule's start");
  near(rule[0].xMax, grid.At(89), "the rule's end");

  const std::vector<PdfWord> sources = WordsOf(page, kColumnSource);
  const std::vector<PdfWord> pageNumbers = WordsOf(page, "1234");
  ASSERT_EQ(sources.size(), kColumnTitles.size());
  ASSERT_EQ(pageNumbers.size(), kColumnTitles.size());
  for (std::size_t k = 0; k < kColumnTitles.size(); ++k) {
    const std::string line = "line " + std::to_string(k + 1);
    ASSERT_EQ(WordsOf(page, std::to_string(k + 1)).size(), 1u) << line;
    near(WordsOf(page, std::to_string(k + 1))[0].xMin, grid.At(4), line + ": its number");
    near(sources[k].xMin, grid.At(45), line + ": the source");
    near(sources[k].xMax, grid.At(84), line + ": the source's end");
    near(pageNumbers[k].xMin, grid.At(85), line + ": the page");
    near(pageNumbers[k].xMax, grid.At(89), line + ": the page's end");
  }
  ASSERT_EQ(WordsOf(page, std::string(38, 'W')).size(), 1u);
  near(WordsOf(page, std::string(38, 'W'))[0].xMax, grid.At(44), "the title of 38 W");
}

}  // namespace pdf_words
