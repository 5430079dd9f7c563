// The Read command: its refusal while items are held, the file choice, the
// three outcomes in the status line, and every failure of the file layer
// ending in one error report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <new>
#include <string>

#include "file_faults.h"
#include "fixtures.h"
#include "platform/files.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

// Drives the Read command through scripted sessions: a key or command starts it, FileChoice
// supplies the chooser's result, and Answer closes the message box if an error report is due.
// Outcomes are checked in three places: the status line for a file read, empty, corrupt or too
// long, the message box for failures of the file layer, and the fields of g_store for what was
// kept. Tests that loop over cases call script::Begin for each, so the lines logged belong to one
// case. Faults are injected through a hook that outlives a session and is removed in TearDown.
class ReadCommandTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    // A second folder lets the tests tell the chooser's folder from the current one.
    std::filesystem::create_directory(folder / "mags");
  }
  // A hook left in place would go on failing file steps in later tests of the same process.
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  // Reads the file name of folder and answers the report's message box.
  void ReadExpectingMessage(const std::string& chosenFolder, const std::string& name) {
    script::Begin(config);
    script::Char('r');
    script::FileChoice(chosenFolder, name);
    script::Answer(Answer::Ok);
    script::Run();
  }
  // The status texts the session drew, without their position and colours.
  std::vector<std::string> StatusLines() {
    std::vector<std::string> out;
    for (const std::string& line : script::Lines({"text"})) {
      // The position marks the status line; texts drawn elsewhere are passed over.
      if (line.find("(7,387)") == std::string::npos) continue;
      std::size_t quote = line.find(" \"");
      // "Arial/14 " is 9 characters long, and the 7 after it are the text colour, such as #0000FF.
      // The quoted part keeps its leading space, which gives: #0000FF "CARS.IDX contains 3
      // items!". This relies on the status line being drawn in that font.
      std::string colourPart = line.substr(line.find("Arial/14 ") + 9, 7);
      out.push_back(colourPart + line.substr(quote));
    }
    return out;
  }
};

TEST_F(ReadCommandTest, ReadsTheChosenFileWithItsMeterAndReportsInTheStatusLine) {
  fixture::WriteFile(folder / "mags/Cars.idx", fixture::IdxBytes(fixture::Items(3), true));
  script::Char('r');
  script::FileChoice(folder / "mags/", "Cars.idx");
  script::Run();
  EXPECT_THAT(script::Lines({"fileselect", "meter", "sound"}),
              ElementsAre("sound WAVE_1",
                          "fileselect \"FolioApp - Read\" folder=\"" + folder.path() +
                              "\" ext=\"idx\" width=552 top=42 flag=1 -> \"" + folder.path() +
                              "mags/\" \"Cars.idx\"",
                          StartsWith("meter 0 \"Read/Verify ... CARS.IDX\" at (0,84)"),
                          StartsWith("meter 16 "), StartsWith("meter 50 "), StartsWith("meter 83 "),
                          StartsWith("meter 100 "), "sound WAVE_1"));
  EXPECT_THAT(StatusLines(), ElementsAre("#0000FF \"CARS.IDX contains 3 items!\""));
  EXPECT_EQ(g_store.ItemCount(), 3);
  EXPECT_EQ(g_store.CurrentPath, folder / "mags/Cars.idx");
  EXPECT_EQ(g_store.CurrentName, "Cars.idx");
  EXPECT_EQ(g_store.CurrentFolder, folder.path()) << "a Read does not change the current folder";
  EXPECT_EQ(g_store.ChooserFolder, folder / "mags/");
  EXPECT_FALSE(g_store.Modified);
}

// Another program's file whose items hold a carriage return: each item laid
// out over two lines, the second beginning with the CR (the item's character
// 261, which a written line would lose), and one CR inside a line of its
// own. Read makes them blanks and says so after its count; Write then makes
// a file that reads back whole, with nothing to say.
TEST_F(ReadCommandTest, ALineBreakInsideAnItemIsReadAsABlankSoThatWriteReadsBack) {
  auto twoLines = [](char first, char second) {
    return std::string(260, first) + "\n\r" + std::string(251, second) + "\r\n";
  };
  IndexItem inside = fixture::Item("Inside");
  inside[99] = '\r';
  fixture::WriteFile(folder / "mags/Split.idx",
                     twoLines('b', 'B') + twoLines('a', 'A') + fixture::IdxBytes({inside}));
  auto readSplit = [this] {
    script::Char('r');
    script::FileChoice(folder / "mags/", "Split.idx");
  };
  readSplit();
  script::Char('w');
  script::Answer(Answer::Yes);  // "has NOT been modified! Save anyways?"
  script::Answer(Answer::No);   // "Back it up?"
  script::Do([] { g_store.ResetItems(); });
  readSplit();
  script::Run();
  EXPECT_EQ(script::PendingSteps(), 0);
  EXPECT_THAT(
      StatusLines(),
      ElementsAre("#0000FF \"SPLIT.IDX contains 3 items!\"",
                  "#FF0000 \"SPLIT.IDX: 3 line breaks inside items read as blanks (the "
                  "first in item #1, column 261)!\"",
                  StartsWith("#800000 \"Writing ..."), "#0000FF \"SPLIT.IDX contains 3 items!\""));
  EXPECT_THAT(script::Lines({"sound"}), ElementsAre("sound WAVE_1", "sound WAVE_1", "sound WAVE_2",
                                                    "sound WAVE_2", "sound WAVE_2", "sound WAVE_1"))
      << script::Dump();
  IndexItem blankedInside = fixture::Item("Inside");
  auto blanked = [](char first, char second) {
    return std::string(260, first) + " " + std::string(251, second);
  };
  EXPECT_EQ(fixture::ReadFile(folder / "mags/Split.idx"),
            fixture::IdxBytes({blanked('b', 'B'), blanked('a', 'A'), blankedInside}));
  ASSERT_EQ(g_store.ItemCount(), 3);
  EXPECT_EQ(g_store.ItemAt(2), blankedInside);
  EXPECT_FALSE(g_store.Modified);
}

TEST_F(ReadCommandTest, RefusesWhileItemsAreHeld) {
  fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(2)));
  // Folio.idx is read at start-up and its message needs this Ok before the first key is taken.
  script::Answer(Answer::Ok);
  script::Char('R');
  // The same two items now count as changed, so the second refusal asks for a WRITE before the
  // CLEAR.
  script::Do([] { g_store.Modified = true; });
  script::Command(900, platform::CommandSource::Toolbar);
  script::Run();
  EXPECT_THAT(StatusLines(), ElementsAre("#800000 \"Data in memory! CLEAR it...\"",
                                         "#800000 \"Data in memory! WRITE then CLEAR it...\""));
  // The refusal comes before the chooser is opened.
  EXPECT_TRUE(script::Lines({"fileselect"}).empty());
}

TEST_F(ReadCommandTest, NoFileChosenLeavesThePathAndEmptiesTheName) {
  script::Command(1);
  script::FileChoice(folder.path(), "");
  script::Run();
  EXPECT_THAT(StatusLines(), ElementsAre("#FF0000 \"Nothing marked or READ aborted!\""));
  // After an aborted Read the two disagree: the name is empty while the path still names the
  // earlier file.
  EXPECT_EQ(g_store.CurrentName, "");
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
}

TEST_F(ReadCommandTest, EmptyAndCorruptFilesAreReportedAndNothingIsKept) {
  fixture::WriteFile(folder / "empty.idx", "");
  fixture::WriteFile(folder / "short.idx", std::string(512, 'a'));  // no line end
  fixture::WriteFile(folder / "good.idx", fixture::IdxBytes(fixture::Items(1)));
  // The three files are read in one session with no clearing between them. An item kept from a
  // failed reading would make the next Read refuse with "Data in memory!".
  for (const char* name : {"empty.idx", "short.idx", "good.idx"}) {
    script::Char('r');
    script::FileChoice(folder.path(), name);
    if (std::string(name) == "good.idx") break;
  }
  script::Run();
  EXPECT_THAT(StatusLines(), ElementsAre("#FF0000 \"EMPTY.IDX is empty!\"",
                                         "#FF0000 \"SHORT.IDX is either corrupted or not an "
                                         "IDX-file!\"",
                                         "#0000FF \"GOOD.IDX contains 1 items!\""));
  EXPECT_EQ(g_store.ItemCount(), 1);
  EXPECT_FALSE(g_store.CorruptMark) << "the mark of the corrupt file does not carry over";
}

TEST_F(ReadCommandTest, FailuresOfTheFileLayerEndInOneErrorReport) {
  struct Case {
    const char* name;
    int injected;  // at the opening; 0 for none
    const char* report;
  };
  std::filesystem::create_directory(folder / "folder.idx");
  fixture::WriteFile(folder / "locked.idx", fixture::IdxBytes(fixture::Items(1)));
  const Case cases[] = {
      {"gone.idx", 0, "Error #2/No such file or directory"},
      {"folder.idx", 0, "Error #21/Is a directory"},
      {"locked.idx", EACCES, "Error #13/Permission denied"},
      {nullptr, 0, "Error #36/File name too long"},  // a name the system refuses
  };
  // 304 characters, beyond the 255 bytes that common Linux file systems allow for one name.
  const std::string tooLong = std::string(300, 'n') + ".idx";
  // Static, so that the lambda below can read it without a capture.
  static int injected = 0;
  for (const Case& c : cases) {
    const std::string name = c.name != nullptr ? c.name : tooLong;
    script::Begin(config);
    injected = c.injected;
    // The hook's result stands in for the system's error number at that step; 0 lets the step go
    // ahead.
    platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
      return step == platform::FileStep::Open ? injected : 0;
    });
    script::Char('r');
    // This first Read chooses nothing in mags, which ends in the status line and needs no answer.
    // It leaves another chooser folder behind, so the folder check below shows that the second
    // choice counts.
    script::FileChoice(folder / "mags/", "");
    script::Char('r');
    script::FileChoice(folder.path(), name);
    script::Answer(Answer::Ok);
    script::Run();
    EXPECT_THAT(script::Lines({"msgbox"}),
                ElementsAre("msgbox main \"FolioApp - Read\" \"" + std::string(c.report) +
                            "\" Ok Information -> Ok"))
        << name;
    EXPECT_EQ(script::LastLine("sound"), "sound WAVE_2");
    // A failed Read holds no items and empties the name, but keeps the path that was tried.
    EXPECT_EQ(g_store.ItemCount(), 0);
    EXPECT_EQ(g_store.CurrentName, "");
    EXPECT_EQ(g_store.CurrentFolder, folder.path()) << "the chooser's folder of the last choice";
    EXPECT_EQ(g_store.CurrentPath, folder / name) << "the whole path, never cut";
  }
}

// A sparse file of 40 GiB costs no disk; false where the file system refuses.
bool MakeHugeFile(const std::string& path, std::string_view start = {}) {
  fixture::WriteFile(path, start);
  // The shift is done in off_t because 40 x 2^30 does not fit in 32 bits.
  constexpr off_t kHugeBytes = off_t{40} << 30;
  // Opened without O_TRUNC, so the start just written stays; ftruncate then extends the file with
  // zero bytes that take no disk blocks.
  int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  bool made = fd >= 0 && ::ftruncate(fd, kHugeBytes) == 0;
  if (fd >= 0) ::close(fd);
  return made;
}

// A pipe, a device, or a link to one, is refused at once: nothing waits for
// a writer or reads on without end.
TEST_F(ReadCommandTest, RefusesWhatIsNotARegularFileAtOnce) {
  // Opening a pipe for reading normally waits until someone opens it for writing, so a plain open
  // would hang here.
  ASSERT_EQ(::mkfifo((folder / "pipe.idx").c_str(), 0600), 0);
  // The link's own name looks ordinary; the refusal has to go by what it points to, a device that
  // yields zeros without end.
  std::filesystem::create_symlink("/dev/zero", folder / "zero.idx");
  struct Case {
    std::string folder, name;
  };
  const Case cases[] = {
      {folder.path(), "pipe.idx"}, {"/dev/", "zero"}, {folder.path(), "zero.idx"}};
  for (const Case& c : cases) {
    ::alarm(30);  // a reading that blocks or never ends fails here instead of hanging
    // If the alarm runs out, its signal ends the whole test process, so it is switched off again
    // once the session is over.
    ReadExpectingMessage(c.folder, c.name);
    ::alarm(0);
    EXPECT_THAT(script::Lines({"msgbox"}),
                ElementsAre("msgbox main \"FolioApp - Read\" \"Error #22/Not a regular file\" Ok "
                            "Information -> Ok"))
        << c.name;
    EXPECT_EQ(g_store.ItemCount(), 0);
    EXPECT_EQ(g_store.CurrentPath, c.folder + c.name);
    // A successful Read leaves the current folder alone, so for /dev/ this change shows that the
    // error report made it.
    EXPECT_EQ(g_store.CurrentFolder, c.folder) << "the error report's own change";
  }
}

// Reading judges a file by its start: a long file of short lines or bytes of
// any kind is corrupt, and only one whose every slot holds a whole item is
// too long, even when it runs on for 40 GiB.
TEST_F(ReadCommandTest, LongFilesAreCorruptUnlessEverySlotIsWhole) {
  config.freeMemory = 1000u * 1024u;  // a capacity of 0: one slot
  const std::string item = fixture::IdxBytes(fixture::Items(1));
  std::string shortLines, image = "\x89PNG\r\n\x1a\n";
  for (int i = 0; i < 100; ++i) shortLines += "Line " + std::to_string(i) + "\r\n";
  // A fixed formula gives the same mixed bytes on every run: i = 1 gives 239, i = 5 gives 172. The
  // largest product, 4095 x 7919, still fits in an int.
  for (int i = 0; i < 4096; ++i) image += static_cast<char>((i * 7919 + i / 5) % 256);
  fixture::WriteFile(folder / "lines.idx", shortLines);
  fixture::WriteFile(folder / "image.idx", image);
  // Two whole items against one slot: the smallest file that is too long and not corrupt.
  fixture::WriteFile(folder / "two.idx", item + item);
  // The first file is zeros throughout. The second starts with two whole items, enough to call it
  // too long although only zeros follow.
  if (!MakeHugeFile(folder / "zeros.idx") || !MakeHugeFile(folder / "items.idx", item + item)) {
    GTEST_SKIP() << "no sparse files here";
  }
  struct Case {
    const char* name;
    const char* report;
  };
  const Case cases[] = {
      {"lines.idx", "LINES.IDX is either corrupted or not an IDX-file!"},
      {"image.idx", "IMAGE.IDX is either corrupted or not an IDX-file!"},
      {"two.idx", "TWO.IDX has more than 1 items!"},
      {"zeros.idx", "ZEROS.IDX is either corrupted or not an IDX-file!"},
      {"items.idx", "ITEMS.IDX has more than 1 items!"},
  };
  for (const Case& c : cases) {
    // Passes the lowered freeMemory to each session; the capacity of one slot depends on it.
    script::Begin(config);
    script::Char('r');
    script::FileChoice(folder.path(), c.name);
    script::Run();
    EXPECT_THAT(StatusLines(), ElementsAre("#FF0000 \"" + std::string(c.report) + "\"")) << c.name;
    EXPECT_EQ(g_store.ItemCount(), 0) << c.name;
    // A file judged corrupt or too long clears the path, whereas a failure of the file layer keeps
    // it.
    EXPECT_EQ(g_store.CurrentPath, "") << c.name;
  }
}

// Memory the system refuses while reading ends the reading with the
// ordinary error report, and the program goes on.
TEST_F(ReadCommandTest, AnAllocationFailureIsTheOrdinaryErrorReport) {
  fixture::WriteFile(folder / "Cars.idx", fixture::IdxBytes(fixture::Items(2)));
  // The exception is thrown from inside the read step, so it takes the way a real allocation
  // failure there would take. It must come out as error 12, the system's number for lack of
  // memory.
  platform::SetFileFaultHook([](platform::FileStep step, std::string_view) -> int {
    if (step == platform::FileStep::Read) throw std::bad_alloc();
    return 0;
  });
  script::Char('r');
  script::FileChoice(folder.path(), "Cars.idx");
  script::Answer(Answer::Ok);
  // Queued after the answer, so the hook still fails the first Read and is gone for the second.
  // That one must succeed in the same session, which shows that nothing was left half read.
  script::Do([] { platform::SetFileFaultHook(nullptr); });
  script::Char('r');
  script::FileChoice(folder.path(), "Cars.idx");
  script::Run();
  EXPECT_THAT(script::Lines({"msgbox"}),
              ElementsAre("msgbox main \"FolioApp - Read\" \"Error #12/Cannot allocate memory\" "
                          "Ok Information -> Ok"));
  EXPECT_THAT(StatusLines(), ElementsAre("#0000FF \"CARS.IDX contains 2 items!\""));
  EXPECT_EQ(g_store.ItemCount(), 2);
}

TEST_F(ReadCommandTest, AFileTheUserMayNotReadIsTheErrorReport) {
  fixture::WriteFile(folder / "locked.idx", fixture::IdxBytes(fixture::Items(1)));
  std::filesystem::permissions(folder / "locked.idx", std::filesystem::perms::none);
  std::filesystem::permissions(
      folder.path(), std::filesystem::perms::owner_all | std::filesystem::perms::others_exec);
  EXPECT_EXIT(
      {
        if (!fixture::DropToNobody()) {
          std::fputs("cannot drop to the user nobody\n", stderr);
          std::_Exit(2);
        }
        script::Begin(config);
        script::Char('r');
        script::FileChoice(folder.path(), "locked.idx");
        script::Answer(Answer::Ok);
        script::Run();
        bool reported = script::LastLine("msgbox") ==
                            "msgbox main \"FolioApp - Read\" \"Error #13/Permission denied\" Ok "
                            "Information -> Ok" &&
                        g_store.ItemCount() == 0;
        if (!reported) std::fputs(script::Dump().c_str(), stderr);
        std::_Exit(reported ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

// A path far longer than 240 characters is used whole, for reading and
// writing alike.
TEST_F(ReadCommandTest, LongPathsAreNeverCut) {
  // The folder's path ends in a slash, and each level adds 60 letters and another slash: six
  // levels add 366 characters, while each single name stays well within the system's limit.
  std::string deep = folder.path();
  for (int level = 0; level < 6; ++level) {
    deep += std::string(60, static_cast<char>('a' + level)) + "/";
    std::filesystem::create_directory(deep);
  }
  ASSERT_GT(deep.size(), 360u);
  const std::string bytes = fixture::IdxBytes(fixture::Items(2));
  fixture::WriteFile(deep + "Deep.idx", bytes);
  script::Char('r');
  script::FileChoice(deep, "Deep.idx");
  script::Do([] { g_store.Modified = true; });
  script::Char('a');
  script::SaveAs(deep + "Copy.idx");
  script::Run();
  EXPECT_THAT(StatusLines(), ::testing::Contains("#0000FF \"DEEP.IDX contains 2 items!\""));
  // The copy matches byte for byte, so reading and writing these items back loses nothing.
  EXPECT_EQ(fixture::ReadFile(deep + "Copy.idx"), bytes);
  EXPECT_EQ(g_store.CurrentPath, deep + "Copy.idx");
  // Read leaves the current folder as it was, so it is the save that moves it here.
  EXPECT_EQ(g_store.CurrentFolder, deep);
}

}  // namespace
