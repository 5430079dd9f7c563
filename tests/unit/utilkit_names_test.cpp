// The utility library's procedures live in a namespace of their own, so that
// a file may include POSIX's <dirent.h>, whose DIR is a type, before
// utilkit.h, whose DIR is the folder dialog. This file compiling is most of
// the test.
#include <dirent.h>

#include "platform/utilkit/utilkit.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <type_traits>

namespace {

TEST(UtilkitNamesTest, PosixDirAndTheFolderDialogStandSideBySide) {
  ::DIR* folder = ::opendir(".");
  ASSERT_NE(folder, nullptr);
  ::closedir(folder);
  // The folder dialog keeps its name beside the POSIX type: that this
  // compiles is the check.
  static_assert(std::is_same_v<decltype(&utilkit::DIR),
                               void (*)(std::string&, std::int32_t, std::int32_t, std::int16_t)>);
}

}  // namespace
