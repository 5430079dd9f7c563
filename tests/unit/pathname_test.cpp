// Paths as the program and folioset-cli both take them: split in folder and
// name, made absolute from the working folder, and made plain.
#include "core/pathname.h"

#include <gtest/gtest.h>

namespace {

// The folder keeps its closing slash, so folder and name joined give the path back; without a
// slash the folder is empty, not "./", and after a closing slash the name is empty.
TEST(PathNameTest, TheFolderEndsAtTheLastSlashAndTheNameIsThePartAfterIt) {
  struct Case {
    const char* path;
    const char* folder;
    const char* name;
  };
  const Case cases[] = {
      {"/home/user/mags.1/index", "/home/user/mags.1/", "index"},
      {"Folio.idx", "", "Folio.idx"},
      {"/Folio.idx", "/", "Folio.idx"},
      {"/tmp/", "/tmp/", ""},
      {"", "", ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FolderOfPath(c.path), c.folder) << c.path;
    EXPECT_EQ(NameOfPath(c.path), c.name) << c.path;
  }
}

TEST(PathNameTest, ARelativePathStandsBelowTheWorkingFolderAnAbsoluteOneAsItIs) {
  struct Case {
    const char* path;
    const char* workingFolder;
    const char* absolute;
  };
  // One slash joins the two whether or not the working folder brings its own. The ".." entries
  // stay in the result, as taking them out is left to PlainPath.
  const Case cases[] = {
      {"Folio.idx", "/home/ann/", "/home/ann/Folio.idx"},
      {"Folio.idx", "/home/ann", "/home/ann/Folio.idx"},
      {"../b/Folio.idx", "/home/ann/a/", "/home/ann/a/../b/Folio.idx"},
      {"/srv/Folio.idx", "/home/ann/", "/srv/Folio.idx"},
      {"Folio.idx", "/", "/Folio.idx"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(AbsolutePath(c.path, c.workingFolder), c.absolute) << c.path;
  }
}

TEST(PathNameTest, APlainPathHasNoDotEntriesAndNoDoubledSlash) {
  struct Case {
    const char* path;
    const char* plain;
  };
  // In the first case the empty entry between the doubled slashes does not count, so ".." removes
  // "b". At the root ".." has nothing to remove, and only "/" keeps a closing slash. "...", "..b"
  // and ".c" are ordinary names.
  const Case cases[] = {
      {"/a/./b//../c/Folio.idx", "/a/c/Folio.idx"},
      {"/../x", "/x"},
      {"/a/b/", "/a/b"},
      {"//a///b", "/a/b"},
      {"/a/..", "/"},
      {"/", "/"},
      {"/a/.../b", "/a/.../b"},
      {"/a/..b/.c", "/a/..b/.c"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PlainPath(c.path), c.plain) << c.path;
  }
}

}  // namespace
