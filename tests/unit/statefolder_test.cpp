// The program's state folder, by the rules of the environment: the folder
// where the program keeps its recovery copies and folioset-cli looks for
// them.
#include "core/statefolder.h"

#include <gtest/gtest.h>

namespace {

TEST(StateFolderTest, TheFolderComesFromXdgStateHomeWhenAbsoluteElseFromHome) {
  struct Case {
    const char* stateHome;
    const char* home;
    const char* folder;
  };
  const Case cases[] = {
      {"/state", "/home/ann", "/state/folioset/"},
      {"/state/", "/home/ann", "/state/folioset/"},
      {"relative/state", "/home/ann", "/home/ann/.local/state/folioset/"},
      {"", "/home/ann/", "/home/ann/.local/state/folioset/"},
      {"", "/", "/.local/state/folioset/"},
      {"", "", ""},
      {"", "home", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecoveryFolder(c.stateHome, c.home), c.folder) << c.stateHome << " " << c.home;
  }
}

}  // namespace
