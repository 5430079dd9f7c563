// The table of duplicate keys, hashed by the folded hash, so that keys
// equal once folded hash alike; the few others that share a hash are told
// apart by the folded comparison itself.
#include "cli/duplicates.h"

#include <cassert>
#include <cstring>
#include <utility>

#include "store/foldedhash.h"
#include "store/folding.h"
#include "store/store.h"

namespace {

std::uint64_t KeyHash(std::string_view item) {
  assert(item.size() >= static_cast<std::size_t>(kDuplicateKeyLength));
  return FoldedHash(item.substr(0, kDuplicateKeyLength));
}

bool SameKey(std::string_view a, std::string_view b) {
  for (std::size_t i = 0; i < static_cast<std::size_t>(kDuplicateKeyLength); ++i) {
    if (FoldedChar(a[i]) != FoldedChar(b[i])) return false;
  }
  return true;
}

}  // namespace

DuplicateKeys::DuplicateKeys(std::size_t most, KeptItem keptItem)
    : keptItem_(std::move(keptItem)), most_(most) {
  // At most half full, so that a probe ends soon.
  std::size_t size = 16;
  while (size < 2 * most) size *= 2;
  entries_.resize(size);
  mask_ = size - 1;
  numbers_.reserve(most);
}

std::size_t DuplicateKeys::Find(std::string_view item, Probe* probe) const {
  const std::uint64_t hash = KeyHash(item);
  std::size_t position = static_cast<std::size_t>(hash) & mask_;
  for (;; position = (position + 1) & mask_) {
    const Entry& entry = entries_[position];
    if (entry.kept == 0) break;
    if (entry.hash == static_cast<std::uint32_t>(hash) &&
        SameKey(keptItem_(entry.kept - 1), item)) {
      return numbers_[entry.kept - 1];
    }
  }
  *probe = {hash, position};
  return 0;
}

void DuplicateKeys::Keep(const Probe& probe, std::size_t number) {
  assert(number != 0 && entries_[probe.position].kept == 0 && numbers_.size() < most_);
  numbers_.push_back(number);
  entries_[probe.position] = {static_cast<std::uint32_t>(probe.hash),
                              static_cast<std::uint32_t>(numbers_.size())};
}
