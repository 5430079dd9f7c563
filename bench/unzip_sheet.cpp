// The baseline of a sheet's import, as one process like cat: the archive
// opened with libzip and the named entries (the sheet's XML, and for xlsx
// its shared strings) unzipped whole into memory. Arguments: FILE ENTRY...
#include <zip.h>

#include <string>

int main(int argc, char** argv) {
  if (argc < 3) return 2;
  zip_t* archive = zip_open(argv[1], ZIP_RDONLY, nullptr);
  if (archive == nullptr) return 1;
  std::size_t total = 0;
  for (int i = 2; i < argc; ++i) {
    zip_stat_t stat;
    zip_file_t* file = zip_fopen(archive, argv[i], 0);
    if (file == nullptr || zip_stat(archive, argv[i], 0, &stat) != 0) return 1;
    std::string bytes(stat.size, '\0');
    if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) return 1;
    zip_fclose(file);
    total += bytes.size();
  }
  zip_discard(archive);
  return total > 0 ? 0 : 1;
}
