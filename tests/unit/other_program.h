// Another program's writes to the index, and the session that reads it at
// start-up beside an older backup: what the tests of Write's question
// about another program's change share.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "file_faults.h"
#include "files/writing.h"
#include "fixtures.h"
#include "platform/dialogs.h"
#include "script.h"
#include "session_test.h"

namespace other_program {

inline constexpr char kOlderBackup[] = "an older backup";

// Writes the file in place, as an editor that keeps the inode does.
inline void RewriteInPlace(const std::string& path, const std::string& bytes) {
  int fd = ::open(path.c_str(), O_WRONLY | O_TRUNC);
  ASSERT_GE(fd, 0) << path;
  ASSERT_EQ(::write(fd, bytes.data(), bytes.size()), static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

// A new file renamed over it, as a sync tool does.
inline void RenameOver(const std::string& path, const std::string& bytes) {
  fixture::WriteFile(path + ".sync-tmp", bytes);
  ASSERT_EQ(std::rename((path + ".sync-tmp").c_str(), path.c_str()), 0);
}

// Folio.idx read at start-up, its report answered, with an older backup
// beside it; what the transcript says after.
class IndexSession : public SessionTest {
 protected:
  std::string Index() const { return folder / "Folio.idx"; }
  std::string Backup() const { return folder / "Folio.id_"; }
  void StartOn(const std::string& bytes) {
    fixture::WriteFile(Index(), bytes);
    fixture::WriteFile(Backup(), kOlderBackup);
    script::Answer(platform::Answer::Ok);
    script::Run();
    startupLines = script::Transcript().size();
  }
  void Write() { script::Call(WriteCommand); }
  // A Write without a backup whose sync of path fails (EIO), its error
  // report answered. Of the index itself in place (it has another hard
  // link) or of its folder: the file left holds the memory either way.
  void WriteFailingAtSyncOf(const std::string& path) {
    static std::string failingPath;
    failingPath = path;
    platform::SetFileFaultHook([](platform::FileStep step, std::string_view at) {
      return step == platform::FileStep::Sync && at == failingPath ? EIO : 0;
    });
    script::Answer(platform::Answer::No);  // "Back it up?"
    script::Answer(platform::Answer::Ok);  // the error report
    Write();
    platform::SetFileFaultHook(nullptr);
  }
  std::vector<std::string> Since(std::initializer_list<std::string_view> kinds) const {
    return script::LinesSince(startupLines, kinds);
  }
  std::size_t startupLines = 0;
};

}  // namespace other_program
