// The items of an index file handed out in order as it is read a block at
// a time, for the commands that only look at them (check, export): a file
// as the program writes it need never lie in memory whole.
#pragma once

#include <functional>
#include <string>
#include <string_view>

// Tells the number of items, then visits each (numbered from 1) of the ordinary file at path when
// it is one the program writes: whole 514-byte lines, each one item by the piece rule, no more than
// a store of the capacity holds, a line break inside an item handed out as a blank (and noted as
// ReadIndex notes it). Answers false as soon as it finds the file is not such a file, or
// is no ordinary file at all, having visited none or some of its items: the caller then forgets
// what it was handed and reads the file by ReadIndex, whose rules give
// the same items for such a file and the refusal for any other.
struct IndexVisit {
  std::function<void(std::size_t count)> begin;  // before the first item
  std::function<void(std::size_t number, std::string_view item)> item;
};
// AsRead hands out each block as soon as it is read. WholeFileFirst reads
// the file through once, checking every line, before the first item is
// handed out, for a caller that cannot take back what it was handed (an
// export that writes as it goes): begin is then called only for a file
// found whole, and items are visited and false answered after it only
// when the file changed between the two readings.
enum class Handing { AsRead, WholeFileFirst };
bool StreamIndexItems(const std::string& path, int capacity, const IndexVisit& visit,
                      Handing handing = Handing::AsRead);
