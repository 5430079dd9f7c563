// The Qt platform's printer against the tests' own print server (started
// by private_cups.sh, which points CUPS_SERVER at it): ready, stopped, not
// accepting jobs, and missing, as the server's own tools set them.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "platform/printer.h"

namespace {

using platform::PrinterState;

// Runs one of the server's tools on the test's printer; the test stops
// when it fails.
void Server(const std::string& command) {
  ASSERT_EQ(std::system((command + " >/dev/null 2>&1").c_str()), 0) << command;
}

TEST(PrinterStateTest, TheDefaultPrinterIsReadyOnlyWhenEnabledAcceptingAndThere) {
  ASSERT_NE(std::getenv("CUPS_SERVER"), nullptr) << "run under private_cups.sh";
  EXPECT_EQ(platform::DefaultPrinterState(), PrinterState::Ready);

  Server("cupsdisable folio");
  EXPECT_EQ(platform::DefaultPrinterState(), PrinterState::Stopped);
  EXPECT_TRUE(platform::OpenDefaultPrinter()) << "a stopped printer is still the default";
  Server("cupsenable folio");
  EXPECT_EQ(platform::DefaultPrinterState(), PrinterState::Ready);

  Server("cupsreject folio");
  EXPECT_EQ(platform::DefaultPrinterState(), PrinterState::NotAccepting);
  Server("cupsaccept folio");
  EXPECT_EQ(platform::DefaultPrinterState(), PrinterState::Ready);

  Server("lpadmin -x folio");
  EXPECT_EQ(platform::DefaultPrinterState(), PrinterState::Missing);
  EXPECT_FALSE(platform::OpenDefaultPrinter());
}

}  // namespace
