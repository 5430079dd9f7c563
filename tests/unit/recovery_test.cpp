// The recovery copy of the memory on the scripted platform: written once
// for a burst of changes, at once when the process is ended from outside,
// removed when the items are written, cleared or dropped, and offered back
// at the next start or Read with each of its answers.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "core/recoveryfile.h"
#include "file_faults.h"
#include "fixtures.h"
#include "platform/files.h"
#include "script.h"
#include "session_test.h"
#include "shell/recovery.h"
#include "shell/state.h"
#include "store/format.h"
#include "unprivileged.h"

namespace {

using platform::Answer;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::StartsWith;

constexpr int kTitleEntry = 1007;
constexpr int kOkButton = 1;
constexpr char kAskRestore[] = " were found!\\r\\nRestore them?\" YesNo Question -> ";

std::atomic<int> g_copyWrites = 0;

// An item as Input stores it with only its title typed: an empty page is 0.
std::string Entered(const std::string& title) {
  std::string item = fixture::Item(title);
  item.replace(192, 4, "   0");
  return item;
}

// Every write of a recovery copy ends in the rename of its temporary over
// the copy's name.
int CountCopyWrites(platform::FileStep step, std::string_view path) {
  if (step == platform::FileStep::Rename && path.ends_with(kRecoveryExtension)) ++g_copyWrites;
  return 0;
}

class RecoveryTest : public SessionTest {
 protected:
  void SetUp() override {
    config.environment["XDG_STATE_HOME"] = folder / "state";
    SessionTest::SetUp();
    g_copyWrites = 0;
    platform::SetFileFaultHook(CountCopyWrites);
  }
  void TearDown() override { platform::SetFileFaultHook(nullptr); }

  // A new run of the program in the folder (or another), as after a kill.
  void Restart(const std::string& workingFolder = {}) {
    config.workingFolder = workingFolder.empty() ? folder.path() : workingFolder;
    script::Begin(config);
  }
  std::string CopyOf(const std::string& indexPath, int instance = kFirstInstance) const {
    return folder / "state/folioset/" + RecoveryFileName(indexPath, instance);
  }
  static std::vector<std::string> StoreItems() {
    std::vector<std::string> items;
    for (int k = 0; k < g_store.ItemCount(); ++k) items.emplace_back(g_store.ItemAt(k));
    return items;
  }
  // A step of one process told to the other over a pipe.
  static void Tell(int pipeEnd) {
    const char done = 1;
    EXPECT_EQ(::write(pipeEnd, &done, 1), 1);
  }
  static void Await(int pipeEnd) {
    char done = 0;
    EXPECT_EQ(::read(pipeEnd, &done, 1), 1);
  }
  std::string FolioCopy() const { return CopyOf(folder / "Folio.idx"); }
  // Folio.idx of the items, its read report answered.
  void StartOn(const std::vector<std::string>& items) {
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(items));
    script::Answer(Answer::Ok);
  }
  static void InputItem(const std::string& title) {
    script::Char('i');
    script::Type(kTitleEntry, title);
    script::Click(kOkButton);
  }
  // Input into an empty memory, which first asks to start a new file.
  static void InputFirstItem(const std::string& title) {
    script::Char('i');
    script::Answer(Answer::Yes);  // "Start new file?"
    script::Type(kTitleEntry, title);
    script::Click(kOkButton);
  }
  // The items of the copy at path; fails the test when it is damaged.
  static std::string CopiedItems(const std::string& path, RecoveryCopy* copy = nullptr) {
    static std::string bytes;
    bytes = fixture::ReadFile(path);
    RecoveryCopy parsed;
    EXPECT_TRUE(ParseRecoveryCopy(bytes, &parsed)) << path;
    if (copy != nullptr) *copy = parsed;
    return std::string(parsed.items);
  }
  // A first run that entered one item after Folio.idx of two, its copy
  // written, and then was killed (the script simply ends).
  void KilledAfterInput(const std::string& title = "Typed") {
    StartOn(fixture::Items(2));
    InputItem(title);
    script::Elapse(3000);
    script::Run();
    ASSERT_TRUE(platform::FileExists(FolioCopy()));
  }
  static std::string Typed(const std::string& title = "Typed") {
    std::vector<std::string> items = fixture::Items(2);
    items.push_back(Entered(title));
    return fixture::IdxBytes(items);
  }
};

TEST_F(RecoveryTest, TenChangesInASecondGiveOneWriteTwoSecondsAfterTheFirst) {
  StartOn(fixture::Items(2));
  for (int k = 1; k <= 10; ++k) {
    InputItem("New " + std::to_string(k));
    script::Elapse(100);
  }
  // The first change was at 0 ms, the last at 900 ms.
  script::Elapse(999);
  script::Do([this] {
    EXPECT_EQ(g_copyWrites, 0);
    EXPECT_FALSE(platform::FileExists(FolioCopy()));
  });
  script::Elapse(1);
  script::Do([] { EXPECT_EQ(g_copyWrites, 1); });
  script::Elapse(10000);
  script::Run();
  EXPECT_EQ(g_copyWrites, 1);
  RecoveryCopy copy;
  std::string items = CopiedItems(FolioCopy(), &copy);
  std::vector<std::string> expected = fixture::Items(2);
  for (int k = 1; k <= 10; ++k) expected.push_back(Entered("New " + std::to_string(k)));
  EXPECT_EQ(items, fixture::IdxBytes(expected));
  EXPECT_EQ(copy.indexPath, folder / "Folio.idx");
  EXPECT_EQ(FormatRecoveryTime(copy.time), "1998-09-03 14:30:02");
  // The program itself shows, asks and plays nothing for the copy.
  EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre(HasSubstr("contains 2 items")));
}

TEST_F(RecoveryTest, ModifyAndSortChangeTheItemsAndAreCopiedToo) {
  struct Case {
    const char* name;
    std::function<void()> change;
    std::vector<std::string> memory;
  };
  const Case cases[] = {
      {"Sort by title, descending",
       [] {
         script::Char('s');
         script::Choose(2);
         script::Choose(3);
       },
       {fixture::Item("Article 2"), fixture::Item("Article 1")}},
      {"Modify of a title",
       [] {
         script::Command(223);  // Modify by title
         script::Input("Article 1");
         script::Retype(kTitleEntry, "Changed");
         script::Click(6);  // Yes
       },
       {fixture::Item("Changed"), fixture::Item("Article 2")}},
  };
  for (const Case& c : cases) {
    Restart();
    std::remove(FolioCopy().c_str());
    StartOn(fixture::Items(2));
    c.change();
    script::Elapse(2500);
    script::Run();
    EXPECT_EQ(CopiedItems(FolioCopy()), fixture::IdxBytes(c.memory)) << c.name << script::Dump();
  }
}

// Stored back to back, one item every 1.4 s for a minute: at no moment is
// an item stored more than two seconds before missing from the copy.
TEST_F(RecoveryTest, ASteadyTypistsItemsAreNeverMoreThanTwoSecondsFromACopy) {
  constexpr int kPaceMs = 1400;
  constexpr int kStores = 60000 / kPaceMs + 1;
  StartOn(fixture::Items(2));
  for (int k = 0; k < kStores; ++k) {
    InputItem("Typed " + std::to_string(k));
    script::Do([this, k] {
      const long long now = static_cast<long long>(k) * kPaceMs;  // item k was just stored
      if (now < kRecoveryDelayMs) return;
      const std::string copy = CopiedItems(FolioCopy());
      const int copied = static_cast<int>(copy.size() / kLineLength) - 2;
      // Every item stored 2 s ago or earlier, and nothing never stored.
      const int stale = static_cast<int>((now - kRecoveryDelayMs) / kPaceMs) + 1;
      EXPECT_GE(copied, stale) << "at " << now << " ms";
      ASSERT_LE(copied, k + 1);
      std::vector<std::string> items = fixture::Items(2);
      for (int i = 0; i < copied; ++i) items.push_back(Entered("Typed " + std::to_string(i)));
      EXPECT_EQ(copy, fixture::IdxBytes(items)) << "at " << now << " ms";
    });
    script::Elapse(kPaceMs);
  }
  script::Run();
  EXPECT_EQ(script::PendingSteps(), 0) << script::Dump();
  EXPECT_EQ(g_store.ItemCount(), 2 + kStores);
}

// Whatever box the user has open (and reads for a while), the copy of what
// was typed before it is written meanwhile: the transcript tells of the
// copy before the line of the box, which is written as the box closes.
// (Read's file choice opens only on an empty memory, with nothing to copy.)
TEST_F(RecoveryTest, ACopyIsWrittenWhileEachKindOfBoxIsOpen) {
  struct Case {
    const char* name;
    std::function<void()> open;
    std::function<void()> close;
    const char* boxLine;  // how the transcript's line of the box begins
  };
  const Case cases[] = {
      {"Quit's question", [] { script::Char('q'); }, [] { script::Answer(Answer::No); },
       "msgbox main \"FolioApp\""},
      {"Write's backup question", [] { script::Char('w'); }, [] { script::Answer(Answer::Cancel); },
       "msgbox main \"FolioApp - Write\""},
      {"Clear's question", [] { script::Char('k'); }, [] { script::Answer(Answer::No); },
       "msgbox main \"FolioApp - Clear\""},
      {"View's choice list", [] { script::Char('v'); }, [] { script::Choose(0); }, "choice"},
      {"Modify's text prompt", [] { script::Command(223); }, [] { script::Input(""); }, "input"},
      {"Write As's Save dialog", [] { script::Char('a'); }, [] { script::SaveAs(""); }, "save"},
      {"About", [] { script::Char(' '); }, [] {}, "about main"},
      {"the utilities' list", [] { script::Char('u'); }, [] { script::Choose(0); }, "choice"},
      {"Free Space's drives", [] { script::Command(20); }, [] { script::DismissDrives(); }, "free"},
      {"Copy's dialog", [] { script::Command(21); }, [] { script::CloseDiskJob(); }, "copy"},
      {"Change Folder's folders", [] { script::Command(25); }, [] { script::ChangeFolderTo(""); },
       "dir"},
  };
  for (const Case& c : cases) {
    Restart();
    std::remove(FolioCopy().c_str());
    script::Watch("copy", [] { return std::to_string(g_copyWrites); });
    StartOn(fixture::Items(2));
    InputItem("Typed");
    c.open();
    script::Elapse(2500);
    c.close();
    script::Run();
    EXPECT_EQ(script::PendingSteps(), 0) << c.name << script::Dump();
    const std::vector<std::string>& lines = script::Transcript();
    auto told = std::find(lines.begin(), lines.end(), "changed copy");
    ASSERT_NE(told, lines.end()) << c.name;
    ASSERT_NE(told + 1, lines.end()) << c.name;
    EXPECT_THAT(*(told + 1), StartsWith(c.boxLine)) << c.name << script::Dump();
    EXPECT_EQ(CopiedItems(FolioCopy()), Typed()) << c.name;
    g_copyWrites = 0;
  }
}

std::atomic<bool> g_copyOnTheProgramsThread = false;
std::thread::id g_programsThread;

int NoteTheCopysThread(platform::FileStep step, std::string_view path) {
  if (step == platform::FileStep::Rename && path.ends_with(kRecoveryExtension)) {
    ++g_copyWrites;
    if (std::this_thread::get_id() == g_programsThread) g_copyOnTheProgramsThread = true;
  }
  return 0;
}

TEST_F(RecoveryTest, TheCopyIsWrittenOffTheProgramsThread) {
  g_programsThread = std::this_thread::get_id();
  g_copyOnTheProgramsThread = false;
  platform::SetFileFaultHook(NoteTheCopysThread);
  StartOn(fixture::Items(2));
  InputItem("Typed");
  script::Elapse(2500);
  InputItem("Typed again");
  script::Signal(SIGTERM);  // the last word writes it too, off the thread
  EXPECT_EQ(script::Run(), 128 + SIGTERM);
  EXPECT_EQ(g_copyWrites, 2);
  EXPECT_FALSE(g_copyOnTheProgramsThread);
}

// The worker held (a slow disk): the copy holds the items as they stood
// when it was due, not as they stand when the worker gets to it.
TEST_F(RecoveryTest, TheItemsAreTakenAsTheyStandWhenTheCopyIsDue) {
  StartOn(fixture::Items(2));
  script::HoldWorker();
  InputItem("Typed");
  script::Elapse(2500);  // taken, not written
  InputItem("Typed later");
  script::Do([this] { EXPECT_FALSE(platform::FileExists(FolioCopy())); });
  script::ReleaseWorker();
  script::Do([this] { EXPECT_EQ(CopiedItems(FolioCopy()), Typed()); });
  script::Elapse(2500);
  script::Run();
  std::vector<std::string> items = fixture::Items(2);
  items.push_back(Entered("Typed"));
  items.push_back(Entered("Typed later"));
  EXPECT_EQ(CopiedItems(FolioCopy()), fixture::IdxBytes(items));
  EXPECT_EQ(g_copyWrites, 2);
}

// Copies taken while one is being written wait for it; of those, only the
// newest is written, since it holds everything the others held.
TEST_F(RecoveryTest, ACopyTakenWhileOneIsWrittenWaitsForItAndTheNewestGoesNext) {
  StartOn(fixture::Items(2));
  script::HoldWorker();
  std::vector<std::string> items = fixture::Items(2);
  for (const char* title : {"First", "Second", "Third"}) {
    InputItem(title);
    items.push_back(Entered(title));
    script::Elapse(2500);
  }
  script::Do([] { EXPECT_EQ(g_copyWrites, 0); });
  script::ReleaseWorker();
  script::Do([this, items] {
    EXPECT_EQ(g_copyWrites, 2);
    EXPECT_EQ(CopiedItems(FolioCopy()), fixture::IdxBytes(items));
  });
  script::Run();
  EXPECT_EQ(script::PendingSteps(), 0) << script::Dump();
}

// Whatever ends the run or drops the copy first waits for the copy being
// written: a signal then writes what came after it too; Write and Quit
// remove it only once it is in place, so that none is left behind.
TEST_F(RecoveryTest, ASignalWriteOrQuitWaitsForTheCopyBeingWritten) {
  struct Case {
    const char* name;
    std::function<void()> end;
    bool copyStays;
  };
  const Case cases[] = {
      {"SIGTERM", [] { script::Signal(SIGTERM); }, true},
      {"Write, no backup",
       [] {
         script::Char('w');
         script::Answer(Answer::No);
       },
       false},
      {"Quit, changes dropped",
       [] {
         script::Char('q');
         script::Answer(Answer::Yes);
       },
       false},
  };
  for (const Case& c : cases) {
    Restart();
    std::remove(FolioCopy().c_str());
    StartOn(fixture::Items(2));
    script::HoldWorker();
    InputItem("Typed");
    script::Elapse(2500);  // taken, held
    InputItem("Typed later");
    c.end();
    script::Run();
    std::vector<std::string> items = fixture::Items(2);
    items.push_back(Entered("Typed"));
    items.push_back(Entered("Typed later"));
    EXPECT_THAT(script::Transcript(), Contains("wait for worker")) << c.name;
    ASSERT_EQ(platform::FileExists(FolioCopy()), c.copyStays) << c.name << script::Dump();
    if (c.copyStays) {
      EXPECT_EQ(CopiedItems(FolioCopy()), fixture::IdxBytes(items)) << c.name;
    }
  }
}

// What happens to a written copy afterwards: it goes with the items written,
// cleared or dropped, and stays while they are still unsaved.
TEST_F(RecoveryTest, TheCopyGoesWhenTheItemsAreWrittenClearedOrDropped) {
  struct Case {
    const char* name;
    std::function<void()> then;
    bool copyStays;
  };
  const Case cases[] = {
      {"Write, backed up",
       [] {
         script::Char('w');
         script::Answer(Answer::Yes);
       },
       false},
      {"Write As a new file",
       [this] {
         script::Char('a');
         script::SaveAs(folder / "new.idx");
       },
       false},
      {"Clear, Yes",
       [] {
         script::Char('k');
         script::Answer(Answer::Yes);
       },
       false},
      {"Clear, No",
       [] {
         script::Char('k');
         script::Answer(Answer::No);
       },
       true},
      {"Quit, changes dropped",
       [] {
         script::Char('q');
         script::Answer(Answer::Yes);
       },
       false},
      {"right button, changes dropped",
       [] {
         script::RightClick();
         script::Answer(Answer::Yes);
       },
       false},
      {"Quit declined",
       [] {
         script::Char('q');
         script::Answer(Answer::No);
       },
       true},
  };
  for (const Case& c : cases) {
    Restart();
    StartOn(fixture::Items(2));
    InputItem("Typed");
    script::Elapse(2500);
    script::Do([this] { EXPECT_TRUE(platform::FileExists(FolioCopy())); });
    c.then();
    script::Run();
    EXPECT_EQ(platform::FileExists(FolioCopy()), c.copyStays) << c.name << script::Dump();
    std::remove(FolioCopy().c_str());
  }
}

TEST_F(RecoveryTest, AChangeWrittenBeforeItsCopyIsDueLeavesNoCopy) {
  StartOn(fixture::Items(2));
  InputItem("Typed");
  script::Char('w');
  script::Answer(Answer::No);  // no backup
  script::Elapse(5000);
  script::Run();
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Typed());
  EXPECT_EQ(g_copyWrites, 0);
  EXPECT_FALSE(platform::FileExists(FolioCopy()));
}

TEST_F(RecoveryTest, AWriteThatFailsKeepsTheCopy) {
  KilledAfterInput();
  Restart();
  script::Answer(Answer::Ok);
  script::Answer(Answer::Yes);  // restore
  script::Do([] {
    platform::SetFileFaultHook([](platform::FileStep step, std::string_view path) {
      return step == platform::FileStep::Write && path.ends_with("Folio.idx") ? ENOSPC : 0;
    });
  });
  script::Char('w');
  script::Answer(Answer::No);
  script::Answer(Answer::Ok);  // the error report
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}).back(), HasSubstr("Error #"));
  EXPECT_TRUE(g_store.Modified);
  EXPECT_EQ(CopiedItems(FolioCopy()), Typed());
}

TEST_F(RecoveryTest, ASignalOrALostDisplayWritesTheCopyAtOnce) {
  struct Case {
    const char* name;
    std::function<void()> end;
    int status;
  };
  const Case cases[] = {
      {"SIGTERM", [] { script::Signal(SIGTERM); }, 128 + SIGTERM},
      {"SIGHUP", [] { script::Signal(SIGHUP); }, 128 + SIGHUP},
      {"SIGINT", [] { script::Signal(SIGINT); }, 128 + SIGINT},
      {"lost display", [] { script::LoseDisplay(); }, script::kLostDisplayStatus},
  };
  for (const Case& c : cases) {
    Restart();
    std::remove(FolioCopy().c_str());
    StartOn(fixture::Items(2));
    InputItem("Typed");
    c.end();
    EXPECT_EQ(script::Run(), c.status) << c.name;
    EXPECT_EQ(CopiedItems(FolioCopy()), Typed()) << c.name;
  }
  // Without a change there is nothing to copy.
  Restart();
  std::remove(FolioCopy().c_str());
  StartOn(fixture::Items(2));
  script::Signal(SIGTERM);
  EXPECT_EQ(script::Run(), 128 + SIGTERM);
  EXPECT_FALSE(platform::FileExists(FolioCopy()));
}

TEST_F(RecoveryTest, ASignalWhileADialogIsOpenWritesTheCopyToo) {
  StartOn(fixture::Items(2));
  InputItem("Typed");
  script::Char('q');  // "DATA modified && NOT saved!" waits for its answer
  script::Signal(SIGTERM);
  EXPECT_EQ(script::Run(), 128 + SIGTERM);
  EXPECT_EQ(CopiedItems(FolioCopy()), Typed());
}

// The next start reads Folio.idx, reports it, and then asks.
TEST_F(RecoveryTest, YesRestoresTheItemsAsChangedAndWriteWritesThem) {
  KilledAfterInput();
  Restart();
  script::Answer(Answer::Ok);
  script::Answer(Answer::Yes);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox", "window"}),
              ElementsAre("msgbox none \"FolioApp - Read\" \"FOLIO.IDX contains 2 items!\" Ok "
                          "Information -> Ok",
                          std::string("msgbox none \"FolioApp - Read\" \"Unsaved changes to "
                                      "FOLIO.IDX from Thu, Sep 3/98 14:30:02") +
                              kAskRestore + "Yes",
                          StartsWith("window main")))
      << script::Dump();
  ASSERT_EQ(g_store.ItemCount(), 3);
  EXPECT_EQ(g_store.ItemAt(2), Entered("Typed"));
  EXPECT_TRUE(g_store.Modified);
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
  EXPECT_TRUE(platform::FileExists(FolioCopy())) << "kept until the items are written";

  Restart();
  script::Answer(Answer::Ok);
  script::Answer(Answer::Yes);
  script::Char('w');
  script::Answer(Answer::Yes);  // "Back it up?"
  script::Run();
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Typed());
  EXPECT_FALSE(platform::FileExists(FolioCopy()));
}

TEST_F(RecoveryTest, NoAsksOnceMoreAndOnlyASecondYesDiscards) {
  struct Case {
    const char* name;
    Answer second;
    bool copyStays;
  };
  const Case cases[] = {{"discarded", Answer::Yes, false}, {"kept", Answer::No, true}};
  for (const Case& c : cases) {
    Restart();
    KilledAfterInput();
    Restart();
    script::Answer(Answer::Ok);
    script::Answer(Answer::No);
    script::Answer(c.second);
    script::Run();
    EXPECT_THAT(
        script::Lines({"msgbox"}),
        ElementsAre(HasSubstr("contains 2 items"), HasSubstr(kAskRestore + std::string("No")),
                    "msgbox none \"FolioApp - Read\" \"Discard them for good?\" YesNo(No "
                    "default) Question -> " +
                        std::string(c.second == Answer::Yes ? "Yes" : "No")))
        << c.name;
    EXPECT_EQ(g_store.ItemCount(), 2) << c.name;
    EXPECT_FALSE(g_store.Modified) << c.name;
    EXPECT_EQ(platform::FileExists(FolioCopy()), c.copyStays) << c.name;
    std::remove(FolioCopy().c_str());
  }
}

// A copy the user kept at the offer holds items of an earlier run: the
// changes of this run have a copy of their own and never write over it.
TEST_F(RecoveryTest, ACopyKeptAtTheOfferIsKeptAsideBeforeThisRunCopiesItsChanges) {
  KilledAfterInput("Earlier");
  const std::string earlier = fixture::ReadFile(FolioCopy());
  ++config.time.minute;  // a minute later: its copy is the newer
  Restart();
  script::Answer(Answer::Ok);
  script::Answer(Answer::No);  // not restored
  script::Answer(Answer::No);  // not discarded either
  InputItem("Later");
  script::Elapse(2500);
  script::Run();
  EXPECT_EQ(CopiedItems(FolioCopy()), Typed("Later"));
  const std::string aside =
      folder / "state/folioset/" +
      KeptCopyName(RecoveryFileName(folder / "Folio.idx"), RecoveryTime{1998, 9, 3, 14, 31, 2});
  EXPECT_EQ(fixture::ReadFile(aside), earlier);
  // The program asks, shows and plays nothing for it.
  EXPECT_EQ(script::Lines({"msgbox"}).size(), 3u) << script::Dump();

  // At the next start both are offered, the newer first; its restore ends
  // the offer. Written, this run's copy goes; the one kept aside stays,
  // and is offered again at the next start.
  Restart();
  script::Answer(Answer::Ok);
  script::Answer(Answer::Yes);
  script::Char('w');
  script::Answer(Answer::No);  // no backup
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre(HasSubstr("contains 2 items"),
                          HasSubstr(kAskRestore + std::string("Yes")), HasSubstr("Back it up?")));
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), Typed("Later"));
  EXPECT_FALSE(platform::FileExists(FolioCopy()));
  EXPECT_EQ(fixture::ReadFile(aside), earlier);
  Restart();
  script::Answer(Answer::Ok);
  script::Answer(Answer::No);
  script::Answer(Answer::No);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre(HasSubstr("contains 3 items"),
                                                     HasSubstr("from Thu, Sep 3/98 14:30:02" +
                                                               std::string(kAskRestore) + "No"),
                                                     HasSubstr("Discard them for good?")));
  EXPECT_EQ(fixture::ReadFile(aside), earlier);
}

// Two copies kept at earlier offers, each moved aside when a later run
// copied its own changes: both are offered at the next start, newest
// first; No and a No to "Discard them for good?" go on to the next, and a
// Yes restores it and ends the offer.
TEST_F(RecoveryTest, TwoKeptCopiesAreOfferedAtTheNextStart) {
  KilledAfterInput("First");
  for (const char* title : {"Second", "Third"}) {
    ++config.time.minute;  // each run a minute after the last
    Restart();
    script::Answer(Answer::Ok);
    for (int box = 0; box < 2 * (title[0] == 'S' ? 1 : 2); ++box) script::Answer(Answer::No);
    InputItem(title);
    script::Elapse(2500);
    script::Run();
  }
  std::vector<std::string> kept;
  for (const auto& entry : std::filesystem::directory_iterator(folder / "state/folioset")) {
    if (KindOfCopyName(entry.path().filename().string()) == CopyKind::Kept) {
      kept.push_back(entry.path().filename().string());
    }
  }
  ASSERT_EQ(kept.size(), 2u) << script::Dump();
  std::remove(FolioCopy().c_str());  // only the two kept copies wait

  Restart();
  script::Answer(Answer::Ok);
  script::Answer(Answer::No);   // the newer: not restored
  script::Answer(Answer::No);   // not discarded
  script::Answer(Answer::Yes);  // the older: restored
  script::Run();
  const std::vector<std::string> boxes = script::Lines({"msgbox"});
  ASSERT_EQ(boxes.size(), 4u) << script::Dump();
  EXPECT_THAT(boxes[1], HasSubstr(kAskRestore + std::string("No")));
  EXPECT_THAT(boxes[2], HasSubstr("Discard them for good?"));
  EXPECT_THAT(boxes[3], HasSubstr(kAskRestore + std::string("Yes")));
  EXPECT_GT(boxes[1].substr(0, boxes[1].find(kAskRestore)),
            boxes[3].substr(0, boxes[3].find(kAskRestore)))
      << "the newer first";
  EXPECT_EQ(FormatIndexFile(g_store), Typed("First"));
  EXPECT_TRUE(g_store.Modified);
}

// The bases kept beside the copies.
std::vector<std::string> BaseFiles(const std::string& folder) {
  std::vector<std::string> names;
  std::error_code missing;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missing)) {
    if (IsBaseFileName(entry.path().filename().string())) {
      names.push_back(entry.path().filename().string());
    }
  }
  return names;
}

// The index changed on disk between the crash and the restore: Write
// checks it against what the copy's items were changed from, asks, and
// merges where those items were kept beside the copy; without them it
// asks without a merge. Unchanged since, Write asks "Back it up?" as ever.
// A copy of layout 1 knows no base: the index as read at this start is
// what Write checks against, as before.
TEST_F(RecoveryTest, ARestoreAfterTheIndexChangedOnDiskAsksAndMerges) {
  enum class Copy { WithBase, BaseLost, WithoutBaseLine };
  struct Case {
    const char* name;
    Copy copy;
    bool changedSince;
    std::string box;  // its start
    Answer answer;
    std::string written;  // Folio.idx after the Write
  };
  const std::string theirs = fixture::IdxBytes(fixture::Items(3));
  const std::string merged =
      fixture::IdxBytes({fixture::Item("Article 1"), fixture::Item("Article 2"),
                         fixture::Item("Article 3"), Entered("Typed")});
  const std::string changed = "FOLIO.IDX has been changed by another program since it was read!";
  const Case cases[] = {
      {"merged", Copy::WithBase, true, changed + "\\r\\nMerge", Answer::Yes, merged},
      {"written over", Copy::WithBase, true, changed + "\\r\\nMerge", Answer::No, Typed()},
      {"not written", Copy::WithBase, true, changed + "\\r\\nMerge", Answer::Cancel, theirs},
      {"base lost", Copy::BaseLost, true, changed + "\\r\\nWrite over it?", Answer::No, Typed()},
      {"unchanged since", Copy::WithBase, false, "FOLIO.IDX already exists!", Answer::No, Typed()},
      {"a copy of layout 1", Copy::WithoutBaseLine, true, "FOLIO.IDX already exists!", Answer::No,
       Typed()},
  };
  const std::string copies = folder / "state/folioset";
  for (const Case& c : cases) {
    Restart();
    for (const std::string& name : BaseFiles(copies)) std::filesystem::remove(copies + "/" + name);
    KilledAfterInput();
    ASSERT_EQ(BaseFiles(copies).size(), 1u) << c.name << ": the base kept beside the copy";
    RecoveryCopy header;
    const std::string items = CopiedItems(FolioCopy(), &header);
    ASSERT_TRUE(header.base.has_value()) << c.name;
    if (c.copy == Copy::BaseLost) {
      std::filesystem::remove(copies + "/" + BaseFileName(header.base->linesHash));
    } else if (c.copy == Copy::WithoutBaseLine) {
      fixture::WriteFile(FolioCopy(), "FOLIOSET RECOVERY 1\nindex " + folder / "Folio.idx" +
                                          "\ntime 1998-09-03 14:30:02\n" + items);
    }
    if (c.changedSince) fixture::WriteFile(folder / "Folio.idx", theirs);
    Restart();
    script::Answer(Answer::Ok);   // "contains n items!"
    script::Answer(Answer::Yes);  // restored
    script::Char('w');
    script::Answer(c.answer);
    script::Run();
    EXPECT_EQ(script::PendingSteps(), 0) << c.name;
    EXPECT_THAT(script::LastLine("msgbox"), HasSubstr("\"" + c.box)) << c.name;
    EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), c.written) << c.name;
    if (c.changedSince && c.box != "FOLIO.IDX already exists!" && c.answer != Answer::Cancel) {
      EXPECT_EQ(fixture::ReadFile(folder / "Folio.id_"), theirs) << c.name;
    }
    if (c.answer != Answer::Cancel) {
      EXPECT_FALSE(platform::FileExists(FolioCopy())) << c.name;
      EXPECT_THAT(BaseFiles(copies), ::testing::IsEmpty()) << c.name << ": no base left behind";
    }
    std::remove(FolioCopy().c_str());
    std::filesystem::remove(folder / "Folio.id_");
  }
}

// A Read that ended in its error report leaves no name; a restore gives
// the memory the file's name with its path, as a Read does, and Write
// names it. (The file is no longer what the copy's items were changed
// from, and no index to merge: Write asks before it writes over it.)
TEST_F(RecoveryTest, ARestoreAfterAFailedReadNamesTheFile) {
  KilledAfterInput();
  fixture::WriteFile(folder / "Folio.idx", "not an index at all");
  Restart();
  script::Answer(Answer::Ok);   // "is either corrupted or not an IDX-file!"
  script::Answer(Answer::Yes);  // restored
  script::Char('w');
  script::Answer(Answer::Cancel);
  script::Run();
  EXPECT_EQ(g_store.CurrentName, "Folio.idx");
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
  EXPECT_THAT(script::LastLine("msgbox"),
              HasSubstr("\"FOLIO.IDX has been changed by another program since it was "
                        "read!\\r\\nWrite over it?"));
}

TEST_F(RecoveryTest, ACopyEqualToTheIndexIsRemovedWithoutAQuestion) {
  KilledAfterInput();
  fixture::WriteFile(folder / "Folio.idx", Typed());  // saved meanwhile by other means
  Restart();
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre(HasSubstr("contains 3 items")));
  EXPECT_FALSE(platform::FileExists(FolioCopy()));
}

TEST_F(RecoveryTest, WithoutFolioIdxTheQuestionComesOnceTheMainWindowIsUp) {
  InputFirstItem("First");
  script::Elapse(2500);
  script::Run();
  ASSERT_TRUE(platform::FileExists(FolioCopy()));

  Restart();
  script::Answer(Answer::Yes);
  script::Char('w');  // no file yet: Write As
  script::SaveAs(folder / "Folio.idx");
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox", "window", "toolbar", "save"}),
              ElementsAre(StartsWith("window main"), StartsWith("toolbar main"),
                          "msgbox main \"FolioApp - Read\" \"Unsaved changes to FOLIO.IDX from "
                          "Thu, Sep 3/98 14:30:02" +
                              std::string(kAskRestore) + "Yes",
                          StartsWith("save main \"Write As\"")))
      << script::Dump();
  EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), fixture::IdxBytes({Entered("First")}));
  EXPECT_FALSE(platform::FileExists(FolioCopy()));
}

TEST_F(RecoveryTest, ReadOffersTheCopyOfTheFileItReadAfterItsReport) {
  fixture::WriteFile(folder / "other.idx", fixture::IdxBytes(fixture::Items(1)));
  script::Char('r');
  script::FileChoice(folder.path(), "other.idx");
  InputItem("Typed");
  script::Elapse(2500);
  script::Run();
  ASSERT_TRUE(platform::FileExists(CopyOf(folder / "other.idx")));

  Restart();
  script::Char('r');
  script::FileChoice(folder.path(), "other.idx");
  script::Answer(Answer::Yes);
  script::Run();
  std::vector<std::string> lines = script::Lines({"msgbox", "text"});
  ASSERT_GE(lines.size(), 2u);
  EXPECT_THAT(lines[lines.size() - 2], HasSubstr("OTHER.IDX contains 1 items!"));
  EXPECT_THAT(lines.back(), StartsWith("msgbox main \"FolioApp - Read\" \"Unsaved changes to "
                                       "OTHER.IDX from Thu, Sep 3/98 14:30:0"));
  ASSERT_EQ(g_store.ItemCount(), 2);
  EXPECT_EQ(g_store.ItemAt(1), Entered("Typed"));
  EXPECT_EQ(g_store.CurrentPath, folder / "other.idx");
}

// Cleared, the memory belongs to no file: what is typed then is Folio.idx's
// of the folder the program started in, not the folder last read from.
TEST_F(RecoveryTest, AfterClearTheCopyBelongsToFolioIdxOfTheStartUpFolder) {
  std::filesystem::create_directories(folder / "sub");
  fixture::WriteFile(folder / "sub/other.idx", fixture::IdxBytes(fixture::Items(1)));
  script::Char('r');
  script::FileChoice(folder / "sub/", "other.idx");
  script::Char('k');
  script::Answer(Answer::Yes);  // "Clear OTHER.IDX from memory?"
  InputFirstItem("Fresh");
  script::Elapse(2500);
  script::Run();
  EXPECT_FALSE(platform::FileExists(CopyOf(folder / "sub/other.idx")));
  RecoveryCopy copy;
  EXPECT_EQ(CopiedItems(FolioCopy(), &copy), fixture::IdxBytes({Entered("Fresh")}))
      << script::Dump();
  EXPECT_EQ(copy.indexPath, folder / "Folio.idx");
}

TEST_F(RecoveryTest, TwoIndexesOfOneNameInTwoFoldersKeepACopyEach) {
  const std::string first = folder / "first/", second = folder / "second/";
  for (const std::string& where : {first, second}) {
    std::filesystem::create_directories(where);
    fixture::WriteFile(where + "Folio.idx", fixture::IdxBytes(fixture::Items(2)));
    Restart(where);
    script::Answer(Answer::Ok);
    InputItem("Typed in " + where);
    script::Elapse(2500);
    script::Run();
  }
  ASSERT_NE(CopyOf(first + "Folio.idx"), CopyOf(second + "Folio.idx"));
  for (const std::string& where : {first, second}) {
    Restart(where);
    script::Answer(Answer::Ok);
    script::Answer(Answer::Yes);
    script::Run();
    ASSERT_EQ(g_store.ItemCount(), 3) << where;
    EXPECT_EQ(g_store.ItemAt(2), Entered("Typed in " + where));
  }
}

// Two programs on one index, A in a child process and B here, their steps
// taken in turn over two pipes: A types A1; B types B1; A types A2 (or
// writes the index); both are killed. Each kept a copy of its own, and
// the next start offers every copy that is left, newest first.
TEST_F(RecoveryTest, TwoProgramsOnOneIndexKeepACopyEachAndLoseNothing) {
  for (bool aWrites : {false, true}) {
    Restart();
    std::filesystem::remove_all(folder / "state");
    fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(2)));
    int aToB[2], bToA[2];
    ASSERT_EQ(::pipe(aToB), 0);
    ASSERT_EQ(::pipe(bToA), 0);
    const pid_t a = ::fork();
    if (a == 0) {
      ::close(aToB[0]);
      ::close(bToA[1]);
      Restart();
      script::Answer(Answer::Ok);
      InputItem("A1");
      script::Elapse(2500);
      script::Do([&] {
        Tell(aToB[1]);
        Await(bToA[0]);
      });
      if (aWrites) {
        script::Char('w');
        script::Answer(Answer::No);  // no backup
      } else {
        InputItem("A2");
        script::Elapse(2500);
      }
      script::Do([&] {
        Tell(aToB[1]);
        std::_Exit(0);  // killed: no last word
      });
      script::Run();
      std::_Exit(1);
    }
    ::close(aToB[1]);
    ::close(bToA[0]);
    Await(aToB[0]);  // A typed A1, and its copy is written
    Restart();
    script::Answer(Answer::Ok);
    InputItem("B1");
    script::Elapse(2500);
    script::Do([&] {
      Tell(bToA[1]);
      Await(aToB[0]);  // A typed A2 or wrote, and was killed
      int status = 0;
      ::waitpid(a, &status, 0);
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << aWrites;
    });
    script::Run();
    ::close(aToB[0]);
    ::close(bToA[1]);
    // A's copy was A's while it ran: B was not offered it.
    EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre(HasSubstr("contains 2 items"))) << aWrites;

    std::vector<std::string> aItems = fixture::Items(2), bItems = fixture::Items(2);
    aItems.push_back(Entered("A1"));
    if (!aWrites) aItems.push_back(Entered("A2"));
    bItems.push_back(Entered("B1"));
    const std::string aCopy = FolioCopy(), bCopy = CopyOf(folder / "Folio.idx", 2);
    EXPECT_EQ(platform::FileExists(aCopy), !aWrites) << aWrites;
    EXPECT_EQ(CopiedItems(bCopy), fixture::IdxBytes(bItems)) << aWrites;
    if (aWrites) {
      EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), fixture::IdxBytes(aItems));
    } else {
      EXPECT_EQ(CopiedItems(aCopy), fixture::IdxBytes(aItems));
    }

    // The next start: A's copy first (written at 14:30:04), kept; then
    // B's (at 14:30:02), restored.
    Restart();
    script::Answer(Answer::Ok);
    if (!aWrites) {
      script::Answer(Answer::No);
      script::Answer(Answer::No);
    }
    script::Answer(Answer::Yes);
    if (!aWrites) {
      script::Char('w');           // B's items written: the copy restored goes,
      script::Answer(Answer::No);  // A's kept copy stays
    }
    script::Run();
    std::vector<::testing::Matcher<std::string>> boxes = {HasSubstr(" items!")};
    if (!aWrites) {
      boxes.push_back(HasSubstr("from Thu, Sep 3/98 14:30:04" + std::string(kAskRestore) + "No"));
      boxes.push_back(HasSubstr("Discard them for good?"));
    }
    boxes.push_back(HasSubstr("from Thu, Sep 3/98 14:30:02" + std::string(kAskRestore) + "Yes"));
    if (!aWrites) boxes.push_back(HasSubstr("Back it up?"));
    EXPECT_THAT(script::Lines({"msgbox"}), ::testing::ElementsAreArray(boxes))
        << aWrites << script::Dump();
    EXPECT_EQ(fixture::IdxBytes(StoreItems()), fixture::IdxBytes(bItems)) << aWrites;
    if (!aWrites) {
      EXPECT_EQ(fixture::ReadFile(folder / "Folio.idx"), fixture::IdxBytes(bItems));
      EXPECT_FALSE(platform::FileExists(bCopy));
      EXPECT_EQ(CopiedItems(aCopy), fixture::IdxBytes(aItems)) << "kept";
    }
  }
}

TEST_F(RecoveryTest, ADamagedCopyIsKeptAsideAndReportedOnce) {
  const std::string header =
      RecoveryHeader(folder / "Folio.idx", RecoveryTime{2026, 12, 24, 16, 20, 5});
  struct Case {
    const char* name;
    std::string bytes;
  };
  const Case cases[] = {
      {"another header", "FOLIOSET RECOVERY 9\n" + fixture::IdxBytes(fixture::Items(1))},
      {"not whole lines", header + fixture::IdxBytes(fixture::Items(1)) + std::string(300, 'x')},
      {"a line without CR LF", header + fixture::IdxBytes(fixture::Items(1), true)},
  };
  const std::string aside =
      folder / "state/folioset/" +
      DamagedCopyName(RecoveryFileName(folder / "Folio.idx"), RecoveryTime{1998, 9, 3, 14, 30, 0});
  std::filesystem::create_directories(folder / "state/folioset");
  for (const Case& c : cases) {
    Restart();
    std::remove(aside.c_str());
    fixture::WriteFile(folder / "state/folioset/" + RecoveryFileName(folder / "Folio.idx"),
                       c.bytes);
    StartOn(fixture::Items(2));
    script::Answer(Answer::Ok);
    script::Run();
    EXPECT_THAT(script::Lines({"msgbox"}),
                ElementsAre(HasSubstr("contains 2 items"),
                            "msgbox none \"FolioApp - Read\" \"Unsaved changes to FOLIO.IDX were "
                            "found damaged!\\r\\nKept aside as " +
                                aside + "\" Ok Information -> Ok"))
        << c.name;
    EXPECT_EQ(fixture::ReadFile(aside), c.bytes) << c.name;
    EXPECT_FALSE(platform::FileExists(FolioCopy())) << c.name;
    EXPECT_EQ(g_store.ItemCount(), 2) << c.name;

    Restart();
    StartOn(fixture::Items(2));
    script::Run();
    EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre(HasSubstr("contains 2 items"))) << c.name;
  }
}

TEST_F(RecoveryTest, WithoutStateHomeTheCopiesGoUnderHomeInAFolderOfTheUsersOwn) {
  config.environment = {{"HOME", folder / "home"}};
  script::Begin(config);
  StartOn(fixture::Items(2));
  InputItem("Typed");
  script::Elapse(2500);
  script::Run();
  const std::string copies = folder / "home/.local/state/folioset/";
  EXPECT_EQ(CopiedItems(copies + RecoveryFileName(folder / "Folio.idx")), Typed());
  struct stat info {};
  ASSERT_EQ(::stat(copies.c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

// A copy that cannot be written is said once in the status line, in the
// error style, asks and plays nothing, stops nothing, and is tried again:
// at the next change, and at the end.
TEST_F(RecoveryTest, ACopyThatCannotBeWrittenIsSaidOnceAndTriedAgain) {
  struct Case {
    const char* name;
    std::function<void()> hinder, clear;
    const char* why;
  };
  const Case cases[] = {
      {"a full disk",
       [] {
         platform::SetFileFaultHook([](platform::FileStep step, std::string_view path) {
           return step == platform::FileStep::Write && path.ends_with(kRecoveryExtension) ? ENOSPC
                                                                                          : 0;
         });
       },
       [] { platform::SetFileFaultHook(CountCopyWrites); }, "No space left on device"},
      {"a folder in the copy's place",
       [this] { std::filesystem::create_directories(FolioCopy() + "/inside"); },
       [this] { std::filesystem::remove_all(FolioCopy()); }, "Is a directory"},
  };
  for (const Case& c : cases) {
    for (bool endBySignal : {false, true}) {
      Restart();
      std::filesystem::remove_all(FolioCopy());
      StartOn(fixture::Items(2));
      std::size_t before = 0;
      script::Do([&before, &c] {
        before = script::Transcript().size();
        c.hinder();
      });
      InputItem("Typed");
      script::Elapse(2500);
      InputItem("Typed twice");
      script::Elapse(2500);
      script::Do([this, &before, &c] {
        EXPECT_FALSE(platform::FileExists(FolioCopy())) << c.name;
        // One word for both failures; no box, and no sound but the forms'.
        EXPECT_THAT(script::LinesSince(before, {"msgbox", "text"}),
                    ElementsAre(HasSubstr("#800000 on #C0C0C0 prefix \"Can't keep a recovery "
                                          "copy: " +
                                          std::string(c.why) + "!\"")))
            << c.name << script::Dump();
        EXPECT_THAT(script::LinesSince(before, {"sound"}), ::testing::Each("sound WAVE_1"));
        c.clear();
      });
      if (endBySignal) {
        script::Signal(SIGTERM);
      } else {
        InputItem("Typed again");
        script::Elapse(2500);
      }
      script::Run();
      std::vector<std::string> items = fixture::Items(2);
      items.push_back(Entered("Typed"));
      items.push_back(Entered("Typed twice"));
      if (!endBySignal) items.push_back(Entered("Typed again"));
      EXPECT_EQ(CopiedItems(FolioCopy()), fixture::IdxBytes(items)) << c.name << endBySignal;
    }
  }
}

// As a user who may not write the folder of the copies (another user's):
// no copy, one word in the status line, and the items stay in memory as
// typed.
TEST_F(RecoveryTest, AFolderOfCopiesTheUserMayNotWriteStopsNothing) {
  std::filesystem::create_directories(folder / "state/folioset");
  std::filesystem::permissions(folder.path(), std::filesystem::perms::owner_all |
                                                  std::filesystem::perms::others_read |
                                                  std::filesystem::perms::others_exec);
  fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(2)));
  std::filesystem::permissions(folder / "Folio.idx", std::filesystem::perms::owner_read |
                                                         std::filesystem::perms::owner_write |
                                                         std::filesystem::perms::others_read);
  EXPECT_EXIT(
      {
        if (!fixture::DropToNobody()) {
          std::fputs("cannot drop to the user nobody\n", stderr);
          std::_Exit(2);
        }
        script::Begin(config);
        script::Answer(Answer::Ok);
        InputItem("Typed");
        script::Elapse(2500);
        script::Signal(SIGTERM);
        int status = script::Run();
        bool quiet = status == 128 + SIGTERM && g_store.ItemCount() == 3 &&
                     script::Lines({"msgbox"}).size() == 1 && !platform::FileExists(FolioCopy()) &&
                     script::Lines({"text"}).size() == 1 &&
                     script::Lines({"text"})[0].ends_with(
                         "\"Can't keep a recovery copy: Not a folder of your own!\"");
        if (!quiet) std::fputs(script::Dump().c_str(), stderr);
        std::_Exit(quiet ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
  EXPECT_FALSE(platform::FileExists(FolioCopy()));
}

// The folder of the copies as another user may have left it, and the run
// of a user who is not root over it (with a mask of 0, so that only the
// program's own modes count): a folder that is not the user's alone keeps
// no copy and says so once; a link there is never followed; only the
// user's own copies are offered; every copy is the user's alone.
TEST_F(RecoveryTest, AFolderOfCopiesTheUserDoesNotOwnAloneIsRefusedAndNoLinkFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "another user's files need root to be made";
  namespace fs = std::filesystem;
  const auto own = [](const std::string& path, unsigned mode) {
    EXPECT_TRUE(fixture::GiveToNobody(path, mode)) << path;
  };
  const auto copyOf = [](const std::string& where, const std::string& title) {
    return RecoveryHeader(where + "Folio.idx", RecoveryTime{1998, 9, 1, 12, 0, 0}) +
           fixture::IdxBytes({Entered(title)});
  };
  enum class Then { Refused, Written };
  struct Case {
    const char* name;
    std::function<void(const std::string& where, const std::string& copies)> make;
    Then then;
    const char* why;  // what the status line says, for a refused folder
  };
  const Case cases[] = {
      {"another user's folder",
       [](const std::string&, const std::string& copies) {
         fs::create_directory(copies);
         ::chmod(copies.c_str(), 0777);
       },
       Then::Refused, "Not a folder of your own"},
      {"a folder of the user's that everyone may write to, a copy in it",
       [&](const std::string& where, const std::string& copies) {
         fs::create_directory(copies);
         own(copies, 0777);
         fixture::WriteFile(copies + RecoveryFileName(where + "Folio.idx"), copyOf(where, "Mine"));
         own(copies + RecoveryFileName(where + "Folio.idx"), 0600);
       },
       Then::Refused, "Others may write to the folder"},
      {"the folder a link to the user's documents",
       [&](const std::string& where, const std::string& copies) {
         fs::create_directory(where + "Documents");
         own(where + "Documents", 0700);
         fs::create_directory_symlink(where + "Documents", copies.substr(0, copies.size() - 1));
       },
       Then::Refused, "Not a folder of your own"},
      {"a link in the copy's place to the user's file",
       [&](const std::string& where, const std::string& copies) {
         fs::create_directory(copies);
         own(copies, 0700);
         fixture::WriteFile(where + "precious.txt", "precious");
         own(where + "precious.txt", 0600);
         const std::string link = copies + RecoveryFileName(where + "Folio.idx");
         fs::create_symlink(where + "precious.txt", link);
         own(link, 0);
       },
       Then::Written, ""},
      {"a pipe in the copy's place",
       [&](const std::string& where, const std::string& copies) {
         fs::create_directory(copies);
         own(copies, 0700);
         const std::string pipe = copies + RecoveryFileName(where + "Folio.idx");
         EXPECT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
         own(pipe, 0600);
       },
       Then::Written, ""},
      {"a copy crafted by another user",
       [&](const std::string& where, const std::string& copies) {
         fs::create_directory(copies);
         own(copies, 0700);
         fixture::WriteFile(copies + RecoveryFileName(where + "Folio.idx"),
                            copyOf(where, "Crafted"));
         ::chmod((copies + RecoveryFileName(where + "Folio.idx")).c_str(), 0644);
       },
       Then::Written, ""},
      {"no folder yet", [](const std::string&, const std::string&) {}, Then::Written, ""},
  };
  fs::permissions(folder.path(),
                  fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  int k = 0;
  for (const Case& c : cases) {
    const std::string where = folder / ("case" + std::to_string(++k) + "/");
    const std::string copies = where + "state/folioset/";
    fs::create_directories(where + "state");
    own(where, 0755);
    own(where + "state", 0755);
    fixture::WriteFile(where + "Folio.idx", fixture::IdxBytes(fixture::Items(2)));
    own(where + "Folio.idx", 0644);
    c.make(where, copies);
    config.workingFolder = where;
    config.environment["XDG_STATE_HOME"] = where + "state";
    const std::string said = fixture::RunAsNobody([&] {
      ::umask(0);
      script::Begin(config);
      script::Answer(Answer::Ok);
      InputItem("Typed");
      script::Elapse(2500);
      InputItem("Typed twice");
      script::Elapse(2500);
      script::Signal(SIGTERM);
      script::Run();
      std::string lines;
      for (const std::string& line : script::Lines({"msgbox", "text"})) lines += line + "\n";
      return lines;
    });
    // The read report alone is asked: no copy is offered.
    EXPECT_THAT(said, StartsWith("msgbox none \"FolioApp - Read\" \"FOLIO.IDX contains 2 items!\""))
        << c.name;
    EXPECT_EQ(std::count(said.begin(), said.end(), '\n'), c.then == Then::Refused ? 2 : 1)
        << c.name << ": " << said;
    const std::string copy = copies + RecoveryFileName(where + "Folio.idx");
    std::vector<std::string> typed = fixture::Items(2);
    typed.push_back(Entered("Typed"));
    typed.push_back(Entered("Typed twice"));
    if (c.then == Then::Refused) {
      EXPECT_THAT(said, HasSubstr("\"Can't keep a recovery copy: " + std::string(c.why) + "!\""))
          << c.name;
      if (fs::is_symlink(copies.substr(0, copies.size() - 1))) {
        EXPECT_TRUE(fs::is_empty(where + "Documents")) << c.name;
      } else if (fs::exists(copy)) {
        EXPECT_EQ(fixture::ReadFile(copy), copyOf(where, "Mine")) << c.name;
      } else {
        EXPECT_TRUE(fs::is_empty(copies)) << c.name;
      }
      continue;
    }
    struct stat info {};
    ASSERT_EQ(::lstat(copy.c_str(), &info), 0) << c.name;
    EXPECT_TRUE(S_ISREG(info.st_mode)) << c.name;
    EXPECT_EQ(info.st_uid, fixture::kNobody) << c.name;
    EXPECT_EQ(info.st_mode & 07777, 0600u) << c.name;
    EXPECT_EQ(CopiedItems(copy), fixture::IdxBytes(typed)) << c.name;
    ASSERT_EQ(::stat(copies.c_str(), &info), 0) << c.name;
    EXPECT_EQ(info.st_mode & 022, 0u) << c.name;
    if (fs::exists(where + "precious.txt")) {
      EXPECT_EQ(fixture::ReadFile(where + "precious.txt"), "precious") << c.name;
    }
  }
}

}  // namespace
