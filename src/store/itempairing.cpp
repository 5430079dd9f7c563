// The pairing of items: the items of both lists grouped by columns 2 to
// 196 in one table of open addressing, then each group's items paired by
// the rules of the header. Nearly every group holds one item of each list,
// which pair at once.
#include "store/itempairing.h"

#include <cassert>
#include <cstdint>
#include <cstring>
#include <string>
#include <unordered_map>

#include "store/foldedhash.h"
#include "store/folding.h"
#include "store/store.h"

namespace {

// Columns 2 to 196: what pairs a deleted item with the item it was.
constexpr std::size_t kRestFirst = 1;
constexpr std::size_t kRestLength = static_cast<std::size_t>(kDuplicateKeyLength) - kRestFirst;

std::string_view RestOfKey(std::string_view item) { return item.substr(kRestFirst, kRestLength); }

bool SameFolded(std::string_view a, std::string_view b) {
  if (a == b) return true;  // the usual case, and the quick one
  for (std::size_t i = 0; i < a.size(); ++i) {
    if (FoldedChar(a[i]) != FoldedChar(b[i])) return false;
  }
  return true;
}

// The first column as the duplicate key compares it; the deletion mark
// stays itself when folded.
char FirstColumnKey(std::string_view item) { return FoldedChar(item[0]); }

// The items of both lists whose columns 2 to 196 are equal once folded:
// each list's chained in order of appearance through its own next links.
struct Group {
  std::uint64_t hash;
  std::string_view rest;
  int head[2] = {-1, -1};
  int tail[2] = {-1, -1};
  bool Single(const std::vector<int>* next) const {
    return head[0] >= 0 && head[1] >= 0 && next[0][static_cast<std::size_t>(head[0])] < 0 &&
           next[1][static_cast<std::size_t>(head[1])] < 0;
  }
};

// The groups in one table of open addressing, at most half full.
class Groups {
 public:
  Groups(std::size_t firstCount, std::size_t secondCount) {
    std::size_t size = 16;
    while (size < 2 * firstCount) size *= 2;
    slots_.assign(size, -1);
    mask_ = size - 1;
    groups_.reserve(firstCount);
    next_[0].assign(firstCount, -1);
    next_[1].assign(secondCount, -1);
  }

  // Chains item i of list (0 the first, 1 the second) to the group of its
  // key, made for the first list's items; the second list's items of a
  // key that no item of the first has join no group.
  void Add(int list, int i, std::string_view item) {
    const std::string_view rest = RestOfKey(item);
    const std::uint64_t hash = FoldedHash(rest);
    for (std::size_t at = static_cast<std::size_t>(hash) & mask_;; at = (at + 1) & mask_) {
      const int g = slots_[at];
      if (g < 0) {
        if (list == 1) return;
        slots_[at] = static_cast<int>(groups_.size());
        groups_.push_back({hash, rest});
        Chain(groups_.back(), list, i);
        return;
      }
      Group& group = groups_[static_cast<std::size_t>(g)];
      if (group.hash == hash && SameFolded(group.rest, rest)) {
        Chain(group, list, i);
        return;
      }
    }
  }

  const std::vector<Group>& All() const { return groups_; }
  const std::vector<int>* Next() const { return next_; }

  // The items of a group's list, in order.
  std::vector<int> Items(const Group& group, int list) const {
    std::vector<int> items;
    for (int i = group.head[list]; i >= 0; i = next_[list][static_cast<std::size_t>(i)]) {
      items.push_back(i);
    }
    return items;
  }

 private:
  void Chain(Group& group, int list, int i) {
    if (group.tail[list] < 0) {
      group.head[list] = i;
    } else {
      next_[list][static_cast<std::size_t>(group.tail[list])] = i;
    }
    group.tail[list] = i;
  }

  std::vector<int> slots_;  // -1, or which group
  std::vector<Group> groups_;
  std::vector<int> next_[2];
  std::size_t mask_;
};

// The pairing of one group's items.
class GroupPairing {
 public:
  GroupPairing(std::span<const std::string_view> first, std::span<const std::string_view> second,
               ItemPairing& pairing)
      : items_{first, second}, partners_{&pairing.ofFirst, &pairing.ofSecond} {}

  void PairOne(int a, int b) {
    const std::string_view x = Item(0, a);
    const std::string_view y = Item(1, b);
    if (FirstColumnKey(x) == FirstColumnKey(y) || IsDeleted(x) != IsDeleted(y)) Join(a, b);
  }

  // Identical items first, so that a deletion or a copy elsewhere in the
  // group takes no other item's partner: those of one duplicate key, then a
  // deleted item and one it may have been, identical from column 2 on.
  // Then the same two in order of appearance.
  void PairMany(const std::vector<int>& first, const std::vector<int>& second) {
    for (Step step : {&GroupPairing::PairIdentical, &GroupPairing::PairInOrder}) {
      ByDuplicateKey(first, second, step);
      DeletedWithLive(first, second, step);
    }
  }

 private:
  using Step = void (GroupPairing::*)(const std::vector<int>&, const std::vector<int>&,
                                      std::size_t from);

  // Items of equal duplicate keys, one first column at a time.
  void ByDuplicateKey(const std::vector<int>& first, const std::vector<int>& second, Step step) {
    bool done[256] = {};
    for (int a : first) {
      const unsigned char key = static_cast<unsigned char>(FirstColumnKey(Item(0, a)));
      if (done[key]) continue;
      done[key] = true;
      auto keyed = [this, key](int list) {
        return [this, key, list](int i) {
          return static_cast<unsigned char>(FirstColumnKey(Item(list, i))) == key;
        };
      };
      (this->*step)(Unpaired(first, 0, keyed(0)), Unpaired(second, 1, keyed(1)), 0);
    }
  }

  // A deleted item with one it may have been. (Deleted items unpaired on
  // both lists have equal keys: ByDuplicateKey pairs them.)
  void DeletedWithLive(const std::vector<int>& first, const std::vector<int>& second, Step step) {
    auto deleted = [this](int list) {
      return [this, list](int i) { return IsDeleted(Item(list, i)); };
    };
    auto live = [this](int list) {
      return [this, list](int i) { return !IsDeleted(Item(list, i)); };
    };
    (this->*step)(Unpaired(first, 0, deleted(0)), Unpaired(second, 1, live(1)), kRestFirst);
    (this->*step)(Unpaired(first, 0, live(0)), Unpaired(second, 1, deleted(1)), kRestFirst);
  }

  std::string_view Item(int list, int i) const { return items_[list][static_cast<std::size_t>(i)]; }
  int& PartnerOf(int list, int i) { return (*partners_[list])[static_cast<std::size_t>(i)]; }

  void Join(int a, int b) {
    assert(PartnerOf(0, a) < 0 && PartnerOf(1, b) < 0);
    PartnerOf(0, a) = b;
    PartnerOf(1, b) = a;
  }

  // The items still unpaired that pass the test, in order.
  template <typename Test>
  std::vector<int> Unpaired(const std::vector<int>& items, int list, Test test) {
    std::vector<int> kept;
    for (int i : items) {
      if (PartnerOf(list, i) < 0 && test(i)) kept.push_back(i);
    }
    return kept;
  }

  // Pairs the items identical from column from + 1 on, in order.
  void PairIdentical(const std::vector<int>& a, const std::vector<int>& b, std::size_t from) {
    if (a.empty() || b.empty()) return;
    auto tail = [this, from](int list, int i) { return Item(list, i).substr(from); };
    // Few items are compared each with each; many (an index of
    // duplicates) through a table of their bytes.
    constexpr std::size_t kFewPairs = 64;
    if (a.size() * b.size() <= kFewPairs) {
      for (int x : a) {
        for (int y : b) {
          if (PartnerOf(1, y) < 0 && tail(0, x) == tail(1, y)) {
            Join(x, y);
            break;
          }
        }
      }
      return;
    }
    std::unordered_map<std::string_view, std::vector<int>> byBytes;
    for (auto y = b.rbegin(); y != b.rend(); ++y) byBytes[tail(1, *y)].push_back(*y);
    for (int x : a) {
      auto found = byBytes.find(tail(0, x));
      if (found == byBytes.end() || found->second.empty()) continue;
      Join(x, found->second.back());  // the first in order, kept last
      found->second.pop_back();
    }
  }

  // Pairs the items in order of appearance, the first with the first.
  void PairInOrder(const std::vector<int>& a, const std::vector<int>& b, std::size_t) {
    for (std::size_t k = 0; k < a.size() && k < b.size(); ++k) Join(a[k], b[k]);
  }

  std::span<const std::string_view> items_[2];
  std::vector<int>* partners_[2];
};

}  // namespace

ItemPairing PairItems(std::span<const std::string_view> first,
                      std::span<const std::string_view> second) {
  ItemPairing pairing;
  pairing.ofFirst.assign(first.size(), -1);
  pairing.ofSecond.assign(second.size(), -1);
  Groups groups(first.size(), second.size());
  const std::span<const std::string_view> lists[2] = {first, second};
  for (int list = 0; list < 2; ++list) {
    for (std::size_t i = 0; i < lists[list].size(); ++i) {
      assert(lists[list][i].size() == static_cast<std::size_t>(kItemLength));
      groups.Add(list, static_cast<int>(i), lists[list][i]);
    }
  }
  GroupPairing pairs(first, second, pairing);
  for (const Group& group : groups.All()) {
    if (group.head[0] < 0 || group.head[1] < 0) continue;
    if (group.Single(groups.Next())) {
      pairs.PairOne(group.head[0], group.head[1]);
    } else {
      pairs.PairMany(groups.Items(group, 0), groups.Items(group, 1));
    }
  }
  return pairing;
}
