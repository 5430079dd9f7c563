// Print jobs of the Qt platform on the tests' own print server (started by
// private_cups.sh): the program's printed list as the server printed it,
// every piece at its column, and a job the server does not take (the
// printer taking no jobs, or removed while the job runs) answered as a
// failure, never as a job that went. And the printer while the server
// answers nothing (stopped with SIGSTOP, as a hung server is): the
// readiness test, taking the printer and a job each give up within the
// patience, and a job the server stopped in, half sent, is cancelled and
// never printed once the server goes on.
#include <gtest/gtest.h>
#include <signal.h>

#include <QString>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <thread>

#include "pdf_words.h"
#include "platform/printer.h"
#include "platform/qt/printer/print_server_call.h"
#include "platform/qt/printer/print_target.h"
#include "print/printlist.h"
#include "shell/state.h"

namespace {

// Runs one of the server's tools; the test stops when it fails.
void Server(const std::string& command) {
  ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

// The lines of a command's output.
std::string Output(const std::string& command) {
  std::string text;
  if (std::FILE* pipe = popen(command.c_str(), "r")) {
    char buffer[512];
    for (std::size_t got; (got = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
      text.append(buffer, got);
    }
    pclose(pipe);
  }
  return text;
}

int CompletedJobs() {
  std::string listed = Output("lpstat -W completed -o 2>/dev/null");
  return static_cast<int>(std::count(listed.begin(), listed.end(), '\n'));
}

// Waits until the server holds no job that is not done, for up to 30 s.
bool JobsDone() {
  for (int k = 0; k < 150; ++k) {
    if (Output("lpstat -o 2>/dev/null").empty()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
  }
  return false;
}

class PrintJobTest : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_NE(std::getenv("CUPS_SERVER"), nullptr) << "run under private_cups.sh";
    printed_ = std::getenv("PRINTED_FILE");
    // A printer "folio", the default, enabled and taking jobs, whatever the
    // test before did to it.
    Server("lpadmin -p folio -E -v file://" + printed_ + " -P " + std::getenv("PRIVATE_CUPS_PPD"));
    Server("lpadmin -d folio");
    Server("cupsaccept folio");
    ASSERT_TRUE(JobsDone());
    std::filesystem::remove(printed_);
  }
  // A job of one line, with what happens to the server between its start
  // and its end; whether the platform says the printer took it.
  bool PrintOneLine(const std::function<void()>& whileRunning) {
    if (!platform::OpenDefaultPrinter()) return false;
    platform::StartPrintJob("One line");
    platform::Size area = platform::PrintableArea();
    const int row = area.height / 72, column = area.width / 96;
    platform::SelectPrinterFont(platform::PrinterFont{"Courier New", row, column, 400});
    platform::PrintText(platform::Rect{0, row, 88 * column, 2 * row}, "A line that went");
    whileRunning();
    return platform::EndPrintJob();
  }
  std::string printed_;
};

TEST_F(PrintJobTest, TheIndexPrintedByTheServerHasEveryPieceAtItsColumn) {
  pdf_words::StoreOfColumnLines();
  g_shell.commandWord = "Print";
  const int completed = CompletedJobs();
  PrintIndex();
  ASSERT_TRUE(JobsDone()) << "the job did not finish";
  ASSERT_TRUE(std::filesystem::exists(printed_)) << "nothing was printed";
  pdf_words::ExpectListAtItsColumns(printed_, pdf_words::GridOfPrinter("folio"));
  EXPECT_EQ(CompletedJobs(), completed + 1) << "one job";
}

TEST_F(PrintJobTest, AJobTheServerTakesIsPrintedWhole) {
  EXPECT_TRUE(PrintOneLine([] {}));
  ASSERT_TRUE(JobsDone());
  EXPECT_NE(Output("pdftotext " + printed_ + " -").find("A line that went"), std::string::npos);
}

// Each way the server loses the job: the platform says so, and nothing
// was printed. (A page that cannot be drawn is the Qt printer's test.)
TEST_F(PrintJobTest, AJobTheServerDoesNotTakeIsReportedAsLost) {
  struct Case {
    const char* what;
    std::function<void()> before;
    std::function<void()> whileRunning;
  };
  const Case cases[] = {
      {"the printer takes no jobs", [] { Server("cupsreject folio"); }, [] {}},
      {"the printer is removed while the job runs", [] {}, [] { Server("lpadmin -x folio"); }},
  };
  for (const Case& c : cases) {
    SetUp();
    c.before();
    EXPECT_FALSE(PrintOneLine(c.whileRunning)) << c.what;
    EXPECT_TRUE(JobsDone()) << c.what;
    EXPECT_FALSE(std::filesystem::exists(printed_)) << c.what;
  }
}

// The tests' print server stopped until the end of the scope, whatever
// the test did; Stop alone stops it for good (the scope of a guard goes
// on with it).
class StoppedServer {
 public:
  StoppedServer() { Stop(); }
  ~StoppedServer() { ::kill(Pid(), SIGCONT); }
  static void Stop() { ::kill(Pid(), SIGSTOP); }
  static pid_t Pid() { return static_cast<pid_t>(std::atoi(std::getenv("PRIVATE_CUPS_PID"))); }
};

using Clock = std::chrono::steady_clock;
// Past the patience: the time a loaded machine may add to it.
constexpr auto kLeeway = std::chrono::seconds(3);

TEST_F(PrintJobTest, WithTheServerStoppedTheReadinessTestAndTakingThePrinterGiveUp) {
  ASSERT_NE(std::getenv("PRIVATE_CUPS_PID"), nullptr) << "run under private_cups.sh";
  {
    StoppedServer stopped;
    Clock::time_point start = Clock::now();
    EXPECT_EQ(platform::DefaultPrinterState(), platform::PrinterState::NotAnswering);
    EXPECT_LT(Clock::now() - start, platform::qt::kPrintServerPatience + kLeeway);
    start = Clock::now();
    EXPECT_FALSE(platform::OpenDefaultPrinter()) << "no printer to take";
    EXPECT_LT(Clock::now() - start, platform::qt::kPrintServerPatience + kLeeway);
  }
  // The server goes on, and so does printing.
  EXPECT_EQ(platform::DefaultPrinterState(), platform::PrinterState::Ready);
  EXPECT_TRUE(PrintOneLine([] {}));
  ASSERT_TRUE(JobsDone());
}

// The server stops once it has made the job, before the document goes:
// the job is reported lost within the patience, and the job the server
// holds is cancelled when it goes on, with nothing printed.
TEST_F(PrintJobTest, AJobTheServerStopsInIsReportedLostAndCancelledNotPrinted) {
  ASSERT_NE(std::getenv("PRIVATE_CUPS_PID"), nullptr) << "run under private_cups.sh";
  const int completed = CompletedJobs();
  Clock::time_point start;
  bool taken = false;
  {
    StoppedServer goesOnAtTheEnd;
    ::kill(StoppedServer::Pid(), SIGCONT);
    platform::qt::SetJobCreatedHookForTests([] { StoppedServer::Stop(); });
    taken = PrintOneLine([&start] { start = Clock::now(); });
    EXPECT_LT(Clock::now() - start, platform::qt::kPrintServerPatience + kLeeway);
    platform::qt::SetJobCreatedHookForTests({});
  }
  EXPECT_FALSE(taken) << "a job the server never answered is lost";
  EXPECT_TRUE(JobsDone()) << "the job is left on the server:\n" << Output("lpstat -o");
  EXPECT_EQ(CompletedJobs(), completed + 1) << "the job made, and ended (cancelled)";
  EXPECT_FALSE(std::filesystem::exists(printed_)) << "the lost job was printed";
}

}  // namespace
