// Temporary folders and index file images for the tests.
#include "fixtures.h"

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "store/store.h"

namespace fixture {

// Gives a test its own folder on disk and the bytes to put there. The folder lives as long as its
// TempFolder object, while the item builders feed IdxBytes, whose result can be written out as an
// index file.
TempFolder::TempFolder() {
  std::string pattern = (std::filesystem::temp_directory_path() / "folioset-XXXXXX").string();
  // mkdtemp replaces the X's in place, so pattern holds the real folder name afterwards.
  if (mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern + "/";
}

TempFolder::~TempFolder() {
  // With an error code remove_all reports a failed removal there and does not throw it out of the
  // destructor.
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!out) throw std::runtime_error("cannot write " + path);
}

// A file that cannot be opened reads as empty text, just like an empty one.
std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream content;
  content << in.rdbuf();
  return content.str();
}

std::string Item(std::string_view title) { return ComposeItem(title, "", "", "", "", "", ""); }

std::string IdxBytes(const std::vector<std::string>& items, bool lfOnly) {
  std::string bytes;
  for (const std::string& item : items) bytes += item + (lfOnly ? "\n" : "\r\n");
  return bytes;
}

std::vector<std::string> Items(int count) {
  std::vector<std::string> items;
  for (int i = 1; i <= count; ++i) items.push_back(Item("Article " + std::to_string(i)));
  return items;
}

bool DropToNobody() {
  if (::geteuid() != 0) return true;
  constexpr gid_t kNoGroup = 65534;
  constexpr uid_t kNobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(kNoGroup) == 0 && ::setuid(kNobody) == 0;
}

bool GiveToNobody(const std::string& path, unsigned mode) {
  constexpr gid_t kNoGroup = 65534;
  constexpr uid_t kNobody = 65534;
  if (::lchown(path.c_str(), kNobody, kNoGroup) != 0) return false;
  return std::filesystem::is_symlink(path) || ::chmod(path.c_str(), mode) == 0;
}

}  // namespace fixture
