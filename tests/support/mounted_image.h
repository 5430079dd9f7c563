// A small FAT or exFAT file system of the tests' own: an image file in a
// temporary folder, made by mkfs and mounted through FUSE (fusefat for
// FAT, exfat-fuse on a loop device for exFAT), as a user's memory stick
// would be. Mounting needs root and those tools; where the machine has
// them not, the image says why, and the test skips.
#pragma once

#include <string>

#include "fixtures.h"

namespace fixture {

enum class ImageKind { Vfat, Exfat };

class MountedImage {
 public:
  MountedImage(ImageKind kind, int megabytes);
  ~MountedImage();
  MountedImage(const MountedImage&) = delete;
  MountedImage& operator=(const MountedImage&) = delete;

  bool Mounted() const { return mounted_; }
  // Why it is not mounted.
  const std::string& Why() const { return why_; }
  // The mounted folder, ending in "/".
  std::string Folder() const { return work_ / "mnt/"; }

 private:
  bool Run(const std::string& command, const std::string& what);

  TempFolder work_;
  std::string loopDevice_;
  bool mounted_ = false;
  std::string why_;
};

const char* ImageName(ImageKind kind);

}  // namespace fixture
