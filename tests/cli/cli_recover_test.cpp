// folioset-cli recover against the program's recovery copies: the list,
// the copy of an index written out, and the refusals.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "fixtures.h"
#include "store/recoveryfile.h"

namespace {

class CliRecoverTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    std::filesystem::create_directories(copies);
  }
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }
  // A copy as the program writes it, of the index at indexPath.
  void Copy(const std::string& indexPath, const std::vector<std::string>& items,
            RecoveryTime time = {2026, 12, 24, 16, 20, 5}) const {
    fixture::WriteFile(copies + RecoveryFileName(indexPath),
                       RecoveryHeader(indexPath, time) + fixture::IdxBytes(items));
  }
  cli_run::Result Cli(const std::vector<std::string>& args) const {
    return cli_run::Run(args, folder.path());
  }
  fixture::TempFolder folder;
  const std::string copies = folder / "state/folioset/";
};

TEST_F(CliRecoverTest, ListNamesEachIndexItsTimeAndItsItemsAndTheDamagedOnStandardError) {
  Copy(folder / "b/Folio.idx", fixture::Items(3), {2026, 1, 2, 3, 4, 5});
  Copy(folder / "a/Folio.idx", fixture::Items(1));
  fixture::WriteFile(copies + "0000000000000000.recovery", "not a copy");
  fixture::WriteFile(copies + "0000000000000000.damaged-20261224-162005", "kept aside");
  cli_run::Result result = Cli({"recover", "--list"});
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.out, folder / "a/Folio.idx\t2026-12-24 16:20:05\t1\n" + folder.path() +
                            "b/Folio.idx\t2026-01-02 03:04:05\t3\n");
  EXPECT_EQ(result.err,
            "folioset-cli: " + copies + "0000000000000000.recovery: a damaged recovery copy\n");
}

TEST_F(CliRecoverTest, AnIndexNamedAsTheProgramNamesItIsWrittenOutAndItsCopyStays) {
  Copy(folder / "Folio.idx", fixture::Items(2));
  for (const std::string& index :
       std::vector<std::string>{"Folio.idx", "./sub/../Folio.idx", folder / "Folio.idx"}) {
    std::filesystem::remove(folder / "out.idx");
    cli_run::Result result = Cli({"recover", index, "--output", "out.idx"});
    EXPECT_EQ(result.status, 0) << index << ": " << result.err;
    EXPECT_EQ(fixture::ReadFile(folder / "out.idx"), fixture::IdxBytes(fixture::Items(2))) << index;
  }
  EXPECT_TRUE(std::filesystem::exists(copies + RecoveryFileName(folder / "Folio.idx")));
  cli_run::Result toStandardOutput = Cli({"recover", "Folio.idx", "--output", "-"});
  EXPECT_EQ(toStandardOutput.out, fixture::IdxBytes(fixture::Items(2)));
}

TEST_F(CliRecoverTest, RefusesWhatItCannotRecoverAndWritesNothing) {
  Copy(folder / "Folio.idx", fixture::Items(2));
  Copy(folder / "empty.idx", {});
  fixture::WriteFile(copies + RecoveryFileName(folder / "bad.idx"), "FOLIOSET RECOVERY 1\n");
  fixture::WriteFile(folder / "taken.idx", "mine");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  const Case cases[] = {
      {{"recover", "other.idx", "--output", "out.idx"},
       1,
       "folioset-cli: other.idx: no unsaved changes are kept for it\n"},
      {{"recover", "bad.idx", "--output", "out.idx"},
       1,
       "folioset-cli: " + copies + RecoveryFileName(folder / "bad.idx") +
           ": a damaged recovery copy\n"},
      {{"recover", "empty.idx", "--output", "out.idx"},
       1,
       "folioset-cli: " + copies + RecoveryFileName(folder / "empty.idx") +
           ": the unsaved changes hold no item\n"},
      {{"recover", "Folio.idx", "--output", "taken.idx"}, 1, ""},
      {{"recover", "Folio.idx"}, 2, ""},
      {{"recover"}, 2, ""},
      {{"recover", "--list", "Folio.idx"}, 2, ""},
  };
  for (const Case& c : cases) {
    cli_run::Result result = Cli(c.args);
    EXPECT_EQ(result.status, c.status) << c.args.size() << " " << result.err;
    if (!c.err.empty()) EXPECT_EQ(result.err, c.err);
  }
  EXPECT_FALSE(std::filesystem::exists(folder / "out.idx"));
  EXPECT_EQ(fixture::ReadFile(folder / "taken.idx"), "mine");
  EXPECT_EQ(Cli({"recover", "Folio.idx", "--output", "taken.idx", "--force"}).status, 0);
  EXPECT_EQ(fixture::ReadFile(folder / "taken.idx"), fixture::IdxBytes(fixture::Items(2)));
}

TEST_F(CliRecoverTest, WithoutStateHomeTheCopiesAreUnderHomeAndWithNeitherTheToolRefuses) {
  ::unsetenv("XDG_STATE_HOME");
  const char* home = ::getenv("HOME");
  const std::string savedHome = home != nullptr ? home : "";
  ::setenv("HOME", (folder / "home").c_str(), 1);
  std::filesystem::create_directories(folder / "home/.local/state/folioset");
  fixture::WriteFile(folder / "home/.local/state/folioset/" + RecoveryFileName(folder / "Folio.idx"),
                     RecoveryHeader(folder / "Folio.idx", {2026, 12, 24, 16, 20, 5}) +
                         fixture::IdxBytes(fixture::Items(1)));
  cli_run::Result listed = Cli({"recover", "--list"});
  EXPECT_EQ(listed.out, folder / "Folio.idx\t2026-12-24 16:20:05\t1\n");
  ::unsetenv("HOME");
  cli_run::Result refused = Cli({"recover", "--list"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "folioset-cli: recover: neither XDG_STATE_HOME nor HOME names a folder\n");
  ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
