// The user's own folder of the file layer: the lock a running process
// holds on a name, and the files that are reached without following a
// link and written whole or not at all.
#include "platform/ownfolder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <string>

#include "file_faults.h"
#include "fixtures.h"

namespace {

namespace fs = std::filesystem;

class OwnFolderTest : public ::testing::Test {
 protected:
  void SetUp() override { ::chmod(folder.path().c_str(), 0700); }
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  // The errno of the failure, 0 when the call went through.
  template <typename Call>
  static int Errno(Call call) {
    try {
      call();
    } catch (const platform::FileError& error) {
      return error.number;
    }
    return 0;
  }
  fixture::TempFolder folder;
};

TEST_F(OwnFolderTest, ANameIsLockedByOneHolderAtATimeAndReleasedWithItsFile) {
  platform::NameLock first, second;
  EXPECT_FALSE(platform::NameLocked(folder.path(), "instance-1.lock"));
  ASSERT_TRUE(first.Take(folder.path(), "instance-1.lock"));
  EXPECT_TRUE(platform::NameLocked(folder.path(), "instance-1.lock"));
  EXPECT_FALSE(second.Take(folder.path(), "instance-1.lock"));
  EXPECT_TRUE(second.Take(folder.path(), "instance-2.lock"));
  first.Release();
  EXPECT_FALSE(fs::exists(folder / "instance-1.lock"));
  EXPECT_FALSE(platform::NameLocked(folder.path(), "instance-1.lock"));
  EXPECT_TRUE(second.Take(folder.path(), "instance-1.lock"));
  EXPECT_FALSE(fs::exists(folder / "instance-2.lock")) << "taking anew lets go of the last";
  platform::NameLock moved = std::move(second);
  EXPECT_TRUE(moved.Held());
  EXPECT_TRUE(platform::NameLocked(folder.path(), "instance-1.lock"));
}

// A holder that is killed leaves its file, and no lock on it.
TEST_F(OwnFolderTest, TheLockOfAKilledProcessIsFreeAgain) {
  int ends[2];
  ASSERT_EQ(::pipe(ends), 0);
  const pid_t child = ::fork();
  if (child == 0) {
    platform::NameLock lock;
    const char taken = lock.Take(folder.path(), "instance-1.lock") ? 1 : 0;
    // The parent reads the answer; a child that cannot tell it is seen
    // there as a pipe closed without one.
    if (::write(ends[1], &taken, 1) != 1) ::_exit(1);
    ::pause();
    ::_exit(0);
  }
  char taken = 0;
  ASSERT_EQ(::read(ends[0], &taken, 1), 1);
  ASSERT_EQ(taken, 1);
  platform::NameLock lock;
  EXPECT_TRUE(platform::NameLocked(folder.path(), "instance-1.lock"));
  EXPECT_FALSE(lock.Take(folder.path(), "instance-1.lock"));
  ::kill(child, SIGKILL);
  ::waitpid(child, nullptr, 0);
  EXPECT_TRUE(fs::exists(folder / "instance-1.lock"));
  EXPECT_FALSE(platform::NameLocked(folder.path(), "instance-1.lock"));
  EXPECT_TRUE(lock.Take(folder.path(), "instance-1.lock"));
  ::close(ends[0]);
  ::close(ends[1]);
}

// What is not an ordinary file of the user's is read, renamed and removed
// never, and written over by a rename, never through.
TEST_F(OwnFolderTest, ALinkOrAPipeIsNeverFollowedNorWaitedOn) {
  fixture::WriteFile(folder / "target", "precious");
  fs::create_symlink(folder / "target", folder / "link");
  ASSERT_EQ(::mkfifo((folder / "pipe").c_str(), 0600), 0);
  fs::create_directory(folder / "sub");
  for (const char* name : {"link", "pipe", "sub"}) {
    EXPECT_EQ(Errno([&] { platform::ReadOwnFile(folder.path(), name, 100); }), EPERM) << name;
    EXPECT_EQ(Errno([&] { platform::RemoveOwnFile(folder.path(), name); }), EPERM) << name;
    EXPECT_EQ(Errno([&] { platform::RenameOwnFile(folder.path(), name, "moved"); }), EPERM) << name;
    EXPECT_FALSE(platform::OwnFileExists(folder.path(), name)) << name;
  }
  EXPECT_EQ(platform::OwnFileNames(folder.path()), std::vector<std::string>{"target"});
  ::umask(0);
  for (const char* name : {"link", "pipe"}) {
    platform::WriteOwnFile(folder.path(), name, "copy");
    EXPECT_EQ(platform::ReadOwnFile(folder.path(), name, 100), "copy") << name;
    struct stat info {};
    ASSERT_EQ(::lstat((folder / name).c_str(), &info), 0);
    EXPECT_TRUE(S_ISREG(info.st_mode)) << name;
    EXPECT_EQ(info.st_mode & 07777, 0600u) << name;
  }
  ::umask(022);
  EXPECT_EQ(fixture::ReadFile(folder / "target"), "precious");
  EXPECT_EQ(Errno([&] { platform::WriteOwnFile(folder.path(), "sub", "copy"); }), EISDIR);
  // Nor is the folder itself taken through a link.
  fs::create_directory_symlink(folder / "sub", folder / "linked");
  EXPECT_EQ(Errno([&] { platform::WriteOwnFile(folder / "linked/", "x", "copy"); }), EPERM);
  EXPECT_TRUE(fs::is_empty(folder / "sub"));
}

// With an unnamed temporary, and with a named one where the file system
// has no unnamed files.
TEST_F(OwnFolderTest, AFailedWriteLeavesTheOldFileAndNoTemporary) {
  platform::WriteOwnFile(folder.path(), "copy", "old");
  const platform::FileFaultHook hooks[] = {
      [](platform::FileStep step, std::string_view) {
        return step == platform::FileStep::Write ? ENOSPC : 0;
      },
      [](platform::FileStep step, std::string_view) {
        if (step == platform::FileStep::CreateUnnamed) return EOPNOTSUPP;
        return step == platform::FileStep::Write ? ENOSPC : 0;
      },
  };
  for (platform::FileFaultHook hook : hooks) {
    platform::SetFileFaultHook(hook);
    EXPECT_EQ(Errno([&] { platform::WriteOwnFile(folder.path(), "copy", "new"); }), ENOSPC);
    platform::SetFileFaultHook(nullptr);
    EXPECT_EQ(fixture::ReadFile(folder / "copy"), "old");
    EXPECT_EQ(platform::OwnFileNames(folder.path()), std::vector<std::string>{"copy"});
  }
  // Without unnamed files a whole write takes the name all the same.
  platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
    return step == platform::FileStep::CreateUnnamed ? EOPNOTSUPP : 0;
  });
  platform::WriteOwnFile(folder.path(), "copy", "new");
  platform::SetFileFaultHook(nullptr);
  EXPECT_EQ(fixture::ReadFile(folder / "copy"), "new");
  EXPECT_EQ(platform::OwnFileNames(folder.path()), std::vector<std::string>{"copy"});
}

TEST_F(OwnFolderTest, AFolderOthersMayWriteIsRefusedAndAMissingOneMadeForTheUserAlone) {
  ::chmod(folder.path().c_str(), 0770);
  EXPECT_EQ(Errno([&] { platform::WriteOwnFile(folder.path(), "copy", "x"); }), EPERM);
  ::chmod(folder.path().c_str(), 0755);
  EXPECT_EQ(Errno([&] { platform::WriteOwnFile(folder.path(), "copy", "x"); }), 0);
  ::umask(0);
  platform::MakeOwnFolder(folder / "a/b/folioset/");
  ::umask(022);
  struct stat info {};
  ASSERT_EQ(::stat((folder / "a/b/folioset").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0700u);
}

}  // namespace
