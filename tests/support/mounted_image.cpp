// Making, mounting and removing the tests' FAT and exFAT images.
#include "mounted_image.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace fixture {

namespace {

bool HasProgram(const std::string& name) {
  for (const char* folder : {"/usr/sbin/", "/usr/bin/", "/sbin/", "/bin/"}) {
    if (::access((std::string(folder) + name).c_str(), X_OK) == 0) return true;
  }
  return false;
}

// The first line a command prints, without its line feed.
std::string FirstLine(const std::string& command) {
  std::string line;
  if (FILE* pipe = ::popen(command.c_str(), "r")) {
    char buffer[256];
    if (std::fgets(buffer, sizeof buffer, pipe) != nullptr) line = buffer;
    ::pclose(pipe);
  }
  while (!line.empty() && (line.back() == '\n' || line.back() == '\r')) line.pop_back();
  return line;
}

}  // namespace

const char* ImageName(ImageKind kind) { return kind == ImageKind::Vfat ? "vfat" : "exFAT"; }

bool MountedImage::Run(const std::string& command, const std::string& what) {
  if (std::system((command + " >/dev/null 2>&1").c_str()) == 0) return true;
  why_ = what + " failed: " + command;
  return false;
}

MountedImage::MountedImage(ImageKind kind, int megabytes) {
  const char* mkfs = kind == ImageKind::Vfat ? "mkfs.vfat" : "mkfs.exfat";
  const char* mounter = kind == ImageKind::Vfat ? "fusefat" : "mount.exfat-fuse";
  if (::geteuid() != 0) {
    why_ = "mounting an image needs root";
    return;
  }
  if (::access("/dev/fuse", R_OK | W_OK) != 0) {
    why_ = "no /dev/fuse";
    return;
  }
  for (const char* program : {mkfs, mounter}) {
    if (!HasProgram(program)) {
      why_ = std::string("no ") + program + " (scripts/setup-debian.sh installs it)";
      return;
    }
  }
  const std::string image = work_ / "image", folder = work_ / "mnt";
  std::filesystem::create_directory(folder);
  if (!Run("truncate -s " + std::to_string(megabytes) + "M " + image, "truncate") ||
      !Run(std::string(mkfs) + " " + image, mkfs)) {
    return;
  }
  if (kind == ImageKind::Vfat) {
    mounted_ = Run("fusefat -o rw+ " + image + " " + folder, "fusefat");
    return;
  }
  // exfat-fuse mounts block devices only.
  loopDevice_ = FirstLine("losetup -f --show " + image + " 2>/dev/null");
  if (loopDevice_.empty()) {
    why_ = "no loop device to be had (losetup)";
    return;
  }
  mounted_ = Run("mount.exfat-fuse " + loopDevice_ + " " + folder, "mount.exfat-fuse");
}

MountedImage::~MountedImage() {
  if (mounted_) std::system(("umount " + (work_ / "mnt") + " >/dev/null 2>&1").c_str());
  if (!loopDevice_.empty()) std::system(("losetup -d " + loopDevice_ + " >/dev/null 2>&1").c_str());
}

}  // namespace fixture
