// The program's answers to the file layer's questions for the tests (see
// file_faults.h): no step fails but by the system, and every stamp stays
// as the system gave it. A test binary links its own answers
// (tests/support/file_faults.cpp), and this file of the library is then
// never linked.
#include "platform/posix/file_faults.h"

namespace platform {

int InjectedFault(FileStep, std::string_view) { return 0; }

void AdjustStamp(FileStamp*) {}

std::int64_t AdjustFileSystemType(std::string_view, std::int64_t type) { return type; }

}  // namespace platform
