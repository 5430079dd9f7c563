// The disk jobs on the scripted platform: what each shows in the status
// line and when, the Free Space figures and drive letter, the folder
// change, and the Utilities choice list.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/diskops.h"
#include "platform/drives.h"
#include "platform/folders.h"
#include "script.h"
#include "session_test.h"
#include "shell/state.h"
#include "story.h"

namespace {

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

// The placement is the same for all the disk dialogs tested here, so it is kept once and added to
// each expected call.
constexpr char kPlacement[] = " width=552 top=84";

// Searching backwards from position 0 can match only at the very beginning, so this tests a prefix
// without scanning the line.
bool StartsWith(const std::string& line, std::string_view kind) { return line.rfind(kind, 0) == 0; }

class DiskUtilTest : public SessionTest {
 protected:
  std::string Folder() const { return folder.path(); }
  std::string StartLetter() const {
    return std::string(1, platform::DriveLetterOf(Folder(), platform::MountedDrives()));
  }
  // What the commands showed after start-up: sounds, status texts (with
  // their colours), the status line cleared, waits, the choice list and
  // the disk dialogs' calls.
  void SetUp() override {
    SessionTest::SetUp();
    MarkStart();
  }
  // The story starts once start-up is over and the program waits.
  void MarkStart() {
    script::Do([this] { start_ = script::Transcript().size(); });
  }
  std::vector<std::string> Story() const {
    using namespace script::story;
    return script::Story(start_,
                         kStatus | kStatusCleared | kSounds | kWaits | kChoices | kDiskDialogs);
  }

  // Index of the first transcript line that belongs to the story. Until the step of MarkStart has
  // run it is 0, which would include start-up.
  std::size_t start_ = 0;
};

// The four file jobs name themselves while their dialog is open, and leave
// CurrentFolder as it was even when the user moves files or makes a
// folder there.
TEST_F(DiskUtilTest, AFileJobNamesItselfWhileItsDialogIsOpen) {
  struct Case {
    int id;
    const char* status;
    const char* dialog;
  };
  const Case cases[] = {{21, "Copy/Move File(s)", "copy"},
                        {22, "Kill File(s)", "kill"},
                        {23, "ReName File", "rename"},
                        {24, "Create a Folder", "make"}};
  for (const Case& c : cases) {
    script::Begin(config);
    MarkStart();
    fixture::WriteFile(folder / "a.txt", "a");
    script::Command(c.id);
    std::string made = Folder() + "made-by-" + c.dialog;
    script::CloseDiskJob([made, this] {
      platform::MakeFolder(made);
      platform::MoveFile(Folder() + "a.txt", made + "/a.txt", platform::Overwrite::Refuse);
    });
    script::Run();
    EXPECT_THAT(Story(),
                ElementsAre("WAVE_1", "status #000000 \"" + std::string(c.status) + "\"",
                            std::string(c.dialog) + " folder=\"" + Folder() + "\"" + kPlacement,
                            "status cleared"))
        << c.dialog;
    EXPECT_EQ(g_store.CurrentFolder, Folder()) << c.dialog;
    EXPECT_EQ(g_store.ChooserFolder, Folder()) << c.dialog;
  }
}

TEST_F(DiskUtilTest, FreeSpaceShowsKUpTo3000AndWholeMAbove) {
  struct Case {
    std::uint64_t bytes;
    const char* shown;
  };
  const Case cases[] = {
      {3000u * 1024, "Drive C: 3000K (3072000 bytes)"},
      {3000u * 1024 + 1023, "Drive C: 3000K (3073023 bytes)"},
      {3001u * 1024, "Drive C: 2M (3073024 bytes)"},
      {5ull << 40, "Drive C: 5242880M (5497558138880 bytes)"},  // 5 TB: far past 32 bits
      {0, "Drive C: 0K (0 bytes)"},
  };
  for (const Case& c : cases) {
    script::Begin(config);
    MarkStart();
    script::Command(20);
    script::ChooseDrive('C', c.bytes);
    script::Run();
    std::vector<std::string> story = Story();
    ASSERT_EQ(story.size(), 5u) << script::Dump();
    EXPECT_THAT(std::vector<std::string>(story.begin() + 1, story.end()),
                ElementsAre("WAVE_1", "status #0000FF \"" + std::string(c.shown) + "\"",
                            "wait 1925ms", "status cleared"))
        << c.bytes;
  }
}

// The drive offered is the drive of the working folder at first, then the
// one chosen last; a dismissed dialog keeps it.
TEST_F(DiskUtilTest, FreeSpaceOffersTheLastDriveChosenAndADismissalKeepsIt) {
  script::Command(20);
  script::DismissDrives();
  script::Command(20);
  script::ChooseDrive('B', 4096);
  script::Command(20);
  script::DismissDrives();
  script::Command(20);
  script::ChooseDrive('A', 1024);
  script::Run();
  std::string call = std::string("free \"Disk Free Space\"") + kPlacement + " drive=";
  EXPECT_THAT(Story(), ElementsAreArray(
                           std::vector<std::string>{call + StartLetter() + " flag=-1 -> none",
                                                    "WAVE_2",
                                                    "status #800000 \"NO drive selected!\"",
                                                    "wait 1925ms",
                                                    "status cleared",
                                                    call + StartLetter() + " flag=-1 -> B \"4096\"",
                                                    "WAVE_1",
                                                    "status #0000FF \"Drive B: 4K (4096 bytes)\"",
                                                    "wait 1925ms",
                                                    "status cleared",
                                                    call + "B flag=-1 -> none",
                                                    "WAVE_2",
                                                    "status #800000 \"NO drive selected!\"",
                                                    "wait 1925ms",
                                                    "status cleared",
                                                    call + "B flag=-1 -> A \"1024\"",
                                                    "WAVE_1",
                                                    "status #0000FF \"Drive A: 1K (1024 bytes)\"",
                                                    "wait 1925ms",
                                                    "status cleared"}));
}

TEST_F(DiskUtilTest, DirectoryShowsThePathAlsoWhenTheDialogIsDismissed) {
  std::filesystem::create_directory(folder / "sub dir");
  script::Command(25);
  script::ChangeFolderTo("");
  script::Command(25);
  script::ChangeFolderTo(Folder() + "sub dir/");
  script::Run();
  std::string call = "dir folder=\"" + Folder() + "\"" + kPlacement + " flag=-1 -> ";
  std::vector<std::string> story = Story();
  std::erase_if(story, [](const std::string& line) { return StartsWith(line, "WAVE_"); });
  EXPECT_THAT(story,
              ElementsAre(call + "\"" + Folder() + "\"", "status cleared",
                          "status #0000FF \"Path: " + Folder() + "\"", "wait 1925ms",
                          "status cleared", call + "\"" + Folder() + "sub dir/\"", "status cleared",
                          "status #0000FF \"Path: " + Folder() + "sub dir/\"", "wait 1925ms",
                          "status cleared"));
  EXPECT_EQ(g_store.CurrentFolder, Folder() + "sub dir/");
}

// "U", "u" and the toolbar button offer the list; positions 2 to 7 run the
// jobs, the heading, the separator and a dismissed list refuse.
TEST_F(DiskUtilTest, TheUtilitiesListRunsTheJobOfEachPosition) {
  const std::string list =
      "\"UTILS|-|&Free Space|&Copy File(s)|&Kill File(s)|Re&Name File|"
      "&Make Folder|&Directory [Change]\" -> ";
  script::Char('U');
  script::Choose(0);
  script::Command(910, platform::CommandSource::Toolbar);
  script::Choose(1);
  script::Char('u');
  script::Choose(4);
  script::CloseDiskJob();
  script::Char('u');
  script::Choose(7);
  script::ChangeFolderTo("");
  script::Run();
  std::vector<std::string> story = Story();
  std::erase_if(story, [](const std::string& line) {
    return StartsWith(line, "status") || StartsWith(line, "wait");
  });
  EXPECT_THAT(
      story,
      ElementsAre(
          "WAVE_1", list + "0", "WAVE_2", "WAVE_1", list + "1", "WAVE_2", "WAVE_1", list + "4",
          "WAVE_1", "kill folder=\"" + Folder() + "\"" + kPlacement, "WAVE_1", list + "7",
          "dir folder=\"" + Folder() + "\"" + kPlacement + " flag=-1 -> \"" + Folder() + "\""));
}

}  // namespace
