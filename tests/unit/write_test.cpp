// Write and Write As: their questions in order, the backup, the Save
// dialog, the creation test, the meter, and that a failed write leaves the
// old file and its backup as they were.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <grp.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <set>
#include <string>

#include "file_faults.h"
#include "fixtures.h"
#include "platform/files.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "shell/textrules.h"
#include "unprivileged.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// The percentages the writing meters showed, in order.
std::string Meters() {
  // Gathers the percentages into one string such as "0 100 100". "meter " is six characters long,
  // so the number runs from position 6 to the next blank. Meters without a caption beginning with
  // Write are passed over, which keeps other progress displays out of the result.
  std::string out;
  for (const std::string& line : script::Lines({"meter"})) {
    if (line.find("\"Write") == std::string::npos) continue;
    out += (out.empty() ? "" : " ") + line.substr(6, line.find(' ', 6) - 6);
  }
  return out;
}

// StartWithFolio only prepares: it writes the file and queues the first steps. A test then queues
// its keys and answers in the order they will be asked for, and calls script::Run once to play
// them all. Tests that loop call script::Begin first, so that each round starts with a fresh
// script.
class WriteTest : public SessionTest {
 protected:
  // The hook outlives the test that set it, so it is cleared here even when an ASSERT leaves a
  // test early.
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  // Starts with Folio.idx holding n items, then changes the index in memory
  // (as entering an item would) unless told not to.
  void StartWithFolio(int n, bool change = true) {
    original = fixture::IdxBytes(fixture::Items(n));
    fixture::WriteFile(folder / "Folio.idx", original);
    // Answers the start-up box that tells how many items the file contains.
    script::Answer(Answer::Ok);
    // Queued as a step, not done at once, because the index is loaded only when the script runs.
    // The step falls between start-up and the keys that the test adds afterwards.
    if (change) script::Do([] { g_store.AppendItem(fixture::Item("Entered")); });
  }
  // The file contents after a successful write of the changed index: the n original items followed
  // by the entered one.
  std::string Expected(int n) {
    std::vector<std::string> items = fixture::Items(n);
    items.push_back(fixture::Item("Entered"));
    return fixture::IdxBytes(items);
  }
  std::string original;
};

TEST_F(WriteTest, WriteWithBackupKeepsTheOldFileAsIdUnderscore) {
  StartWithFolio(2);
  fixture::WriteFile(folder / "Folio.id_", "an older backup");
  script::Char('w');
  script::Answer(Answer::Yes);
  script::Run();
  EXPECT_THAT(
      script::Lines({"msgbox"}),
      ElementsAre(HasSubstr("contains 2 items!"),
                  "msgbox main \"FolioApp - Write\" \"FOLIO.IDX already exists!\\r\\nBack it "
                  "up?\" YesNoCancel Question -> Yes"));
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Expected(2));
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.id_"), original);
  EXPECT_FALSE(g_store.Modified);
  EXPECT_EQ(Meters(), "0 100 100") << "three items: the third one's 100, then the last";
  EXPECT_THAT(script::Lines({"meter"}),
              ::testing::Contains(StartsWith("meter 0 \"Write/Verify ... Folio.idx\" at (0,84) "
                                             "552x24 #800000 #C0C0C0 #0000FF")));
  EXPECT_THAT(script::Lines({"text"}),
              ::testing::Contains(HasSubstr("#800000 on #C0C0C0 prefix \"Writing ..." +
                                            folder.path() + "Folio.idx\"")));
}

// The folder name has a dot of its own. Taking the last dot of the whole path would turn
// mags.1/index into mags.id_, which the last check rules out. A name without a dot gets id_
// appended, and in cars.v2.idx only the part after the last dot changes.
TEST_F(WriteTest, BackupNameTakesTheDotOfTheFileNameOnly) {
  std::filesystem::create_directory(folder / "mags.1");
  struct Case {
    std::string file;
    std::string backup;
  };
  const Case cases[] = {{"mags.1/index", "mags.1/indexid_"},
                        {"mags.1/cars.v2.idx", "mags.1/cars.v2.id_"}};
  for (const Case& c : cases) {
    script::Begin(config);
    fixture::WriteFile(folder / c.file, fixture::IdxBytes(fixture::Items(1)));
    // Sets the current file by hand in place of loading it. The captured case is still alive when
    // the step runs, because Run is called in the same round.
    script::Do([&] {
      g_store.CurrentPath = folder / c.file;
      // Keeps what follows the slash: in "mags.1/index" it is at position 6, so the name starts at
      // 7.
      g_store.CurrentName = c.file.substr(c.file.find('/') + 1);
      // The added item marks the index as changed; otherwise Write would ask whether to save an
      // unmodified index, and the queued Yes would go to that question.
      g_store.AppendItem(fixture::Item("One"));
    });
    script::Char('W');
    script::Answer(Answer::Yes);
    script::Run();
    EXPECT_EQ(fixture::ReadFile(folder / c.backup), fixture::IdxBytes(fixture::Items(1))) << c.file;
    EXPECT_FALSE(std::filesystem::exists(folder / "mags.id_"));
  }
}

TEST_F(WriteTest, WriteOfAnUnchangedIndexAsksSaveAnywaysAndNoWritesNothing) {
  StartWithFolio(3, false);
  script::Char('w');
  // The only answer queued. No ends the command here, before any question about a backup.
  script::Answer(Answer::No);
  script::Run();
  EXPECT_THAT(script::LastLine("msgbox"),
              "msgbox main \"FolioApp - Write\" \"FOLIO.IDX has NOT been modified!\\r\\nSave "
              "anyways?\" YesNo Question -> No");
  EXPECT_EQ(script::LastLine("sound"), "sound WAVE_2");
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), original);
}

TEST_F(WriteTest, NoBackupWritesOverAndCancelWritesNothing) {
  StartWithFolio(1);
  script::Char('w');
  script::Answer(Answer::Cancel);
  script::Run();
  // Cancel at the backup question gives up the whole write, not just the backup, so the file keeps
  // its old bytes and the index stays modified.
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), original);
  EXPECT_TRUE(g_store.Modified);

  // The second half starts over with a new script and a rewritten Folio.idx, so nothing from the
  // cancelled write carries over.
  script::Begin(config);
  StartWithFolio(1);
  script::Char('w');
  script::Answer(Answer::No);
  script::Run();
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Expected(1));
  EXPECT_FALSE(std::filesystem::exists(folder / "Folio.id_"));
  EXPECT_EQ(Meters(), "0 100") << "two items: only 0 and 100";
}

TEST_F(WriteTest, WriteWithoutACurrentFileIsWriteAs) {
  script::Do([] { g_store.AppendItem(fixture::Item("New")); });
  script::Char('w');
  script::SaveAs(folder / "new.idx");
  script::Run();
  EXPECT_THAT(script::Lines({"save"}),
              ElementsAre("save main \"Write As\" folder=\"" + folder.path() +
                          "\" name=\"Folio.idx\" ext=\"idx\" types=\"Index-file|*.idx|Backup-file|"
                          "*.id_|All files|*.*\" -> \"" +
                          folder.path() + "new.idx\""));
  EXPECT_EQ(fixture::ReadFile(folder / "new.idx"), fixture::IdxBytes({fixture::Item("New")}));
  EXPECT_EQ(g_store.CurrentPath, folder / "new.idx");
  EXPECT_EQ(g_store.CurrentName, "new.idx");
  EXPECT_EQ(g_store.CurrentFolder, folder.path());
  EXPECT_THAT(script::Lines({"meter"}).front(), HasSubstr("\"Write As/Verify ... new.idx\""));
  EXPECT_EQ(Meters(), "0 100") << "one item: only 0 and 100";
  EXPECT_FALSE(g_store.Modified);
}

TEST_F(WriteTest, WriteAsCancelledShowsAbortedAndChangesNothing) {
  StartWithFolio(1);
  script::Char('a');
  script::SaveAs("");
  script::Run();
  EXPECT_THAT(script::Lines({"text"}),
              ::testing::Contains(HasSubstr("#FF0000 on #C0C0C0 prefix \"Write As aborted ...\"")));
  // A cancelled dialog leaves the current file as it was, so a later Write still goes to
  // Folio.idx.
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
  EXPECT_TRUE(g_store.Modified);
}

TEST_F(WriteTest, WriteAsOverAnExistingFileAsksAndNoKeepsTheFormerPath) {
  StartWithFolio(1);
  fixture::WriteFile(folder / "other.idx", "other");
  script::Char('A');
  script::SaveAs(folder / "other.idx");
  script::Answer(Answer::No);
  script::Char('w');  // goes to Folio.idx, not to the declined file
  script::Answer(Answer::No);
  script::Run();
  EXPECT_THAT(
      script::Lines({"msgbox"}),
      ElementsAre(HasSubstr("contains"),
                  "msgbox main \"FolioApp - Write As\" \"" + Capitals(folder / "other.idx") +
                      " already exists!\\r\\nSave anyways?\" YesNo Question -> No",
                  HasSubstr("\"FOLIO.IDX already exists!\\r\\nBack it up?\"")));
  EXPECT_EQ(fixture::ReadFile(folder / "other.idx"), "other");
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Expected(1));
}

TEST_F(WriteTest, WriteAsThatCannotCreateTheFileSaysSo) {
  StartWithFolio(1);
  platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
    return step == platform::FileStep::Create ? EACCES : 0;
  });
  script::Char('a');
  script::SaveAs(folder / "new.idx");
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_EQ(script::LastLine("msgbox"), "msgbox main \"FolioApp - Write As\" \"Could NOT create '" +
                                            folder.path() + "new.idx'!\" Ok Information -> Ok");
  EXPECT_EQ(g_store.CurrentName, "Folio.idx");
  EXPECT_EQ(g_store.CurrentFolder, folder.path());
  EXPECT_TRUE(g_store.Modified);
}

TEST_F(WriteTest, MeterOfFiveItemsShowsTheVerifyPass) {
  StartWithFolio(4);
  script::Char('w');
  script::Answer(Answer::No);
  script::Run();
  // Five items are the four loaded and the entered one. Counted from zero against the last, the
  // third gives 2/4 or 50, the fourth 75 and the fifth 100; the closing 100 follows. The second
  // item's 25 is not shown.
  EXPECT_EQ(Meters(), "0 50 75 100 100");
}

// The entries of a folder, by name.
std::set<std::string> Entries(const std::string& folder) {
  // A set compares by content alone, so the order in which the folder lists its entries does not
  // matter. Names starting with a dot are included, which is how leftover temporaries are noticed.
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

ino_t Inode(const std::string& path) {
  // lstat looks at the name itself and does not follow a symbolic link. Two names with the same
  // inode number in one folder are the same file, which is how the tests tell a hard link from a
  // copy.
  struct stat info {};
  EXPECT_EQ(::lstat(path.c_str(), &info), 0) << path;
  return info.st_ino;
}

// Failures while writing: the report, the old file byte for byte, the
// older backup too, no temporary file, Modified still set. With unnamed
// temporaries and with named ones (a file system without O_TMPFILE, such as
// exFAT) the new data is written and synced before the backup is made, so
// a write that fails (a full disk, say) changes nothing at all.
TEST_F(WriteTest, AFailedWriteLosesNothing) {
  using platform::FileStep;
  struct Case {
    FileStep step;
    int number;
    const char* report;
  };
  const Case cases[] = {
      {FileStep::Write, ENOSPC, "Error #28/No space left on device"},
      {FileStep::CreateUnnamed, EROFS, "Error #30/Read-only file system"},
      {FileStep::Sync, EIO, "Error #5/Input/output error"},
      {FileStep::Link, EIO, "Error #5/Input/output error"},
      {FileStep::Rename, EACCES, "Error #13/Permission denied"},
      {FileStep::CreateUnnamed, ENOENT, "Error #2/No such file or directory"},
  };
  enum class Temporaries { Unnamed, Named };
  static Case current;
  static Temporaries kind;
  for (Temporaries temporaries : {Temporaries::Unnamed, Temporaries::Named}) {
    for (const Case& c : cases) {
      script::Begin(config);
      // A failure after the backup leaves it sharing the index's data.
      std::filesystem::remove(folder / "Folio.id_");
      StartWithFolio(2);
      fixture::WriteFile(folder / "Folio.id_", "an older backup");
      current = c;
      kind = temporaries;
      script::Do([] {
        platform::SetFileFaultHook([](FileStep step, std::string_view) {
          if (kind == Temporaries::Named) {
            if (step == FileStep::CreateUnnamed) return EOPNOTSUPP;
            // The named temporary's creation fails in the unnamed one's stead.
            if (step == FileStep::Create && current.step == FileStep::CreateUnnamed) {
              return current.number;
            }
          }
          return step == current.step ? current.number : 0;
        });
      });
      script::Char('w');
      script::Answer(Answer::Yes);
      script::Answer(Answer::Ok);
      script::Run();
      platform::SetFileFaultHook(nullptr);
      std::string named = temporaries == Temporaries::Named ? " (named)" : "";
      EXPECT_EQ(script::LastLine("msgbox"), "msgbox main \"FolioApp - Write\" \"" +
                                                std::string(c.report) + "\" Ok Information -> Ok")
          << named;
      EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), original) << c.report << named;
      EXPECT_EQ(fixture::ReadFile(folder / "Folio.id_"), "an older backup") << c.report << named;
      EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.id_", "Folio.idx"}))
          << "no temporary file left: " << c.report << named;
      EXPECT_TRUE(g_store.Modified);
      EXPECT_EQ(g_store.CurrentName, "") << "the error report empties the name";
    }
  }
}

TEST_F(WriteTest, WriteIntoAFolderThatWasRemovedReportsTheError) {
  std::filesystem::create_directory(folder / "gone");
  script::Do([&] {
    g_store.AppendItem(fixture::Item("One"));
    g_store.CurrentFolder = folder / "gone/";
    std::filesystem::remove(folder / "gone");
  });
  script::Char('a');
  script::SaveAs(folder / "gone/new.idx");
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_EQ(script::LastLine("msgbox"), "msgbox main \"FolioApp - Write As\" \"Could NOT create '" +
                                            folder.path() +
                                            "gone/new.idx'!\" Ok Information -> Ok");
  EXPECT_TRUE(g_store.Modified);
}

TEST_F(WriteTest, TheRewrittenFileKeepsItsPermissions) {
  StartWithFolio(1);
  // The mode is set after the file was written and loaded, and 0640 differs from the 0644 that a
  // new file commonly gets, so a rewrite that ignored the old mode would be noticed.
  script::Do([&] { ::chmod((folder / "Folio.idx").c_str(), 0640); });
  script::Char('w');
  script::Answer(Answer::Yes);
  script::Run();
  ASSERT_EQ(fixture::ReadFile(folder / "Folio.idx"), Expected(1));
  struct stat info {};
  ASSERT_EQ(::stat((folder / "Folio.idx").c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions with the set-ID and sticky bits.
  EXPECT_EQ(info.st_mode & 07777, 0640u);
  ASSERT_EQ(::stat((folder / "Folio.id_").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u) << "the backup keeps them too";
}

// The backup is the old file itself under a second name, no copy of its
// data; where the file system refuses the link it is a copy.
TEST_F(WriteTest, TheBackupIsAHardLinkOfTheOldFileOrACopyWhereLinksFail) {
  // linkAnswer is the errno given to the backup's link, 0 letting it succeed. sameData says
  // whether the backup must then be the old file itself. EPERM and EMLINK both have to fall back
  // to a copy.
  struct Case {
    int linkAnswer;
    bool sameData;
  };
  static int linkAnswer;
  for (Case c : {Case{0, true}, Case{EPERM, false}, Case{EMLINK, false}}) {
    script::Begin(config);
    StartWithFolio(2);
    // Taken before the write. Afterwards the backup has this number only if it was made by
    // linking, since a copy is a new file.
    ino_t old = Inode(folder / "Folio.idx");
    linkAnswer = c.linkAnswer;
    script::Do([] {
      // Only the backup's link: a file system without hard links has no
      // unnamed temporaries to link either, and names its temporaries.
      platform::SetFileFaultHook([](platform::FileStep step, std::string_view path) {
        if (step == platform::FileStep::CreateUnnamed) return EOPNOTSUPP;
        // The path test keeps the failure to the link that makes the backup, so that any other
        // link goes through.
        return step == platform::FileStep::Link && path.ends_with("Folio.id_.folioset-tmp")
                   ? linkAnswer
                   : 0;
      });
    });
    script::Char('w');
    script::Answer(Answer::Yes);
    script::Run();
    platform::SetFileFaultHook(nullptr);
    EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Expected(2)) << c.linkAnswer;
    EXPECT_EQ(fixture::ReadFile(folder / "Folio.id_"), original) << c.linkAnswer;
    EXPECT_EQ(Inode(folder / "Folio.id_") == old, c.sameData) << c.linkAnswer;
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.id_", "Folio.idx"}));
  }
}

TEST_F(WriteTest, ABackupNameTakenByAFolderKeepsTheOldIndexAndSaysSo) {
  StartWithFolio(2);
  // A folder under the backup's name cannot be replaced by a file. The write must fail with
  // EISDIR, number 21, before the index is touched.
  std::filesystem::create_directory(folder / "Folio.id_");
  script::Char('w');
  script::Answer(Answer::Yes);
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_EQ(script::LastLine("msgbox"),
            "msgbox main \"FolioApp - Write\" \"Error #21/Is a directory\" Ok Information -> Ok");
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), original);
  EXPECT_TRUE(std::filesystem::is_directory(folder / "Folio.id_"));
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.id_", "Folio.idx"}));
  EXPECT_TRUE(g_store.Modified);
}

TEST_F(WriteTest, ASymbolicLinkIsWrittenThroughToItsTarget) {
  std::filesystem::create_directory(folder / "shelf");
  std::filesystem::create_symlink("shelf/cars.idx", folder / "Folio.idx");
  StartWithFolio(2);
  script::Char('w');
  script::Answer(Answer::Yes);
  script::Run();
  EXPECT_TRUE(std::filesystem::is_symlink(folder / "Folio.idx"));
  EXPECT_EQ(fixture::ReadFile(folder / "shelf/cars.idx"), Expected(2));
  EXPECT_EQ(fixture::ReadFile(folder / "shelf/cars.id_"), original)
      << "the backup is beside the target";
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.idx", "shelf"}));
  EXPECT_EQ(Entries(folder / "shelf"), (std::set<std::string>{"cars.id_", "cars.idx"}));
}

// Another name of the same file sees the new index; the backup is a copy,
// which the rewrite leaves alone.
TEST_F(WriteTest, AFileWithOtherHardLinksIsRewrittenInPlace) {
  for (Answer answer : {Answer::Yes, Answer::No}) {
    script::Begin(config);
    // Clears what the first round left. Creating the hard link further down would fail if
    // Other.idx still existed, and removing a name that is not there is no error.
    std::filesystem::remove(folder / "Folio.id_");
    std::filesystem::remove(folder / "Other.idx");
    StartWithFolio(2);
    std::filesystem::create_hard_link(folder / "Folio.idx", folder / "Other.idx");
    ino_t old = Inode(folder / "Folio.idx");
    script::Char('w');
    script::Answer(answer);
    script::Run();
    // The same inode proves the rewrite in place. Renaming a new file over Folio.idx would leave
    // Other.idx with the old items.
    EXPECT_EQ(Inode(folder / "Folio.idx"), old);
    EXPECT_EQ(fixture::ReadFile(folder / "Other.idx"), Expected(2));
    if (answer == Answer::Yes) {
      EXPECT_EQ(fixture::ReadFile(folder / "Folio.id_"), original);
      // The backup must not be a link here: the rewrite in place would change its content along
      // with the index.
      EXPECT_NE(Inode(folder / "Folio.id_"), old);
    }
    // With Yes there are the index, its other name and the backup; with No the backup is missing.
    EXPECT_EQ(Entries(folder.path()).size(), answer == Answer::Yes ? 3u : 2u);
  }
}

TEST_F(WriteTest, ABackupCopyThatFailsLeavesAFileWithOtherLinksAsItWas) {
  StartWithFolio(2);
  std::filesystem::create_hard_link(folder / "Folio.idx", folder / "Other.idx");
  script::Do([] {
    platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
      return step == platform::FileStep::Read ? EIO : 0;
    });
  });
  script::Char('w');
  script::Answer(Answer::Yes);
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_EQ(
      script::LastLine("msgbox"),
      "msgbox main \"FolioApp - Write\" \"Error #5/Input/output error\" Ok Information -> Ok");
  EXPECT_EQ(fixture::ReadFile(folder / "Other.idx"), original);
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.idx", "Other.idx"}));
}

// A write killed before its end may leave its temporary, even one that is
// a second link of the old index; the next write removes it and does not
// take it for another hard link of the index.
TEST_F(WriteTest, TheNextWriteRemovesWhatAKilledWriteLeft) {
  StartWithFolio(2);
  // Two leftovers: a cut-off new index, and a second link to the old index under the backup's
  // temporary name. The latter raises the link count to two, which would cause a rewrite in place
  // if it were counted before being removed.
  fixture::WriteFile(folder / ".Folio.idx.folioset-tmp", "half a new ind");
  std::filesystem::create_hard_link(folder / "Folio.idx", folder / ".Folio.id_.folioset-tmp");
  ino_t old = Inode(folder / "Folio.idx");
  script::Char('w');
  script::Answer(Answer::Yes);
  script::Run();
  EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.id_", "Folio.idx"}));
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Expected(2));
  EXPECT_EQ(Inode(folder / "Folio.id_"), old) << "replaced by rename, the old file is the backup";
}

// A write cut off after the backup was made leaves backup and index one
// file. Either answer then keeps that backup as the old content.
TEST_F(WriteTest, ABackupThatStillSharesTheIndexIsKept) {
  for (Answer answer : {Answer::Yes, Answer::No}) {
    script::Begin(config);
    std::filesystem::remove(folder / "Folio.id_");
    StartWithFolio(2);
    // Index and backup are now one file with two links, much like Folio.idx and Other.idx in the
    // earlier test. This time a rewrite in place would destroy the old content, so the new index
    // has to become a separate file.
    std::filesystem::create_hard_link(folder / "Folio.idx", folder / "Folio.id_");
    script::Char('w');
    script::Answer(answer);
    script::Run();
    EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Expected(2));
    // This holds for No too: declining a new backup does not remove or overwrite the one already
    // there.
    EXPECT_EQ(fixture::ReadFile(folder / "Folio.id_"), original)
        << (answer == Answer::Yes ? "Yes" : "No");
    EXPECT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.id_", "Folio.idx"}));
  }
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNoGroup = 65534;

// Runs the script queued so far in a child process as a user who is not
// root (nobody, when the tests run as root) and answers its last message
// box line, or what went wrong.
std::string RunUnprivileged() {
  return fixture::RunAsNobody([] {
    script::Run();
    return script::LastLine("msgbox");
  });
}

void Own(const std::string& path, uid_t owner, gid_t group, mode_t mode) {
  // The owner is set first because chown can clear the set-ID bits of a mode such as 02775.
  ASSERT_EQ(::chown(path.c_str(), owner, group), 0) << path;
  ASSERT_EQ(::chmod(path.c_str(), mode), 0) << path;
}

// What the file system says about the index, as its users meet it: a file
// the writer may not write is refused with the system's reason; a shared
// file keeps its owner and group; a folder that takes no new files still
// takes the write, in place, when the backup can be rewritten there.
TEST_F(WriteTest, TheWriteRespectsOwnersPermissionsAndFolders) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to give the files other owners";
  constexpr uid_t kRoot = 0;
  enum class Result { Refused, Written };
  struct Case {
    const char* name;
    uid_t folderOwner;
    gid_t folderGroup;
    mode_t folderMode;
    uid_t fileOwner;
    gid_t fileGroup;
    mode_t fileMode;
    bool olderBackup;  // one that nobody may rewrite
    Result result;
  };
  const Case cases[] = {
      {"read-only file of one's own", kNobody, kNoGroup, 0755, kNobody, kNoGroup, 0444, false,
       Result::Refused},
      {"another owner's file", kNobody, kNoGroup, 0755, kRoot, kRoot, 0644, false, Result::Refused},
      {"shared file in a group folder", kRoot, kNoGroup, 02775, kRoot, kNoGroup, 0664, false,
       Result::Written},
      {"folder taking no new files", kRoot, kRoot, 0755, kNobody, kNoGroup, 0640, true,
       Result::Written},
      {"folder taking no new files, no backup yet", kRoot, kRoot, 0755, kNobody, kNoGroup, 0640,
       false, Result::Refused},
  };
  for (const Case& c : cases) {
    fixture::TempFolder home;
    const std::string index = home / "Folio.idx", backup = home / "Folio.id_";
    config.workingFolder = home.path();
    script::Begin(config);
    StartWithFolio(2);
    std::filesystem::rename(folder / "Folio.idx", index);
    if (c.olderBackup) {
      fixture::WriteFile(backup, "an older backup");
      Own(backup, kNobody, kNoGroup, 0644);
    }
    Own(index, c.fileOwner, c.fileGroup, c.fileMode);
    Own(home.path(), c.folderOwner, c.folderGroup, c.folderMode);
    script::Char('w');
    script::Answer(Answer::Yes);
    if (c.result == Result::Refused) script::Answer(Answer::Ok);
    std::string last = RunUnprivileged();

    struct stat info {};
    ASSERT_EQ(::stat(index.c_str(), &info), 0) << c.name;
    EXPECT_EQ(info.st_uid, c.fileOwner) << c.name;
    EXPECT_EQ(info.st_gid, c.fileGroup) << c.name;
    EXPECT_EQ(info.st_mode & 07777, c.fileMode) << c.name;
    std::set<std::string> entries = {"Folio.idx"};
    if (c.result == Result::Written || c.olderBackup) entries.insert("Folio.id_");
    EXPECT_EQ(Entries(home.path()), entries) << c.name;
    if (c.result == Result::Refused) {
      EXPECT_EQ(last,
                "msgbox main \"FolioApp - Write\" \"Error #13/Permission denied\" Ok "
                "Information -> Ok")
          << c.name;
      EXPECT_EQ(fixture::ReadFile(index), original) << c.name;
    } else {
      EXPECT_THAT(last, HasSubstr("Back it up?")) << c.name << ": no report after it";
      EXPECT_EQ(fixture::ReadFile(index), Expected(2)) << c.name;
      EXPECT_EQ(fixture::ReadFile(backup), original) << c.name;
    }
    if (c.olderBackup && c.result == Result::Refused) {
      EXPECT_EQ(fixture::ReadFile(backup), "an older backup") << c.name;
    }
  }
}

// The index named through a link in a sticky folder that every user may
// write to (the system's temporary folder, say), or that its group may
// write to, is written only when the link is the user's own or the folder
// owner's, as the kernel follows such links in the first kind; a
// stranger's link could make the program replace any file of the user's.
TEST_F(WriteTest, AnotherUsersLinkInAStickyFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make links of other users";
  constexpr uid_t kRoot = 0, kStranger = 4321;
  struct Case {
    const char* name;
    uid_t linkOwner;
    bool followed;
  };
  const Case cases[] = {
      {"a stranger's link", kStranger, false},
      {"the user's own link", kNobody, true},
      {"the folder owner's link", kRoot, true},
  };
  // Every user's sticky folder, and one of a group the user is in.
  for (mode_t folderMode : {01777, 03770}) {
    for (const Case& c : cases) {
      const std::string label = c.name + std::string(folderMode == 01777 ? ", every user's folder"
                                                                         : ", its group's folder");
      fixture::TempFolder home, shared;
      const std::string index = home / "Folio.idx", link = shared / "Folio.idx";
      config.workingFolder = home.path();
      script::Begin(config);
      StartWithFolio(2);
      std::filesystem::rename(folder / "Folio.idx", index);
      Own(index, kNobody, kNoGroup, 0644);
      Own(home.path(), kNobody, kNoGroup, 0755);
      Own(shared.path(), kRoot, kNoGroup, folderMode);
      std::filesystem::create_symlink(index, link);
      ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
      // The index the program holds is the one the link names, as after a
      // Read of it.
      script::Do([&link] { g_store.CurrentPath = link; });
      script::Char('w');
      // Refused before it asks of the backup.
      script::Answer(c.followed ? Answer::Yes : Answer::Ok);
      std::string last = RunUnprivileged();
      if (c.followed) {
        EXPECT_THAT(last, HasSubstr("Back it up?")) << label << ": no report after it";
        EXPECT_EQ(fixture::ReadFile(index), Expected(2)) << label;
        EXPECT_EQ(fixture::ReadFile(home / "Folio.id_"), original) << label;
      } else {
        EXPECT_EQ(last,
                  "msgbox main \"FolioApp - Write\" \"Error #13/Permission denied\" Ok "
                  "Information -> Ok")
            << label;
        EXPECT_EQ(fixture::ReadFile(index), original) << label;
        EXPECT_EQ(Entries(home.path()), (std::set<std::string>{"Folio.idx"})) << label;
      }
      EXPECT_TRUE(std::filesystem::is_symlink(link)) << label;
    }
  }
}

}  // namespace
