// Write's merge of another program's change: every answer of its question
// with each kind of change made there, the merged items on disk and in
// memory, the other version kept byte for byte as the backup; a merge
// over capacity; the question without a merge where the items last
// written are not known; and Write As onto the file read, under any name.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "file_faults.h"
#include "files/writing.h"
#include "fixtures.h"
#include "other_program.h"
#include "platform/files.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "store/format.h"
#include "store/store.h"

namespace {

using platform::Answer;
using script::AnswerName;
using ::testing::Contains;
using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;

std::string MergeBox(const std::string& name, const std::string& backup,
                     const std::string& command = "Write") {
  return "msgbox main \"FolioApp - " + command + "\" \"" + name +
         " has been changed by another program since it was read!\\r\\nMerge its changes into "
         "yours? (the other version is kept as " +
         backup + ")\" YesNoCancel Question -> ";
}
const std::string kMergeBox = MergeBox("FOLIO.IDX", "FOLIO.ID_");
constexpr char kWriteOverBox[] =
    "msgbox main \"FolioApp - Write\" \"FOLIO.IDX has been changed by another program since it "
    "was read!\\r\\nWrite over it? (the other version is kept as FOLIO.ID_)\" YesNoCancel "
    "Question -> ";
using other_program::kOlderBackup;

// Comment and On loan to lie outside the key items pair by.
std::string Article(int n, std::string_view comment = "", std::string_view onLoanTo = "") {
  return ComposeItem("Article " + std::to_string(n), "", "", "", "", comment, onLoanTo);
}
std::string Entered() { return fixture::Item("Entered"); }
std::string Marked(int n) {
  return ComposeItem(MarkedTitle("rticle " + std::to_string(n)), "", "", "", "", "", "");
}

// Read at start-up: four items.
std::vector<std::string> Base() { return {Article(1), Article(2), Article(3), Article(4)}; }

using other_program::RenameOver;
using other_program::RewriteInPlace;

// One kind of change made there, what this program did meanwhile, and
// what the merge must make of both, with its words in the status line.
struct KindCase {
  const char* name;
  std::vector<std::string> ours;
  std::vector<std::string> theirs;
  std::vector<std::string> merged;
  const char* report;
};

std::vector<KindCase> KindCases() {
  const std::string a1 = Article(1), a2 = Article(2), a3 = Article(3), a4 = Article(4);
  return {
      {"added there",
       {a1, a2, a3, a4, Entered()},
       {a1, a2, a3, a4, fixture::Item("From work")},
       {a1, a2, a3, a4, fixture::Item("From work"), Entered()},
       "Merged: +1 -0 ~0"},
      {"removed there",
       {a1, a2, a3, a4, Entered()},
       {a1, a2, a4},
       {a1, a2, a4, Entered()},
       "Merged: +0 -1 ~0"},
      {"changed there in place",
       {a1, a2, a3, a4, Entered()},
       {a1, Article(2, "read twice"), a3, a4},
       {a1, Article(2, "read twice"), a3, a4, Entered()},
       "Merged: +0 -0 ~1"},
      // The comment of Article 2 on both sides, differently: this program's
      // stays; the loan made there comes in.
      {"changed on both sides",
       {a1, Article(2, "mine"), a3, a4},
       {a1, Article(2, "theirs", "Ann"), a3, a4},
       {a1, Article(2, "mine", "Ann"), a3, a4},
       "Merged: +0 -0 ~1, 1 both"},
      {"marked deleted there",
       {a1, a2, a3, a4, Entered()},
       {a1, a2, Marked(3), a4},
       {a1, a2, Marked(3), a4, Entered()},
       "Merged: +0 -0 ~1"},
      // Sorted there: that order, the item entered here after the one it
      // followed here.
      {"sorted there",
       {a1, a2, a3, a4, Entered()},
       {a4, a3, a2, a1},
       {a4, Entered(), a3, a2, a1},
       "Merged: +0 -0 ~0"},
  };
}

class MergeOnWriteTest : public other_program::IndexSession {
 protected:
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  void Start(const std::vector<std::string>& items = Base()) { StartOn(fixture::IdxBytes(items)); }
  void PutInMemory(const std::vector<std::string>& items) {
    script::Call([items] {
      g_store.ResetItems();
      for (const std::string& item : items) g_store.AppendItem(item);
      g_store.Modified = true;
    });
  }
};

TEST_F(MergeOnWriteTest, EachKindOfChangeAndEachAnswer) {
  for (const KindCase& c : KindCases()) {
    for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
      const std::string label = std::string(c.name) + ", " + AnswerName(answer);
      script::Begin(config);
      Start();
      PutInMemory(c.ours);
      const std::string theirs = fixture::IdxBytes(c.theirs);
      RenameOver(Index(), theirs);
      script::Answer(answer);
      Write();
      EXPECT_EQ(script::PendingSteps(), 0) << label;
      EXPECT_THAT(Since({"sound", "msgbox"}),
                  ElementsAre("sound WAVE_2", kMergeBox + AnswerName(answer)))
          << label;
      const std::string ours = fixture::IdxBytes(c.ours), merged = fixture::IdxBytes(c.merged);
      switch (answer) {
        case Answer::Yes:
          EXPECT_EQ(fixture::ReadFile(Index()), merged) << label;
          EXPECT_EQ(FormatIndexFile(g_store), merged) << label;
          EXPECT_EQ(fixture::ReadFile(Backup()), theirs) << label;
          EXPECT_FALSE(g_store.Modified) << label;
          EXPECT_THAT(Since({"panel"}), Contains(HasSubstr("\"" + std::string(c.report) + "\"")))
              << label;
          break;
        case Answer::No:
          EXPECT_EQ(fixture::ReadFile(Index()), ours) << label;
          EXPECT_EQ(FormatIndexFile(g_store), ours) << label;
          EXPECT_EQ(fixture::ReadFile(Backup()), theirs) << label;
          EXPECT_FALSE(g_store.Modified) << label;
          break;
        default:
          EXPECT_EQ(fixture::ReadFile(Index()), theirs) << label;
          EXPECT_EQ(FormatIndexFile(g_store), ours) << label;
          EXPECT_EQ(fixture::ReadFile(Backup()), kOlderBackup) << label;
          EXPECT_TRUE(g_store.Modified) << label;
          break;
      }
    }
  }
}

// The merged items are what the program knows it wrote: a later Write
// asks nothing of them, and merges a later change there by them.
TEST_F(MergeOnWriteTest, TheMergedItemsAreTheBaseOfTheNextMerge) {
  Start();
  PutInMemory({Article(1), Article(2), Article(3), Article(4), Entered()});
  RenameOver(Index(), fixture::IdxBytes({Article(1), Article(2), Article(3)}));
  script::Answer(Answer::Yes);
  Write();
  ASSERT_EQ(fixture::ReadFile(Index()),
            fixture::IdxBytes({Article(1), Article(2), Article(3), Entered()}));
  RewriteInPlace(Index(),
                 fixture::IdxBytes({Article(1, "read twice"), Article(2), Article(3), Entered()}));
  PutInMemory({Article(1), Article(2), Entered()});  // Article 3 removed here
  script::Answer(Answer::Yes);
  Write();
  EXPECT_THAT(Since({"msgbox"}), ElementsAre(kMergeBox + "Yes", kMergeBox + "Yes"));
  EXPECT_EQ(fixture::ReadFile(Index()),
            fixture::IdxBytes({Article(1, "read twice"), Article(2), Entered()}));
}

// An index of one slot: the item retitled here and changed there are both
// kept, two items, one more than it holds. A box says so, and nothing is
// written or changed in memory.
TEST_F(MergeOnWriteTest, AMergeOverCapacityWritesNothing) {
  config.freeMemory = 1000u * 1024u;  // a capacity of 0: one slot
  script::Begin(config);
  Start({Article(1)});
  PutInMemory({fixture::Item("Retitled")});
  const std::string theirs = fixture::IdxBytes({Article(1, "read twice")});
  RenameOver(Index(), theirs);
  script::Answer(Answer::Yes);
  script::Answer(Answer::Ok);
  Write();
  EXPECT_EQ(script::PendingSteps(), 0);
  EXPECT_THAT(Since({"msgbox"}),
              ElementsAre(kMergeBox + "Yes",
                          "msgbox main \"FolioApp - Write\" \"FOLIO.IDX merged would hold 2 items, "
                          "more than 1!\\r\\nNothing was written.\" Ok Information -> Ok"));
  EXPECT_EQ(fixture::ReadFile(Index()), theirs);
  EXPECT_EQ(fixture::ReadFile(Backup()), kOlderBackup);
  EXPECT_EQ(FormatIndexFile(g_store), fixture::IdxBytes({fixture::Item("Retitled")}));
  EXPECT_TRUE(g_store.Modified);
}

// A write that failed part-way leaves a file whose items the program does
// not know (only its identity): a change there after it is asked about
// without a merge, and No as Yes writes over it, keeping it as the backup.
TEST_F(MergeOnWriteTest, WithoutTheItemsLastWrittenNoWritesOverTheOtherVersion) {
  for (Answer answer : {Answer::Yes, Answer::No, Answer::Cancel}) {
    script::Begin(config);
    std::filesystem::remove(folder / "link.idx");
    Start();
    ASSERT_EQ(::link(Index().c_str(), (folder / "link.idx").c_str()), 0);
    PutInMemory({Article(1), Entered()});
    WriteFailingAtSyncOf(Index());
    script::Call([] { g_store.CurrentName = "Folio.idx"; });  // the report forgot the name only
    const std::string theirs = fixture::IdxBytes({Article(2)});
    RenameOver(Index(), theirs);
    script::Answer(answer);
    Write();
    EXPECT_EQ(script::PendingSteps(), 0) << AnswerName(answer);
    EXPECT_EQ(script::LastLine("msgbox"), kWriteOverBox + AnswerName(answer));
    EXPECT_THAT(Since({"save"}), IsEmpty());
    const bool written = answer != Answer::Cancel;
    EXPECT_EQ(fixture::ReadFile(Index()),
              written ? fixture::IdxBytes({Article(1), Entered()}) : theirs)
        << AnswerName(answer);
    if (written) {
      EXPECT_EQ(fixture::ReadFile(Backup()), theirs) << AnswerName(answer);
    }
  }
}

// Write As onto the file read, under its own name, through a link to it,
// or under a second hard link, after another program changed it: the
// question of Write in place of "Save anyways?", and its answers as
// Write's. Another file still gets "Save anyways?".
TEST_F(MergeOnWriteTest, WriteAsOntoTheFileReadAsksAboutTheOtherChange) {
  enum class Spelling { Same, SymbolicLink, HardLink };
  struct Case {
    const char* name;
    Spelling spelling;
    const char* chosen;
    std::string box;
  };
  const Case cases[] = {
      {"the same name", Spelling::Same, "Folio.idx",
       MergeBox("FOLIO.IDX", "FOLIO.ID_", "Write As")},
      {"a symbolic link", Spelling::SymbolicLink, "Link.idx",
       MergeBox("LINK.IDX", "FOLIO.ID_", "Write As")},
      {"a hard link", Spelling::HardLink, "Link.idx", MergeBox("LINK.IDX", "LINK.ID_", "Write As")},
  };
  const std::string theirs = fixture::IdxBytes({Article(1), Article(2), Article(3)});
  const std::string merged = fixture::IdxBytes({Article(1), Article(2), Article(3), Entered()});
  for (const Case& c : cases) {
    for (Answer answer : {Answer::Yes, Answer::Cancel}) {
      const std::string label = std::string(c.name) + ", " + AnswerName(answer);
      script::Begin(config);
      for (const char* name : {"Link.idx", "Link.id_"}) std::filesystem::remove(folder / name);
      Start();
      const std::string chosen = folder / c.chosen;
      if (c.spelling == Spelling::SymbolicLink) {
        ASSERT_EQ(::symlink(Index().c_str(), chosen.c_str()), 0);
      } else if (c.spelling == Spelling::HardLink) {
        ASSERT_EQ(::link(Index().c_str(), chosen.c_str()), 0);
      }
      PutInMemory({Article(1), Article(2), Article(3), Article(4), Entered()});
      // Renamed over, a hard link would be another file: rewritten in place.
      RewriteInPlace(Index(), theirs);
      script::SaveAs(chosen);
      script::Answer(answer);
      script::Call(WriteAsCommand);
      EXPECT_EQ(script::PendingSteps(), 0) << label;
      EXPECT_THAT(Since({"msgbox"}), ElementsAre(c.box + AnswerName(answer))) << label;
      const std::string backup = c.spelling == Spelling::HardLink ? folder / "Link.id_" : Backup();
      if (answer == Answer::Yes) {
        EXPECT_EQ(fixture::ReadFile(chosen), merged) << label;
        EXPECT_EQ(fixture::ReadFile(backup), theirs) << label;
        EXPECT_EQ(g_store.CurrentName, c.chosen) << label;
      } else {
        EXPECT_EQ(fixture::ReadFile(chosen), theirs) << label;
        EXPECT_EQ(g_store.CurrentName, "Folio.idx") << label;
        EXPECT_EQ(g_store.CurrentPath, Index()) << label;
      }
    }
  }

  script::Begin(config);
  Start();
  PutInMemory({Article(1), Entered()});
  RewriteInPlace(Index(), theirs);
  fixture::WriteFile(folder / "other.idx", theirs);
  script::SaveAs(folder / "other.idx");
  script::Answer(Answer::No);
  script::Call(WriteAsCommand);
  EXPECT_THAT(Since({"msgbox"}), ElementsAre(HasSubstr("OTHER.IDX already exists!")));
}

}  // namespace
