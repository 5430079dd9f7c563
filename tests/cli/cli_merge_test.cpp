// folioset-cli merge run as a user (and git) runs it: the merged index
// written, each conflict named by its item's line and its field's column,
// the exit statuses, an empty base, OUT over OURS, the standard streams and
// the capacity. What the merge itself decides is the store's (its own
// tests); here, that the command hands it the three files and reports it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "cli_folder.h"
#include "cli_run.h"
#include "fixtures.h"
#include "store/store.h"

namespace {

IndexItem It(std::string_view title, std::string_view comment = "") {
  return ComposeItem(title, "Author", "Category", "Source", "  12", comment, "");
}

std::string IndexOf(const std::vector<IndexItem>& items) { return fixture::IdxBytes(items); }

class CliMergeTest : public CliFolderTest {
 protected:
  void SetUp() override {
    Write("base.idx", IndexOf({It("Alpha"), It("Bravo"), It("Charlie")}));
    Write("ours.idx", IndexOf({It("Alpha", "mine"), It("Bravo"), It("Delta")}));
    Write("theirs.idx", IndexOf({It("Alpha"), It("Charlie"), It("Echo")}));
  }
};

TEST_F(CliMergeTest, MergesWithoutAConflictQuietly) {
  const cli_run::Result merged =
      Cli({"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "out.idx"});
  EXPECT_EQ(merged.status, 0) << merged.err;
  EXPECT_EQ(merged.err, "");
  EXPECT_EQ(merged.out, "");
  // Bravo removed there, Charlie here; Echo followed Charlie there, which is gone: at the end.
  EXPECT_EQ(Read("out.idx"), IndexOf({It("Alpha", "mine"), It("Delta"), It("Echo")}));
  EXPECT_FALSE(Exists("out.id_"));
}

TEST_F(CliMergeTest, EachConflictIsNamedByItemAndFieldAndOursIsWritten) {
  Write("theirs.idx", IndexOf({It("Alpha", "yours"), It("Bravo"), It("Charlie", "changed"),
                               ComposeItem("\xC9t\xE9", "", "", "", "", "", "")}));
  const cli_run::Result merged =
      Cli({"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "out.idx"});
  EXPECT_EQ(merged.status, 1);
  EXPECT_EQ(merged.err,
            "folioset-cli: out.idx:1:197: conflict: comment of \"Alpha\" changed differently on "
            "both sides; ours kept\n"
            "folioset-cli: out.idx:3:1: conflict: \"Charlie\" removed in ours and changed in "
            "theirs; theirs kept\n"
            "folioset-cli: out.idx: merged with 2 conflicts, each resolved as told above\n");
  EXPECT_EQ(Read("out.idx"),
            IndexOf({It("Alpha", "mine"), It("Bravo"), It("Charlie", "changed"),
                     ComposeItem("\xC9t\xE9", "", "", "", "", "", ""), It("Delta")}));

  // A title is named in UTF-8, the deletion mark as the list shows it.
  Write("ours.idx", IndexOf({It("Alpha"), It("Bravo"), It("Charlie"),
                             ComposeItem("\xC9t\xE9", "", "", "", "", "x", "")}));
  Write("theirs.idx", IndexOf({It("Alpha"), It("Bravo"), It("Charlie"),
                               ComposeItem("\xC9t\xE9", "", "", "", "", "y", "")}));
  EXPECT_EQ(Cli({"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "-"}).err,
            "folioset-cli: standard output:4:197: conflict: comment of \"\xC3\x89t\xC3\xA9\" "
            "changed differently on both sides; ours kept\n"
            "folioset-cli: standard output: merged with 1 conflict, each resolved as told above\n");
  Write("ours.idx", IndexOf({It("Alpha"), It(MarkedTitle("ravo"), "mine")}));
  Write("theirs.idx", IndexOf({It("Alpha")}));
  EXPECT_EQ(Cli({"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "-"}).err,
            "folioset-cli: standard output:2:1: conflict: \"\u221Aravo\" removed in theirs and "
            "changed in ours; ours kept\n"
            "folioset-cli: standard output: merged with 1 conflict, each resolved as told above\n");
}

TEST_F(CliMergeTest, UsageErrors) {
  const std::vector<std::vector<std::string>> usages = {
      {"merge", "base.idx", "ours.idx", "theirs.idx"},
      {"merge", "base.idx", "ours.idx", "--output", "out.idx"},
      {"merge", "-", "ours.idx", "-", "--output", "out.idx"},
      {"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "out.idx", "--backup"},
      {"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "out.idx", "--capacity", "x"},
  };
  for (const auto& args : usages) {
    const cli_run::Result result = Cli(args);
    EXPECT_EQ(result.status, 2) << args.back() << ": " << result.err;
    EXPECT_TRUE(result.err.starts_with("folioset-cli: merge: ")) << result.err;
  }
  EXPECT_FALSE(Exists("out.idx"));
  const cli_run::Result help = Cli({"merge", "--help"});
  EXPECT_EQ(help.status, 0);
  EXPECT_TRUE(help.out.starts_with(
      "Usage: folioset-cli merge BASE OURS THEIRS --output OUT [--force] [--capacity N]\n"));
  EXPECT_NE(Cli({"--help"}).out.find("  folioset-cli merge BASE OURS THEIRS"), std::string::npos);
}

TEST_F(CliMergeTest, OutMayBeOursWithForceAndBaseMayBeEmpty) {
  const std::string ours = Read("ours.idx");
  const cli_run::Result refused =
      Cli({"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "ours.idx"});
  EXPECT_EQ(refused.status, 1);
  EXPECT_EQ(refused.err, "folioset-cli: ours.idx: exists already (--force replaces it)\n");
  EXPECT_EQ(Read("ours.idx"), ours);

  // As git calls its merge driver: %O %A %B --output %A --force.
  ASSERT_EQ(Cli({"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "ours.idx", "--force"})
                .status,
            0);
  EXPECT_EQ(Read("ours.idx"), IndexOf({It("Alpha", "mine"), It("Delta"), It("Echo")}));
  EXPECT_FALSE(Exists("ours.id_"));

  // An index added on both sides: git gives an empty base.
  Write("empty.idx", "");
  Write("ours.idx", IndexOf({It("Alpha"), It("Bravo")}));
  Write("theirs.idx", IndexOf({It("Charlie"), It("Alpha")}));
  const cli_run::Result added =
      Cli({"merge", "empty.idx", "ours.idx", "theirs.idx", "--output", "-"});
  EXPECT_EQ(added.status, 0) << added.err;
  EXPECT_EQ(added.out, IndexOf({It("Charlie"), It("Alpha"), It("Bravo")}));
  // Only the base may be empty: an empty side is no index.
  const cli_run::Result emptySide =
      Cli({"merge", "base.idx", "empty.idx", "theirs.idx", "--output", "-"});
  EXPECT_EQ(emptySide.status, 1);
  EXPECT_EQ(emptySide.err, "folioset-cli: empty.idx: empty: there is no item in it\n");
}

TEST_F(CliMergeTest, ReadsTheStandardInputAndRefusesAResultOverTheCapacity) {
  const cli_run::Result piped = cli_run::RunWithInput(
      {"merge", "base.idx", "-", "theirs.idx", "--output", "-"}, folder.path(), Read("ours.idx"));
  EXPECT_EQ(piped.status, 0) << piped.err;
  EXPECT_EQ(piped.out, IndexOf({It("Alpha", "mine"), It("Delta"), It("Echo")}));

  // Capacity 2 holds three items: each file is read, the four merged are not written.
  Write("ours.idx", IndexOf({It("Alpha"), It("Bravo"), It("Charlie"), It("Delta")}));
  Write("base.idx", IndexOf({It("Alpha"), It("Bravo")}));
  Write("ours.idx", IndexOf({It("Alpha"), It("Bravo"), It("Charlie")}));
  Write("theirs.idx", IndexOf({It("Alpha"), It("Bravo"), It("Delta")}));
  const cli_run::Result over = Cli(
      {"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "out.idx", "--capacity", "2"});
  EXPECT_EQ(over.status, 1);
  EXPECT_EQ(over.err,
            "folioset-cli: out.idx: not written: the merged index holds 4 items, more than the 3 "
            "an index holds at capacity 2\n");
  EXPECT_FALSE(Exists("out.idx"));
  EXPECT_EQ(
      Cli({"merge", "base.idx", "ours.idx", "theirs.idx", "--output", "out.idx", "--capacity", "3"})
          .status,
      0);
}

}  // namespace
