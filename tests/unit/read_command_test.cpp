// The Read command: its refusal while items are held, the file choice, the
// three outcomes in the status line, and every failure of the file layer
// ending in one error report.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "fixtures.h"
#include "session_test.h"
#include "platform/files.h"
#include "script.h"
#include "shell/state.h"

namespace {

using platform::Answer;
using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::HasSubstr;
using ::testing::StartsWith;

class ReadCommandTest : public SessionTest {
 protected:
  void SetUp() override {
    SessionTest::SetUp();
    std::filesystem::create_directory(folder / "mags");
  }
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  // The status texts the session drew, without their position and colours.
  std::vector<std::string> StatusLines() {
    std::vector<std::string> out;
    for (const std::string& line : script::Lines({"text"})) {
      if (line.find("(7,387)") == std::string::npos) continue;
      std::size_t quote = line.find(" \"");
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
                          StartsWith("meter 16 "), StartsWith("meter 50 "),
                          StartsWith("meter 83 "), StartsWith("meter 100 "), "sound WAVE_1"));
  EXPECT_THAT(StatusLines(), ElementsAre("#0000FF \"CARS.IDX contains 3 items!\""));
  EXPECT_EQ(g_store.ItemCount(), 3);
  EXPECT_EQ(g_store.CurrentPath, folder / "mags/Cars.idx");
  EXPECT_EQ(g_store.CurrentName, "Cars.idx");
  EXPECT_EQ(g_store.CurrentFolder, folder.path()) << "a Read does not change the current folder";
  EXPECT_EQ(g_store.ChooserFolder, folder / "mags/");
  EXPECT_FALSE(g_store.Modified);
}

TEST_F(ReadCommandTest, RefusesWhileItemsAreHeld) {
  fixture::WriteFile(folder / "Folio.idx", fixture::IdxBytes(fixture::Items(2)));
  script::Answer(Answer::Ok);
  script::Char('R');
  script::Do([] { g_store.Modified = true; });
  script::Command(900, platform::CommandSource::Toolbar);
  script::Run();
  EXPECT_THAT(StatusLines(), ElementsAre("#800000 \"Data in memory! CLEAR it...\"",
                                         "#800000 \"Data in memory! WRITE then CLEAR it...\""));
  EXPECT_TRUE(script::Lines({"fileselect"}).empty());
}

TEST_F(ReadCommandTest, NoFileChosenLeavesThePathAndEmptiesTheName) {
  script::Command(1);
  script::FileChoice(folder.path(), "");
  script::Run();
  EXPECT_THAT(StatusLines(), ElementsAre("#FF0000 \"Nothing marked or READ aborted!\""));
  EXPECT_EQ(g_store.CurrentName, "");
  EXPECT_EQ(g_store.CurrentPath, folder / "Folio.idx");
}

TEST_F(ReadCommandTest, EmptyAndCorruptFilesAreReportedAndNothingIsKept) {
  fixture::WriteFile(folder / "empty.idx", "");
  fixture::WriteFile(folder / "short.idx", std::string(512, 'a'));  // no line end
  fixture::WriteFile(folder / "good.idx", fixture::IdxBytes(fixture::Items(1)));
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
  const std::string tooLong = std::string(300, 'n') + ".idx";
  static int injected = 0;
  for (const Case& c : cases) {
    const std::string name = c.name != nullptr ? c.name : tooLong;
    script::Begin(config);
    injected = c.injected;
    platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
      return step == platform::FileStep::Open ? injected : 0;
    });
    script::Char('r');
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
    EXPECT_EQ(g_store.ItemCount(), 0);
    EXPECT_EQ(g_store.CurrentName, "");
    EXPECT_EQ(g_store.CurrentFolder, folder.path()) << "the chooser's folder of the last choice";
    EXPECT_EQ(g_store.CurrentPath, folder / name) << "the whole path, never cut";
  }
}

// A path far longer than 240 characters is used whole, for reading and
// writing alike.
TEST_F(ReadCommandTest, LongPathsAreNeverCut) {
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
  EXPECT_EQ(fixture::ReadFile(deep + "Copy.idx"), bytes);
  EXPECT_EQ(g_store.CurrentPath, deep + "Copy.idx");
  EXPECT_EQ(g_store.CurrentFolder, deep);
}

}  // namespace
