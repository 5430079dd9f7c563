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

TEST(PinnedNamesTest, TheRecoveryHeaderIsThreeLinesOfThisLayout) {
  EXPECT_EQ(RecoveryHeader("/home/ann/articles/Folio.idx", RecoveryTime{2026, 12, 24, 16, 20, 5}),
            "FOLIOSET RECOVERY 1\n"
            "index /home/ann/articles/Folio.idx\n"
            "time 2026-12-24 16:20:05\n");
  EXPECT_EQ(RecoveryHeader("/odd\\name/two\nlines.idx", RecoveryTime{1998, 1, 2, 3, 4, 5}),
            "FOLIOSET RECOVERY 1\n"
            "index /odd\\\\name/two\\nlines.idx\n"
            "time 1998-01-02 03:04:05\n");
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
