// The archive is written into a buffer source of libzip's, which the
// archive keeps no hold of once closed, and read out of it whole.
#include "cli/formats/sheet/zipping.h"

#include <zip.h>

#include <cstdio>
#include <memory>

namespace {

// zlib's own default, which most writers of zip archives use (the xlsx
// library among them): libzip's default is its best compression, three
// times as slow for a sheet a few percent smaller.
constexpr zip_uint32_t kDeflateLevel = 6;

struct DiscardArchive {
  void operator()(zip_t* archive) const { zip_discard(archive); }
};
struct FreeSource {
  void operator()(zip_source_t* source) const { zip_source_free(source); }
};
using Archive = std::unique_ptr<zip_t, DiscardArchive>;
using Source = std::unique_ptr<zip_source_t, FreeSource>;

[[noreturn]] void Fail(const std::string& why) {
  throw SheetError("the sheet could not be zipped: " + why);
}
// An error of the caller's own, which it lets go of.
[[noreturn]] void Fail(zip_error_t* error) {
  const std::string why = zip_error_strerror(error);
  zip_error_fini(error);
  Fail(why);
}
[[noreturn]] void Fail(zip_t* archive) { Fail(std::string(zip_strerror(archive))); }
[[noreturn]] void Fail(zip_source_t* source) {
  Fail(std::string(zip_error_strerror(zip_source_error(source))));
}

void AddEntry(zip_t* archive, const ZipEntry& entry) {
  zip_source_t* data = zip_source_buffer(archive, entry.data.data(), entry.data.size(), 0);
  if (data == nullptr) Fail(archive);
  const zip_int64_t index = zip_file_add(archive, entry.name, data, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    zip_source_free(data);
    Fail(archive);
  }
  const bool stored = entry.storage == ZipStorage::Stored;
  if (zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                               stored ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                               stored ? 0 : kDeflateLevel) != 0) {
    Fail(archive);
  }
}

std::string ReadWhole(zip_source_t* source) {
  if (zip_source_open(source) != 0) Fail(source);
  std::string bytes;
  if (zip_source_seek(source, 0, SEEK_END) == 0) {
    const zip_int64_t size = zip_source_tell(source);
    if (size >= 0 && zip_source_seek(source, 0, SEEK_SET) == 0) {
      bytes.resize(static_cast<std::size_t>(size));
      if (zip_source_read(source, bytes.data(), bytes.size()) == size) {
        zip_source_close(source);
        return bytes;
      }
    }
  }
  zip_source_close(source);
  Fail(source);
}

}  // namespace

std::string Zipped(std::span<const ZipEntry> entries) {
  zip_error_t error;
  zip_error_init(&error);
  Source buffer(zip_source_buffer_create(nullptr, 0, 0, &error));
  if (buffer == nullptr) Fail(&error);
  Archive archive(zip_open_from_source(buffer.get(), ZIP_TRUNCATE, &error));
  if (archive == nullptr) Fail(&error);
  zip_error_fini(&error);
  // The archive frees its source when it is closed or discarded: this
  // hold keeps the written bytes.
  zip_source_keep(buffer.get());
  for (const ZipEntry& entry : entries) AddEntry(archive.get(), entry);
  if (zip_close(archive.get()) != 0) Fail(archive.get());
  archive.release();  // closed, and so freed
  return ReadWhole(buffer.get());
}
