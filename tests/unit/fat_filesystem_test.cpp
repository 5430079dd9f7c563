// Writing an index on real FAT and exFAT file systems, mounted from images
// of the tests' own: there the change time follows the modification time,
// so only the bytes tell a rewrite whose time was put back, and there are
// no unnamed temporaries, so the backup must wait until the new file is
// written. The tests skip, saying why, where the machine cannot mount them.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <iostream>
#include <set>
#include <string>
#include <vector>

#include "files/writing.h"
#include "fixtures.h"
#include "mounted_image.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "script.h"
#include "shell/state.h"

namespace {

using fixture::ImageKind;
using fixture::MountedImage;
using platform::Answer;
using ::testing::ElementsAre;
using ::testing::HasSubstr;

// Runs the test on a FAT and on an exFAT image of the size, each freshly
// made and mounted; skips when neither could be mounted, and says which
// was not tried.
void OnEachImage(int megabytes,
                 const std::function<void(ImageKind, const std::string& folder)>& test) {
  std::string skipped;
  int mounted = 0;
  for (ImageKind kind : {ImageKind::Vfat, ImageKind::Exfat}) {
    MountedImage image(kind, megabytes);
    if (!image.Mounted()) {
      skipped += std::string(" ") + fixture::ImageName(kind) + ": " + image.Why() + ";";
      continue;
    }
    test(kind, image.Folder());
    ++mounted;
  }
  if (mounted == 0) GTEST_SKIP() << "no image could be mounted:" << skipped;
  if (!skipped.empty()) std::cout << "[ note ] not tried:" << skipped << "\n";
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

void RewriteInPlaceKeepingTheTime(const std::string& path, const std::string& bytes) {
  struct stat before {};
  ASSERT_EQ(::stat(path.c_str(), &before), 0);
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ASSERT_EQ(::fsync(fd), 0);
  ::close(fd);
  const struct timespec times[2] = {before.st_atim, before.st_mtim};
  ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0);
  struct stat after {};
  ASSERT_EQ(::stat(path.c_str(), &after), 0);
  ASSERT_EQ(after.st_ctim.tv_sec, before.st_ctim.tv_sec)
      << "the file system was to keep no change time of its own";
  ASSERT_EQ(after.st_ctim.tv_nsec, before.st_ctim.tv_nsec);
}

// Another program's rewrite of the same size with its time put back leaves
// the stamp as it was; Write asks about it all the same, and Yes keeps it
// as the backup. The Writes of the program's own ask nothing more.
TEST(FatFileSystem, ASameSizeRewriteWithItsTimePutBackIsAskedAbout) {
  const std::string original = fixture::IdxBytes(fixture::Items(3));
  const std::string other = fixture::IdxBytes(
      {fixture::Item("Changed at work"), fixture::Item("Article 2"), fixture::Item("Article 3")});
  OnEachImage(16, [&](ImageKind kind, const std::string& folder) {
    const std::string name = fixture::ImageName(kind);
    const std::string index = folder + "Folio.idx", backup = folder + "Folio.id_";
    script::Config config;
    config.workingFolder = folder;
    script::Begin(config);
    fixture::WriteFile(index, original);
    script::Answer(Answer::Ok);
    script::Run();
    ASSERT_EQ(g_store.ItemCount(), 3) << name;
    script::Call([] { g_store.AppendItem(fixture::Item("Entered")); });
    RewriteInPlaceKeepingTheTime(index, other);

    script::Answer(Answer::Yes);  // write over the other version
    script::Call(WriteCommand);
    EXPECT_THAT(script::LastLine("msgbox"), HasSubstr("has been changed by another program"))
        << name;
    EXPECT_EQ(fixture::ReadFile(backup), other) << name;

    script::Call([] { g_store.AppendItem(fixture::Item("Entered again")); });
    script::Answer(Answer::Yes);  // "Back it up?"
    script::Call(WriteCommand);
    EXPECT_EQ(script::PendingSteps(), 0) << name;
    EXPECT_THAT(script::LastLine("msgbox"),
                HasSubstr("already exists!\\r\\nBack it up?\" YesNoCancel Question -> Yes"))
        << name;
    std::vector<std::string> items = fixture::Items(3);
    items.push_back(fixture::Item("Entered"));
    EXPECT_EQ(fixture::ReadFile(backup), fixture::IdxBytes(items)) << name;
    items.push_back(fixture::Item("Entered again"));
    EXPECT_EQ(fixture::ReadFile(index), fixture::IdxBytes(items)) << name;
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"Folio.id_", "Folio.idx"}))
        << name << ": no temporary left";
  });
}

// A Write that fails for room on a file system without unnamed temporaries
// changes nothing at all: the new index is written before the backup is
// made, so the older backup stays. The disk has room for a copy of the old
// index, but not for the new one.
TEST(FatFileSystem, AWriteThatFindsTheDiskFullKeepsTheOlderBackup) {
  const std::string old = fixture::IdxBytes(fixture::Items(2000));    // about 1 MB
  const std::string older = fixture::IdxBytes(fixture::Items(1990));  // the older backup
  const std::string fresh = fixture::IdxBytes(fixture::Items(6000));  // about 3 MB
  OnEachImage(8, [&](ImageKind kind, const std::string& folder) {
    const std::string name = fixture::ImageName(kind);
    const std::string index = folder + "Folio.idx", backup = folder + "Folio.id_";
    fixture::WriteFile(index, old);
    fixture::WriteFile(backup, older);
    struct statvfs room {};
    ASSERT_EQ(::statvfs(folder.c_str(), &room), 0);
    const long long free = static_cast<long long>(room.f_bavail) * room.f_frsize;
    const long long leave = static_cast<long long>(old.size() + fresh.size()) / 2;
    ASSERT_GT(free, leave) << name;
    fixture::WriteFile(folder + "filler", std::string(free - leave, 'x'));
    try {
      platform::ReplaceFile(index, fresh, backup);
      ADD_FAILURE() << name << ": the write was to find the disk full";
    } catch (const platform::FileError& error) {
      // fusefat answers a full disk with EPERM.
      EXPECT_TRUE(error.number == ENOSPC || (kind == ImageKind::Vfat && error.number == EPERM))
          << name << ": " << error.text;
    }
    EXPECT_EQ(fixture::ReadFile(index), old) << name;
    EXPECT_EQ(fixture::ReadFile(backup), older) << name << ": the older backup is kept";
    EXPECT_EQ(Entries(folder), (std::set<std::string>{"Folio.id_", "Folio.idx", "filler"}))
        << name << ": no temporary left";
  });
}

}  // namespace
