// Write over an index that another program changed after the program read
// or wrote it: the question and its three answers, each way the file can
// change, and no question ever after the program's own writes.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/vfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "file_faults.h"
#include "files/reading.h"
#include "files/writing.h"
#include "fixtures.h"
#include "platform/fileidentity.h"
#include "platform/files.h"
#include "screens/viewindex.h"
#include "script.h"
#include "search/sort.h"
#include "session_test.h"
#include "shell/state.h"
#include "store/slotsort.h"
#include "unprivileged.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

constexpr char kOtherChangeBox[] =
    "msgbox main \"FolioApp - Write\" \"FOLIO.IDX has been changed by another program since it "
    "was read!\\r\\nWrite over it? (the other version is kept as FOLIO.ID_)\" YesNoCancel "
    "Question -> ";
constexpr char kBackUpBox[] =
    "msgbox main \"FolioApp - Write\" \"FOLIO.IDX already exists!\\r\\nBack it up?\" YesNoCancel "
    "Question -> ";
constexpr char kOlderBackup[] = "an older backup";

using script::AnswerName;

struct stat Stat(const std::string& path) {
  struct stat info {};
  EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
  return info;
}

// Waits until a file changed now gets a change time later than the file at
// path has: on a file system whose clock moves in ticks, a change in the
// same tick as the program's reading would carry the very same time.
void WaitForTheClockToPass(const std::string& path) {
  const struct stat before = Stat(path);
  const std::string probe = path + ".clock";
  for (;;) {
    fixture::WriteFile(probe, "tick");
    struct stat now = Stat(probe);
    if (now.st_ctim.tv_sec != before.st_ctim.tv_sec ||
        now.st_ctim.tv_nsec != before.st_ctim.tv_nsec) {
      break;
    }
  }
  std::filesystem::remove(probe);
}

// Another program's ways of writing the file.
void RewriteInPlace(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}
void RenameOver(const std::string& path, const std::string& bytes) {
  fixture::WriteFile(path + ".sync-tmp", bytes);
  ASSERT_EQ(::rename((path + ".sync-tmp").c_str(), path.c_str()), 0);
}
void SetTimes(const std::string& path, const struct timespec& modified) {
  const struct timespec times[2] = {modified, modified};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
}

// The index read at start-up: three items.
std::string Original() { return fixture::IdxBytes(fixture::Items(3)); }
// The index in memory once an item is entered.
std::string InMemory() {
  std::vector<std::string> items = fixture::Items(3);
  items.push_back(fixture::Item("Entered"));
  return fixture::IdxBytes(items);
}
// The same length as the original, other bytes.
std::string SameSizeOther() {
  return fixture::IdxBytes(
      {fixture::Item("Changed at work"), fixture::Item("Article 2"), fixture::Item("Article 3")});
}

enum class Change { RenamedOver, RewrittenInPlace, SameSizeTimeSetBack, Touched, SameBytesCopied };

struct ChangeCase {
  const char* name;
  Change change;
  bool isChange;       // other bytes: the question comes
  std::string onDisk;  // the file once the other program is done
};

std::vector<ChangeCase> ChangeCases() {
  return {
      {"renamed over by a new file", Change::RenamedOver, true,
       fixture::IdxBytes(fixture::Items(4))},
      {"rewritten in place", Change::RewrittenInPlace, true, fixture::IdxBytes(fixture::Items(2))},
      {"rewritten in place, same size, time set back", Change::SameSizeTimeSetBack, true,
       SameSizeOther()},
      {"touched", Change::Touched, false, Original()},
      {"replaced by a copy of the same bytes", Change::SameBytesCopied, false, Original()},
  };
}

void MakeChange(const ChangeCase& c, const std::string& path) {
  const struct stat read = Stat(path);
  WaitForTheClockToPass(path);
  switch (c.change) {
    case Change::RenamedOver:
    case Change::SameBytesCopied:
      RenameOver(path, c.onDisk);
      break;
    case Change::RewrittenInPlace:
      RewriteInPlace(path, c.onDisk);
      break;
    case Change::SameSizeTimeSetBack:
      RewriteInPlace(path, c.onDisk);
      SetTimes(path, read.st_mtim);
      break;
    case Change::Touched:
      SetTimes(path, timespec{0, UTIME_NOW});
      break;
  }
}

class OtherChangeTest : public SessionTest {
 protected:
  void TearDown() override {
    platform::SetFileFaultHook(nullptr);
    platform::SetFileStampHook(nullptr);
    platform::SetFileSystemTypeHook(nullptr);
  }
  std::string Index() const { return folder / "Folio.idx"; }
  std::string Backup() const { return folder / "Folio.id_"; }
  // Start-up reads Folio.idx; an older backup lies beside it.
  void Start() {
    fixture::WriteFile(Index(), Original());
    fixture::WriteFile(Backup(), kOlderBackup);
    script::Answer(Answer::Ok);
    script::Run();
    startupLines = script::Transcript().size();
  }
  void EnterAnItem() {
    script::Call([] { g_store.AppendItem(fixture::Item("Entered")); });
  }
  void Write() { script::Call(WriteCommand); }
  std::vector<std::string> Since(std::initializer_list<std::string_view> kinds) const {
    return script::LinesSince(startupLines, kinds);
  }
  std::size_t startupLines = 0;
};

// Each way the file can change, each answer: what is asked, and the bytes
// of the index, the backup and the other file after.
TEST_F(OtherChangeTest, EachChangeAndEachAnswerKeepsEveryVersionTheUserDidNotGiveUp) {
  for (const ChangeCase& c : ChangeCases()) {
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
      const std::string label = std::string(c.name) + ", " + AnswerName(answer);
      script::Begin(config);
      std::filesystem::remove(folder / "mine.idx");
      Start();
      EnterAnItem();
      MakeChange(c, Index());
      script::Answer(answer);
      if (c.isChange && answer == Answer::No) script::SaveAs(folder / "mine.idx");
      Write();
      EXPECT_EQ(script::PendingSteps(), 0) << label;

      if (!c.isChange) {
        // No change: Write goes on as ever, and the backup is the file read.
        EXPECT_THAT(Since({"msgbox"}), ElementsAre(kBackUpBox + AnswerName(answer))) << label;
        EXPECT_EQ(fixture::ReadFile(Index()), answer == Answer::Cancel ? Original() : InMemory())
            << label;
        EXPECT_EQ(fixture::ReadFile(Backup()), answer == Answer::Yes ? Original() : kOlderBackup)
            << label;
        continue;
      }
      EXPECT_THAT(Since({"sound", "msgbox"}),
                  ElementsAre("sound WAVE_2", kOtherChangeBox + AnswerName(answer)))
          << label;
      switch (answer) {
        case Answer::Yes:  // written over; the other version is the backup
          EXPECT_EQ(fixture::ReadFile(Index()), InMemory()) << label;
          EXPECT_EQ(fixture::ReadFile(Backup()), c.onDisk) << label;
          EXPECT_FALSE(g_store.Modified) << label;
          break;
        case Answer::No:  // the memory under another name; the other version untouched
          EXPECT_EQ(fixture::ReadFile(Index()), c.onDisk) << label;
          EXPECT_EQ(fixture::ReadFile(folder / "mine.idx"), InMemory()) << label;
          EXPECT_EQ(fixture::ReadFile(Backup()), kOlderBackup) << label;
          EXPECT_EQ(g_store.CurrentPath, folder / "mine.idx") << label;
          EXPECT_THAT(Since({"save"}), ElementsAre(HasSubstr("save main \"Write As\""))) << label;
          break;
        default:  // nothing written, the items in memory kept
          EXPECT_EQ(fixture::ReadFile(Index()), c.onDisk) << label;
          EXPECT_EQ(fixture::ReadFile(Backup()), kOlderBackup) << label;
          EXPECT_TRUE(g_store.Modified) << label;
          EXPECT_EQ(g_store.ItemCount(), 4) << label;
          break;
      }
    }
  }
}

// The hash of the bytes read is made from the store's lines when the check
// first needs it, or just before the lines first change: whatever the
// program did with the items meanwhile, it is the hash of the file as read.
// So a same-size rewrite is still told from a touch after the items were
// sorted (which moves only references), changed, or entered.
TEST_F(OtherChangeTest, WhateverWasDoneAfterTheReadTheCheckKnowsTheFileAsRead) {
  struct Done {
    const char* what;
    void (*act)();
  };
  const Done done[] = {
      {"nothing", [] {}},
      {"sorted", [] { SortItems(g_store, 0, SortOrder::Descending); }},
      {"an item changed", [] { g_store.ReplaceItem(0, fixture::Item("Mine")); }},
      {"an item entered, then the items sorted",
       [] {
         g_store.AppendItem(fixture::Item("Entered"));
         SortItems(g_store, 0, SortOrder::Descending);
       }},
  };
  for (const Done& d : done) {
    for (const ChangeCase& c : ChangeCases()) {
      if (c.change != Change::Touched && c.change != Change::SameSizeTimeSetBack) continue;
      const std::string label = std::string(d.what) + ", " + c.name;
      script::Begin(config);
      Start();
      script::Call([&d] {
        d.act();
        g_store.Modified = true;
      });
      MakeChange(c, Index());
      script::Answer(Answer::Cancel);
      Write();
      EXPECT_EQ(script::PendingSteps(), 0) << label;
      EXPECT_THAT(Since({"msgbox"}),
                  ElementsAre(std::string(c.isChange ? kOtherChangeBox : kBackUpBox) + "Cancel"))
          << label;
    }
  }
}

TEST_F(OtherChangeTest, AFileDeletedMeanwhileIsNoConflictWriteGoesToWriteAs) {
  Start();
  EnterAnItem();
  std::filesystem::remove(Index());
  script::SaveAs(Index());
  Write();
  EXPECT_THAT(Since({"msgbox"}), IsEmpty());
  EXPECT_THAT(Since({"save"}), ElementsAre(HasSubstr("save main \"Write As\"")));
  EXPECT_EQ(fixture::ReadFile(Index()), InMemory());
}

// "Save anyways?" comes first; after a Yes there the other change is still
// asked about, and "Back it up?" is not.
TEST_F(OtherChangeTest, AnUnchangedIndexIsAskedSaveAnywaysFirst) {
  Start();
  const std::string other = fixture::IdxBytes(fixture::Items(4));
  WaitForTheClockToPass(Index());
  RenameOver(Index(), other);
  script::Answer(Answer::Yes);
  script::Answer(Answer::Yes);
  Write();
  EXPECT_THAT(Since({"msgbox"}), ElementsAre(HasSubstr("FOLIO.IDX has NOT been modified!"),
                                             kOtherChangeBox + std::string("Yes")));
  EXPECT_EQ(fixture::ReadFile(Index()), Original());
  EXPECT_EQ(fixture::ReadFile(Backup()), other);
}

// The Write that viewing the index offers asks the same question; a Cancel
// there writes nothing, and the list still comes.
TEST_F(OtherChangeTest, TheWriteOfViewIndexAsksToo) {
  Start();
  EnterAnItem();
  const std::string other = fixture::IdxBytes(fixture::Items(4));
  WaitForTheClockToPass(Index());
  RewriteInPlace(Index(), other);
  script::Answer(Answer::Yes);     // "has changed! WRITE it first?"
  script::Answer(Answer::Cancel);  // the other change
  script::Key(platform::key::Escape, script::kListWindow);
  script::Call([] {
    g_shell.commandWord = "View";
    ViewIndex();
  });
  EXPECT_THAT(Since({"msgbox"}), ElementsAre(HasSubstr("has changed! WRITE it first?"),
                                             kOtherChangeBox + std::string("Cancel")));
  EXPECT_EQ(fixture::ReadFile(Index()), other);
  EXPECT_THAT(Since({"window"}), ElementsAre(HasSubstr("window list \"View [Index]\"")));
}

// Another program's change that comes while "Back it up?" is open is asked
// about after either answer there, as if it had come before: a Yes would
// otherwise keep it only as the backup, which the next Write with a backup
// replaces for good.
TEST_F(OtherChangeTest, AChangeWhileBackItUpIsOpenIsAskedAboutAfterEitherAnswer) {
  enum class Outcome { Written, WrittenElsewhere, NotWritten };
  struct Case {
    Answer backUp;
    Answer then;  // to the question about the other change
    Outcome outcome;
  };
  const Case cases[] = {
      {Answer::Yes, Answer::Yes, Outcome::Written},
      {Answer::Yes, Answer::No, Outcome::WrittenElsewhere},
      {Answer::Yes, Answer::Cancel, Outcome::NotWritten},
      {Answer::No, Answer::Yes, Outcome::Written},
      {Answer::No, Answer::No, Outcome::WrittenElsewhere},
      {Answer::No, Answer::Cancel, Outcome::NotWritten},
  };
  const std::string other = fixture::IdxBytes(fixture::Items(4));
  for (const Case& c : cases) {
    const std::string label =
        "Back it up? " + AnswerName(c.backUp) + ", then " + AnswerName(c.then);
    script::Begin(config);
    std::filesystem::remove(folder / "mine.idx");
    Start();
    EnterAnItem();
    script::Answer(c.backUp, [&] { RenameOver(Index(), other); });
    script::Answer(c.then);
    if (c.outcome == Outcome::WrittenElsewhere) script::SaveAs(folder / "mine.idx");
    Write();
    EXPECT_EQ(script::PendingSteps(), 0) << label;
    EXPECT_THAT(Since({"msgbox"}), ElementsAre(kBackUpBox + AnswerName(c.backUp),
                                               kOtherChangeBox + AnswerName(c.then)))
        << label;
    const bool written = c.outcome == Outcome::Written;
    EXPECT_EQ(fixture::ReadFile(Index()), written ? InMemory() : other) << label;
    EXPECT_EQ(fixture::ReadFile(Backup()), written ? other : kOlderBackup) << label;
    EXPECT_EQ(std::filesystem::exists(folder / "mine.idx"), c.outcome == Outcome::WrittenElsewhere)
        << label;
    EXPECT_EQ(g_store.Modified, c.outcome == Outcome::NotWritten) << label;
  }
}

// Another program's change made at a moment of the write itself, through
// the file layer's hook: once the temporary is written (at its sync), or
// once the backup is linked (at the backup's rename), both before the new
// file is renamed into place.
struct LateChange {
  platform::FileStep step;
  std::string path;
  std::function<void()> change;
  int times = 1;  // how many writes in a row it comes to
};
LateChange g_late;

int ChangeLate(platform::FileStep step, std::string_view path) {
  if (g_late.times > 0 && step == g_late.step && path == g_late.path) {
    --g_late.times;
    g_late.change();
  }
  return 0;
}

// The last look comes immediately before the rename: a change after the
// temporary is written, or after the backup is made, is asked about as
// Write asks, and after a Yes the file is written afresh with the other
// version as the backup. Before the backup is made, the older backup stays.
TEST_F(OtherChangeTest, AChangeJustBeforeTheRenameIsAskedAbout) {
  enum class Moment { TemporarySynced, BackupLinked };
  enum class Way { RenamedOver, SameSizeTimeSetBack };
  struct Case {
    const char* name;
    Moment moment;
    Answer backUp;
  };
  const Case moments[] = {
      {"temporary synced, backing up", Moment::TemporarySynced, Answer::Yes},
      {"temporary synced, no backup", Moment::TemporarySynced, Answer::No},
      {"backup linked", Moment::BackupLinked, Answer::Yes},
  };
  for (const Case& c : moments) {
    for (Way way : {Way::RenamedOver, Way::SameSizeTimeSetBack}) {
      for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
        const std::string label = std::string(c.name) +
                                  (way == Way::RenamedOver ? ", renamed over, " : ", in place, ") +
                                  AnswerName(answer);
        const std::string other =
            way == Way::RenamedOver ? fixture::IdxBytes(fixture::Items(4)) : SameSizeOther();
        script::Begin(config);
        // A change found after the backup's link leaves it sharing the index.
        for (const char* name : {"mine.idx", "Folio.idx", "Folio.id_"}) {
          std::filesystem::remove(folder / name);
        }
        Start();
        EnterAnItem();
        g_late = LateChange{c.moment == Moment::TemporarySynced ? platform::FileStep::Sync
                                                                : platform::FileStep::Rename,
                            c.moment == Moment::TemporarySynced ? Index() : Backup(),
                            [this, way, other] {
                              const struct stat read = Stat(Index());
                              WaitForTheClockToPass(Index());
                              if (way == Way::RenamedOver) {
                                RenameOver(Index(), other);
                              } else {
                                RewriteInPlace(Index(), other);
                                SetTimes(Index(), read.st_mtim);
                              }
                            }};
        platform::SetFileFaultHook(ChangeLate);
        script::Answer(c.backUp);
        script::Answer(answer);
        if (answer == Answer::No) script::SaveAs(folder / "mine.idx");
        Write();
        platform::SetFileFaultHook(nullptr);
        EXPECT_EQ(script::PendingSteps(), 0) << label;
        EXPECT_EQ(g_late.times, 0) << label << ": the change was made";
        EXPECT_THAT(Since({"msgbox"}), ElementsAre(kBackUpBox + AnswerName(c.backUp),
                                                   kOtherChangeBox + AnswerName(answer)))
            << label;
        EXPECT_EQ(fixture::ReadFile(Index()), answer == Answer::Yes ? InMemory() : other) << label;
        if (answer == Answer::Yes) {
          EXPECT_EQ(fixture::ReadFile(Backup()), other) << label;
        } else if (c.moment == Moment::TemporarySynced) {
          EXPECT_EQ(fixture::ReadFile(Backup()), kOlderBackup) << label;
        }
        EXPECT_EQ(g_store.Modified, answer == Answer::Cancel) << label;
        if (answer == Answer::No) {
          EXPECT_EQ(fixture::ReadFile(folder / "mine.idx"), InMemory()) << label;
        }
        std::set<std::string> left;
        for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
          left.insert(entry.path().filename().string());
        }
        left.erase("mine.idx");
        EXPECT_EQ(left, (std::set<std::string>{"Folio.id_", "Folio.idx"}))
            << label << ": no temporary left";
      }
    }
  }
}

// The write made afresh after a Yes looks last again: a change that comes
// to it too is asked about once more.
TEST_F(OtherChangeTest, TheWriteMadeAfreshLooksAgain) {
  Start();
  EnterAnItem();
  int version = 4;
  g_late = LateChange{platform::FileStep::Sync, Index(),
                      [this, &version] {
                        WaitForTheClockToPass(Index());
                        RenameOver(Index(), fixture::IdxBytes(fixture::Items(version++)));
                      },
                      2};
  platform::SetFileFaultHook(ChangeLate);
  script::Answer(Answer::Yes);     // "Back it up?"
  script::Answer(Answer::Yes);     // the first change: write over it
  script::Answer(Answer::Cancel);  // the second: write nothing
  Write();
  platform::SetFileFaultHook(nullptr);
  EXPECT_THAT(Since({"msgbox"}),
              ElementsAre(kBackUpBox + std::string("Yes"), kOtherChangeBox + std::string("Yes"),
                          kOtherChangeBox + std::string("Cancel")));
  EXPECT_EQ(fixture::ReadFile(Index()), fixture::IdxBytes(fixture::Items(5)));
  EXPECT_TRUE(g_store.Modified);
}

// Read moves what is known to the file it read: a change made there
// afterwards is asked about.
TEST_F(OtherChangeTest, AChangeAfterReadIsAskedAbout) {
  const std::string chosen = folder / "other.idx";
  fixture::WriteFile(chosen, Original());
  script::Run();  // no Folio.idx: nothing read at start-up
  script::FileChoice(folder.path(), "other.idx");
  script::Call(ReadCommand);
  ASSERT_EQ(g_store.ItemCount(), 3);
  EnterAnItem();
  WaitForTheClockToPass(chosen);
  RewriteInPlace(chosen, SameSizeOther());
  script::Answer(Answer::Cancel);
  Write();
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre(HasSubstr("OTHER.IDX has been changed by another program")));
  EXPECT_EQ(fixture::ReadFile(chosen), SameSizeOther());
}

// After each Write the program knows the file it left: the next Write asks
// nothing, and a change after it is asked about. Write As moves what it
// knows to the new file.
TEST_F(OtherChangeTest, WhatIsKnownFollowsEveryWrite) {
  Start();
  EnterAnItem();
  script::Answer(Answer::Yes);
  Write();
  EnterAnItem();
  script::Answer(Answer::No);
  Write();
  EXPECT_THAT(Since({"msgbox"}),
              ElementsAre(kBackUpBox + std::string("Yes"), kBackUpBox + std::string("No")));

  EnterAnItem();
  script::SaveAs(folder / "elsewhere.idx");
  script::Call(WriteAsCommand);
  // The file left behind is no longer the one Write replaces.
  WaitForTheClockToPass(Index());
  RenameOver(Index(), "changed after Write As");
  EnterAnItem();
  script::Answer(Answer::No);
  Write();
  EXPECT_THAT(script::LastLine("msgbox"), HasSubstr("ELSEWHERE.IDX already exists!"));

  WaitForTheClockToPass(folder / "elsewhere.idx");
  RewriteInPlace(folder / "elsewhere.idx", Original());
  EnterAnItem();
  script::Answer(Answer::Cancel);
  Write();
  EXPECT_THAT(script::LastLine("msgbox"),
              HasSubstr("ELSEWHERE.IDX has been changed by another program since it was read!"));
}

// A write that failed after its data was in place left the program's own
// bytes: the next Write takes them for no other program's change. In place
// (a file with another hard link) and beside it (the folder's sync fails
// after the rename).
TEST_F(OtherChangeTest, AFailedWriteIsNoOtherProgramsChange) {
  struct Case {
    const char* name;
    bool secondLink;
  };
  static std::string failingPath;
  for (const Case& c : {Case{"in place", true}, Case{"beside", false}}) {
    script::Begin(config);
    std::filesystem::remove(folder / "link.idx");
    Start();
    if (c.secondLink) {
      ASSERT_EQ(::link(Index().c_str(), (folder / "link.idx").c_str()), 0);
      failingPath = Index();
    } else {
      failingPath = folder.path().substr(0, folder.path().size() - 1);
    }
    EnterAnItem();
    platform::SetFileFaultHook([](platform::FileStep step, std::string_view path) {
      return step == platform::FileStep::Sync && path == failingPath ? EIO : 0;
    });
    script::Answer(Answer::No);  // "Back it up?"
    script::Answer(Answer::Ok);  // the error report
    Write();
    platform::SetFileFaultHook(nullptr);
    EXPECT_THAT(script::LastLine("msgbox"), HasSubstr("Error #5/")) << c.name;
    ASSERT_EQ(fixture::ReadFile(Index()), InMemory()) << c.name;

    script::Call([] { g_store.CurrentName = "Folio.idx"; });  // the report forgot the name only
    script::Answer(Answer::No);                               // "Back it up?"
    Write();
    EXPECT_THAT(script::LastLine("msgbox"), HasSubstr("already exists!\\r\\nBack it up?"))
        << c.name;
  }
}

// A Write over another program's change that fails before it touches the
// file (the disk is full) leaves that change unknown to the program: the
// next Write asks about it again.
TEST_F(OtherChangeTest, AWriteThatFailedUntouchedStillAsksAboutTheOtherChange) {
  static std::string failingPath;
  failingPath = Index();
  Start();
  EnterAnItem();
  const std::string other = fixture::IdxBytes(fixture::Items(4));
  RenameOver(Index(), other);
  platform::SetFileFaultHook([](platform::FileStep step, std::string_view path) {
    return step == platform::FileStep::Write && path == failingPath ? ENOSPC : 0;
  });
  script::Answer(Answer::Yes);  // the other change: write over it
  script::Answer(Answer::Ok);   // the error report
  Write();
  platform::SetFileFaultHook(nullptr);
  ASSERT_EQ(fixture::ReadFile(Index()), other);
  script::Call([] { g_store.CurrentName = "Folio.idx"; });  // the report forgot the name only
  script::Answer(Answer::Cancel);
  Write();
  EXPECT_EQ(script::LastLine("msgbox"), kOtherChangeBox + std::string("Cancel"));
  EXPECT_EQ(fixture::ReadFile(Index()), other);
}

// Another program left a file of the same length that this user may not
// read (run as a user who is not root): what it holds cannot be compared,
// so it is asked about, and Yes keeps it as the backup.
TEST_F(OtherChangeTest, AFileThatCanNoLongerBeReadIsAskedAbout) {
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  fixture::WriteFile(Index(), Original());
  if (::geteuid() == 0) {
    ASSERT_EQ(::chown(Index().c_str(), fixture::kNobody, fixture::kNoGroup), 0);
  }
  script::Answer(Answer::Ok);
  script::Do([] { g_store.AppendItem(fixture::Item("Entered")); });
  script::Do([this] {
    WaitForTheClockToPass(Index());
    RewriteInPlace(Index(), SameSizeOther());
    ASSERT_EQ(::chmod(Index().c_str(), 0200), 0);
    ASSERT_NE(::access(Index().c_str(), R_OK), 0) << "the file must be unreadable to this user";
  });
  script::Char('w');
  script::Answer(Answer::Yes);
  std::string asked = fixture::RunAsNobody([] {
    script::Run();
    std::string boxes;
    for (const std::string& line : script::Lines({"msgbox"})) boxes += line + "\n";
    return boxes;
  });
  EXPECT_THAT(asked, HasSubstr(kOtherChangeBox + std::string("Yes\n")));
  EXPECT_EQ(fixture::ReadFile(Index()), InMemory());
  EXPECT_EQ(fixture::ReadFile(Backup()), SameSizeOther());
}

// Reads of the index file during a Write, counted through the file layer's
// hook.
int g_indexReads = 0;
std::string g_countedPath;
int CountIndexReads(platform::FileStep step, std::string_view path) {
  if (step == platform::FileStep::Read && path == g_countedPath) ++g_indexReads;
  return 0;
}

// The check reads the file only when its stamp moved and its length did
// not: nothing is read when nothing changed, nor for a file of another
// length.
TEST_F(OtherChangeTest, TheCheckReadsTheFileOnlyWhenItsTimesMovedAndItsLengthDidNot) {
  struct Case {
    const char* name;
    std::string onDisk;  // empty: left alone
    bool touched;
    bool reads;
  };
  const Case cases[] = {
      {"unchanged", "", false, false},
      {"other length", fixture::IdxBytes(fixture::Items(4)), false, false},
      {"touched", "", true, true},
      {"same length", SameSizeOther(), false, true},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    Start();
    EnterAnItem();
    if (!c.onDisk.empty()) {
      WaitForTheClockToPass(Index());
      RewriteInPlace(Index(), c.onDisk);
    }
    if (c.touched) {
      WaitForTheClockToPass(Index());
      SetTimes(Index(), timespec{0, UTIME_NOW});
    }
    g_countedPath = Index();
    g_indexReads = 0;
    platform::SetFileFaultHook(CountIndexReads);
    script::Answer(Answer::Cancel);  // whichever question comes
    Write();
    platform::SetFileFaultHook(nullptr);
    EXPECT_EQ(g_indexReads > 0, c.reads) << c.name << ": " << g_indexReads << " reads";
  }
}

// Times as a file system keeps them that has two seconds' resolution.
void TwoSecondTimes(platform::FileStamp* stamp) {
  constexpr std::int64_t kTwoSeconds = 2'000'000'000;
  stamp->modifiedNs -= stamp->modifiedNs % kTwoSeconds;
  stamp->changedNs -= stamp->changedNs % kTwoSeconds;
}

// Times as FAT keeps them: two seconds' resolution, and the change time no
// more than the modification time.
void FatTimes(platform::FileStamp* stamp) {
  TwoSecondTimes(stamp);
  stamp->changedNs = stamp->modifiedNs;
}
constexpr std::int64_t kVfatType = 0x4d44;  // MSDOS_SUPER_MAGIC
std::int64_t OnFat(std::string_view, std::int64_t) { return kVfatType; }

// Where the file system keeps no change time of its own, a rewrite of the
// same size whose times were put back leaves the stamp as it was: each
// Write compares the bytes, and asks about it. A touch is still no change.
TEST_F(OtherChangeTest, WhereTheFileSystemKeepsNoChangeTimeEveryWriteComparesTheBytes) {
  struct Case {
    const char* name;
    Change change;
    bool isChange;
  };
  const Case cases[] = {
      {"same size, time put back", Change::SameSizeTimeSetBack, true},
      {"touched", Change::Touched, false},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    platform::SetFileStampHook(FatTimes);
    platform::SetFileSystemTypeHook(OnFat);
    Start();
    EnterAnItem();
    const struct stat read = Stat(Index());
    if (c.change == Change::SameSizeTimeSetBack) {
      RewriteInPlace(Index(), SameSizeOther());
    } else {
      SetTimes(Index(), timespec{0, UTIME_NOW});
    }
    SetTimes(Index(), read.st_mtim);  // within the same two seconds, as FAT sees it
    script::Answer(Answer::Cancel);
    Write();
    platform::SetFileStampHook(nullptr);
    platform::SetFileSystemTypeHook(nullptr);
    EXPECT_THAT(Since({"msgbox"}),
                ElementsAre((c.isChange ? kOtherChangeBox : kBackUpBox) + std::string("Cancel")))
        << c.name;
    EXPECT_EQ(fixture::ReadFile(Index()), c.isChange ? SameSizeOther() : Original()) << c.name;
  }
}

bool OnTmpfs(const std::string& path) {
  constexpr long kTmpfsMagic = 0x01021994;
  struct statfs info {};
  return ::statfs(path.c_str(), &info) == 0 && info.f_type == kTmpfsMagic;
}

// 1000 Writes in a row of a full index, every other one after a Sort that
// changes its order, without one question about another program: on a
// tmpfs, and with times kept to two seconds (on the tmpfs too, where there
// is one: a disk's syncs would only make the test slow). No Write without a
// backup reads the file back (a backup's hard link moves the file's change
// time, and then the last look compares the bytes). And 200 Writes as on
// FAT, where every Write compares the bytes.
TEST_F(OtherChangeTest, NoFalseAlarmOverAThousandWritesOfAFullIndex) {
  constexpr int kItems = 10001;
  constexpr int kAscending = 2, kDescending = 3;
  struct Setting {
    const char* name;
    platform::FileStampHook stampHook;
    platform::FileSystemTypeHook typeHook;
    int writes;
  };
  std::vector<Setting> settings = {{"two-second times", TwoSecondTimes, nullptr, 1000},
                                   {"FAT", FatTimes, OnFat, 200}};
  std::unique_ptr<fixture::TempFolder> tmpfs;
  if (OnTmpfs("/dev/shm/")) {
    ::setenv("TMPDIR", "/dev/shm", 1);
    tmpfs = std::make_unique<fixture::TempFolder>();
    ::unsetenv("TMPDIR");
    settings.push_back({"tmpfs", nullptr, nullptr, 1000});
  } else {
    std::cout << "[ note ] no tmpfs at /dev/shm: only the two-second times are tried\n";
  }
  const std::string where = tmpfs ? tmpfs->path() : folder.path();
  for (const Setting& setting : settings) {
    config.workingFolder = where;
    config.recordDrawing = false;
    config.recordMeter = false;
    script::Begin(config);
    fixture::WriteFile(where + "Folio.idx", fixture::IdxBytes(fixture::Items(kItems)));
    platform::SetFileStampHook(setting.stampHook);
    platform::SetFileSystemTypeHook(setting.typeHook);
    script::Answer(Answer::Ok);
    script::Run();
    ASSERT_EQ(g_store.ItemCount(), kItems) << setting.name;
    g_countedPath = where + "Folio.idx";
    g_indexReads = 0;
    platform::SetFileFaultHook(CountIndexReads);
    for (int write = 0; write < setting.writes; ++write) {
      const bool sorted = write % 2 == 1;
      if (sorted) {
        script::Choose(write % 4 == 1 ? kDescending : kAscending);
        script::Call([] { SortIndex(1); });
      } else {
        script::Answer(Answer::Yes);  // "has NOT been modified! Save anyways?"
      }
      const bool backedUp = write % 3 == 0;
      script::Answer(backedUp ? Answer::Yes : Answer::No);  // "Back it up?"
      const int readsBefore = g_indexReads;
      Write();
      ASSERT_EQ(script::PendingSteps(), 0) << setting.name << ", write " << write << "\n"
                                           << script::LastLine("msgbox");
      if (!backedUp && setting.typeHook == nullptr) {
        ASSERT_EQ(g_indexReads, readsBefore) << setting.name << ", write " << write;
      }
    }
    platform::SetFileFaultHook(nullptr);
    platform::SetFileStampHook(nullptr);
    platform::SetFileSystemTypeHook(nullptr);
    for (const std::string& line : script::Lines({"msgbox"})) {
      ASSERT_THAT(line, ::testing::Not(HasSubstr("another program"))) << setting.name;
    }
    EXPECT_FALSE(g_store.Modified) << setting.name;
  }
}

}  // namespace
