// The index an import makes, a line at a time as its items come: for a
// file, straight into the temporary of its careful writing, which takes the
// file's name only once the last item is in, so that the items never lie
// in memory whole; for the standard output, in memory. Nothing is written
// under any name before Finish: an import refused on the way leaves
// nothing behind.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/replace.h"
#include "store/store.h"

class IndexDraft {
 public:
  // path: the index to write, or "-" for the standard output.
  explicit IndexDraft(const std::string& path);

  // Appends the item (kItemLength bytes) as the next line.
  void AppendItem(std::string_view item);
  std::size_t Count() const { return count_; }
  // The item appended index-th (from 0); valid until the next call.
  std::string_view ItemAt(std::size_t index);

  // Writes the index as WriteIndex would write the same items (its
  // refusals too), with the backup when asked for.
  void Finish(bool backup);

 private:
  std::string path_;
  std::optional<platform::ReplacementDraft> file_;  // none for the standard output
  std::string memory_;                              // the standard output's lines
  std::size_t count_ = 0;
  std::array<char, kItemLength> readBack_{};
};
