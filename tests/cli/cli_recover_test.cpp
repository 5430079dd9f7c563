// folioset-cli recover against the program's recovery copies: the list,
// the copies moved aside in it, the copy of an index or a kept copy
// written out, and the refusals.
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

#include "cli_run.h"
#include "core/recoveryfile.h"
#include "fixtures.h"

namespace {

// Runs the command's recover mode against recovery copies that the tests lay down by hand, then
// compares the exit status, both output streams and the files left behind. Each test has a fresh
// temporary folder, which serves as the tool's working directory and, through XDG_STATE_HOME, as
// the root of its state. A test first writes its copies with Copy or directly under the copies
// folder, then starts the tool through Cli or a cli_run variant. The environment is shared by the
// whole test process, so what a test changes there has to be undone before the next one.
class CliRecoverTest : public ::testing::Test {
 protected:
  // The variable is set with overwrite on, so a value from the caller's environment cannot lead
  // the tool to the real recovery copies of whoever runs the tests.
  void SetUp() override {
    ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
    std::filesystem::create_directories(copies);
  }
  // The variable is removed, not put back to an earlier value. A test may have unset it already:
  // unsetting a missing name succeeds.
  void TearDown() override { ::unsetenv("XDG_STATE_HOME"); }
  // A copy as the program writes it, of the index at indexPath.
  void Copy(const std::string& indexPath, const std::vector<std::string>& items,
            RecoveryTime time = {2026, 12, 24, 16, 20, 5}) const {
    // The file name comes from the index path alone, so this makes one copy for each index. Tests
    // that need further copies of the same index pass a number to RecoveryFileName and write the
    // file themselves.
    fixture::WriteFile(copies + RecoveryFileName(indexPath),
                       RecoveryHeader(indexPath, time) + fixture::IdxBytes(items));
  }
  // Relative names in args, such as Folio.idx or out.idx, are meant inside the temporary folder,
  // as it is the directory handed to the run.
  cli_run::Result Cli(const std::vector<std::string>& args) const {
    return cli_run::Run(args, folder.path());
  }
  // Must stay declared before copies, whose initializer reads it: members are initialized in the
  // order of their declaration.
  fixture::TempFolder folder;
  // Ends in a slash, so tests append a file name directly.
  const std::string copies = folder / "state/folioset/";
};

TEST_F(CliRecoverTest, ListNamesEachIndexItsTimeAndItsItemsAndTheDamagedOnStandardError) {
  Copy(folder / "b/Folio.idx", fixture::Items(3), {2026, 1, 2, 3, 4, 5});
  Copy(folder / "a/Folio.idx", fixture::Items(1));
  fixture::WriteFile(copies + "0000000000000000.recovery", "not a copy");
  fixture::WriteFile(copies + "0000000000000000.damaged-20261224-162005", "kept aside");
  cli_run::Result result = Cli({"recover", "--list"});
  EXPECT_EQ(result.status, 0) << result.err;
  const std::string live = folder / "a/Folio.idx\t2026-12-24 16:20:05\t1\n" + folder.path() +
                           "b/Folio.idx\t2026-01-02 03:04:05\t3\n";
  EXPECT_TRUE(result.out.starts_with(live)) << result.out;
  // The copy kept aside comes after them, its header unread, its time the file's own.
  EXPECT_TRUE(result.out.substr(live.size()).starts_with("-\t")) << result.out;
  // Between the two checked ends stands the time at which this test wrote the file, which differs
  // on every run, so the line cannot be compared whole.
  EXPECT_TRUE(result.out.ends_with("\t-\tdamaged\t0000000000000000.damaged-20261224-162005\n"))
      << result.out;
  // The unreadable live copy gets no line in the list and does not change the exit status, which
  // stays 0.
  EXPECT_EQ(result.err,
            "folioset-cli: " + copies + "0000000000000000.recovery: a damaged recovery copy\n");
}

// After the live copies, each copy moved aside: kept or damaged, with its
// file name; of a damaged one, what its header tells, or else its file's
// time.
TEST_F(CliRecoverTest, ListShowsTheCopiesMovedAsideAfterTheLiveOnesAndWhatEachIs) {
  ::setenv("TZ", "UTC0", 1);
  const std::string a = RecoveryFileName(folder / "a/Folio.idx");
  const RecoveryTime moved{2026, 12, 25, 9, 0, 0};
  Copy(folder / "a/Folio.idx", fixture::Items(1));
  const std::string keptA = KeptCopyName(a, moved);
  fixture::WriteFile(copies + keptA,
                     RecoveryHeader(folder / "a/Folio.idx", {2026, 12, 20, 8, 0, 0}) +
                         fixture::IdxBytes(fixture::Items(4)));
  const std::string keptB = KeptCopyName(RecoveryFileName(folder / "b/Folio.idx"), moved);
  fixture::WriteFile(copies + keptB,
                     RecoveryHeader(folder / "b/Folio.idx", {2026, 12, 21, 8, 0, 0}) +
                         fixture::IdxBytes(fixture::Items(2)));
  // Named as a kept copy but without a readable header: the list is to call it damaged, so the
  // content counts and not just the name.
  const std::string keptTorn = KeptCopyName(a, {2026, 12, 26, 9, 0, 0});
  fixture::WriteFile(copies + keptTorn, "torn");
  // The header is whole and only the items are broken, so the index and the time can still be
  // shown, with a dash for the item count.
  const std::string damagedHeader = DamagedCopyName(a, moved);
  fixture::WriteFile(
      copies + damagedHeader,
      RecoveryHeader(folder / "a/Folio.idx", {2026, 12, 22, 8, 0, 0}) + "half an item");
  // The header breaks off after its index line. Nothing of it is used then: the list shows a dash,
  // not c.idx, and the file's own time.
  const std::string damagedUnread = DamagedCopyName(a, {2026, 12, 25, 10, 0, 0});
  fixture::WriteFile(copies + damagedUnread, "FOLIOSET RECOVERY 1\nindex c.idx\n");
  const std::chrono::sys_seconds written =
      std::chrono::sys_days{std::chrono::year{2026} / 12 / 23} + std::chrono::hours{7};
  // Both files without a usable header get a fixed time, converted because last_write_time takes
  // the file clock. With TZ at UTC the list shows 07:00:00 on 23 December; in another zone the
  // text would shift.
  for (const std::string& name : {keptTorn, damagedUnread}) {
    std::filesystem::last_write_time(
        copies + name, std::filesystem::file_time_type(std::chrono::file_clock::from_sys(written)));
  }
  // Neither this file nor the unfinished write below may show up in the list or on the standard
  // error, which is expected to be empty.
  fixture::WriteFile(copies + "notes.txt", "not the program's");
  fixture::WriteFile(copies + a + ".tmp", "a write the program did not finish");

  // TZ has to be set while the tool runs. It is removed right after, since TearDown does not do
  // so.
  cli_run::Result result = Cli({"recover", "--list"});
  ::unsetenv("TZ");
  EXPECT_EQ(result.status, 0) << result.err;
  EXPECT_EQ(result.err, "");
  const std::string aPath = folder / "a/Folio.idx";
  const std::string bPath = folder / "b/Folio.idx";
  // Live lines have three columns; the others add the state and the file name. Kept copies go by
  // index path first: a's of 20 December stands before b's of 21 December. Among the damaged,
  // those without a known index come first.
  EXPECT_EQ(result.out, aPath + "\t2026-12-24 16:20:05\t1\n" + aPath +
                            "\t2026-12-20 08:00:00\t4\tkept\t" + keptA + "\n" + bPath +
                            "\t2026-12-21 08:00:00\t2\tkept\t" + keptB + "\n" +
                            "-\t2026-12-23 07:00:00\t-\tdamaged\t" + damagedUnread + "\n" +
                            "-\t2026-12-23 07:00:00\t-\tdamaged\t" + keptTorn + "\n" + aPath +
                            "\t2026-12-22 08:00:00\t-\tdamaged\t" + damagedHeader + "\n");
}

// A kept copy is written out by the file name --list shows, or a path to
// it; a damaged or missing one is refused, and nothing is written.
TEST_F(CliRecoverTest, AKeptCopyNamedAsListedIsWrittenOutAndADamagedOneRefused) {
  const std::string name = RecoveryFileName(folder / "Folio.idx");
  const RecoveryTime moved{2026, 12, 25, 9, 0, 0};
  const std::string kept = KeptCopyName(name, moved);
  fixture::WriteFile(copies + kept, RecoveryHeader(folder / "Folio.idx", {2026, 12, 20, 8, 0, 0}) +
                                        fixture::IdxBytes(fixture::Items(3)));
  // The live copy holds one item and the kept one three, so an output of three items shows that
  // the kept copy was taken.
  Copy(folder / "Folio.idx", fixture::Items(1));
  const std::string torn = KeptCopyName(name, {2026, 12, 26, 9, 0, 0});
  fixture::WriteFile(copies + torn, "torn");
  const std::string emptied = KeptCopyName(name, {2026, 12, 27, 9, 0, 0});
  // A whole header with no items after it is not damaged; it has a message of its own.
  fixture::WriteFile(copies + emptied, RecoveryHeader(folder / "Folio.idx", moved));
  const std::string damaged = DamagedCopyName(name, moved);
  fixture::WriteFile(copies + damaged, RecoveryHeader(folder / "Folio.idx", moved) + "half");
  const std::string elsewhere = folder / "elsewhere/";
  std::filesystem::create_directories(elsewhere);
  // Only the good kept copy is put here, so the torn one asked for under elsewhere/ below has to
  // be reported as missing.
  std::filesystem::copy_file(copies + kept, elsewhere + kept);
  struct Case {
    std::string word;
    int status;
    std::string err;
  };
  // A bare name is looked up among the copies, while a word with a folder in it is taken as a
  // path. So the torn copy is found by its bare name and called damaged, but under elsewhere/ it
  // is missing, with no falling back to the copies folder.
  const Case cases[] = {
      {kept, 0, ""},
      {copies + kept, 0, ""},
      {"state/folioset/" + kept, 0, ""},
      {elsewhere + kept, 0, ""},
      {KeptCopyName(name, {2020, 1, 1, 0, 0, 0}), 1,
       "folioset-cli: " + KeptCopyName(name, {2020, 1, 1, 0, 0, 0}) +
           ": no such kept recovery copy\n"},
      {"elsewhere/" + torn, 1,
       "folioset-cli: elsewhere/" + torn + ": no such kept recovery copy\n"},
      {torn, 1, "folioset-cli: " + copies + torn + ": a damaged recovery copy\n"},
      {emptied, 1, "folioset-cli: " + copies + emptied + ": the unsaved changes hold no item\n"},
      {damaged, 1,
       "folioset-cli: " + damaged + ": a damaged recovery copy, which cannot be restored\n"},
  };
  for (const Case& c : cases) {
    // An output left by the round before would make the tool refuse to write, as --force is not
    // given, and would spoil the check that a refusal writes nothing. Removing a missing file is
    // no error, so the first round is fine.
    std::filesystem::remove(folder / "out.idx");
    cli_run::Result result = Cli({"recover", c.word, "--output", "out.idx"});
    EXPECT_EQ(result.status, c.status) << c.word << ": " << result.err;
    EXPECT_EQ(result.err, c.err) << c.word;
    EXPECT_EQ(std::filesystem::exists(folder / "out.idx"), c.status == 0) << c.word;
    if (c.status == 0) {
      EXPECT_EQ(fixture::ReadFile(folder / "out.idx"), fixture::IdxBytes(fixture::Items(3)))
          << c.word;
    }
  }
  EXPECT_TRUE(std::filesystem::exists(copies + kept)) << "the kept copy stays";
}

TEST_F(CliRecoverTest, AnIndexNamedAsTheProgramNamesItIsWrittenOutAndItsCopyStays) {
  Copy(folder / "Folio.idx", fixture::Items(2));
  // The three spellings must lead to one copy. The folder sub is never created, nor is Folio.idx
  // itself, so the path has to be resolved as text and not by looking it up on disk.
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
  // No items: the file has a complete header and nothing to recover.
  Copy(folder / "empty.idx", {});
  fixture::WriteFile(copies + RecoveryFileName(folder / "bad.idx"), "FOLIOSET RECOVERY 1\n");
  fixture::WriteFile(folder / "taken.idx", "mine");
  struct Case {
    std::vector<std::string> args;
    int status;
    std::string err;
  };
  // Status 1 is a well-formed command that cannot be carried out, 2 a wrong command line: no
  // --output, no index, or --list together with an index. An empty err means that the message is
  // not compared.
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
    if (!c.err.empty()) {
      EXPECT_EQ(result.err, c.err);
    }
  }
  // One check after the loop is enough, as no case is meant to succeed and none removes the file.
  EXPECT_FALSE(std::filesystem::exists(folder / "out.idx"));
  EXPECT_EQ(fixture::ReadFile(folder / "taken.idx"), "mine");
  // The same command as the refused one plus --force, which shows that the existing file was the
  // only obstacle.
  EXPECT_EQ(Cli({"recover", "Folio.idx", "--output", "taken.idx", "--force"}).status, 0);
  EXPECT_EQ(fixture::ReadFile(folder / "taken.idx"), fixture::IdxBytes(fixture::Items(2)));
}

// Each program that ran on an index left a copy of its own: all are
// listed, the newest first, and recover INDEX takes the newest.
TEST_F(CliRecoverTest, OfTheCopiesOfOneIndexTheListShowsAllAndRecoverTakesTheNewest) {
  const std::string index = folder / "Folio.idx";
  Copy(index, fixture::Items(1), {2026, 12, 24, 16, 20, 5});
  // The newest copy, 16:21:00, has number 2, between the older 16:20:05 and 09:00:00. Neither the
  // numbers nor the order of writing gives the expected result, and the item counts 1, 3 and 2
  // tell the copies apart.
  fixture::WriteFile(
      copies + RecoveryFileName(index, 2),
      RecoveryHeader(index, {2026, 12, 24, 16, 21, 0}) + fixture::IdxBytes(fixture::Items(3)));
  fixture::WriteFile(
      copies + RecoveryFileName(index, 3),
      RecoveryHeader(index, {2026, 12, 24, 9, 0, 0}) + fixture::IdxBytes(fixture::Items(2)));
  cli_run::Result listed = Cli({"recover", "--list"});
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, index + "\t2026-12-24 16:21:00\t3\n" + index +
                            "\t2026-12-24 16:20:05\t1\n" + index + "\t2026-12-24 09:00:00\t2\n");
  cli_run::Result taken = Cli({"recover", "Folio.idx", "--output", "-"});
  EXPECT_EQ(taken.status, 0) << taken.err;
  EXPECT_EQ(taken.out, fixture::IdxBytes(fixture::Items(3)));
}

// As a user who is not root: a folder of copies that is not the user's
// alone is refused; another user's copy there is named and left alone;
// a link or a pipe in a copy's place is never followed or waited on.
TEST_F(CliRecoverTest, AFolderOrACopyNotTheUsersOwnIsNeitherListedNorRecovered) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's files need root to be made";
  namespace fs = std::filesystem;
  const auto own = [](const std::string& path, unsigned mode) {
    EXPECT_TRUE(fixture::GiveToNobody(path, mode)) << path;
  };
  // The tool runs as another user here and could not reach anything below the folder without read
  // and search permission for others.
  fs::permissions(folder.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  // Only the state folder changes hands at first. The copies folder inside still belongs to root,
  // which is what the first refusal is about.
  own(folder / "state", 0755);
  const std::string index = folder / "Folio.idx";
  const std::string listRefused = "folioset-cli: " + copies + ": ";

  // Another user's folder, then the user's that everyone may write to.
  cli_run::Result refused = cli_run::Run({"recover", "--list"}, folder.path(), true);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, listRefused + "Not a folder of your own\n");
  own(copies, 0777);
  refused = cli_run::Run({"recover", "Folio.idx", "--output", "-"}, folder.path(), true);
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, listRefused + "Others may write to the folder\n");

  // The user's own folder: a copy crafted by another user, a link to a
  // copy elsewhere in a copy's place, a pipe as a kept copy.
  own(copies, 0700);
  // Written by root and not given away, so in the user's own folder this is the other user's copy.
  Copy(index, fixture::Items(2));
  fixture::WriteFile(
      folder / "elsewhere.recovery",
      RecoveryHeader(index, {2026, 12, 24, 16, 20, 5}) + fixture::IdxBytes(fixture::Items(1)));
  // The target is a valid copy that the user owns, so the link itself is the only reason to leave
  // it out.
  own(folder / "elsewhere.recovery", 0600);
  fs::create_symlink(folder / "elsewhere.recovery", copies + RecoveryFileName(index, 2));
  own(copies + RecoveryFileName(index, 2), 0);
  const std::string pipe = KeptCopyName(RecoveryFileName(index), {2026, 12, 25, 9, 0, 0});
  // Opening a pipe for reading normally waits for a writer, and there is none, so a tool that did
  // so would hang the test.
  ASSERT_EQ(::mkfifo((copies + pipe).c_str(), 0600), 0);
  own(copies + pipe, 0600);
  cli_run::Result listed = cli_run::Run({"recover", "--list"}, folder.path(), true);
  EXPECT_EQ(listed.status, 0) << listed.err;
  EXPECT_EQ(listed.out, "");
  // Only the copy owned by someone else is named; the link and the pipe are passed over without a
  // word.
  EXPECT_EQ(listed.err, "folioset-cli: " + copies + RecoveryFileName(index) +
                            ": another user's file, left alone\n");
  cli_run::Result taken =
      cli_run::Run({"recover", "Folio.idx", "--output", "-"}, folder.path(), true);
  EXPECT_EQ(taken.status, 1);
  EXPECT_EQ(taken.out, "");
  EXPECT_TRUE(taken.err.ends_with("Folio.idx: no unsaved changes are kept for it\n")) << taken.err;
  // Even when named outright the pipe is answered like a missing copy.
  cli_run::Result piped = cli_run::Run({"recover", pipe, "--output", "-"}, folder.path(), true);
  EXPECT_EQ(piped.status, 1);
  EXPECT_EQ(piped.err, "folioset-cli: " + pipe + ": no such kept recovery copy\n");
}

// A list that cannot be written is a failure, told on the standard error.
TEST_F(CliRecoverTest, AListThatCannotBeWrittenFails) {
  // The list needs at least one line, or there would be nothing whose writing could fail.
  Copy(folder / "Folio.idx", fixture::Items(1));
  cli_run::Result result = cli_run::RunIntoFullDevice({"recover", "--list"}, folder.path());
  EXPECT_EQ(result.status, 1);
  EXPECT_EQ(result.err, "folioset-cli: standard output: No space left on device\n");
}

TEST_F(CliRecoverTest, WithoutStateHomeTheCopiesAreUnderHomeAndWithNeitherTheToolRefuses) {
  ::unsetenv("XDG_STATE_HOME");
  const char* home = ::getenv("HOME");
  // Kept as a string of its own, because the pointer from getenv may no longer be valid once HOME
  // is set anew.
  const std::string savedHome = home != nullptr ? home : "";
  ::setenv("HOME", (folder / "home").c_str(), 1);
  // SetUp made only the folder under XDG_STATE_HOME, so the one for the fallback is made here.
  std::filesystem::create_directories(folder / "home/.local/state/folioset");
  fixture::WriteFile(
      folder / "home/.local/state/folioset/" + RecoveryFileName(folder / "Folio.idx"),
      RecoveryHeader(folder / "Folio.idx", {2026, 12, 24, 16, 20, 5}) +
          fixture::IdxBytes(fixture::Items(1)));
  cli_run::Result listed = Cli({"recover", "--list"});
  EXPECT_EQ(listed.out, folder / "Folio.idx\t2026-12-24 16:20:05\t1\n");
  ::unsetenv("HOME");
  // With both variables gone the tool must refuse instead of guessing a folder. The checks are
  // EXPECT and not ASSERT, so a failure still reaches the line that restores HOME for later tests.
  cli_run::Result refused = Cli({"recover", "--list"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "folioset-cli: recover: neither XDG_STATE_HOME nor HOME names a folder\n");
  ::setenv("HOME", savedHome.c_str(), 1);
}

}  // namespace
