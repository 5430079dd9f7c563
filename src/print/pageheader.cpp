// The page headers, written piece by piece over a line of blanks.
#include "print/pageheader.h"

#include "platform/system.h"
#include "print/columns.h"
#include "shell/mainwindow.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr int kListHeaderColumns = 86;
constexpr int kNameColumn = 1;
constexpr int kPageColumn = 42;
constexpr int kTimeColumn = 60;
constexpr char kTimeToDate[] = "    ";

std::string NameAndCount(std::string_view name, int itemCount) {
  return std::string(name) + " (" + Decimal(itemCount) + " files)";
}

// hh:mm:ss now, then the date the main window's clock has shown since
// start-up, also after midnight.
std::string TimeAndDate() { return ClockText(platform::Now()) + kTimeToDate + g_shell.dateText; }

}  // namespace

std::string ListPageHeader(std::string_view name, int itemCount, int page) {
  ColumnLine line(kListHeaderColumns);
  line.WriteAt(kNameColumn, NameAndCount(name, itemCount));
  line.WriteAt(kPageColumn, "-" + Decimal(page) + "-");
  line.WriteAt(kTimeColumn, TimeAndDate());
  return line.Text();
}

std::string ItemPageHeader(std::string_view name, int itemCount) {
  ColumnLine line(kPrintColumns);
  line.WriteAt(kNameColumn, NameAndCount(name, itemCount));
  line.WriteAt(kTimeColumn, TimeAndDate());
  return line.Text();
}

std::string PrintRule() { return std::string(kPrintColumns, '-'); }
