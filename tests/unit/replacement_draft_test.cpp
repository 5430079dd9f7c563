// A replacement made piece by piece: once put in place, the file, its
// backup and its links are what ReplaceFile makes of the same data, by
// every way it takes; before that no name shows anything, and a draft
// dropped unreplaced leaves the folder as it was. Where the temporary
// fails, the pieces are kept in memory, and the failure is met and
// reported where ReplaceFile would report it.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <thread>

#include "file_faults.h"
#include "fixtures.h"
#include "platform/files.h"
#include "platform/replace.h"

namespace {

// More than the pieces a draft gathers before it writes them, so that the
// temporary holds some and memory the rest.
std::string LongData() {
  std::string data;
  for (int i = 0; data.size() < 700'000; ++i) data += "line " + std::to_string(i) + "\r\n";
  return data;
}

// The draft of data, appended in uneven pieces.
void AppendInPieces(platform::ReplacementDraft& draft, std::string_view data) {
  for (std::size_t at = 0, piece = 1; at < data.size(); at += piece, piece = piece * 7 % 1000 + 1) {
    draft.Append(data.substr(at, piece));
  }
}

std::set<std::string> Names(const fixture::TempFolder& folder) {
  std::set<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder.path())) {
    names.insert(entry.path().filename().string());
  }
  return names;
}

int g_failedWrites = 0;  // how many writes the hook below still fails
int FailWrites(platform::FileStep step, std::string_view) {
  if (step != platform::FileStep::Write || g_failedWrites == 0) return 0;
  --g_failedWrites;
  return ENOSPC;
}

class ReplacementDraftTest : public ::testing::Test {
 protected:
  void TearDown() override { platform::SetFileFaultHook(nullptr); }
  std::string Path(std::string_view name) const { return folder / name; }
  fixture::TempFolder folder;
  const std::string data = LongData();
};

TEST_F(ReplacementDraftTest, ShowsNothingBeforeItIsPutInPlaceAndReadsBackWhatItHolds) {
  fixture::WriteFile(Path("a.idx"), "old");
  {
    platform::ReplacementDraft draft(Path("a.idx"));
    AppendInPieces(draft, data);
    EXPECT_EQ(draft.Size(), data.size());
    EXPECT_EQ(Names(folder), (std::set<std::string>{"a.idx"}));
    EXPECT_EQ(fixture::ReadFile(Path("a.idx")), "old");
    // From the temporary, from memory, and across the two.
    for (std::size_t at : {std::size_t{0}, data.size() / 3, data.size() - 600, data.size() - 10}) {
      std::string back(10, '\0');
      draft.ReadBack(at, back);
      EXPECT_EQ(back, data.substr(at, 10)) << at;
    }
    std::string all(data.size(), '\0');
    draft.ReadBack(0, all);
    EXPECT_EQ(all, data);
  }
  // Dropped unreplaced: the folder is as it was.
  EXPECT_EQ(Names(folder), (std::set<std::string>{"a.idx"}));
  EXPECT_EQ(fixture::ReadFile(Path("a.idx")), "old");
}

TEST_F(ReplacementDraftTest, PutInPlaceIsWhatReplaceFileMakesOfTheSameData) {
  struct Case {
    const char* name;
    std::function<void(const std::string& path)> before;  // what the file is before
    bool backup;
  };
  const Case cases[] = {
      {"a new file", [](const std::string&) {}, false},
      {"a file replaced", [](const std::string& path) { fixture::WriteFile(path, "old"); }, false},
      {"a file backed up",
       [](const std::string& path) {
         fixture::WriteFile(path, "old");
         ::chmod(path.c_str(), 0640);
       },
       true},
      // Another hard link: the file is written in place, after a copied backup.
      {"a file with another link",
       [](const std::string& path) {
         fixture::WriteFile(path, "old");
         std::filesystem::create_hard_link(path, path + ".link");
       },
       true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // What is left in a folder: each name, its mode and its bytes.
    std::map<std::string, std::string> left[2];
    for (bool drafted : {false, true}) {
      fixture::TempFolder place;
      const std::string path = place / "a.idx";
      c.before(path);
      const std::string backup = c.backup ? place / "a.id_" : std::string();
      platform::FileStamp stamp;
      if (drafted) {
        platform::ReplacementDraft draft(path);
        AppendInPieces(draft, data);
        stamp = draft.Replace(backup);
      } else {
        stamp = platform::ReplaceFile(path, data, backup);
      }
      EXPECT_EQ(fixture::ReadFile(path), data) << drafted;
      struct stat info {};
      ASSERT_EQ(::stat(path.c_str(), &info), 0);
      EXPECT_EQ(stamp.inode, info.st_ino) << drafted;
      EXPECT_EQ(stamp.size, data.size()) << drafted;
      for (const auto& entry : std::filesystem::directory_iterator(place.path())) {
        const std::string name = entry.path().string();
        ASSERT_EQ(::stat(name.c_str(), &info), 0);
        left[drafted][entry.path().filename().string()] =
            std::to_string(info.st_mode & 07777) + " " + fixture::ReadFile(name);
      }
    }
    EXPECT_EQ(left[true], left[false]);
    if (c.backup) {
      EXPECT_TRUE(left[true]["a.id_"].ends_with(" old")) << "the old file as backup";
    }
  }
}

TEST_F(ReplacementDraftTest, ThroughALinkTheTargetIsReplacedAndTheLinkStays) {
  fixture::WriteFile(Path("target.idx"), "old");
  std::filesystem::create_symlink(Path("target.idx"), Path("a.idx"));
  platform::ReplacementDraft draft(Path("a.idx"));
  AppendInPieces(draft, data);
  draft.Replace();
  EXPECT_TRUE(std::filesystem::is_symlink(Path("a.idx")));
  EXPECT_EQ(fixture::ReadFile(Path("target.idx")), data);
}

TEST_F(ReplacementDraftTest, AFailedWriteKeepsThePiecesInMemoryAndReplaceMeetsTheFailureAgain) {
  fixture::WriteFile(Path("a.idx"), "old");
  // One failed write: the pieces go on in memory, and the replacement,
  // whose own writes succeed, puts every one in place.
  platform::SetFileFaultHook(FailWrites);
  g_failedWrites = 1;
  {
    platform::ReplacementDraft draft(Path("a.idx"));
    AppendInPieces(draft, data);
    std::string back(20, '\0');
    draft.ReadBack(data.size() / 2, back);
    EXPECT_EQ(back, data.substr(data.size() / 2, 20));
    EXPECT_EQ(g_failedWrites, 0);
    draft.Replace();
  }
  EXPECT_EQ(fixture::ReadFile(Path("a.idx")), data);

  // A disk that stays full: Replace reports it as ReplaceFile does, and
  // the old file stays, with nothing beside it.
  g_failedWrites = 1000;
  std::optional<std::string> replaceFile, draftReplace;
  try {
    platform::ReplaceFile(Path("a.idx"), "new");
  } catch (const platform::FileError& error) {
    replaceFile = error.text;
  }
  platform::ReplacementDraft draft(Path("a.idx"));
  AppendInPieces(draft, data);
  try {
    draft.Replace();
  } catch (const platform::FileError& error) {
    draftReplace = error.text;
  }
  ASSERT_TRUE(replaceFile.has_value());
  EXPECT_EQ(draftReplace, replaceFile);
  EXPECT_EQ(fixture::ReadFile(Path("a.idx")), data);
  EXPECT_EQ(Names(folder), (std::set<std::string>{"a.idx"}));
}

TEST_F(ReplacementDraftTest, ASyncAheadThatFailsFailsTheReplacementAndLeavesTheOldFile) {
  // The kernel tells a failed write back once: the sync made ahead hears of
  // it, and the file's own sync later would not.
  static std::atomic<bool> syncedAhead;
  syncedAhead = false;
  platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
    if (step != platform::FileStep::SyncAhead) return 0;
    syncedAhead = true;
    return EIO;
  });
  fixture::WriteFile(Path("a.idx"), "old");
  platform::ReplacementDraft draft(Path("a.idx"));
  AppendInPieces(draft, data);
  const auto start = std::chrono::steady_clock::now();
  while (!syncedAhead && std::chrono::steady_clock::now() - start < std::chrono::seconds(10)) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_TRUE(syncedAhead) << "nothing was synced ahead";
  try {
    draft.Replace();
    ADD_FAILURE() << "replaced after a failed sync";
  } catch (const platform::FileError& error) {
    EXPECT_EQ(error.number, EIO);
  }
  EXPECT_EQ(fixture::ReadFile(Path("a.idx")), "old");
  EXPECT_EQ(Names(folder), (std::set<std::string>{"a.idx"}));
}

TEST_F(ReplacementDraftTest, AFolderWithoutUnnamedFilesOrRoomForNewOnesIsMetAtReplace) {
  // No unnamed temporaries: kept in memory, put in place through a named one.
  platform::SetFileFaultHook([](platform::FileStep step, std::string_view) {
    return step == platform::FileStep::CreateUnnamed ? EOPNOTSUPP : 0;
  });
  {
    platform::ReplacementDraft draft(Path("a.idx"));
    AppendInPieces(draft, data);
    EXPECT_EQ(Names(folder), (std::set<std::string>{})) << "no named temporary meanwhile";
    draft.Replace();
  }
  EXPECT_EQ(fixture::ReadFile(Path("a.idx")), data);
  // A missing folder is reported at Replace, as ReplaceFile reports it.
  platform::SetFileFaultHook(nullptr);
  platform::ReplacementDraft lost(Path("missing/a.idx"));
  lost.Append("data");
  try {
    lost.Replace();
    ADD_FAILURE() << "replaced in a missing folder";
  } catch (const platform::FileError& error) {
    EXPECT_EQ(error.number, ENOENT);
  }
}

}  // namespace
