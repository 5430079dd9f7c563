// A write killed at any moment leaves on disk either the complete old index
// or the complete new one, never a mixture and never a cut file, and the
// old content as index or backup; what it leaves beside them the next
// write removes.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <random>
#include <set>
#include <string>

#include "file_faults.h"
#include "fixtures.h"
#include "platform/files.h"
#include "platform/replace.h"
#include "store/format.h"

namespace {

std::string IndexImage(int items, char fill) {
  IndexStore store(kMaxCapacity);
  for (int i = 0; i < items; ++i) {
    store.AppendItem(
        ComposeItem(std::string(64, fill), "", "", "", std::to_string(i % 1000), "", ""));
  }
  return FormatIndexFile(store);
}

std::string BackupOf(const std::string& path) { return path.substr(0, path.size() - 3) + "id_"; }

enum class Temporaries { Unnamed, Named };

// Runs the write in a child and returns how long it took, in microseconds.
// Named: as on a file system without unnamed temporaries.
long WriteInChild(const std::string& path, const std::string& bytes, long killAfterUs,
                  Temporaries temporaries) {
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    if (temporaries == Temporaries::Named) {
      platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
        return step == platform::FileStep::CreateUnnamed ? EOPNOTSUPP : 0;
      });
    }
    try {
      platform::ReplaceFile(path, bytes, BackupOf(path));
    } catch (const platform::FileError&) {
      _exit(1);  // the parent sees what the failure left
    }
    _exit(0);
  }
  if (killAfterUs >= 0) {
    usleep(static_cast<useconds_t>(killAfterUs));
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(std::chrono::steady_clock::now() -
                                                               start)
      .count();
}

std::set<std::string> Entries(const std::string& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

// After every kill: the index is the old or the new one, whole; the backup
// is the older backup or the old index, whole, and it is the old index
// before the new one takes the name. The next write leaves no temporary.
TEST(WriteCrash, KilledWritesLeaveTheOldOrTheNewIndexWholeAndNoLitter) {
  fixture::TempFolder folder;
  const std::string path = folder / "Folio.idx";
  const std::string images[] = {IndexImage(10001, 'a'), IndexImage(10001, 'b')};
  const std::string olderBackup = IndexImage(3, 'c');

  for (Temporaries temporaries : {Temporaries::Unnamed, Temporaries::Named}) {
    const char* kind = temporaries == Temporaries::Named ? "named" : "unnamed";
    fixture::WriteFile(path, images[0]);
    long fullWrite = 0;
    for (int i = 0; i < 3; ++i) {
      fullWrite = std::max(fullWrite, WriteInChild(path, images[i % 2], -1, temporaries));
    }
    ASSERT_EQ(fixture::ReadFile(path), images[0]);

    std::mt19937 random(20261222);
    int oldSeen = 0, newSeen = 0;
    // The kills spread over the time a whole write takes now, measured
    // again in every run, so that a machine that slows down under other
    // work still sees kills on both sides of the write's end; the runs go
    // on, within a bound, until both outcomes have come.
    constexpr int kRuns = 60, kMostRuns = 240;
    for (int run = 0; run < kRuns || ((oldSeen == 0 || newSeen == 0) && run < kMostRuns); ++run) {
      std::uniform_int_distribution<long> moment(0, fullWrite + fullWrite / 4);
      const std::string& before = images[run % 2 == 0 ? 1 : 0];
      const std::string& after = images[run % 2 == 0 ? 0 : 1];
      // Fresh files: a kill may have left the backup sharing the index.
      std::filesystem::remove(path);
      std::filesystem::remove(BackupOf(path));
      fixture::WriteFile(path, before);
      fixture::WriteFile(BackupOf(path), olderBackup);
      WriteInChild(path, after, moment(random), temporaries);

      std::string onDisk = fixture::ReadFile(path);
      std::string backup = fixture::ReadFile(BackupOf(path));
      ASSERT_TRUE(onDisk == before || onDisk == after)
          << kind << " run " << run << ": " << onDisk.size() << " bytes on disk";
      ASSERT_TRUE(backup == olderBackup || backup == before)
          << kind << " run " << run << ": backup of " << backup.size() << " bytes";
      if (onDisk == after) {
        ASSERT_EQ(backup, before) << kind << " run " << run;
      }
      (onDisk == before ? oldSeen : newSeen)++;

      fullWrite = WriteInChild(path, after, -1, temporaries);
      ASSERT_EQ(fixture::ReadFile(path), after) << kind << " run " << run;
      ASSERT_EQ(Entries(folder.path()), (std::set<std::string>{"Folio.id_", "Folio.idx"}))
          << kind << " run " << run << ": the next write removes what the kill left";
    }
    // Both outcomes occur, or the kills did not land inside the writes.
    EXPECT_GT(oldSeen, 0) << kind;
    EXPECT_GT(newSeen, 0) << kind;
  }
}

}  // namespace
