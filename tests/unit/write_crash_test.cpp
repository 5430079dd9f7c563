// A write killed at any moment leaves on disk either the complete old index
// or the complete new one, never a mixture and never a cut file.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <random>
#include <string>

#include "fixtures.h"
#include "store/format.h"
#include "platform/files.h"

namespace {

std::string IndexImage(int items, char fill) {
  IndexStore store(kMaxCapacity);
  for (int i = 0; i < items; ++i) {
    store.AppendItem(ComposeItem(std::string(64, fill), "", "", "", std::to_string(i % 1000), "",
                                 ""));
  }
  return FormatIndexFile(store);
}

// Runs the write in a child and returns how long it took, in microseconds.
long WriteInChild(const std::string& path, const std::string& bytes, long killAfterUs) {
  auto start = std::chrono::steady_clock::now();
  pid_t child = fork();
  if (child == 0) {
    platform::ReplaceFile(path, bytes, path + ".id_");
    _exit(0);
  }
  if (killAfterUs >= 0) {
    usleep(static_cast<useconds_t>(killAfterUs));
    kill(child, SIGKILL);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return std::chrono::duration_cast<std::chrono::microseconds>(
             std::chrono::steady_clock::now() - start)
      .count();
}

TEST(WriteCrash, KilledWritesLeaveTheOldOrTheNewIndexWhole) {
  fixture::TempFolder folder;
  const std::string path = folder / "Folio.idx";
  const std::string images[] = {IndexImage(10001, 'a'), IndexImage(10001, 'b')};
  fixture::WriteFile(path, images[0]);

  long fullWrite = 0;
  for (int i = 0; i < 3; ++i) fullWrite = std::max(fullWrite, WriteInChild(path, images[i % 2], -1));
  ASSERT_EQ(fixture::ReadFile(path), images[0]);

  std::mt19937 random(20261222);
  std::uniform_int_distribution<long> moment(0, fullWrite + fullWrite / 4);
  int oldSeen = 0, newSeen = 0;
  for (int run = 0; run < 60; ++run) {
    const std::string& before = images[run % 2 == 0 ? 1 : 0];
    const std::string& after = images[run % 2 == 0 ? 0 : 1];
    fixture::WriteFile(path, before);
    WriteInChild(path, after, moment(random));
    std::string onDisk = fixture::ReadFile(path);
    ASSERT_TRUE(onDisk == before || onDisk == after)
        << "run " << run << ": " << onDisk.size() << " bytes on disk";
    (onDisk == before ? oldSeen : newSeen)++;
  }
  // Both outcomes occur, or the kills did not land inside the writes.
  EXPECT_GT(oldSeen, 0);
  EXPECT_GT(newSeen, 0);
}

}  // namespace
