// Start-up sessions on the scripted platform: the order of its steps, the
// reading of Folio.idx with its report, and the state the program starts
// its loop in.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "file_faults.h"
#include "fixtures.h"
#include "platform/files.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;

// The fixture adds nothing to SessionTest but the suite's name. In each test the files and the
// answers to message boxes are set up before script::Run(), which plays the whole session. A test
// that changes config calls script::Begin(config) afterwards, so that the session starts under the
// new settings.
class StartupTest : public SessionTest {
 protected:
};

TEST_F(StartupTest, WithoutIndexFileOpensTheMainWindowOnAnEmptyIndex) {
  // A session that gets as far as the main window returns -1 here; the one cancelled at the mouse
  // question returns 0.
  EXPECT_EQ(script::Run(), -1);
  // "msgbox" is among the kinds asked for although none is expected: ElementsAre compares the
  // complete list, so a report about the missing file would fail the test.
  EXPECT_THAT(
      script::Lines(
          {"program-icon", "cursor", "sound", "about", "msgbox", "window", "toolbar", "timer"}),
      ElementsAre("program-icon icon", "cursor arrow", "sound WAVE_1",
                  "about none \"Folioset for Windows v1.11\" \"[Max Titles: 10000]\" icon",
                  "window main \"Folioset for Windows v1.11 [FolioApp]\" (0,0)-(552,451)",
                  "timer start main 1 500ms", "toolbar main id=999 entries=19 image=24 strip"))
      << script::Dump();
  EXPECT_EQ(g_store.ItemCount(), 0);
  EXPECT_FALSE(g_store.Modified);
  // The default path is set even though no such file exists. A file that is refused leaves the
  // path empty instead.
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
  EXPECT_EQ(g_store.CurrentName, "Folio.idx");
  EXPECT_EQ(g_store.CurrentFolder, folder.path());
  EXPECT_EQ(g_store.ChooserFolder, "");
  EXPECT_EQ(g_shell.commandWord, "Read");
}

TEST_F(StartupTest, ReadsFolioIdxBeforeTheWindowAndReportsInAMessageBox) {
  fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(3)));
  script::Answer(Answer::Ok);
  script::Run();
  // The box and the meter have no main window to belong to yet, hence "none" and the window line
  // at the end. The inner meter values are the midpoints of three equal parts, rounded down: 100/6
  // = 16, 300/6 = 50, 500/6 = 83.
  EXPECT_THAT(script::Lines({"about", "msgbox", "meter", "window", "sound"}),
              ElementsAre("sound WAVE_1", ::testing::StartsWith("about none"),
                          ::testing::StartsWith("meter 0 \"Read/Verify ... FOLIO.IDX\" at (0,84) "
                                                "552x24 #800000 #C0C0C0 #0000FF"),
                          ::testing::StartsWith("meter 16 "), ::testing::StartsWith("meter 50 "),
                          ::testing::StartsWith("meter 83 "), ::testing::StartsWith("meter 100 "),
                          "sound WAVE_1",
                          "msgbox none \"FolioApp - Read\" \"FOLIO.IDX contains 3 items!\" Ok "
                          "Information -> Ok",
                          ::testing::StartsWith("window main")))
      << script::Dump();
  // Asserted, since the next line reads slot 2, which is the third item counted from 0.
  ASSERT_EQ(g_store.ItemCount(), 3);
  EXPECT_EQ(g_store.ItemAt(2), fixture::Item("Article 3"));
  EXPECT_FALSE(g_store.Modified);
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
}

// At start-up the line break inside an item is told in a box of its own,
// after the count's.
TEST_F(StartupTest, ALineBreakInsideAnItemIsToldInABoxAfterTheCount) {
  IndexItem inside = fixture::Item("Inside");
  // Index 99 counts from 0 and is the report's column 100; the item stands second in the file,
  // hence item #2.
  inside[99] = '\r';
  fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes({fixture::Item("Clean"), inside}));
  script::Answer(Answer::Ok);
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre("msgbox none \"FolioApp - Read\" \"FOLIO.IDX contains 2 items!\" Ok "
                          "Information -> Ok",
                          "msgbox none \"FolioApp - Read\" \"FOLIO.IDX: 1 line break inside items "
                          "read as blanks (item #2, column 100)!\" Ok Information -> Ok"))
      << script::Dump();
  ASSERT_EQ(g_store.ItemCount(), 2);
  // The break comes back as a blank, so the item equals the fixture's unbroken one. The
  // replacement does not count as a change: Modified stays false.
  EXPECT_EQ(g_store.ItemAt(1), fixture::Item("Inside"));
  EXPECT_FALSE(g_store.Modified);
}

TEST_F(StartupTest, ReportsAnEmptyOrCorruptDefaultFileAndStartsEmpty) {
  struct Case {
    std::string bytes;
    std::string report;
  };
  // The last case begins with two well-formed items. They are not kept: the 300 stray bytes after
  // them condemn the whole file, and the count stays 0.
  const Case cases[] = {
      {"", "FOLIO.IDX is empty!"},
      {"\r\n", "FOLIO.IDX is either corrupted or not an IDX-file!"},
      {fixture::IdxBytes(fixture::Items(2)) + std::string(300, 'x'),
       "FOLIO.IDX is either corrupted or not an IDX-file!"},
  };
  for (const Case& c : cases) {
    // Each case needs a session of its own, or the transcript would still hold the boxes and
    // sounds of the case before.
    script::Begin(config);
    fixture::WriteFile(folder / "Folio.idx", c.bytes);
    script::Answer(Answer::Ok);
    script::Run();
    EXPECT_THAT(script::Lines({"msgbox"}), ElementsAre("msgbox none \"FolioApp - Read\" \"" +
                                                       c.report + "\" Ok Information -> Ok"))
        << script::Dump();
    EXPECT_THAT(script::Lines({"sound"}), ElementsAre("sound WAVE_1", "sound WAVE_2"));
    EXPECT_EQ(g_store.ItemCount(), 0);
    // A refused file loses its path but keeps its name.
    EXPECT_EQ(g_store.CurrentPath, "");
    EXPECT_EQ(g_store.CurrentName, "Folio.idx");
    EXPECT_FALSE(g_store.Modified);
  }
}

TEST_F(StartupTest, RefusesAFileOfMoreItemsThanTheStoreHoldsWhole) {
  config.freeMemory = 1536u * 1024u;  // room for 1536 items: capacity 1000, 1001 slots
  script::Begin(config);
  // One item more than the 1001 slots. The file is refused as a whole rather than cut to the first
  // 1001, so the store ends empty.
  fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(1002)));
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre("msgbox none \"FolioApp - Read\" \"FOLIO.IDX has more than 1001 items!\" "
                          "Ok Information -> Ok"));
  EXPECT_EQ(g_store.ItemCount(), 0);
  EXPECT_EQ(g_store.CurrentPath, "");
}

TEST_F(StartupTest, ReadsAFileThatFillsEveryOneOfTheCapPlusOneSlots) {
  config.freeMemory = 1536u * 1024u;
  config.recordMeter = false;
  script::Begin(config);
  // The largest file that still fits: one item above the capacity of 1000, using the last slot
  // too. With the 1002 items of the test before, it pins the limit from both sides.
  fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(1001)));
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre(::testing::HasSubstr("\"FOLIO.IDX contains 1001 items!\"")));
  EXPECT_EQ(g_store.ItemCount(), 1001);
}

// A huge Folio.idx is judged by its start like any other: the program
// reports it and starts, at every start in that folder.
TEST_F(StartupTest, AHugeDefaultFileIsReportedAndTheProgramStarts) {
  const std::string path = folder / "Folio.idx";
  fixture::WriteFile(path, fixture::IdxBytes(fixture::Items(2)));
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  // The shift is done in off_t because 40 << 30 does not fit a 32-bit int. The two good items stay
  // at the start, and the added length reads as zero bytes.
  bool sparse = fd >= 0 && ::ftruncate(fd, off_t{40} << 30) == 0;  // 40 GiB, no disk used
  if (fd >= 0) ::close(fd);
  if (!sparse) GTEST_SKIP() << "no sparse files here";
  // The file is not written again between the two starts, so the second meets the same file as the
  // first.
  for (int start = 0; start < 2; ++start) {
    script::Begin(config);
    script::Answer(Answer::Ok);
    script::Run();
    EXPECT_THAT(script::Lines({"msgbox"}),
                ElementsAre("msgbox none \"FolioApp - Read\" \"FOLIO.IDX is either corrupted or "
                            "not an IDX-file!\" Ok Information -> Ok"));
    EXPECT_EQ(script::Lines({"window"}).size(), 1u);
    EXPECT_EQ(g_store.ItemCount(), 0);
  }
}

// A Folio.idx that is a pipe is no index file: nothing is read and nothing
// waits for a writer.
TEST_F(StartupTest, APipeNamedFolioIdxIsNotRead) {
  // Asserted, because without the pipe the session would merely find no Folio.idx, which brings no
  // box either, and the test would prove nothing.
  ASSERT_EQ(::mkfifo((folder / "Folio.idx").c_str(), 0600), 0);
  ::alarm(30);  // an open that blocks fails the test instead of hanging it
  // Opening a pipe for reading normally blocks until a writer comes. The alarm is cancelled right
  // after the run, so that it cannot go off during a later test.
  script::Run();
  ::alarm(0);
  EXPECT_TRUE(script::Lines({"msgbox", "meter"}).empty()) << script::Dump();
  EXPECT_EQ(script::Lines({"window"}).size(), 1u);
}

TEST_F(StartupTest, AnUnreadableDefaultFileGivesTheErrorReportWithoutAnOwner) {
  // The file is there at the existence test but gone when it is opened.
  fixture::WriteFile(folder / "Folio.idx", "x");
  // Only the open step fails; 0 lets the other steps go on. ENOENT is 2 on Linux, the number in
  // the expected report.
  platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
    return step == platform::FileStep::Open ? ENOENT : 0;
  });
  script::Answer(Answer::Ok);
  script::Run();
  // Removed before the checks, so that the fault does not reach the tests that follow.
  platform::SetFileFaultHook(nullptr);
  EXPECT_THAT(
      script::Lines({"msgbox", "sound"}),
      ElementsAre("sound WAVE_1", "sound WAVE_2",
                  "msgbox none \"FolioApp - Read\" \"Error #2/No such file or directory\" Ok "
                  "Information -> Ok"))
      << script::Dump();
  // The reverse of a corrupt file, which keeps the name and loses the path: here the name is empty
  // and the path stays.
  EXPECT_EQ(g_store.CurrentName, "");
  EXPECT_EQ(g_store.CurrentFolder, "");  // the chooser's folder: none yet
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
  EXPECT_EQ(script::Lines({"window"}).size(), 1u) << "start-up goes on after the report";
}

TEST_F(StartupTest, WithoutAMouseAsksFirstAndCancelEndsBeforeAnyWindow) {
  config.mouse = false;
  script::Begin(config);
  script::Answer(Answer::Cancel);
  EXPECT_EQ(script::Run(), 0);
  // The whole transcript is compared, not a selection, which proves that after Cancel no sound,
  // about box, window or timer follows.
  EXPECT_THAT(script::Transcript(),
              ElementsAre("program-icon icon", "cursor arrow", "beep",
                          "msgbox none \"FolioApp\" \"FolioAppworks best with a mouse!\" OkCancel "
                          "Question -> Cancel",
                          "exit 0"));
}

TEST_F(StartupTest, WithoutAMouseOkGoesOnToTheAboutBox) {
  config.mouse = false;
  script::Begin(config);
  script::Answer(Answer::Ok);
  script::Run();
  EXPECT_EQ(script::Lines({"about"}).size(), 1u);
  EXPECT_EQ(script::Lines({"window"}).size(), 1u);
}

TEST_F(StartupTest, CapacityFollowsFreeMemoryAndShowsInTheAboutBox) {
  struct Case {
    std::uint64_t freeMemory;
    const char* about;
  };
  // At 1 KiB an item, 16 MiB has room for 16384 but shows 10000, and 4 MiB has room for 4096 and
  // shows 4000. Room for exactly 1000 still shows 0, so the first thousand takes more than 1000
  // KiB.
  const Case cases[] = {{16u << 20, "[Max Titles: 10000]"},
                        {4u << 20, "[Max Titles: 4000]"},
                        {1000u * 1024u, "[Max Titles: 0]"}};
  for (const Case& c : cases) {
    config.freeMemory = c.freeMemory;
    script::Begin(config);
    script::Run();
    EXPECT_THAT(script::Lines({"about"}), ElementsAre(::testing::HasSubstr(c.about)));
  }
}

TEST_F(StartupTest, MainWindowHeightFollowsTheScreen) {
  struct Case {
    int screenHeight;
    int windowHeight;
  };
  // The heights fit 94% of the screen's, rounded down and at most 480: 480 gives 451.2, so 451;
  // 400 gives 376; 600 would give 564 and stops at 480.
  for (Case c : {Case{480, 451}, Case{600, 480}, Case{1080, 480}, Case{400, 376}}) {
    config.screen = {800, c.screenHeight};
    script::Begin(config);
    script::Run();
    // The parentheses around the Rect keep the macro from taking the commas in its braces as
    // separators between arguments.
    EXPECT_EQ(script::MainWindowFrame(), (platform::Rect{0, 0, 552, c.windowHeight}));
  }
}

}  // namespace
