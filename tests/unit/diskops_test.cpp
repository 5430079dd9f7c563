// The disk jobs' file operations: copies that never leave half a file
// under the target name, moves across file systems, refusals that keep
// what is there, a folder the user may not write, and the drives read from
// a mount table.
#include "platform/diskops.h"

#include <gmock/gmock.h>
#include <grp.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <functional>
#include <string>

#include "file_faults.h"
#include "fixtures.h"
#include "platform/drives.h"
#include "platform/folders.h"

namespace {

namespace fs = std::filesystem;
using platform::FileError;
using platform::FileStep;
using platform::Overwrite;

// The entries of a folder, hidden ones included.
std::vector<std::string> Names(const std::string& folder) {
  std::vector<std::string> names;
  for (const auto& entry : fs::directory_iterator(folder)) names.push_back(entry.path().filename());
  // The directory iterator gives entries in no set order; sorting lets the tests compare with
  // fixed lists.
  std::sort(names.begin(), names.end());
  return names;
}

// Turns the outcome of an operation into a number: the errno carried by a FileError, or 0 when
// nothing was thrown. Other exceptions pass through and fail the test.
int Errno(const std::function<void()>& operation) {
  try {
    operation();
  } catch (const FileError& error) {
    return error.number;
  }
  return 0;
}

class DiskOpsTest : public ::testing::Test {
 protected:
  // The hook is set for the whole process, so it is taken out here, even after a failed ASSERT has
  // left a test early. Otherwise its faults would reach the next test.
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  std::string At(const std::string& name) const { return folder / name; }
  fixture::TempFolder folder;
};

TEST_F(DiskOpsTest, ACopyKeepsContentAndPermissionsAndTakesNamesAsTheyAre) {
  // Quotes, spaces and the star would change meaning if the name ever went through a shell. The
  // byte FF is not valid UTF-8, so the name must also pass as plain bytes.
  const std::string name = "it's \"a\" file \xC3\xA9 \xFF *.txt";
  fixture::WriteFile(folder / name, "content");
  ASSERT_EQ(::chmod(At(name).c_str(), 0640), 0);
  platform::CopyFile(At(name), At("copy of " + name), Overwrite::Refuse);
  EXPECT_EQ(fixture::ReadFile(folder / ("copy of " + name)), "content");
  struct stat info {};
  ASSERT_EQ(::stat(At("copy of " + name).c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0640u);
  // The exact list also shows that no temporary file stays behind after a copy that succeeds.
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"copy of " + name, name}));
}

// A copy that fails at any step leaves the target as it was (or missing)
// and no temporary behind.
TEST_F(DiskOpsTest, AFailedCopyLeavesNoHalfFile) {
  for (FileStep step : {FileStep::Write, FileStep::Sync, FileStep::Rename}) {
    for (bool targetExists : {false, true}) {
      fixture::TempFolder place;
      fixture::WriteFile(place / "from", "new content");
      if (targetExists) fixture::WriteFile(place / "to", "old");
      // The hook's lambda captures nothing, so it can reach the step only through a static. A
      // static is initialized once, hence the separate assignment in each round.
      static FileStep failing;
      failing = step;
      platform::SetFileFaultHook(
          [](FileStep at, std::string_view) { return at == failing ? ENOSPC : 0; });
      EXPECT_EQ(
          Errno([&] { platform::CopyFile(place / "from", place / "to", Overwrite::Replace); }),
          ENOSPC);
      platform::SetFileFaultHook(nullptr);
      // The whole folder is compared, so a leftover temporary under whatever name fails the test,
      // as does a target that was not there before.
      EXPECT_EQ(Names(place.path()), targetExists ? (std::vector<std::string>{"from", "to"})
                                                  : std::vector<std::string>{"from"});
      if (targetExists) {
        EXPECT_EQ(fixture::ReadFile(place / "to"), "old");
      }
    }
  }
}

TEST_F(DiskOpsTest, RefusingToOverwriteKeepsWhatIsThere) {
  fixture::WriteFile(folder / "a", "a");
  fixture::WriteFile(folder / "b", "b");
  EXPECT_EQ(Errno([&] { platform::CopyFile(At("a"), At("b"), Overwrite::Refuse); }), EEXIST);
  EXPECT_EQ(Errno([&] { platform::MoveFile(At("a"), At("b"), Overwrite::Refuse); }), EEXIST);
  EXPECT_EQ(Errno([&] { platform::RenameEntry(At("a"), At("b"), Overwrite::Refuse); }), EEXIST);
  EXPECT_EQ(fixture::ReadFile(folder / "b"), "b");
  // Replace does not allow a file to be copied onto itself: that is answered with EINVAL, and the
  // next line shows that "a" is still there.
  EXPECT_EQ(Errno([&] { platform::CopyFile(At("a"), At("a"), Overwrite::Replace); }), EINVAL);
  EXPECT_EQ(Names(folder.path()), (std::vector<std::string>{"a", "b"}));
  // With Replace the same rename goes through: "b" now holds the text of "a", and the name "a" is
  // gone.
  platform::RenameEntry(At("a"), At("b"), Overwrite::Replace);
  EXPECT_EQ(fixture::ReadFile(folder / "b"), "a");
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"b"});
}

// Across file systems a rename answers EXDEV: the file is copied whole and
// only then removed.
TEST_F(DiskOpsTest, AMoveAcrossFileSystemsCopiesThenRemoves) {
  fixture::WriteFile(folder / "from", "moved");
  fs::create_directory(folder / "other");
  // The first rename is the move's own; the copy's temporary takes its
  // name by the second.
  static int renames;
  // The count is static for the hook's sake and is set back here so that a repeated run of the
  // test starts from 0.
  renames = 0;
  platform::SetFileFaultHook([](FileStep at, std::string_view) {
    // Only rename steps are counted, as && stops at other steps. The first rename finds 0 and gets
    // EXDEV, the second finds 1 and goes through.
    return at == FileStep::Rename && renames++ == 0 ? EXDEV : 0;
  });
  platform::MoveFile(At("from"), At("other/to"), Overwrite::Refuse);
  EXPECT_EQ(Names(folder.path()), std::vector<std::string>{"other"});
  EXPECT_EQ(fixture::ReadFile(folder / "other/to"), "moved");

  // When the copy fails, the original stays.
  fixture::WriteFile(folder / "from", "kept");
  // Now every rename answers EXDEV, which forces the copy, and the copy's write fails with EIO.
  // The caller must see EIO, the reason the move failed, and not the EXDEV that led to the copy.
  platform::SetFileFaultHook([](FileStep at, std::string_view) {
    return at == FileStep::Rename ? EXDEV : at == FileStep::Write ? EIO : 0;
  });
  EXPECT_EQ(Errno([&] { platform::MoveFile(At("from"), At("other/new"), Overwrite::Refuse); }),
            EIO);
  EXPECT_EQ(fixture::ReadFile(folder / "from"), "kept");
  EXPECT_EQ(Names(folder / "other"), std::vector<std::string>{"to"});
}

TEST_F(DiskOpsTest, MakingAFolderThatExistsIsRefused) {
  // A trailing slash is accepted, and the folder is then found without it.
  platform::MakeFolder(At("new folder/"));
  EXPECT_TRUE(platform::FolderExists(At("new folder")));
  EXPECT_EQ(Errno([&] { platform::MakeFolder(At("new folder")); }), EEXIST);
}

// Root may write anywhere: the user nobody, in a child, meets the folder
// that root made read-only, and the errno goes back through the exit code.
TEST_F(DiskOpsTest, AReadOnlyTargetFolderRefusesEveryJob) {
  fs::create_directory(folder / "locked");
  fixture::WriteFile(folder / "from", "x");
  fixture::WriteFile(folder / "locked/inside", "y");
  // The modes are set with chmod because the umask may narrow those given at creation. Nobody can
  // then enter the outer folder and read "from", so the locked folder is what refuses. It is
  // locked last, after "inside" has been written.
  ASSERT_EQ(::chmod(folder.path().c_str(), 0777), 0);
  ASSERT_EQ(::chmod(At("from").c_str(), 0666), 0);
  ASSERT_EQ(::chmod(At("locked").c_str(), 0555), 0);
  const std::function<void()> jobs[] = {
      [&] { platform::CopyFile(At("from"), At("locked/copy"), Overwrite::Refuse); },
      [&] { platform::MoveFile(At("from"), At("locked/moved"), Overwrite::Refuse); },
      [&] { platform::RenameEntry(At("locked/inside"), At("locked/renamed"), Overwrite::Refuse); },
      [&] { platform::DeleteFile(At("locked/inside")); },
      [&] { platform::MakeFolder(At("locked/sub")); },
  };
  // Each job gets a child of its own, since a process that has given up root cannot take it back.
  // The test itself keeps its rights for the checks and the cleaning up.
  for (const auto& job : jobs) {
    pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      // Groups and group id are dropped while the child is still root; after setuid it could not
      // change them. A failed drop exits with 255, which cannot pass for EACCES.
      const gid_t groups[] = {65534};
      if (::geteuid() == 0 &&
          (::setgroups(1, groups) != 0 || ::setgid(65534) != 0 || ::setuid(65534) != 0)) {
        ::_exit(255);
      }
      ::_exit(Errno(job));
    }
    // The child leaves through _exit, so it runs neither the destructors of this test nor the rest
    // of the test program. An exit code of 0 would mean that the job went through.
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), EACCES);
  }
  EXPECT_EQ(Names(folder / "locked"), std::vector<std::string>{"inside"});
  EXPECT_EQ(fixture::ReadFile(folder / "from"), "x");
}

TEST(Drives, TheMountTableGivesTheDrivesAUserKnows) {
  // The kernel's own file systems, tmpfs and squashfs get no letter. /home is mounted twice: the
  // later mount hides the earlier one and also sets its place, so the USB stick comes before it as
  // B. "\040" is the table's octal escape for a space.
  const char table[] =
      "overlay / overlay rw 0 0\n"
      "proc /proc proc rw 0 0\n"
      "tmpfs /dev tmpfs rw 0 0\n"
      "sysfs /sys sysfs ro 0 0\n"
      "cgroup2 /sys/fs/cgroup cgroup2 ro 0 0\n"
      "/dev/sda2 /home ext4 rw 0 0\n"
      "tmpfs /run tmpfs rw 0 0\n"
      "/dev/sdb1 /run/media/me/USB\\040Stick vfat rw 0 0\n"
      "/dev/loop3 /snap/core/1 squashfs ro 0 0\n"
      "/dev/sda3 /home ext4 rw 0 0\n"
      "server:/export /mnt/share nfs4 rw 0 0\n";
  std::vector<platform::Drive> drives = platform::DrivesOfMountTable(table);
  std::vector<std::string> shown;
  for (const auto& drive : drives) {
    shown.push_back(std::string(1, drive.letter) + " " + drive.mountPoint + " " + drive.device);
  }
  EXPECT_THAT(shown, ::testing::ElementsAre("A / overlay", "B /run/media/me/USB Stick/ /dev/sdb1",
                                            "C /home/ /dev/sda3", "D /mnt/share/ server:/export"));
  // The longest mount point that begins the path wins. The slash at its end keeps "/homework/" out
  // of "/home/", so it falls back to "/" and A, while "/mnt/share" matches even without its own
  // slash.
  EXPECT_EQ(platform::DriveLetterOf("/home/me/", drives), 'C');
  EXPECT_EQ(platform::DriveLetterOf("/homework/", drives), 'A');
  EXPECT_EQ(platform::DriveLetterOf("/mnt/share", drives), 'D');
}

TEST(Drives, ThereAreAtMost26) {
  std::string table;
  // Thirty mounts that would each earn a letter, /m0 to /m29: four more than the alphabet has.
  for (int n = 0; n < 30; ++n) table += "/dev/x /m" + std::to_string(n) + " ext4 rw 0 0\n";
  std::vector<platform::Drive> drives = platform::DrivesOfMountTable(table);
  ASSERT_EQ(drives.size(), 26u);
  EXPECT_EQ(drives.back().letter, 'Z');
}

}  // namespace
