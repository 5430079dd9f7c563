// The three-way merge: the base paired with each side, the items of the
// result made from each base item and each added one, then put in order
// and gathered into the file image.
#include "store/merge.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <deque>

#include "store/itempairing.h"

namespace {

// Merges three lists of items into one file image through nodes, one for each item of the result.
// The base is paired with each side when a Merger is constructed; Merge then makes nodes from the
// base items, next from the additions, and only afterwards orders them, counts, places the
// conflicts and joins the bytes. Add records each node in nodeOfOurs_ and nodeOfTheirs_, which
// Order walks and Counts reads. Nodes hold views, so the callers' items must stay in place until
// the image is built.
bool Same(std::string_view a, std::string_view b) {
  return std::memcmp(a.data(), b.data(), static_cast<std::size_t>(kItemLength)) == 0;
}

std::string_view FieldOf(std::string_view item, int field) {
  // Columns count from 1 and offsets from 0: the title's part at column 2 starts at offset 1.
  const FieldColumns columns = kMergeFieldColumns[static_cast<std::size_t>(field)];
  return item.substr(static_cast<std::size_t>(columns.first - 1),
                     static_cast<std::size_t>(columns.width));
}

// An item of the result before its place is known: which item of each
// side it holds (-1 for none) and its bytes.
struct Node {
  int ours = -1;
  int theirs = -1;
  std::string_view bytes;
};

// Names a node, not a slot, because conflicts are found before Order has given any node its place.
struct NodeConflict {
  int node;
  ConflictKind kind;
  MergeField field;
};

// True when a side holds the items it shares with the base in another
// order than the base: ofSide gives each of the side's items its base item.
bool Reordered(const std::vector<int>& ofSide) {
  int last = -1;
  for (int b : ofSide) {
    if (b < 0) continue;
    // Base items 0, 2, 1 in a side's order return true at the 1; unpaired items are skipped and
    // prove nothing.
    if (b < last) return true;
    last = b;
  }
  return false;
}

class Merger {
 public:
  Merger(std::span<const std::string_view> base, std::span<const std::string_view> ours,
         std::span<const std::string_view> theirs)
      : base_(base),
        ours_(ours),
        theirs_(theirs),
        withOurs_(PairItems(base, ours)),
        withTheirs_(PairItems(base, theirs)),
        nodeOfOurs_(ours.size(), -1),
        nodeOfTheirs_(theirs.size(), -1) {}

  // Runs once per Merger, since nodes and conflicts pile up in the members. The base items go
  // first, and Order needs every node made.
  MergeResult Merge(int capacity) {
    for (std::size_t b = 0; b < base_.size(); ++b) MergeBaseItem(b);
    MergeAdded();
    const std::vector<int> order = Order();
    MergeResult result;
    result.itemCount = static_cast<int>(order.size());
    result.counts = Counts();
    result.conflicts = Conflicts(order);
    // With capacity 9, ten items pass and eleven are refused. Count, counts and conflicts are
    // already set by then, so a refused result still carries them.
    if (result.itemCount > capacity + 1) {
      result.outcome = MergeOutcome::OverCapacity;
      return result;
    }
    result.image.reserve(order.size() * kLineLength);
    for (int n : order) {
      result.image.append(nodes_[static_cast<std::size_t>(n)].bytes);
      result.image.append("\r\n");
    }
    return result;
  }

 private:
  int Add(int ours, int theirs, std::string_view bytes) {
    nodes_.push_back({ours, theirs, bytes});
    const int n = static_cast<int>(nodes_.size()) - 1;
    if (ours >= 0) nodeOfOurs_[static_cast<std::size_t>(ours)] = n;
    if (theirs >= 0) nodeOfTheirs_[static_cast<std::size_t>(theirs)] = n;
    return n;
  }

  void Conflict(int node, ConflictKind kind, MergeField field = MergeField::FirstColumn) {
    conflicts_.push_back({node, kind, field});
  }

  // An item gone from one side and untouched on the other gets no node, which is what drops it
  // from the result; so does one gone from both.
  void MergeBaseItem(std::size_t b) {
    const int o = withOurs_.ofFirst[b];
    const int t = withTheirs_.ofFirst[b];
    const std::string_view was = base_[b];
    if (o >= 0 && t >= 0) {
      MergeThree(was, o, t);
    } else if (o >= 0) {
      const std::string_view mine = ours_[static_cast<std::size_t>(o)];
      if (!Same(mine, was)) Conflict(Add(o, -1, mine), ConflictKind::RemovedInTheirs);
    } else if (t >= 0) {
      const std::string_view other = theirs_[static_cast<std::size_t>(t)];
      if (!Same(other, was)) Conflict(Add(-1, t, other), ConflictKind::RemovedInOurs);
    }
  }

  void MergeThree(std::string_view was, int o, int t) {
    const std::string_view mine = ours_[static_cast<std::size_t>(o)];
    const std::string_view other = theirs_[static_cast<std::size_t>(t)];
    if (Same(mine, was)) {
      Add(o, t, other);
      return;
    }
    if (Same(other, was) || Same(other, mine)) {
      Add(o, t, mine);
      return;
    }
    // Starts from ours, so a field changed only there, or alike on both sides, needs no work; only
    // a field that theirs alone changed is copied in.
    IndexItem merged(mine);
    std::vector<MergeField> clashes;
    for (int f = 0; f < kMergeFieldCount; ++f) {
      const std::string_view before = FieldOf(was, f);
      const std::string_view here = FieldOf(mine, f);
      const std::string_view there = FieldOf(other, f);
      if (here == before && there != before) {
        const FieldColumns columns = kMergeFieldColumns[static_cast<std::size_t>(f)];
        there.copy(merged.data() + columns.first - 1, there.size());
      } else if (here != before && there != before && here != there) {
        clashes.push_back(static_cast<MergeField>(f));
      }
    }
    made_.push_back(std::move(merged));
    // The view must be of the element in made_, not of the local item that was moved from. The
    // clashes waited for this node number.
    const int n = Add(o, t, made_.back());
    for (MergeField field : clashes) Conflict(n, ConflictKind::BothChanged, field);
  }

  // The items added on each side, those of one key on both merged with no
  // base: the result keeps ours, and each field that differs is a conflict.
  void MergeAdded() {
    // The pairing sees only the added items, so its indexes need mapping back: with ours 2 and 4
    // added, k = 1 stands for item 4.
    std::vector<int> oursAdded, theirsAdded;
    std::vector<std::string_view> oursItems, theirsItems;
    for (std::size_t o = 0; o < ours_.size(); ++o) {
      if (withOurs_.ofSecond[o] >= 0) continue;
      oursAdded.push_back(static_cast<int>(o));
      oursItems.push_back(ours_[o]);
    }
    for (std::size_t t = 0; t < theirs_.size(); ++t) {
      if (withTheirs_.ofSecond[t] >= 0) continue;
      theirsAdded.push_back(static_cast<int>(t));
      theirsItems.push_back(theirs_[t]);
    }
    const ItemPairing alike = PairItems(oursItems, theirsItems);
    for (std::size_t k = 0; k < oursAdded.size(); ++k) {
      const int p = alike.ofFirst[k];
      const int t = p < 0 ? -1 : theirsAdded[static_cast<std::size_t>(p)];
      const int n = Add(oursAdded[k], t, oursItems[k]);
      if (t < 0) continue;
      for (int f = 0; f < kMergeFieldCount; ++f) {
        if (FieldOf(oursItems[k], f) != FieldOf(theirsItems[static_cast<std::size_t>(p)], f)) {
          Conflict(n, ConflictKind::BothChanged, static_cast<MergeField>(f));
        }
      }
    }
    for (std::size_t k = 0; k < theirsAdded.size(); ++k) {
      // Those with a partner already have a node, made with ours above.
      if (alike.ofSecond[k] < 0) Add(-1, theirsAdded[k], theirsItems[k]);
    }
  }

  // The nodes in the order of the result: the side that gives the order,
  // and the items only the other side holds placed by its order.
  std::vector<int> Order() const {
    // When both sides reordered, or neither did, ours leads.
    const bool byTheirs = Reordered(withTheirs_.ofSecond) && !Reordered(withOurs_.ofSecond);
    const std::vector<int>& lead = byTheirs ? nodeOfTheirs_ : nodeOfOurs_;
    const std::vector<int>& other = byTheirs ? nodeOfOurs_ : nodeOfTheirs_;
    auto inLead = [&](int n) {
      const Node& node = nodes_[static_cast<std::size_t>(n)];
      return (byTheirs ? node.theirs : node.ours) >= 0;
    };
    std::vector<int> follower(nodes_.size(), -1);
    int first = -1;
    std::vector<int> atEnd;
    for (std::size_t i = 0; i < other.size(); ++i) {
      const int n = other[i];
      if (n < 0 || inLead(n)) continue;
      // The node just before on the other side, or -1 when that item was dropped from the result;
      // the new one then has nothing to follow and goes last.
      const int before = i == 0 ? -1 : other[i - 1];
      if (i == 0) {
        first = n;
      } else if (before >= 0) {
        follower[static_cast<std::size_t>(before)] = n;
      } else {
        atEnd.push_back(n);
      }
    }
    std::vector<int> order;
    order.reserve(nodes_.size());
    auto emit = [&](int n) {
      // Follows a whole run of additions: if the other side holds A X Y with X and Y its own, A
      // leads to X and X to Y. A dropped item's -1 emits nothing.
      for (; n >= 0; n = follower[static_cast<std::size_t>(n)]) order.push_back(n);
    };
    emit(first);
    for (int n : lead) emit(n);
    for (int n : atEnd) emit(n);
    // Holds because each node outside the lead hangs, directly or through others like it, on a
    // lead node, on first or on an entry of atEnd.
    assert(order.size() == nodes_.size());
    return order;
  }

  // A node still viewing ours' own bytes is unchanged without comparing them; one merged field by
  // field has other memory and is compared.
  MergeCounts Counts() const {
    MergeCounts counts;
    for (const Node& node : nodes_) {
      if (node.ours < 0) {
        ++counts.added;
      } else if (const std::string_view mine = ours_[static_cast<std::size_t>(node.ours)];
                 node.bytes.data() != mine.data() && !Same(node.bytes, mine)) {
        ++counts.changed;
      }
    }
    // Add sets the entry of each item of ours that reaches the result, so those left at -1 were
    // dropped.
    counts.removed = static_cast<int>(std::count(nodeOfOurs_.begin(), nodeOfOurs_.end(), -1));
    return counts;
  }

  std::vector<MergeConflict> Conflicts(const std::vector<int>& order) const {
    std::vector<int> slotOf(nodes_.size(), -1);
    for (std::size_t slot = 0; slot < order.size(); ++slot) {
      slotOf[static_cast<std::size_t>(order[slot])] = static_cast<int>(slot);
    }
    std::vector<MergeConflict> conflicts;
    for (const NodeConflict& conflict : conflicts_) {
      conflicts.push_back(
          {slotOf[static_cast<std::size_t>(conflict.node)], conflict.kind, conflict.field});
    }
    // Stable, so several conflicts of one item stay in the order of the fields, as they were
    // found.
    std::stable_sort(
        conflicts.begin(), conflicts.end(),
        [](const MergeConflict& a, const MergeConflict& b) { return a.item < b.item; });
    return conflicts;
  }

  std::span<const std::string_view> base_;
  std::span<const std::string_view> ours_;
  std::span<const std::string_view> theirs_;
  const ItemPairing withOurs_;    // base with ours
  const ItemPairing withTheirs_;  // base with theirs
  // In order of making, not of the result; an index here is the node number used throughout.
  std::vector<Node> nodes_;
  std::vector<int> nodeOfOurs_;
  std::vector<int> nodeOfTheirs_;
  std::deque<IndexItem> made_;  // the items merged field by field; a deque keeps them in place
  std::vector<NodeConflict> conflicts_;
};

}  // namespace

MergeResult MergeItems(std::span<const std::string_view> base,
                       std::span<const std::string_view> ours,
                       std::span<const std::string_view> theirs, int capacity) {
  return Merger(base, ours, theirs).Merge(capacity);
}

// An item's position in the list is its slot. The list holds views, so the store must keep its
// items unchanged while they are in use.
std::vector<std::string_view> ItemsOf(const IndexStore& store) {
  std::vector<std::string_view> items;
  items.reserve(static_cast<std::size_t>(store.ItemCount()));
  for (int slot = 0; slot < store.ItemCount(); ++slot) items.push_back(store.ItemAt(slot));
  return items;
}
