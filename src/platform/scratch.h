// A folder for the scratch files of one piece of work, which a library
// must be given by name: made for the user alone (mode 0700, under TMPDIR
// or /tmp, a name no one can guess or take first), and removed with the
// files in it when the object goes, however the work ended.
#pragma once

#include <string>

namespace platform {

class ScratchFolder {
 public:
  // Fails with the file layer's FileError.
  ScratchFolder();
  ~ScratchFolder();
  ScratchFolder(const ScratchFolder&) = delete;
  ScratchFolder& operator=(const ScratchFolder&) = delete;

  // The folder's full path, without a "/" at its end.
  const std::string& Path() const { return path_; }

 private:
  std::string path_;
};

}  // namespace platform
