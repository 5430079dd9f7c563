// folioset-cli: the index files of the program from the command line, read
// and written by the program's own store, format and careful writing.
#include <cstdio>
#include <cstring>

namespace {

constexpr char kUsage[] =
    "Usage: folioset-cli COMMAND [ARGUMENTS]\n"
    "\n"
    "Commands:\n"
    "  check FILE     count the items, the deleted items and the duplicates\n"
    "  list FILE      the list lines of the index\n"
    "  find FILE FIELD TEXT\n"
    "                 the items whose FIELD holds TEXT\n"
    "  sort FILE --by title|authors|category|source\n"
    "                 the index in order, deleted items dropped\n"
    "  export FILE    the items as CSV\n"
    "  import CSV --output FILE\n"
    "                 an index made from CSV rows\n"
    "\n"
    "folioset-cli COMMAND --help tells more of each command.\n"
    "Exit status: 0 done, 1 refused, 2 a usage error.\n";

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--help") == 0) {
    std::fputs(kUsage, stdout);
    return 0;
  }
  std::fputs(kUsage, stderr);
  return 2;
}
