// The memory the XML of a sheet is parsed into while the sheet is read:
// the entries unzipped and the parser's nodes, taken from large mappings
// of huge pages and given back at once when the reading ends. A sheet of
// thousands of rows makes hundreds of thousands of nodes, and taking them
// a small page at a time costs more than parsing them. The parser's
// allocation is program-wide, so one reading at a time uses it.
#pragma once

#include <cstddef>
#include <vector>

class SheetMemory {
 public:
  // Makes the parser take its memory here until the destructor.
  SheetMemory();
  ~SheetMemory();
  SheetMemory(const SheetMemory&) = delete;
  SheetMemory& operator=(const SheetMemory&) = delete;

  // size bytes aligned for any object, alive until the destructor; throws
  // std::bad_alloc when the system has no more.
  void* Allocate(std::size_t size);

 private:
  struct Mapping {
    char* start;
    std::size_t size;
  };
  void* (*previousAllocate_)(std::size_t) = nullptr;
  void (*previousDeallocate_)(void*) = nullptr;
  std::vector<Mapping> mappings_;
  char* free_ = nullptr;  // in the last mapping, of left bytes
  std::size_t left_ = 0;
};
