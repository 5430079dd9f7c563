// folioset-cli with the habits of command-line tools: --version and help,
// "-" as the standard input and output, pipes and FIFOs read with the
// bound of files, field names in any letter case, and the bash completion
// offering what the commands take.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli/commandline.h"
#include "cli/fieldnames.h"
#include "cli_folder.h"
#include "cli_run.h"
#include "fixtures.h"
#include "store/format.h"
#include "store/slotsort.h"

namespace {

constexpr char kCsv[] =
    "title,authors,category,source,page,comment,on_loan,deleted\r\n"
    "Zoo,Keeper,Nature,Review,12,,,0\r\nAnt,Hill,Nature,Review,3,,,0\r\n";

class CliConventionsTest : public CliFolderTest {
 protected:
  void SetUp() override {
    for (const char* title : {"Zoo", "ant", "Bee"}) {
      items.push_back(ComposeItem(title, std::string("By ") + title, "", "", "   1", "", ""));
    }
    index = fixture::IdxBytes(items);
    Write("a.idx", index);
  }

  std::vector<IndexItem> items;
  std::string index;
};

TEST_F(CliConventionsTest, VersionAndHelp) {
  cli_run::Result version = Cli({"--version"});
  EXPECT_EQ(version.status, 0);
  EXPECT_EQ(version.out, "folioset-cli " FOLIOSET_VERSION "\n");
  EXPECT_EQ(Cli({"help"}).out, Cli({"--help"}).out);
  EXPECT_NE(Cli({"help"}).out.find("folioset-cli --version"), std::string::npos);
  for (const CommandSpec* command : Commands()) {
    const std::string name(command->name);
    cli_run::Result help = Cli({"help", name});
    EXPECT_EQ(help.status, 0) << name;
    EXPECT_EQ(help.out, Cli({name, "--help"}).out) << name;
    EXPECT_TRUE(help.out.starts_with("Usage: folioset-cli " + name)) << name;
  }
  cli_run::Result unknown = Cli({"help", "fold"});
  EXPECT_EQ(unknown.status, 2);
  EXPECT_EQ(unknown.err, "folioset-cli: no command \"fold\"\nTry 'folioset-cli --help'.\n");
  EXPECT_EQ(Cli({"help", "check", "list"}).status, 2);
}

// Every command that reads takes "-" for the standard input, here a pipe,
// and every --output takes "-" for the standard output.
TEST_F(CliConventionsTest, DashIsTheStandardInputAndOutput) {
  const std::string exported = Cli({"export", "a.idx"}).out;
  ASSERT_FALSE(exported.empty());
  Write("a.csv", exported);
  IndexStore sorted(kMaxCapacity);
  for (const IndexItem& item : items) sorted.AppendItem(item);
  SortItems(sorted, 0, SortOrder::Ascending);
  struct Case {
    std::vector<std::string> args;
    std::string input;  // piped; none when empty
    std::string out;
  };
  const Case cases[] = {
      {{"export", "-"}, index, exported},
      {{"export", "a.idx", "--output", "-"}, "", exported},
      {{"export", "-", "--output", "-"}, index, exported},
      {{"check", "-"}, index, "items: 3\ndeleted: 0\nduplicates: 0\n"},
      {{"list", "-"}, index, Cli({"list", "a.idx"}).out},
      {{"find", "-", "title", "zoo"}, index, Cli({"find", "a.idx", "title", "zoo"}).out},
      {{"import", "-", "--output", "-"}, exported, index},
      {{"import", "a.csv", "--output", "-"}, "", index},
      {{"sort", "-", "--by", "title"}, index, FormatIndexFile(sorted)},
      {{"sort", "a.idx", "--by", "title", "--output", "-"}, "", FormatIndexFile(sorted)},
      {{"merge", "a.idx", "-", "a.idx", "--output", "-"}, index, index},
  };
  for (const Case& c : cases) {
    cli_run::Result result = c.input.empty() ? Cli(c.args) : Piped(c.args, c.input);
    EXPECT_EQ(result.status, 0) << c.args[0] << " " << c.args[1] << ": " << result.err;
    EXPECT_EQ(result.out, c.out) << c.args[0] << " " << c.args[1];
  }
  EXPECT_FALSE(Exists("-")) << "a file named \"-\" was made";
  EXPECT_EQ(Read("a.idx"), index);
  ASSERT_EQ(Piped({"import", "-", "--output", "b.idx"}, exported).status, 0);
  EXPECT_EQ(Read("b.idx"), index);
  cli_run::Result empty = Piped({"check", "-"}, "");
  EXPECT_EQ(empty.status, 1);
  EXPECT_EQ(empty.err, "folioset-cli: standard input: empty: there is no item in it\n");
  cli_run::Result one = Piped({"sort", "-", "--by", "title"}, fixture::IdxBytes({items[0]}));
  EXPECT_EQ(one.err, "folioset-cli: standard input: needs at least 2 items to sort\n");
}

// A standard output that cannot be written fails the command with the
// write's own reason, as other tools give it: a full device, and a pipe
// whose reader has gone while SIGPIPE is ignored.
TEST_F(CliConventionsTest, AWriteErrorGivesItsReason) {
  using Runner = cli_run::Result (*)(const std::vector<std::string>&, const std::string&);
  const struct {
    const char* name;
    Runner run;
    const char* reason;
  } outputs[] = {
      {"/dev/full", cli_run::RunIntoFullDevice, "No space left on device"},
      {"a closed pipe", cli_run::RunIntoClosedPipe, "Broken pipe"},
  };
  const std::vector<std::string> commands[] = {
      {"export", "a.idx"},
      {"export", "a.idx", "--format", "ris", "--output", "-"},
      {"export", "a.idx", "--format", "jsonl"},
      {"list", "a.idx"},
      {"check", "a.idx"},
      {"sort", "a.idx", "--by", "title", "--output", "-"},
      {"help", "import"},
      {"--version"},
  };
  for (const auto& output : outputs) {
    for (const std::vector<std::string>& args : commands) {
      cli_run::Result result = output.run(args, folder.path());
      EXPECT_EQ(result.status, 1) << output.name << ": " << args[0];
      EXPECT_EQ(result.err, "folioset-cli: standard output: " + std::string(output.reason) + "\n")
          << output.name << ": " << args[0] << " " << args.back();
    }
  }
}

// A FIFO is read as its writer gives it, as a shell's <(...) gives one.
TEST_F(CliConventionsTest, AFifoIsRead) {
  for (const std::string name : {"index.fifo", "csv.fifo"}) {
    ASSERT_EQ(::mkfifo(Path(name).c_str(), 0600), 0);
  }
  std::thread writer([this] {
    fixture::WriteFile(Path("index.fifo"), index);
    fixture::WriteFile(Path("csv.fifo"), kCsv);
  });
  cli_run::Result check = Cli({"check", "index.fifo"});
  cli_run::Result import = Cli({"import", "csv.fifo", "--output", "c.idx"});
  writer.join();
  EXPECT_EQ(check.status, 0) << check.err;
  EXPECT_EQ(check.out, "items: 3\ndeleted: 0\nduplicates: 0\n");
  EXPECT_EQ(import.status, 0) << import.err;
  EXPECT_EQ(Read("c.idx").size(), 2u * kLineLength);
  // Anything else that is no ordinary file is still refused.
  cli_run::Result device = Cli({"import", "/dev/zero", "--output", "d.idx"});
  EXPECT_EQ(device.status, 1);
  EXPECT_EQ(device.err, "folioset-cli: /dev/zero: Not a regular file\n");
}

// A pipe gives no size: no more is read than a file could usefully hold,
// and the command ends without waiting for the rest.
TEST_F(CliConventionsTest, APipeIsReadNoFurtherThanAFile) {
  const std::string many = fixture::IdxBytes(fixture::Items(2000));
  cli_run::Result index = Piped({"check", "-", "--capacity", "1"}, many + many);
  EXPECT_EQ(index.status, 1);
  EXPECT_EQ(index.err,
            "folioset-cli: standard input:3:1: more than 2 items, the most an index holds at "
            "capacity 1\n");
  // At capacity 0 the text of one item may take 4096 bytes, and 64 KiB go
  // to what lies around the items.
  const std::string longCsv = std::string("title\r\n") + std::string(70000, 'x') + "\r\n";
  cli_run::Result csv =
      Piped({"import", "-", "--output", "e.idx", "--capacity", "0"}, longCsv + longCsv);
  EXPECT_EQ(csv.status, 1);
  EXPECT_EQ(csv.err,
            "folioset-cli: standard input: longer than 69632 bytes, more than the index it would "
            "make can hold\n");
  Write("long.csv", longCsv);
  EXPECT_EQ(Cli({"import", "long.csv", "--output", "e.idx", "--capacity", "0"}).err,
            "folioset-cli: long.csv: longer than 69632 bytes, more than the index it would make "
            "can hold\n");
  EXPECT_FALSE(Exists("e.idx"));
}

TEST_F(CliConventionsTest, FieldNamesMatchInAnyLetterCase) {
  EXPECT_EQ(Cli({"find", "a.idx", "TITLE", "zoo"}).out, Cli({"find", "a.idx", "title", "zoo"}).out);
  EXPECT_EQ(Cli({"find", "a.idx", "Everything", "by bee"}).out.substr(0, 8), "   3 Bee");
  ASSERT_EQ(Cli({"sort", "a.idx", "--by", "Authors", "--output", "s.idx"}).status, 0);
  ASSERT_EQ(Cli({"sort", "a.idx", "--by", "authors", "--output", "t.idx"}).status, 0);
  EXPECT_EQ(Read("s.idx"), Read("t.idx"));
  cli_run::Result wrong = Cli({"sort", "a.idx", "--by", "page"});
  EXPECT_EQ(wrong.status, 2);
  EXPECT_TRUE(
      wrong.err.starts_with("folioset-cli: sort: --by takes title, authors, category or source\n"))
      << wrong.err;
}

// What bash prints for the script, its errors too.
std::string BashOutput(const std::string& script) {
  fixture::TempFolder scratch;
  fixture::WriteFile(scratch / "line.sh", script);
  FILE* shell = ::popen(("cd '" + scratch.path() + "' && bash line.sh 2>&1").c_str(), "r");
  std::string out;
  char buffer[4096];
  while (std::size_t got = std::fread(buffer, 1, sizeof buffer, shell)) out.append(buffer, got);
  ::pclose(shell);
  return out;
}

// What bash completion offers after the words typed, the last being the
// one completed.
std::set<std::string> Offered(const std::vector<std::string>& words) {
  std::string line = "source '" FOLIOSET_COMPLETION "'; COMP_WORDS=(";
  for (const std::string& word : words) line += "'" + word + "' ";
  line += "); COMP_CWORD=" + std::to_string(words.size() - 1) +
          "; _folioset_cli; printf '%s\\n' \"${COMPREPLY[@]}\"";
  const std::string out = BashOutput(line);
  std::set<std::string> offered;
  std::istringstream lines(out);
  for (std::string word; std::getline(lines, word);) {
    if (!word.empty()) offered.insert(word);
  }
  return offered;
}

std::set<std::string> Names(FieldUse use) {
  std::set<std::string> names;
  for (const FieldName& field : FieldNames()) {
    if ((field.uses & use) != 0) names.emplace(field.name);
  }
  return names;
}

TEST_F(CliConventionsTest, BashCompletionOffersWhatTheCommandsTake) {
  EXPECT_EQ(std::system("bash -n '" FOLIOSET_COMPLETION "'"), 0);
  EXPECT_EQ(Offered({"folioset-cli", "s"}), (std::set<std::string>{"sort"}));
  std::set<std::string> commands = {"help", "--help", "--version"};
  for (const CommandSpec* command : Commands()) commands.emplace(command->name);
  EXPECT_EQ(Offered({"folioset-cli", ""}), commands);
  EXPECT_EQ(Offered({"folioset-cli", "help", ""}).size(), commands.size() - 2);
  for (const CommandSpec* command : Commands()) {
    std::set<std::string> options = {"--help"};
    for (const OptionSpec& option : command->options) options.emplace(option.name);
    EXPECT_EQ(Offered({"folioset-cli", std::string(command->name), "x", "--"}), options)
        << command->name;
  }
  EXPECT_EQ(Offered({"folioset-cli", "find", "a.idx", ""}), Names(kSearchName));
  EXPECT_EQ(Offered({"folioset-cli", "find", "--capacity", "5", "a.idx", "c"}),
            (std::set<std::string>{"category", "comment"}));
  EXPECT_EQ(Offered({"folioset-cli", "sort", "a.idx", "--by", ""}), Names(kSortKey));
  EXPECT_EQ(Offered({"folioset-cli", "export", "a.idx", "--format", ""}),
            (std::set<std::string>{"csv", "ris", "jsonl", "ods", "xlsx"}));
  EXPECT_EQ(Offered({"folioset-cli", "import", "a.ods", "--format", ""}),
            (std::set<std::string>{"csv", "ris", "jsonl", "ods", "xlsx"}));
  // Each delimiter offered, put on the command line as completion puts it,
  // is the one word the option takes: a bare ";" would end the command.
  const std::set<std::string> delimiters =
      Offered({"folioset-cli", "import", "a.csv", "--delimiter", ""});
  EXPECT_EQ(delimiters, (std::set<std::string>{"auto", ",", "\\;", "tab"}));
  for (const std::string& word : delimiters) {
    std::string taken = word == "\\;" ? ";" : word;
    EXPECT_EQ(BashOutput("printf '<%s>' --delimiter " + word + " end"),
              "<--delimiter><" + taken + "><end>")
        << word;
  }
  EXPECT_EQ(Offered({"folioset-cli", "import", "a.csv", "--delimiter", "t"}),
            std::set<std::string>{"tab"});
  // File names where a file goes.
  const std::string typed = folder.path() + "a.i";
  EXPECT_EQ(Offered({"folioset-cli", "check", typed}), (std::set<std::string>{typed + "dx"}));
  // recover offers the kept recovery copies by name, but not for --output.
  const std::string copies = folder / "state/folioset/";
  std::filesystem::create_directories(copies);
  fixture::WriteFile(copies + "0123456789abcdef.kept-20261224-162005", "");
  fixture::WriteFile(copies + "0123456789abcdef.recovery", "");
  fixture::WriteFile(copies + "1123456789abcdef.kept-20261224-162005", "");
  ::setenv("XDG_STATE_HOME", (folder / "state").c_str(), 1);
  EXPECT_EQ(Offered({"folioset-cli", "recover", "0"}),
            (std::set<std::string>{"0123456789abcdef.kept-20261224-162005"}));
  EXPECT_EQ(Offered({"folioset-cli", "recover", "x", "--output", "0"}), std::set<std::string>{});
  ::unsetenv("XDG_STATE_HOME");
}

}  // namespace
