// Write's merge of another program's version of the index into the items
// in memory: the file as it is now read, merged with the memory by their
// common base, the merged items put in memory for Write to write.
#pragma once

#include <optional>
#include <string>

#include "platform/fileidentity.h"

// The file at path as Write found it: the bytes it held then (to write
// over them only while they are still there) and its items.
struct OtherVersion {
  platform::ExpectedFile expected;
  std::string lines;  // its items' lines, 514 bytes an item
};

// The file at path read now; nothing when it is gone, unreadable, or no
// index the store can hold (no merge is offered for it then).
std::optional<OtherVersion> ReadOtherVersion(const std::string& path);

// Merges the other version into memory by the base (the items' lines
// last read or written here). True when the memory now holds the merged
// items, and then report tells what came in, in the status line's few
// words: "Merged: +3 -1 ~2, 1 both". A result over capacity is refused
// with a box naming its count, and the memory is left as it was.
bool MergeIntoMemory(const std::string& base, const OtherVersion& other, std::string* report);
