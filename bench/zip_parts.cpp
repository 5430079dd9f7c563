// The baseline of a sheet's export, as one process like cat: the XML of
// the sheet's parts read from files and zipped by libzip in memory, as the
// export zips them (the mimetype stored as it stands, every other part
// deflated at zlib's default level, 6, as both sheets' writers deflate),
// and the archive written to the standard output. Arguments: NAME FILE,
// for each part in its order.
#include <unistd.h>
#include <zip.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

std::string ReadFile(const char* path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

bool WriteAll(const std::string& bytes) {
  std::size_t at = 0;
  while (at < bytes.size()) {
    const ssize_t wrote = ::write(STDOUT_FILENO, bytes.data() + at, bytes.size() - at);
    if (wrote <= 0) return false;
    at += static_cast<std::size_t>(wrote);
  }
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3 || argc % 2 != 1) return 2;
  std::vector<std::string> parts;
  for (int i = 2; i < argc; i += 2) parts.push_back(ReadFile(argv[i]));
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  if (archive == nullptr) return 1;
  zip_source_keep(buffer);
  for (std::size_t part = 0; part < parts.size(); ++part) {
    const std::string name = argv[1 + 2 * part];
    zip_source_t* data = zip_source_buffer(archive, parts[part].data(), parts[part].size(), 0);
    const zip_int64_t index = zip_file_add(archive, name.c_str(), data, ZIP_FL_ENC_UTF_8);
    if (index < 0) return 1;
    zip_set_file_compression(archive, static_cast<zip_uint64_t>(index),
                             name == "mimetype" ? ZIP_CM_STORE : ZIP_CM_DEFLATE,
                             name == "mimetype" ? 0 : 6);
  }
  if (zip_close(archive) != 0) return 1;
  zip_source_open(buffer);
  zip_source_seek(buffer, 0, SEEK_END);
  std::string bytes(static_cast<std::size_t>(zip_source_tell(buffer)), '\0');
  zip_source_seek(buffer, 0, SEEK_SET);
  if (zip_source_read(buffer, bytes.data(), bytes.size()) !=
      static_cast<zip_int64_t>(bytes.size())) {
    return 1;
  }
  zip_source_close(buffer);
  zip_source_free(buffer);
  return WriteAll(bytes) ? 0 : 1;
}
