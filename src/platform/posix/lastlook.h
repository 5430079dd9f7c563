// The looks that a replacement takes at the file it is about to put a new
// one over: does it still hold what the caller expects? The last comes
// immediately before the rename (or the rewrite in place), once the new
// content is written and synced; another comes before a backup is made,
// so that a change found there leaves the older backup as it was.
#pragma once

#include <string>

#include "platform/fileidentity.h"

namespace platform {

// Thrown by a look that finds the file changed: the replacement stops and
// renames nothing.
struct ChangedMeanwhile {};

class FileLooks {
 public:
  // Without an expected file there is nothing to look for.
  FileLooks(std::string path, const ExpectedFile* expected);

  // Before a backup is made of the file.
  void BeforeBackup() const;
  // Immediately before the new content takes the file's place. A backup by
  // hard link has moved the file's change time itself, so the bytes are
  // compared then: only they tell that change from another program's.
  void Last() const;

 private:
  std::string path_;
  const ExpectedFile* expected_;
  bool stampTells_ = false;  // the file system keeps a change time of its own
};

}  // namespace platform
