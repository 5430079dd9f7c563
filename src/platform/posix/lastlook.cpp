// The looks of a replacement at the file it replaces: stamps compared, and
// the bytes read and hashed only when the stamp cannot tell.
#include "platform/posix/lastlook.h"

#include <utility>

#include "platform/posix/file_steps.h"

namespace platform {

FileLooks::FileLooks(std::string path, const ExpectedFile* expected)
    : path_(std::move(path)), expected_(expected) {
  if (expected_ != nullptr) stampTells_ = KeepsChangeTime(path_);
}

void FileLooks::BeforeBackup() const {
  // Where the stamp cannot tell, the last look compares the bytes anyway.
  if (stampTells_) Last();
}

void FileLooks::Last() const {
  // A file gone meanwhile holds nothing that the new one would lose.
  if (expected_ != nullptr && CompareWithDisk(path_, *expected_) == FileChange::Changed) {
    throw ChangedMeanwhile{};
  }
}

}  // namespace platform
