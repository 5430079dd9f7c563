// The operating system's side: free memory, the working folder, the local
// time, and ending the process.
#include <unistd.h>

#include <QCoreApplication>
#include <QTemporaryDir>
#include <ctime>

#include "platform/system.h"
#include "qt_fixture.h"

namespace {

TEST(SystemTest, FreeMemoryIsSomeOfThePhysicalMemory) {
  // Both factors are widened first, so the product is formed in 64 bits even where long has 32.
  std::uint64_t physical = static_cast<std::uint64_t>(sysconf(_SC_PHYS_PAGES)) *
                           static_cast<std::uint64_t>(sysconf(_SC_PAGESIZE));
  std::uint64_t free = platform::FreeMemoryBytes();
  // More than 1 MiB (1048576 bytes), so a zero from a failed query would not pass.
  EXPECT_GT(free, 1u << 20);
  EXPECT_LE(free, physical);
}

// The working folder belongs to the whole process, so the test goes back to where it started
// before it ends.
TEST(SystemTest, TheWorkingFolderEndsInASlashAndCanBeChanged) {
  const std::string start = platform::WorkingFolder();
  ASSERT_FALSE(start.empty());
  EXPECT_EQ(start.back(), '/');
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  ASSERT_TRUE(platform::SetWorkingFolder(folder.path().toStdString()));
  EXPECT_EQ(platform::WorkingFolder(), folder.path().toStdString() + "/");
  EXPECT_FALSE(platform::SetWorkingFolder("/no/such/folder"));
  // A refused change leaves the earlier folder in force.
  EXPECT_EQ(platform::WorkingFolder(), folder.path().toStdString() + "/");
  ASSERT_TRUE(platform::SetWorkingFolder(start));
  // The root already ends in a slash and must not get a second one.
  EXPECT_TRUE(platform::SetWorkingFolder("/"));
  EXPECT_EQ(platform::WorkingFolder(), "/");
  ASSERT_TRUE(platform::SetWorkingFolder(start));
}

// The folder of the running executable, as the toolkit finds it too.
TEST(SystemTest, TheExecutablesFolderIsTheOneItLiesIn) {
  EXPECT_EQ(platform::ExecutableFolder(),
            QCoreApplication::applicationDirPath().toStdString() + "/");
}

TEST(SystemTest, NowIsTheLocalTime) {
  platform::LocalTime now = platform::Now();
  std::tm fields{};
  fields.tm_year = now.year - 1900;
  // std::tm counts months from 0 and years from 1900, so January 2024 goes in as 0 and 124.
  fields.tm_mon = now.month - 1;
  fields.tm_mday = now.day;
  fields.tm_hour = now.hour;
  fields.tm_min = now.minute;
  fields.tm_sec = now.second;
  // A negative value lets mktime work out whether summer time applies.
  fields.tm_isdst = -1;
  std::time_t back = std::mktime(&fields);
  EXPECT_LE(std::abs(std::difftime(std::time(nullptr), back)), 2.0);
  // mktime fills in tm_wday from the date, with Sunday as 0, so weekday has to count the same way.
  EXPECT_EQ(fields.tm_wday, now.weekday);
}

TEST(SystemDeathTest, EndProcessEndsWithTheCode) {
  // The child starts the test program afresh instead of going on from a fork, which would copy
  // only the calling thread.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(platform::EndProcess(3), testing::ExitedWithCode(3), "");
}

}  // namespace
