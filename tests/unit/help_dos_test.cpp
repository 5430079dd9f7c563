// The Help rows and the DOS prompt on the scripted platform: which page the
// viewer is asked for, the message of a missing manual, and which terminal
// and shell are started in which folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "fixtures.h"
#include "platform/system.h"
#include "script.h"
#include "session_test.h"

namespace {

using ::testing::ElementsAre;
using ::testing::EndsWith;
using ::testing::IsEmpty;

// Runs the program through the scripted platform and compares the log of what it did with an
// expected list. A test sets up files and config, calls Begin, queues commands or keys, calls Run
// and then reads the log. Where the log of start-up would get in the way, StartupLines measures it
// with an idle run and After leaves it out. StartupLines begins scripts of its own, so it has to
// come before a test queues input.
class HelpDosTest : public SessionTest {
 protected:
  // What a command did after start-up: sounds, the viewer, started
  // programs, message boxes, the status texts and timed waits.
  std::vector<std::string> After(int startupLines) {
    std::vector<std::string> lines =
        script::Lines({"sound", "help", "start", "msgbox", "wait", "text"});
    std::vector<std::string> out;
    for (std::size_t n = startupLines; n < lines.size(); ++n) {
      // rfind with position 0 only tests the start of the line. Lines of other kinds all pass,
      // while a text line passes only if it holds the position (7,387).
      bool status = lines[n].rfind("text", 0) != 0 || lines[n].find("(7,387)") != std::string::npos;
      if (status) out.push_back(lines[n]);
    }
    return out;
  }
  // The number of those lines start-up alone gives.
  int StartupLines() {
    script::Begin(config);
    script::Run();
    int count = static_cast<int>(After(0).size());
    // Begins again so that a test can queue input straight after this call, as
    // NoTerminalIsNoReportAndTheProgramGoesOn does.
    script::Begin(config);
    return count;
  }
};

TEST_F(HelpDosTest, HelpRowsOpenTheViewerOnTheirPage) {
  fixture::WriteFile(folder / "Folio.hlp", "FOLIOSET HELP 1\n== contents | Contents\n");
  struct Row {
    int id;
    platform::CommandSource source;
    const char* page;
  };
  // Each page is reached by a command number and by its letter in either case; 913 is the one row
  // sent from the toolbar.
  const Row rows[] = {{30, platform::CommandSource::Menu, "contents"},
                      {913, platform::CommandSource::Toolbar, "contents"},
                      {'C', platform::CommandSource::Menu, "contents"},
                      {'c', platform::CommandSource::Menu, "contents"},
                      {31, platform::CommandSource::Menu, "using-help"},
                      {'H', platform::CommandSource::Menu, "using-help"},
                      {'h', platform::CommandSource::Menu, "using-help"}};
  const int startup = StartupLines();
  for (const Row& row : rows) {
    script::Begin(config);
    script::Command(row.id, row.source);
    script::Char('z');  // the program is back in its loop: Size answers
    script::Run();
    // The last three lines come from the queued 'z'. They show that opening the viewer did not end
    // the run or swallow the next key. The slash binds tighter than the plus, so the path is built
    // before the texts are joined.
    EXPECT_THAT(
        After(startup),
        ElementsAre("sound WAVE_1", "help main \"" + folder / "Folio.hlp" + "\" " + row.page,
                    "sound WAVE_2", EndsWith("\"Size - No data in memory!\""), "wait 1925ms"))
        << "command " << row.id << "\n"
        << script::Dump();
  }
}

TEST_F(HelpDosTest, WithoutTheManualTheStatusLineSaysSoAndNoViewerOpens) {
  const int startup = StartupLines();
  // Absent, and a folder in its place: neither is a file the viewer could show.
  for (bool folderInItsPlace : {false, true}) {
    // The order of the two passes matters: the folder stays once made, so the absent case has to
    // run first.
    if (folderInItsPlace) {
      ASSERT_EQ(mkdir((folder / "Folio.hlp").c_str(), 0700), 0);
    }
    for (int id : {30, 31}) {
      script::Begin(config);
      script::Command(id);
      script::Run();
      // ElementsAre matches the whole list, so a help line or a WAVE_1 before the message would
      // fail. EndsWith leaves the start of the text line open.
      EXPECT_THAT(After(startup),
                  ElementsAre("sound WAVE_2",
                              EndsWith("#800000 on #C0C0C0 prefix \"Can't find Folio.hlp!\""),
                              "wait 1925ms"))
          << "command " << id << (folderInItsPlace ? " with a folder" : "") << "\n"
          << script::Dump();
    }
  }
}

// The process's working folder counts, not the folder the file jobs use.
TEST_F(HelpDosTest, TheManualAndThePromptFollowTheWorkingFolder) {
  fixture::TempFolder other;
  fixture::WriteFile(other / "Folio.hlp", "FOLIOSET HELP 1\n== contents | Contents\n");
  config.startablePrograms = {"x-terminal-emulator"};
  config.environment = {{"SHELL", "/bin/bash"}};
  script::Begin(config);
  // Queued ahead of both keys, so the folder changes after start-up settings are given but before
  // either command runs.
  script::Do([&] { platform::SetWorkingFolder(other.path()); });
  script::Char('c');
  script::Char('o');
  script::Run();
  // Covers the whole run without After, so it also shows that start-up opens no viewer and starts
  // no program.
  EXPECT_THAT(script::Lines({"help", "start"}),
              ElementsAre("help main \"" + other / "Folio.hlp" + "\" contents",
                          "start \"x-terminal-emulator\" \"-e\" \"/bin/bash\" in \"" +
                              other.path() + "\" -> started"));
}

// Without a manual in the working folder, Help shows the one installed
// beside the program (share/folioset/ under the folder above the
// executable's); the working folder's comes first; with neither, or when
// the system cannot tell where the executable lies, the status line says
// it cannot find the manual.
TEST_F(HelpDosTest, WithoutTheWorkingFoldersManualHelpShowsTheInstalledOne) {
  fixture::TempFolder prefix;
  ASSERT_EQ(mkdir((prefix / "bin").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((prefix / "share").c_str(), 0700), 0);
  ASSERT_EQ(mkdir((prefix / "share/folioset").c_str(), 0700), 0);
  const std::string installed = prefix / "share/folioset/Folio.hlp";
  const std::string here = folder / "Folio.hlp";
  struct Case {
    const char* what;
    bool inWorkingFolder;
    bool installedBesideTheProgram;
    std::string executableFolder;
    std::string shown;  // empty: "Can't find Folio.hlp!"
  };
  const Case cases[] = {
      {"only installed", false, true, prefix / "bin/", installed},
      {"both", true, true, prefix / "bin/", here},
      {"only in the working folder", true, false, prefix / "bin/", here},
      {"neither", false, false, prefix / "bin/", ""},
      {"installed, the executable's folder unknown", false, true, "", ""},
  };
  const int startup = StartupLines();
  for (const Case& c : cases) {
    std::remove(here.c_str());
    std::remove(installed.c_str());
    const std::string manual = "FOLIOSET HELP 1\n== contents | Contents\n";
    if (c.inWorkingFolder) fixture::WriteFile(here, manual);
    if (c.installedBesideTheProgram) fixture::WriteFile(installed, manual);
    config.executableFolder = c.executableFolder;
    script::Begin(config);
    script::Command(30);
    script::Run();
    if (c.shown.empty()) {
      EXPECT_THAT(After(startup),
                  ElementsAre("sound WAVE_2", EndsWith("\"Can't find Folio.hlp!\""), "wait 1925ms"))
          << c.what;
    } else {
      EXPECT_THAT(After(startup),
                  ElementsAre("sound WAVE_1", "help main \"" + c.shown + "\" contents"))
          << c.what;
    }
  }
}

TEST_F(HelpDosTest, DosRowsStartTheUsersShellInTheFirstTerminalThatStarts) {
  struct Case {
    std::set<std::string> startable;
    std::map<std::string, std::string> environment;
    std::vector<std::string> starts;  // terminal, shell, outcome
  };
  const std::string in = " in \"" + folder.path() + "\"";
  // The expected starts list failed attempts too. With only xterm startable, x-terminal-emulator
  // is tried first and logged as failed, then xterm gets the same shell and folder.
  const Case cases[] = {
      {{"x-terminal-emulator", "xterm"},
       {{"SHELL", "/usr/bin/zsh"}},
       {"start \"x-terminal-emulator\" \"-e\" \"/usr/bin/zsh\"" + in + " -> started"}},
      {{"xterm"},
       {{"SHELL", "/usr/bin/zsh"}},
       {"start \"x-terminal-emulator\" \"-e\" \"/usr/bin/zsh\"" + in + " -> failed",
        "start \"xterm\" \"-e\" \"/usr/bin/zsh\"" + in + " -> started"}},
      // No shell named, or an empty name: the system's own.
      {{"xterm"},
       {},
       {"start \"x-terminal-emulator\" \"-e\" \"/bin/sh\"" + in + " -> failed",
        "start \"xterm\" \"-e\" \"/bin/sh\"" + in + " -> started"}},
      {{"x-terminal-emulator"},
       {{"SHELL", ""}},
       {"start \"x-terminal-emulator\" \"-e\" \"/bin/sh\"" + in + " -> started"}},
  };
  for (const Case& c : cases) {
    // The letters are turned into int because a braced list in a range-for needs a single element
    // type.
    for (int id : {33, 911, int{'O'}, int{'o'}}) {
      config.startablePrograms = c.startable;
      config.environment = c.environment;
      script::Begin(config);
      script::Command(id);
      script::Run();
      // An exact match: once x-terminal-emulator has started, an attempt with xterm would be one
      // line too many.
      EXPECT_THAT(script::Lines({"start"}), ::testing::ElementsAreArray(c.starts))
          << "command " << id;
      EXPECT_EQ(script::LastLine("sound"), "sound WAVE_1") << "command " << id;
    }
  }
}

// No startable program and no SHELL are set here, so both terminals fail with /bin/sh. The space
// afterwards proves that the program still takes commands.
TEST_F(HelpDosTest, NoTerminalIsNoReportAndTheProgramGoesOn) {
  const int startup = StartupLines();
  script::Char('O');
  script::Char(' ');  // About: the next command runs
  script::Run();
  std::vector<std::string> after = After(startup);
  // Stops the test before begin() + 3 could run past the end of a shorter list.
  ASSERT_GE(after.size(), 3u) << script::Dump();
  EXPECT_THAT(
      std::vector<std::string>(after.begin(), after.begin() + 3),
      ElementsAre("sound WAVE_1", EndsWith("\"/bin/sh\" in \"" + folder.path() + "\" -> failed"),
                  EndsWith("\"/bin/sh\" in \"" + folder.path() + "\" -> failed")));
  // The one line left is the sound of the About command; a sound, status text or wait caused by
  // the failed starts would show up here.
  EXPECT_THAT(std::vector<std::string>(after.begin() + 3, after.end()),
              ElementsAre("sound WAVE_1"));
  EXPECT_THAT(script::Lines({"msgbox"}), IsEmpty());
  EXPECT_EQ(script::LastLine("about"),
            "about main \"Folioset for Windows v1.11\" \"[Max Titles: 10000]\" icon");
}

}  // namespace
