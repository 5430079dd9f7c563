// folioset-cli against the file system: an output folder it may not write
// to, an output that exists already, a missing folder, and a kill in the
// middle of an import, which leaves the old index or the new one whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <vector>

#include "cli/commandline.h"
#include "cli_run.h"
#include "file_faults.h"
#include "fixtures.h"
#include "platform/files.h"
#include "store/store.h"

namespace {

class CliFilesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Open to every user: the read-only test runs the tool as nobody.
    ::chmod(folder.path().c_str(), 0755);
    Write("a.idx", fixture::IdxBytes({fixture::Item("Zoo"), fixture::Item("Ant")}));
    Write("a.csv",
          "title,authors,category,source,page,comment,on_loan,deleted\r\nNew,,,,1,,,0\r\n");
  }
  std::string Path(const std::string& name) const { return folder / name; }
  void Write(const std::string& name, const std::string& bytes) const {
    fixture::WriteFile(Path(name), bytes);
    ::chmod(Path(name).c_str(), 0644);
  }
  std::string Read(const std::string& name) const { return fixture::ReadFile(Path(name)); }
  bool Exists(const std::string& name) const { return std::filesystem::exists(Path(name)); }
  cli_run::Result Cli(const std::vector<std::string>& args, bool asNobody = false) const {
    return cli_run::Run(args, folder.path(), asNobody);
  }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
      names.push_back(entry.path().filename().string());
    }
    std::sort(names.begin(), names.end());
    return names;
  }

  fixture::TempFolder folder;
};

// Each command that can write a file, with "OUT" standing where a test puts its own output name.
const std::vector<std::vector<std::string>> kWritingCommands = {
    {"import", "a.csv", "--output", "OUT"},
    {"export", "a.idx", "--output", "OUT"},
    {"sort", "a.idx", "--by", "title", "--output", "OUT"},
};

// Takes the arguments by value, so the shared table keeps its "OUT" for the next test.
std::vector<std::string> WithOutput(std::vector<std::string> args, const std::string& output) {
  for (std::string& arg : args) {
    if (arg == "OUT") arg = output;
  }
  return args;
}

TEST_F(CliFilesTest, AFolderThatTakesNoFilesIsRefusedAndNothingIsLeft) {
  std::filesystem::create_directory(Path("ro"));
  ::chmod(Path("ro").c_str(), 0555);
  for (const auto& command : kWritingCommands) {
    // Runs as nobody because permission bits do not hold root back. The inputs stay readable, so
    // the refusal can only concern the output folder.
    cli_run::Result result = Cli(WithOutput(command, "ro/out"), true);
    EXPECT_EQ(result.status, 1) << command[0] << ": " << result.err;
    EXPECT_EQ(result.err, "folioset-cli: ro/out: Permission denied\n") << command[0];
    // The folder must be empty as well, which rules out a temporary file left beside the output.
    EXPECT_TRUE(std::filesystem::is_empty(Path("ro"))) << command[0];
  }
  for (const auto& command : kWritingCommands) {
    cli_run::Result result = Cli(WithOutput(command, "missing/out"));
    EXPECT_EQ(result.status, 1) << command[0];
    EXPECT_EQ(result.err, "folioset-cli: missing/out: No such file or directory\n") << command[0];
  }
}

TEST_F(CliFilesTest, AnExistingOutputIsKeptUnlessForced) {
  for (const auto& command : kWritingCommands) {
    // Written anew in each round, since the forced run of the command before has replaced it.
    Write("out", "older");
    cli_run::Result refused = Cli(WithOutput(command, "out"));
    EXPECT_EQ(refused.status, 1) << command[0];
    EXPECT_EQ(refused.err, "folioset-cli: out: exists already (--force replaces it)\n");
    EXPECT_EQ(Read("out"), "older") << command[0];
    std::vector<std::string> forced = WithOutput(command, "out");
    forced.push_back("--force");
    cli_run::Result replaced = Cli(forced);
    EXPECT_EQ(replaced.status, 0) << command[0] << ": " << replaced.err;
    EXPECT_NE(Read("out"), "older") << command[0];
  }
  // The list has no "a.id_" and no temporary file: --force alone replaces the output without
  // making a backup.
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.csv", "a.idx", "out"}));
  // Asked for, the old index becomes the backup, as Write makes it.
  const std::string old = Read("a.idx");
  ASSERT_EQ(Cli({"import", "a.csv", "--output", "a.idx", "--force", "--backup"}).status, 0);
  EXPECT_EQ(Read("a.id_"), old);
  EXPECT_EQ(Read("a.idx"), fixture::IdxBytes({ComposeItem("New", "", "", "", "   1", "", "")}));
}

// Runs the command line in this process, so that the file layer's hook can
// act between sort's reading and its writing; the exit status and what went
// to the standard error.
cli_run::Result RunHere(std::vector<std::string> args) {
  args.insert(args.begin(), "folioset-cli");
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  ::testing::internal::CaptureStderr();
  cli_run::Result result;
  result.status = RunCommandLine(argv);
  result.err = ::testing::internal::GetCapturedStderr();
  return result;
}

// What another program does to the index at a step of sort's on it: at
// the look just before it writes (Stat), or once the temporary is written,
// at its sync, before the rename (Sync).
std::string g_watchedPath;
platform::FileStep g_watchedStep = platform::FileStep::Stat;
void (*g_otherProgram)(const std::string& path) = nullptr;
int ActAtTheStep(platform::FileStep step, std::string_view path) {
  if (step == g_watchedStep && path == g_watchedPath && g_otherProgram != nullptr) {
    auto act = g_otherProgram;
    g_otherProgram = nullptr;
    act(g_watchedPath);
  }
  return 0;
}

const std::string kOtherVersion =
    fixture::IdxBytes({fixture::Item("Written"), fixture::Item("at"), fixture::Item("work")});

// sort reads FILE and writes it back: a change another program made in
// between would be lost, so it is refused unless --force. A touch is no
// change, and --output never looks.
TEST_F(CliFilesTest, SortRefusesToWriteOverAChangeMadeSinceItRead) {
  struct Case {
    const char* name;
    void (*otherProgram)(const std::string& path);
    std::vector<std::string> options;
    int status;
    std::string err;
    bool sorted;  // FILE holds the sorted index after
  };
  auto rewrite = [](const std::string& path) { fixture::WriteFile(path, kOtherVersion); };
  auto touch = [](const std::string& path) { ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0); };
  const std::string index = Path("a.idx");
  const std::string sorted = fixture::IdxBytes({fixture::Item("Ant"), fixture::Item("Zoo")});
  const Case cases[] = {
      {"rewritten",
       rewrite,
       {},
       1,
       "folioset-cli: " + index + ": changed since it was read (--force writes over it)\n",
       false},
      {"rewritten, forced", rewrite, {"--force"}, 0, "", true},
      {"touched", touch, {}, 0, "", true},
      {"left alone", nullptr, {}, 0, "", true},
  };
  g_watchedStep = platform::FileStep::Stat;
  platform::SetFileFaultHook(ActAtTheStep);
  for (const Case& c : cases) {
    Write("a.idx", fixture::IdxBytes({fixture::Item("Zoo"), fixture::Item("Ant")}));
    g_watchedPath = index;
    g_otherProgram = c.otherProgram;
    std::vector<std::string> args = {"sort", index, "--by", "title"};
    args.insert(args.end(), c.options.begin(), c.options.end());
    cli_run::Result result = RunHere(args);
    EXPECT_EQ(result.status, c.status) << c.name << ": " << result.err;
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_EQ(Read("a.idx"), c.sorted ? sorted : kOtherVersion) << c.name;
  }
  // Written elsewhere, FILE is not looked at again.
  g_otherProgram = rewrite;
  EXPECT_EQ(RunHere({"sort", index, "--by", "title", "--output", Path("out.idx")}).status, 0);
  EXPECT_EQ(Read("out.idx"), sorted);
  platform::SetFileFaultHook(nullptr);
  g_otherProgram = nullptr;
}

// sort looks at FILE last immediately before its rename: a change made
// while the new file is written is refused too, with or without a backup,
// the other version left in place and no temporary beside it; a touch is
// still no change.
TEST_F(CliFilesTest, SortRefusesAChangeMadeWhileItWrites) {
  auto rewrite = [](const std::string& path) { fixture::WriteFile(path, kOtherVersion); };
  auto touch = [](const std::string& path) { ::utimensat(AT_FDCWD, path.c_str(), nullptr, 0); };
  const std::string index = Path("a.idx");
  const std::string sorted = fixture::IdxBytes({fixture::Item("Ant"), fixture::Item("Zoo")});
  struct Case {
    const char* name;
    void (*otherProgram)(const std::string& path);
    bool backup;
    bool refused;
  };
  const Case cases[] = {
      {"rewritten", rewrite, false, true},
      {"rewritten, backing up", rewrite, true, true},
      {"touched", touch, false, false},
  };
  g_watchedStep = platform::FileStep::Sync;
  platform::SetFileFaultHook(ActAtTheStep);
  for (const Case& c : cases) {
    std::filesystem::remove(Path("a.id_"));
    Write("a.idx", fixture::IdxBytes({fixture::Item("Zoo"), fixture::Item("Ant")}));
    g_watchedPath = index;
    g_otherProgram = c.otherProgram;
    std::vector<std::string> args = {"sort", index, "--by", "title"};
    if (c.backup) args.push_back("--backup");
    cli_run::Result result = RunHere(args);
    EXPECT_EQ(g_otherProgram, nullptr) << c.name << ": the other program acted";
    EXPECT_EQ(result.status, c.refused ? 1 : 0) << c.name << ": " << result.err;
    EXPECT_EQ(result.err, c.refused ? "folioset-cli: " + index +
                                          ": changed since it was read (--force writes over it)\n"
                                    : "")
        << c.name;
    EXPECT_EQ(Read("a.idx"), c.refused ? kOtherVersion : sorted) << c.name;
    std::vector<std::string> names = Names();
    names.erase(std::remove(names.begin(), names.end(), "a.id_"), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"a.csv", "a.idx"})) << c.name;
  }
  platform::SetFileFaultHook(nullptr);
  g_otherProgram = nullptr;
}

// 10001 rows: long enough to be killed while it reads, builds or writes.
std::string LargeCsv() {
  std::string csv = "title,authors,category,source,page,comment,on_loan,deleted\r\n";
  for (int i = 1; i <= kMaxCapacity + 1; ++i) {
    csv += "Article " + std::to_string(i) + ",An author,Nature,A review," +
           std::to_string(i % 900) + ",A comment of some length on article " + std::to_string(i) +
           ",,0\r\n";
  }
  return csv;
}

TEST_F(CliFilesTest, AKilledImportLeavesTheOldIndexOrTheNewOneWhole) {
  Write("big.csv", LargeCsv());
  ASSERT_EQ(Cli({"import", "big.csv", "--output", "new.idx"}).status, 0);
  const std::string fresh = Read("new.idx");
  const std::string old = Read("a.idx");
  for (int delay_us : {0, 500, 1000, 2000, 3000, 4000, 6000, 8000, 12000, 16000, 25000, 40000}) {
    Write("a.idx", old);
    int pid = cli_run::Start({"import", "big.csv", "--output", "a.idx", "--force"}, folder.path());
    ::usleep(static_cast<useconds_t>(delay_us));
    ::kill(pid, SIGKILL);
    ::waitpid(pid, nullptr, 0);
    const std::string now = Read("a.idx");
    EXPECT_TRUE(now == old || now == fresh)
        << "killed after " << delay_us << " us: " << now.size() << " bytes";
  }
  // Whatever a kill left, the next import removes it.
  ASSERT_EQ(Cli({"import", "big.csv", "--output", "a.idx", "--force"}).status, 0);
  EXPECT_EQ(Read("a.idx"), fresh);
  EXPECT_EQ(Names(), (std::vector<std::string>{"a.csv", "a.idx", "big.csv", "new.idx"}));
}

// A large import goes to its temporary as it is read: a refusal late in it
// (a repeat of a row long written there, a row too many) still leaves
// nothing, and names the rows as a short one does.
TEST_F(CliFilesTest, ALargeImportRefusedLateLeavesNothing) {
  const std::string csv = LargeCsv();
  struct Case {
    const char* name;
    std::string csv;
    std::string err;
  };
  const std::size_t lastRow = csv.rfind("Article ");
  std::string repeated = csv.substr(0, lastRow);
  repeated += "ARTICLE 2,An author,Nature,A review,2,Another comment,,0\r\n";
  const Case cases[] = {
      {"a repeat", repeated,
       "folioset-cli: big.csv:10002:1: row 10001 repeats row 2 (Title to Page, letter case "
       "aside), which Input refuses\n"},
      {"a row too many", csv + "One more,,,,,,,0\r\n",
       "folioset-cli: big.csv:10003:1: row 10002: more than 10001 items, the most an index "
       "holds at capacity 10000\n"},
  };
  for (const Case& c : cases) {
    Write("big.csv", c.csv);
    cli_run::Result refused = Cli({"import", "big.csv", "--output", "new.idx"});
    EXPECT_EQ(refused.status, 1) << c.name;
    EXPECT_EQ(refused.err, c.err) << c.name;
    EXPECT_EQ(Names(), (std::vector<std::string>{"a.csv", "a.idx", "big.csv"})) << c.name;
  }
}

// A link in a sticky folder that every user may write to, such as the
// system's temporary folder, or that its group may write to, is followed
// only when it is the user's own or the folder owner's: another user's
// link would make the tool write any file of the user's.
TEST_F(CliFilesTest, AnotherUsersLinkInAStickyFolderIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs root to make links of other users";
  constexpr uid_t kNobody = 65534, kRoot = 0, kStranger = 4321;
  constexpr gid_t kNoGroup = 65534;
  std::filesystem::create_directory(Path("shared"));
  std::filesystem::create_directory(Path("home"));
  ASSERT_EQ(::chown(Path("home").c_str(), kNobody, kNobody), 0);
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
    ASSERT_EQ(::chown(Path("shared").c_str(), kRoot, kNoGroup), 0);
    ASSERT_EQ(::chmod(Path("shared").c_str(), folderMode), 0);
    for (const Case& c : cases) {
      for (const auto& command : kWritingCommands) {
        const std::string label = std::string(c.name) + ", " + command[0] +
                                  (folderMode == 01777 ? ", every user's folder" : ", its group's");
        const std::string link = Path("shared/out"), target = Path("home/target");
        std::filesystem::remove(link);
        std::filesystem::remove(target);
        std::filesystem::create_symlink(target, link);
        ASSERT_EQ(::lchown(link.c_str(), c.linkOwner, c.linkOwner), 0);
        cli_run::Result result = Cli(WithOutput(command, "shared/out"), true);
        EXPECT_EQ(result.status, c.followed ? 0 : 1) << label;
        EXPECT_EQ(result.err, c.followed ? "" : "folioset-cli: shared/out: Permission denied\n")
            << label;
        EXPECT_EQ(Exists("home/target"), c.followed) << label;
        EXPECT_TRUE(std::filesystem::is_symlink(link)) << label;
      }
    }
  }
}

}  // namespace
