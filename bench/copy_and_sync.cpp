// The baseline of an import's file work, as one process like cat: the
// input read whole and written into a new file, which is then synced, and
// its folder too. Arguments: IN OUT.
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <string>

namespace {

bool WriteAll(int fd, const char* data, std::size_t size) {
  while (size > 0) {
    ssize_t wrote = ::write(fd, data, size);
    if (wrote <= 0) return false;
    data += wrote;
    size -= static_cast<std::size_t>(wrote);
  }
  return true;
}

std::string FolderOf(const std::string& path) {
  const std::size_t slash = path.rfind('/');
  return slash == std::string::npos ? "." : path.substr(0, slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) return 2;
  const std::string out = argv[2];
  ::unlink(out.c_str());
  const int in = ::open(argv[1], O_RDONLY | O_CLOEXEC);
  const int file = ::open(out.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0644);
  if (in < 0 || file < 0) return 1;
  static char buffer[1 << 17];
  for (;;) {
    ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0) return 1;
    if (got == 0) break;
    if (!WriteAll(file, buffer, static_cast<std::size_t>(got))) return 1;
  }
  const int folder = ::open(FolderOf(out).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (::fsync(file) != 0 || folder < 0 || ::fsync(folder) != 0) return 1;
  return 0;
}
