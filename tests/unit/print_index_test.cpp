// Printing the index and Find's results on the scripted platform: the
// printer's readiness before the Print list, the page grid, the header,
// 66 lines a page, and what each print line holds.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/events.h"
#include "print/printlist.h"
#include "printed_rows.h"
#include "screens/listlines.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

using platform::Answer;
using platform::PrinterState;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using ::testing::SizeIs;

// The time and date of every header: the script's clock stands at 14:30:00
// on Thursday, 3 September 1998, when nothing has waited.
constexpr char kTimeAndDate[] = "14:30:00    Thu, Sep 3/98";

// The header of page n of Folio.idx with count items, as the columns give
// it: name and count from 1, "-n-" from 42, time from 60, 86 in all.
std::string Header(const std::string& nameAndCount, int page) {
  std::string line(86, ' ');
  line.replace(0, nameAndCount.size(), nameAndCount);
  std::string number = "-" + std::to_string(page) + "-";
  line.replace(41, number.size(), number);
  line.replace(59, sizeof kTimeAndDate - 1, kTimeAndDate);
  return line.substr(0, 86);
}

const std::string kRule(88, '-');

// The print line of an item whose only field is its title.
std::string TitleLine(const std::string& number, const std::string& title) {
  std::string line = number + " " + title;
  line.resize(88, ' ');
  return line;
}

class PrintIndexTest : public SessionTest {
 protected:
  // Folio.idx read at start-up; what the program does after start-up is
  // read back with Since.
  void StartWithItems(const std::vector<std::string>& items) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(items));
    script::Answer(Answer::Ok);  // "... contains n items!"
    script::Do([this] { startupLines = script::Transcript().size(); });
  }
  void StartWithItems(int n) { StartWithItems(fixture::Items(n)); }
  // The rows of every page of the one job printed.
  std::vector<std::vector<std::string>> PrintedPages() {
    const std::vector<script::PrintJob>& jobs = script::PrintJobs();
    EXPECT_THAT(jobs, SizeIs(1));
    std::vector<std::vector<std::string>> pages;
    if (jobs.empty()) return pages;
    EXPECT_TRUE(jobs[0].ended);
    for (const auto& page : jobs[0].pages) pages.push_back(printed::Rows(page));
    return pages;
  }
  // The transcript since start-up, of the kinds given.
  std::vector<std::string> Since(std::initializer_list<std::string_view> kinds) {
    return script::LinesSince(startupLines, kinds);
  }
  // The texts the status line was told since start-up.
  std::vector<std::string> StatusTexts() {
    std::vector<std::string> texts;
    for (const std::string& line : Since({"panel"})) {
      if (line.rfind("panel main status ", 0) == 0) texts.push_back(line.substr(line.find('"')));
    }
    return texts;
  }
  std::size_t startupLines = 0;
};

// 66 lines fill a page; the 67th goes on a second page under a header
// that counts it page 2. Each page: header in row 1, rule in row 2, lines
// from row 3.
TEST_F(PrintIndexTest, SixtySixLinesFillAPageAndTheSixtySeventhStartsTheNext) {
  for (int n : {66, 67}) {
    script::Begin(config);
    StartWithItems(n);
    script::Command(230);
    script::Run();
    std::string counted = "Folio.idx (" + std::to_string(n) + " files)";
    std::vector<std::string> first = {"1 " + Header(counted, 1), "2 " + kRule};
    for (int k = 1; k <= 66; ++k) {
      std::string number = (k < 10 ? "   " : "  ") + std::to_string(k);
      first.push_back(std::to_string(k + 2) + " " +
                      TitleLine(number, "Article " + std::to_string(k)));
    }
    std::vector<std::vector<std::string>> expected = {first};
    if (n == 67) {
      expected.push_back(
          {"1 " + Header(counted, 2), "2 " + kRule, "3 " + TitleLine("  67", "Article 67")});
    }
    EXPECT_EQ(PrintedPages(), expected) << n << " items\n" << script::Dump();
  }
}

// The calls of a job of two pages, in order: the printer is asked first,
// the status line names the file while the job runs, the font is one row
// high and one column wide and is selected again on the new page.
TEST_F(PrintIndexTest, AJobIsNamedAfterTheCommandAndRunsUnderTheBusyCursor) {
  StartWithItems(67);
  script::Char('p');
  script::Choose(2);
  script::Run();
  std::vector<std::string> calls;
  for (const std::string& line : Since({"printer", "print", "cursor", "choice"})) {
    if (line.rfind("print text", 0) != 0) calls.push_back(line);
  }
  EXPECT_THAT(
      calls, ElementsAre("printer state -> Ready", "choice (255,193) \"PRINT|-|Inde&X|&Item\" -> 2",
                         "cursor busy", "printer open -> taken", "print job \"Print Index\"",
                         "print area -> 2450x3310", "print font \"Courier New\" 45x25 weight 400",
                         "print next-page", "print font \"Courier New\" 45x25 weight 400",
                         "print end -> taken", "cursor arrow"));
  EXPECT_EQ(g_shell.commandWord, "Print Index");
  EXPECT_THAT(script::Lines({"text"}),
              Contains(HasSubstr("#0000FF on #C0C0C0 prefix \"Printing ... FOLIO.IDX\"")));
  std::vector<std::string> status = StatusTexts();
  ASSERT_GE(status.size(), 2u);
  EXPECT_THAT(std::vector<std::string>(status.end() - 2, status.end()),
              ElementsAre("\"Printing ... FOLIO.IDX\"", "\"\""));
}

// A print line: the number in 4 columns, the first 39 columns of title and
// source, a blank and the page. Item bytes print as Windows-1252; only a
// deletion mark keeps its check mark. Item 10000 keeps its last four digits.
TEST_F(PrintIndexTest, APrintLineHoldsTheStartsOfTitleAndSourceAndThePage) {
  std::vector<std::string> items = fixture::Items(10000);
  items[0] = ComposeItem(std::string(40, 'T') + "x", "Author", "Category",
                         std::string(39, 'S') + "yz", "123", "Comment", "Loan");
  items[1] = ComposeItem("Caf\xE9 cr\xE8me", "", "",
                         "Revue \xAB"
                         "Art\xBB",
                         "7", "", "");
  items[2] = ComposeItem(
      "\xFB"
      "Deleted",
      "", "", "", "", "", "");
  StartWithItems(items);
  script::Command(230);
  script::Run();
  std::vector<std::vector<std::string>> pages = PrintedPages();
  ASSERT_THAT(pages, SizeIs(152));  // 10000 lines, 66 a page
  EXPECT_EQ(pages[0][2], "3    1 " + std::string(39, 'T') + std::string(39, 'S') + " 123 ");
  EXPECT_EQ(pages[0][3], "4    2 " + std::string("Café crème") + std::string(29, ' ') +
                             "Revue «Art»" + std::string(28, ' ') + " 7   ");
  EXPECT_EQ(pages[0][4], "5    3 √Deleted" + std::string(75, ' '));
  EXPECT_EQ(pages[151].back(), "36 " + TitleLine("0000", "Article 10000"));
  EXPECT_EQ(pages[151][0], "1 " + Header("Folio.idx (10000 files)", 152));
}

// The name and count are written first, then the page number from column
// 42 and the time from column 60 over whatever ran into them; the header
// never passes 86 columns.
TEST_F(PrintIndexTest, TheHeaderWritesThePageNumberAndTimeOverALongName) {
  const std::string names[] = {"Short.idx", std::string(30, 'n') + ".idx",
                               std::string(50, 'n') + ".idx", std::string(90, 'n') + ".idx"};
  for (const std::string& name : names) {
    script::Begin(config);
    StartWithItems(3);
    script::Do([name] { g_store.CurrentName = name; });
    script::Command(230);
    script::Run();
    std::vector<std::vector<std::string>> pages = PrintedPages();
    ASSERT_FALSE(pages.empty());
    EXPECT_EQ(pages[0][0], "1 " + Header(name + " (3 files)", 1)) << name;
  }
}

// The date is the main window's, made at start-up: a job printed after
// midnight shows the new time beside the day the program started.
TEST_F(PrintIndexTest, AJobAfterMidnightKeepsTheStartUpDate) {
  config.time = platform::LocalTime{1998, 9, 3, 4, 23, 59, 58};
  script::Begin(config);
  StartWithItems(1);
  script::Do([] { platform::WaitMs(5000); });
  script::Command(230);
  script::Run();
  std::vector<std::vector<std::string>> pages = PrintedPages();
  ASSERT_FALSE(pages.empty());
  EXPECT_EQ(pages[0][0].substr(61), "00:00:03    Thu, Sep 3/98  ");
}

// Find's printer destination: only the result lines, one page for three,
// the header counting the whole index and the job named by the command
// word with " Index".
TEST_F(PrintIndexTest, FindResultsPrintOnePageCountingTheWholeIndex) {
  std::vector<std::string> items = fixture::Items(500);
  for (int number : {7, 250, 499}) {
    items[number - 1] = fixture::Item("Deco " + std::to_string(number));
  }
  StartWithItems(items);
  script::Char('F');
  script::Choose(2);  // Title
  script::Input("deco");
  script::Choose(3);  // the printer
  script::Run();
  ASSERT_THAT(script::PrintJobs(), SizeIs(1));
  EXPECT_EQ(script::PrintJobs()[0].name, "Find 'deco' Index");
  EXPECT_THAT(PrintedPages(),
              ElementsAre(ElementsAre("1 " + Header("Folio.idx (500 files)", 1), "2 " + kRule,
                                      "3 " + TitleLine("   7", "Deco 7"),
                                      "4 " + TitleLine(" 250", "Deco 250"),
                                      "5 " + TitleLine(" 499", "Deco 499"))));
  EXPECT_THAT(script::Lines({"printer"}), ElementsAre("printer open -> taken"));
}

// Find makes no readiness test; without a default printer the job fails
// when it starts, in red, and nothing is printed.
TEST_F(PrintIndexTest, PrintingWithoutADefaultPrinterReportsPrinterProbs) {
  config.printer = PrinterState::Missing;
  script::Begin(config);
  StartWithItems(5);
  script::Run();
  startupLines = script::Transcript().size();
  script::Call([] {
    g_shell.commandWord = "Find 'art'";
    g_listLines.Clear();
    g_listLines.AppendPrintLine(1, g_store.ItemAt(0));
    PrintCommandList();
  });
  EXPECT_THAT(script::PrintJobs(), IsEmpty());
  EXPECT_THAT(Since({"printer", "cursor", "sound", "wait"}),
              ElementsAre("cursor busy", "printer open -> none", "cursor arrow", "sound WAVE_2",
                          "wait 1925ms"));
  EXPECT_THAT(script::Lines({"text"}),
              Contains(HasSubstr("#FF0000 on #C0C0C0 prefix \"Printer Probs!!!\"")));
}

// A job the print system refuses when it ends (the printer removed while
// it ran, or taking no jobs) is reported as a missing printer is, in red
// with the refusal sound, whichever command printed: the status line is
// not simply cleared as after a job that went.
TEST_F(PrintIndexTest, AJobThePrintSystemRefusesReportsPrinterProbs) {
  struct Case {
    const char* command;
    std::function<void()> start;
  };
  const Case cases[] = {
      {"Print Index", [] { script::Command(230); }},
      {"Find",
       [] {
         script::Char('F');
         script::Choose(2);  // Title
         script::Input("article");
         script::Choose(3);  // the printer
       }},
      {"Print Item",
       [] {
         script::Command(231);
         script::Input("2");
         script::Answer(Answer::Yes);
         script::Answer(Answer::Cancel);
       }},
  };
  for (const Case& c : cases) {
    config.printJobsRefused = true;
    script::Begin(config);
    StartWithItems(3);
    c.start();
    script::Run();
    ASSERT_THAT(script::PrintJobs(), SizeIs(1)) << c.command;
    std::vector<std::string> after = Since({"print", "cursor", "sound", "wait"});
    auto end = std::find(after.begin(), after.end(), "print end -> refused");
    ASSERT_NE(end, after.end()) << c.command << "\n" << script::Dump();
    EXPECT_THAT(std::vector<std::string>(end + 1, after.end()),
                ElementsAre("cursor arrow", "sound WAVE_2", "wait 1925ms"))
        << c.command;
    std::vector<std::string> status = StatusTexts();
    ASSERT_GE(status.size(), 3u) << c.command;
    EXPECT_THAT(std::vector<std::string>(status.end() - 3, status.end()),
                ElementsAre("\"\"", "\"Printer Probs!!!\"", "\"\""))
        << c.command;
    EXPECT_THAT(script::Lines({"text"}),
                Contains(HasSubstr("#FF0000 on #C0C0C0 prefix \"Printer Probs!!!\"")))
        << c.command;
  }
}

// A printer that is missing, stopped or refusing jobs, or a print system
// that does not answer, is refused before the list is shown, whichever way
// Print was given.
TEST_F(PrintIndexTest, APrinterNotReadyIsRefusedBeforeTheList) {
  for (PrinterState state : {PrinterState::Missing, PrinterState::Stopped,
                             PrinterState::NotAccepting, PrinterState::NotAnswering}) {
    for (int id : {230, 231, 903, int{'P'}}) {
      config.printer = state;
      script::Begin(config);
      StartWithItems(2);
      script::Command(id);
      script::Run();
      EXPECT_THAT(Since({"choice", "printer", "input", "sound", "wait"}),
                  ElementsAre(std::string("printer state -> ") +
                                  (state == PrinterState::Missing        ? "Missing"
                                   : state == PrinterState::Stopped      ? "Stopped"
                                   : state == PrinterState::NotAccepting ? "NotAccepting"
                                                                         : "NotAnswering"),
                              "sound WAVE_2", "wait 1925ms"))
          << id;
      EXPECT_THAT(script::Lines({"text"}),
                  Contains(HasSubstr("#800000 on #C0C0C0 prefix \"PRINTER not ready!\"")))
          << id;
    }
  }
}

// The menu items name their entry; the toolbar and keys ask with the list,
// whose heading or separator chooses nothing. An empty index has no data.
TEST_F(PrintIndexTest, PrintsTheIndexOrAsksForItemsByMenuItemOrChoice) {
  enum class Runs { Index, Items, Nothing };
  struct Case {
    int id;
    int choice;  // -1: no list is shown
    Runs runs;
  };
  const Case cases[] = {{230, -1, Runs::Index}, {231, -1, Runs::Items},  {903, 2, Runs::Index},
                        {'p', 3, Runs::Items},  {'P', 1, Runs::Nothing}, {'p', 0, Runs::Nothing}};
  for (const Case& c : cases) {
    script::Begin(config);
    StartWithItems(3);
    script::Command(c.id);
    if (c.choice >= 0) script::Choose(c.choice);
    if (c.runs == Runs::Items) script::Input("");
    script::Run();
    EXPECT_EQ(script::Lines({"choice"}).size(), c.choice >= 0 ? 1u : 0u) << c.id;
    EXPECT_EQ(script::PrintJobs().size(), c.runs == Runs::Index ? 1u : 0u) << c.id;
    EXPECT_EQ(script::Lines({"input"}).size(), c.runs == Runs::Items ? 1u : 0u) << c.id;
    if (c.runs != Runs::Index) {
      EXPECT_EQ(script::LastLine("sound"), "sound WAVE_2") << c.id;
    }
  }
  std::remove((folder / "Folio.idx").c_str());
  script::Begin(config);
  script::Char('p');
  script::Run();
  EXPECT_THAT(script::Lines({"printer", "choice"}), IsEmpty());
  EXPECT_THAT(script::Lines({"text"}), Contains(HasSubstr("\"Print - No data in memory!\"")));
}

}  // namespace
