// A zip archive made in memory by libzip, from entries given in the order
// they are to stand in it.
#pragma once

#include <span>
#include <string>
#include <string_view>

#include "cli/formats/sheet/sheetcells.h"

enum class ZipStorage { Stored, Compressed };

struct ZipEntry {
  const char* name;
  std::string_view data;
  ZipStorage storage;
};

// The archive's bytes; compressed entries by deflate at zlib's default
// level (6). Fails with SheetError.
std::string Zipped(std::span<const ZipEntry> entries);
