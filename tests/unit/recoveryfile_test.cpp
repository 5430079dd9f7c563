// The recovery copy's name and layout: one name for every spelling of a
// path, and the reading of damaged copies.
#include "core/recoveryfile.h"

#include <gtest/gtest.h>

#include <string>

#include "core/pathname.h"
#include "fixtures.h"

namespace {

// Names are compared with one another and by their shape, so the test holds whatever the leading
// characters work out to be, as long as equal plain paths give equal names.
TEST(RecoveryFileTest, EverySpellingOfAPathHasOneNameAndTwoFoldersTwo) {
  // The single dot and the doubled slash drop out and the two dots take b away, leaving
  // /a/c/Folio.idx. At the root there is nothing to take away, so /../x on the next line becomes
  // /x.
  EXPECT_EQ(PlainPath("/a/./b//../c/Folio.idx"), "/a/c/Folio.idx");
  EXPECT_EQ(PlainPath("/../x"), "/x");
  EXPECT_EQ(RecoveryFileName("/a/./b/../Folio.idx"), RecoveryFileName("/a/Folio.idx"));
  EXPECT_NE(RecoveryFileName("/a/Folio.idx"), RecoveryFileName("/b/Folio.idx"));
  // Letter case counts: where a file system keeps Folio.idx and folio.idx apart, the two must not
  // share one copy.
  EXPECT_NE(RecoveryFileName("/a/Folio.idx"), RecoveryFileName("/a/folio.idx"));
  std::string name = RecoveryFileName("/a/Folio.idx");
  // Sixteen characters stand before the extension. The names for copies moved aside keep those
  // sixteen and put their own ending in place of the extension, so a copy can still be matched to
  // the live name it came from.
  EXPECT_EQ(name.size(), 16 + kRecoveryExtension.size());
  EXPECT_TRUE(name.ends_with(kRecoveryExtension));
  EXPECT_EQ(DamagedCopyName(name, RecoveryTime{2026, 12, 24, 16, 20, 5}),
            name.substr(0, 16) + ".damaged-20261224-162005");
  // Single digits are padded with zeros: month 1, day 2 and 3:04:05 give 20260102-030405, which
  // keeps the time at a fixed width.
  EXPECT_EQ(KeptCopyName(name, RecoveryTime{2026, 1, 2, 3, 4, 5}),
            name.substr(0, 16) + ".kept-20260102-030405");
}

// The names the program gives its copies are told apart; any other name
// in the folder is no copy of its own.
TEST(RecoveryFileTest, ACopysNameTellsWhetherItIsLiveKeptOrDamaged) {
  const std::string name = RecoveryFileName("/a/Folio.idx");
  const RecoveryTime time{2026, 12, 24, 16, 20, 5};
  struct Case {
    std::string name;
    CopyKind kind;
  };
  // The written-out names each break one rule: capital letters among the sixteen, fifteen instead
  // of sixteen, a time a digit too short or too long, a wrong separator, a letter in the date, or
  // something after the time. In the numbered names 2, 7 and 99 are accepted, while 0, 1, 02, 100,
  // a bare hyphen and 2x are not. The first instance's name carries no number, so -1 would be a
  // second spelling of it.
  const Case cases[] = {
      {name, CopyKind::Live},
      {KeptCopyName(name, time), CopyKind::Kept},
      {DamagedCopyName(name, time), CopyKind::Damaged},
      {"0123456789abcdef.kept-20261224-162005", CopyKind::Kept},
      {"0123456789ABCDEF.kept-20261224-162005", CopyKind::None},
      {"0123456789abcde.kept-20261224-162005", CopyKind::None},
      {"0123456789abcdef.kept-20261224-16200", CopyKind::None},
      {"0123456789abcdef.kept-20261224-1620055", CopyKind::None},
      {"0123456789abcdef.kept-20261224_162005", CopyKind::None},
      {"0123456789abcdef.kept-2026122x-162005", CopyKind::None},
      {"0123456789abcdef.damaged-20261224-162005.idx", CopyKind::None},
      {"0123456789abcdef.recovery.tmp", CopyKind::None},
      {"x.recovery", CopyKind::None},
      {RecoveryFileName("/a/Folio.idx", 2), CopyKind::Live},
      {KeptCopyName(RecoveryFileName("/a/Folio.idx", 99), time), CopyKind::Kept},
      {DamagedCopyName(RecoveryFileName("/a/Folio.idx", 7), time), CopyKind::Damaged},
      {"0123456789abcdef-1.recovery", CopyKind::None},
      {"0123456789abcdef-02.recovery", CopyKind::None},
      {"0123456789abcdef-100.recovery", CopyKind::None},
      {"0123456789abcdef-.recovery", CopyKind::None},
      {"0123456789abcdef-2x.recovery", CopyKind::None},
      {"0123456789abcdef-0.kept-20261224-162005", CopyKind::None},
      {"Folio.idx", CopyKind::None},
      {"", CopyKind::None},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(KindOfCopyName(c.name), c.kind) << c.name;
  }
}

// Every running program's copy of an index is a copy of that index, told
// from the copies of every other index and from the names moved aside.
TEST(RecoveryFileTest, EachInstanceHasACopyNameOfItsOwnForOneIndex) {
  for (int instance : {kFirstInstance, 2, 10, kLastInstance}) {
    // The name is made from one spelling of the path and asked about with another, so the match
    // has to go by the plain path.
    const std::string name = RecoveryFileName("/a/./Folio.idx", instance);
    EXPECT_EQ(InstanceOfCopyName(name), instance) << name;
    EXPECT_TRUE(IsCopyOfIndex(name, "/a/Folio.idx")) << name;
    EXPECT_FALSE(IsCopyOfIndex(name, "/b/Folio.idx")) << name;
    // A kept copy begins with the same sixteen characters as the live one, so comparing those
    // alone would wrongly count it as a running program's copy.
    EXPECT_FALSE(IsCopyOfIndex(KeptCopyName(name, {2026, 12, 24, 16, 20, 5}), "/a/Folio.idx"));
  }
  EXPECT_EQ(RecoveryFileName("/a/Folio.idx", kFirstInstance), RecoveryFileName("/a/Folio.idx"));
  EXPECT_NE(RecoveryFileName("/a/Folio.idx", 2), RecoveryFileName("/a/Folio.idx", 3));
  // Zero is the answer for a name that belongs to no instance's copy; the lock's name has a 2 in
  // it and still must not be read as one.
  EXPECT_EQ(InstanceOfCopyName(InstanceLockName(2)), 0);
  EXPECT_EQ(InstanceLockName(2), "instance-2.lock");
}

TEST(RecoveryFileTest, TheHeaderCarriesAnyPathAndTheTime) {
  const RecoveryTime time{2026, 12, 24, 16, 20, 5};
  const std::string items = fixture::IdxBytes(fixture::Items(2));
  // The header is read line by line, so a line feed inside a path has to be written in another
  // form and turned back on reading, and so does the backslash that marks such forms.
  for (const std::string path : {"/home/ann/Folio.idx", "/odd\\name/with\nline feed.idx"}) {
    std::string bytes = RecoveryHeader(path, time) + items;
    RecoveryCopy copy;
    ASSERT_TRUE(ParseRecoveryCopy(bytes, &copy)) << path;
    EXPECT_EQ(copy.indexPath, path);
    EXPECT_EQ(FormatRecoveryTime(copy.time), "2026-12-24 16:20:05");
    EXPECT_EQ(copy.items, items);
    EXPECT_EQ(copy.ItemCount(), 2);
  }
  // Reading back what was just written would also pass if writer and reader changed together; the
  // exact text holds the layout that copies already on disk have.
  EXPECT_EQ(RecoveryHeader("/a/Folio.idx", time),
            "FOLIOSET RECOVERY 1\nindex /a/Folio.idx\ntime 2026-12-24 16:20:05\n");
}

TEST(RecoveryFileTest, ADamagedCopyIsRefused) {
  const std::string good = RecoveryHeader("/a/Folio.idx", RecoveryTime{2026, 1, 2, 3, 4, 5});
  const std::string items = fixture::IdxBytes(fixture::Items(2));
  std::string crInItem = items;
  // Overwriting a byte leaves the length as it was, so the carriage return itself has to be the
  // reason for refusal.
  crInItem[10] = '\r';
  // Among the headers refused are another version number, a path that does not start at the root,
  // an unknown backslash form, month 13, a time that is no time and a missing time line. The
  // entries built on the good header are refused for their items alone.
  const std::string cases[] = {
      "",
      "FOLIOSET RECOVERY 2\nindex /a/Folio.idx\ntime 2026-01-02 03:04:05\n" + items,
      "FOLIOSET RECOVERY 1\nindex a/Folio.idx\ntime 2026-01-02 03:04:05\n" + items,
      "FOLIOSET RECOVERY 1\nindex /a/\\x\ntime 2026-01-02 03:04:05\n" + items,
      "FOLIOSET RECOVERY 1\nindex /a/Folio.idx\ntime 2026-13-02 03:04:05\n" + items,
      "FOLIOSET RECOVERY 1\nindex /a/Folio.idx\ntime yesterday\n" + items,
      "FOLIOSET RECOVERY 1\nindex /a/Folio.idx\n",
      good + items.substr(0, items.size() - 1),
      good + fixture::IdxBytes(fixture::Items(2), true),
      good + crInItem,
  };
  for (const std::string& bytes : cases) {
    RecoveryCopy copy;
    EXPECT_FALSE(ParseRecoveryCopy(bytes, &copy)) << bytes.substr(0, 80);
  }
  // Items that are not whole lines leave a header that can still be read.
  const std::string torn = good + "not whole lines";
  // The view is both input and output: reading the header moves its start past the time line, so
  // what remains is the items' bytes. It points into torn, which has to outlive it.
  std::string_view rest = torn;
  RecoveryCopy header;
  ASSERT_TRUE(ParseRecoveryHeader(&rest, &header));
  EXPECT_EQ(header.indexPath, "/a/Folio.idx");
  EXPECT_EQ(FormatRecoveryTime(header.time), "2026-01-02 03:04:05");
  EXPECT_EQ(rest, "not whole lines");
  RecoveryCopy empty;
  EXPECT_TRUE(ParseRecoveryCopy(good, &empty)) << "a memory of no items is a copy too";
  EXPECT_EQ(empty.ItemCount(), 0);
}

}  // namespace
