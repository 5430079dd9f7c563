// Small fixtures the tests share: a temporary folder that cleans up after
// itself, and index files made from item texts.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fixture {

// A fresh folder under the system's temporary folder; removed with all it
// holds when the object goes.
class TempFolder {
 public:
  TempFolder();
  ~TempFolder();
  TempFolder(const TempFolder&) = delete;
  TempFolder& operator=(const TempFolder&) = delete;

  // The folder's path, ending in "/".
  const std::string& path() const { return path_; }
  std::string operator/(std::string_view name) const { return path_ + std::string(name); }

 private:
  std::string path_;
};

void WriteFile(const std::string& path, std::string_view bytes);
std::string ReadFile(const std::string& path);

// An item whose title is title and whose other fields are blank.
std::string Item(std::string_view title);
// The file image of the items, each ended by CR LF (or LF alone).
std::string IdxBytes(const std::vector<std::string>& items, bool lfOnly = false);
std::vector<std::string> Items(int count);

// Root reads and writes any file: a test of permissions drops to the user
// and group nobody (65534) in the child process it runs in. Does nothing
// for a user who is not root; false when it cannot be done.
bool DropToNobody();

// Gives the file, folder or link at path to user and group nobody, and
// (unless it is a link) the mode, as root may; false when it cannot.
bool GiveToNobody(const std::string& path, unsigned mode);

}  // namespace fixture
