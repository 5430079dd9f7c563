// The names and layouts that files already on a user's disk depend on,
// each written out as it must stay: a recovery copy is found again by its
// name, a backup by its extension, a copy read back by its header. The
// values are fixed here by hand, never worked out by the program's own
// functions, so that any change of one of them (a digit of the hash, a
// letter of a suffix) fails here. A later layout that extends the header
// changes the value pinned here and keeps the older copies readable.
#include <gtest/gtest.h>

#include <string>

#include "core/recoveryfile.h"
#include "core/statefolder.h"
#include "store/backuppath.h"

namespace {

// The 64-bit FNV-1a hash of the plain path, as sixteen lower-case hex
// digits: the names of every copy users already have.
TEST(PinnedNamesTest, TheRecoveryCopyOfAPathHasTheNameItAlwaysHad) {
  struct Case {
    const char* indexPath;
    const char* name;
  };
  const Case cases[] = {
      {"/home/ann/articles/Folio.idx", "6f2e1ba9a82be7a2.recovery"},
      {"/home/ann/./articles//old/../Folio.idx", "6f2e1ba9a82be7a2.recovery"},
      {"/home/ann/articles/folio.idx", "6afec5a504c61602.recovery"},
      {"/Folio.idx", "e88908e3720d4ffe.recovery"},
      {"/home/ann/W\xc3\xb6rter/Folio.idx", "1b83781939c25954.recovery"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(RecoveryFileName(c.indexPath), c.name) << c.indexPath;
  }
}

TEST(PinnedNamesTest, CopiesMovedAsideKeepTheirNames) {
  const RecoveryTime time{2026, 12, 24, 16, 20, 5};
  EXPECT_EQ(KeptCopyName("6f2e1ba9a82be7a2.recovery", time),
            "6f2e1ba9a82be7a2.kept-20261224-162005");
  EXPECT_EQ(DamagedCopyName("6f2e1ba9a82be7a2.recovery", RecoveryTime{1998, 9, 3, 4, 5, 6}),
            "6f2e1ba9a82be7a2.damaged-19980903-040506");
}

TEST(PinnedNamesTest, TheCopiesLiveInTheStateFolder) {
  EXPECT_EQ(RecoveryFolder("/home/ann/.state", "/home/ann"), "/home/ann/.state/folioset/");
  EXPECT_EQ(RecoveryFolder("", "/home/ann"), "/home/ann/.local/state/folioset/");
}

// Layout 2: the base line after the three of layout 1.
TEST(PinnedNamesTest, TheRecoveryHeaderIsFourLinesOfThisLayout) {
  EXPECT_EQ(RecoveryHeader("/home/ann/articles/Folio.idx", RecoveryTime{2026, 12, 24, 16, 20, 5}),
            "FOLIOSET RECOVERY 2\n"
            "index /home/ann/articles/Folio.idx\n"
            "time 2026-12-24 16:20:05\n"
            "base none\n");
  EXPECT_EQ(RecoveryHeader("/odd\\name/two\nlines.idx", RecoveryTime{1998, 1, 2, 3, 4, 5},
                           RecoveryBase{0x0123456789abcdefULL, 0xfedcba9876543210ULL, 2049, 1234567,
                                        1542, 1766589605000000001LL, -5}),
            "FOLIOSET RECOVERY 2\n"
            "index /odd\\\\name/two\\nlines.idx\n"
            "time 1998-01-02 03:04:05\n"
            "base 0123456789abcdef fedcba9876543210 2049 1234567 1542 1766589605000000001 -5\n");
  EXPECT_EQ(BaseFileName(0x00000000000000ffULL), "00000000000000ff.base");
}

// Copies users already have, written before the base line: they still
// read, their base unknown.
TEST(PinnedNamesTest, ACopyOfLayout1StillReads) {
  const std::string item(512, 'x');
  const std::string bytes =
      "FOLIOSET RECOVERY 1\n"
      "index /home/ann/articles/Folio.idx\n"
      "time 2026-12-24 16:20:05\n" +
      item + "\r\n";
  RecoveryCopy copy;
  ASSERT_TRUE(ParseRecoveryCopy(bytes, &copy));
  EXPECT_EQ(copy.indexPath, "/home/ann/articles/Folio.idx");
  EXPECT_EQ(FormatRecoveryTime(copy.time), "2026-12-24 16:20:05");
  EXPECT_FALSE(copy.base.has_value());
  EXPECT_EQ(copy.ItemCount(), 1);
  // An item of layout 1 that starts as a base line does is an item.
  const std::string baseLike = "base none" + std::string(503, ' ');
  const std::string tricky =
      "FOLIOSET RECOVERY 1\nindex /a.idx\ntime 2026-12-24 16:20:05\n" + baseLike + "\r\n";
  ASSERT_TRUE(ParseRecoveryCopy(tricky, &copy));
  EXPECT_EQ(copy.ItemCount(), 1);
  EXPECT_EQ(copy.items.substr(0, 9), "base none");
}

TEST(PinnedNamesTest, TheBackupTakesTheExtensionId_) {
  struct Case {
    const char* path;
    const char* backup;
  };
  const Case cases[] = {
      {"/home/ann/Folio.idx", "/home/ann/Folio.id_"},
      {"/home/ann/FOLIO.IDX", "/home/ann/FOLIO.id_"},
      {"/home/ann/old.index.idx", "/home/ann/old.index.id_"},
      {"/home/ann.b/INDEX", "/home/ann.b/INDEXid_"},
      {"/home/ann/INDEX.", "/home/ann/INDEX.id_"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(BackupPath(c.path), c.backup) << c.path;
  }
}

}  // namespace
