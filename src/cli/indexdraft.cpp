// The draft of an imported index: its lines in the careful writing's
// temporary, or in memory for the standard output.
#include "cli/indexdraft.h"

#include <cassert>

#include "cli/indexfiles.h"

namespace {

constexpr std::string_view kLineEnd = "\r\n";
// ItemAt finds an item by multiplying its index by kLineLength, so the two appends per item must
// add up to exactly that: 512 + 2 = 514.
static_assert(kItemLength + kLineEnd.size() == static_cast<std::size_t>(kLineLength));

}  // namespace

IndexDraft::IndexDraft(const std::string& path) : path_(path) {
  // For "-" file_ stays empty, which is what the other methods test to choose memory_.
  if (!IsStandardStream(path)) file_.emplace(path);
}

void IndexDraft::AppendItem(std::string_view item) {
  assert(item.size() == static_cast<std::size_t>(kItemLength));
  if (file_) {
    file_->Append(item);
    file_->Append(kLineEnd);
  } else {
    memory_.append(item);
    memory_.append(kLineEnd);
  }
  ++count_;
}

std::string_view IndexDraft::ItemAt(std::size_t index) {
  assert(index < count_);
  const std::size_t offset = index * static_cast<std::size_t>(kLineLength);
  // Item 2 starts at 2 * 514 = 1028; a later append may reallocate memory_ and leave this view
  // dangling.
  if (!file_) return std::string_view(memory_).substr(offset, kItemLength);
  OnFile(path_, [&] { file_->ReadBack(offset, readBack_); });
  return {readBack_.data(), readBack_.size()};
}

void IndexDraft::Finish(bool backup) {
  RefuseNoItems(path_, count_);
  if (!file_) {
    WriteOutput({}, memory_);
    return;
  }
  // The backup lookup touches the disk too, so its failures also become a Refusal naming path_.
  OnFile(path_, [&] {
    const IndexBackup made = BackupOfIndex(path_, backup);
    file_->Replace(made.path, made.choice);
  });
}
