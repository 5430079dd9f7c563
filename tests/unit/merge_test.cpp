// The three-way merge of items: its properties over generated indexes,
// whose generator records what each edit did so that the test knows what
// must survive without asking the merge; the table of the cases of pairing,
// fields, items and order; and the capacity.
#include "store/merge.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "store/store.h"

namespace {

using Items = std::vector<IndexItem>;

// Author, category, source and the "  12" are the same in every item built here, so the key items
// pair by differs by title alone. Comment and loan lie outside that key and can be changed without
// losing the pairing.
IndexItem It(std::string_view title, std::string_view comment = "", std::string_view loan = "") {
  return ComposeItem(title, "Author", "Category", "Source", "  12", comment, loan);
}

// The item marked deleted: the mark in place of the title's first letter.
IndexItem Del(std::string_view title, std::string_view comment = "") {
  // The title needs at least one character, since substr(1) of an empty view throws. Del("Alpha")
  // is the mark followed by "lpha", equal to It("Alpha") from column 2 on.
  return It(MarkedTitle(title.substr(1)), comment);
}

// The views point into the strings of items, which must stay alive and unmoved as long as the
// views are used.
std::vector<std::string_view> Views(const Items& items) {
  return std::vector<std::string_view>(items.begin(), items.end());
}

// Several tests pass braced temporaries, which are gone once the call's statement ends, and read
// the result afterwards. They count on the result holding its own bytes rather than views of its
// input.
MergeResult Merge(const Items& base, const Items& ours, const Items& theirs,
                  int capacity = kMaxCapacity) {
  return MergeItems(Views(base), Views(ours), Views(theirs), capacity);
}

// For a merged result only. One refused for capacity still reports the count it would have had,
// with an empty image, so there would be no bytes behind its slots.
Items ResultItems(const MergeResult& result) {
  Items items;
  for (int slot = 0; slot < result.itemCount; ++slot) items.emplace_back(result.ItemAt(slot));
  return items;
}

// "title|comment|loan", the mark shown as "~", so that a failure reads.
std::string Describe(std::string_view item) {
  std::string title = Stripped(FieldText(item, ItemField::Title));
  // The mark is the byte 0xFB, which does not print readably in a test's output. Del("Alpha",
  // "mine") comes out as "~lpha|mine|".
  if (IsDeleted(item)) title[0] = '~';
  return title + "|" + Stripped(FieldText(item, ItemField::Comment)) + "|" +
         Stripped(FieldText(item, ItemField::OnLoanTo));
}

std::vector<std::string> Described(const Items& items) {
  std::vector<std::string> described;
  for (const IndexItem& item : items) described.push_back(Describe(item));
  return described;
}

// The whole image: every item on a line of 514 bytes.
void ExpectImageOf(const MergeResult& result, const Items& items) {
  std::string image;
  for (const IndexItem& item : items) image += item + "\r\n";
  // The short descriptions are compared first, so that a missing, extra or misplaced item is shown
  // by its title. They leave out the author, the category and the padding; a difference there
  // shows up only in the comparison of the image below.
  EXPECT_EQ(Described(ResultItems(result)), Described(items));
  // EXPECT_TRUE instead of EXPECT_EQ keeps a failure from printing both images in full.
  EXPECT_TRUE(result.image == image) << "the image differs beyond what is described";
}

// ---- The generator -------------------------------------------------------

// One side's version of the base and what each of its edits did: the
// fields it set on base items (by base item), the base items it removed,
// the items it added.
struct Side {
  Items items;
  // Keyed by the item's index in the base and the field. The value is the field at its full width
  // with its blanks, as it stands in the item after the edit, so it can be compared with
  // FieldValue of a merged item directly.
  std::map<std::pair<int, MergeField>, std::string> setFields;
  // Indexes into the base, not into items, whose positions shift with removals, additions and
  // sorting.
  std::vector<int> removed;
  Items added;
};

// Every random choice draws from the one generator passed along. The sequence of std::mt19937 is
// fixed by the standard, so a seed gives the same indexes on each run as long as the order of the
// draws is kept.
std::string Word(std::mt19937& random) {
  static const char* const kWords[] = {"red", "Blue", "green", "x", "old", "NEW", "fine", ""};
  return kWords[random() % std::size(kWords)];
}

// A base of distinct titles (their columns 2 on), some marked deleted,
// with a few duplicates of one key, identical or not, when dupes.
Items GenerateBase(std::mt19937& random, bool dupes) {
  Items base;
  // From 0 to 29 titles, so an empty base is among the cases.
  const int count = static_cast<int>(random() % 30);
  for (int k = 0; k < count; ++k) {
    // The number makes the title unique and the blank after it ends the number: "Tb1 " is no
    // prefix of "Tb12 ". The letter b in column 2 keeps these titles apart from the "Ta" ones that
    // GenerateSide adds.
    const std::string title = "Tb" + std::to_string(k) + " " + Word(random);
    base.push_back(random() % 6 == 0 ? Del(title, Word(random)) : It(title, Word(random)));
    if (dupes && random() % 5 == 0) {
      // Either an exact copy of the item just added, mark included, or an unmarked item of the
      // same title. No plain word ends in "-twin", so the second kind always differs from the
      // first in its comment.
      base.push_back(random() % 2 == 0 ? base.back() : It(title, Word(random) + "-twin"));
    }
  }
  return base;
}

// The base's item with its field set to text (blank padded to the width).
void SetField(IndexItem& item, MergeField field, std::string text) {
  const FieldColumns columns = kMergeFieldColumns[static_cast<std::size_t>(field)];
  // Pads a short text and cuts a long one, so that the replacement below covers exactly the field
  // and the item keeps its length. Columns count from 1, hence the first - 1 for the offset.
  text.resize(static_cast<std::size_t>(columns.width), ' ');
  item.replace(static_cast<std::size_t>(columns.first - 1), text.size(), text);
}

// Returns the trailing blanks too, unlike Describe, because fields are compared byte for byte.
std::string FieldValue(std::string_view item, MergeField field) {
  const FieldColumns columns = kMergeFieldColumns[static_cast<std::size_t>(field)];
  return std::string(item.substr(static_cast<std::size_t>(columns.first - 1),
                                 static_cast<std::size_t>(columns.width)));
}

// Edits the base as a user of one machine might: fields that are no part
// of the key set (the comment, who has it on loan, the deletion mark or
// the first letter's case), items removed, items added, and at times the
// whole sorted. Items in skip are left alone; name keeps added titles
// apart from the other side's.
Side GenerateSide(std::mt19937& random, const Items& base, const std::string& name,
                  const std::vector<bool>& skip = {}) {
  Side side;
  std::vector<std::pair<int, IndexItem>> kept;  // base item, or -1 for added
  for (std::size_t b = 0; b < base.size(); ++b) {
    const int at = static_cast<int>(b);
    IndexItem item = base[b];
    // About a third of the items stay as they are, which gives the other side's edits items to
    // meet that nobody else touched.
    const bool leftAlone = (!skip.empty() && skip[b]) || random() % 3 == 0;
    // A removed item is noted and never reaches kept, so no index is both in removed and in
    // setFields of the same side.
    if (!leftAlone && random() % 5 == 0) {
      side.removed.push_back(at);
      continue;
    }
    if (!leftAlone) {
      // None of these fields is part of columns 2 to 196, so an edited item can still be found by
      // the key of its base item.
      for (MergeField field :
           {MergeField::Comment, MergeField::OnLoanTo, MergeField::FirstColumn}) {
        if (random() % 2 != 0) continue;
        std::string value;
        if (field == MergeField::FirstColumn) {
          // Marked deleted, or its letter's case changed, or the mark taken off.
          value = IsDeleted(item) ? "t" : random() % 2 == 0 ? std::string(1, '\xFB') : "t";
        } else {
          // The base has no comment beginning with "o-", "t-" or "s-", and its loans are blank. A
          // value set here therefore differs from the base's, and the two sides' values differ
          // from each other whatever word is drawn.
          value = name + "-" + Word(random);
        }
        SetField(item, field, value);
        // Read back from the item instead of storing value, since SetField has padded it to the
        // field's width.
        side.setFields[{at, field}] = FieldValue(item, field);
      }
    }
    kept.emplace_back(at, item);
  }
  const int additions = static_cast<int>(random() % 4);
  for (int k = 0; k < additions; ++k) {
    // Titles such as "Tao0" and "Tat0": the a in column 2 keeps them off the base's keys, the
    // side's name off the other side's. Each is thus an addition that pairs with nothing.
    IndexItem added = It("Ta" + name + std::to_string(k), Word(random));
    side.added.push_back(added);
    // The + 1 allows the place after the last item and avoids a remainder by zero when nothing was
    // kept.
    kept.insert(kept.begin() + static_cast<long>(random() % (kept.size() + 1)), {-1, added});
  }
  if (random() % 4 == 0) {
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) {
      // std::sort is not stable, so identical twins are ordered by their base index to keep the
      // outcome fixed. Bytes compare as unsigned, which puts items marked with 0xFB after those
      // that begin with a letter.
      return a.second < b.second || (a.second == b.second && a.first < b.first);
    });
  }
  for (auto& [at, item] : kept) side.items.push_back(item);
  return side;
}

// The items of the list whose columns 2 to 196 are those of item.
std::vector<IndexItem> WithKeyOf(const Items& items, std::string_view item) {
  std::vector<IndexItem> found;
  for (const IndexItem& candidate : items) {
    // Offset 1 skips the first column, where the mark or a change of case may stand. The rest must
    // match byte for byte, letter case included.
    if (candidate.compare(1, kDuplicateKeyLength - 1, item.substr(1, kDuplicateKeyLength - 1)) ==
        0) {
      found.push_back(candidate);
    }
  }
  return found;
}

// Each property runs over the seeds 0 to 399. The trace names the seed of a failure, and that
// number alone rebuilds its input.
constexpr unsigned kSeeds = 400;

// ---- Properties ----------------------------------------------------------

TEST(MergeProperties, AnUnchangedSideGivesTheOtherExactly) {
  for (unsigned seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const Items base = GenerateBase(random, true);
    const Side side = GenerateSide(random, base, "s");
    // The order must match as well: if the changed side was sorted, the result is sorted like it,
    // whichever of the two sides it is.
    ExpectImageOf(Merge(base, base, side.items), side.items);
    ExpectImageOf(Merge(base, side.items, base), side.items);
    const MergeResult took = Merge(base, base, side.items);
    EXPECT_TRUE(took.conflicts.empty());
    // What came in is the side's own edits, told against ours (the base).
    EXPECT_EQ(took.counts.removed, static_cast<int>(side.removed.size()));
    EXPECT_EQ(took.counts.added, static_cast<int>(side.added.size()));
  }
}

TEST(MergeProperties, MergeWithOneselfIsTheIdentity) {
  for (unsigned seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const Items base = GenerateBase(random, true);
    const Side side = GenerateSide(random, base, "s");
    ExpectImageOf(Merge(side.items, side.items, side.items), side.items);
    // The same edits on both sides: each change made alike, nothing doubled.
    const MergeResult alike = Merge(base, side.items, side.items);
    ExpectImageOf(alike, side.items);
    EXPECT_TRUE(alike.conflicts.empty());
    // Counts tell what the merge changed against ours. Edits that ours already has, removals and
    // additions among them, leave all of them at zero.
    EXPECT_EQ(alike.counts, MergeCounts{});
  }
}

TEST(MergeProperties, EveryFieldOneSideChangedAndTheOtherLeftAloneIsInTheResult) {
  for (unsigned seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    // No twins here: a key must name a single base item for the lookups below to tell which one
    // they found.
    const Items base = GenerateBase(random, false);
    const Side ours = GenerateSide(random, base, "o");
    const Side theirs = GenerateSide(random, base, "t");
    const MergeResult result = Merge(base, ours.items, theirs.items);
    ASSERT_EQ(result.outcome, MergeOutcome::Merged);
    const Items merged = ResultItems(result);
    for (const auto* side : {&ours, &theirs}) {
      const Side& other = side == &ours ? theirs : ours;
      for (const auto& [hit, value] : side->setFields) {
        // Set on both sides, the field either agrees or is a conflict that ours wins, so nothing
        // can be asked of this side's value alone. The item's other fields are still checked.
        if (other.setFields.contains(hit)) continue;
        const std::vector<IndexItem> found = WithKeyOf(merged, base[hit.first]);
        // One item is expected even if the other side removed it, because a change outweighs a
        // removal. ASSERT, since found[0] is read next.
        ASSERT_EQ(found.size(), 1u) << Describe(base[hit.first]);
        EXPECT_EQ(FieldValue(found[0], hit.second), value) << Describe(base[hit.first]);
      }
      // An item one side removed survives only where the other changed it.
      for (int gone : side->removed) {
        // Any field set on the item counts as a change, so one edited comment is enough to keep it
        // against the removal.
        const bool changedThere =
            std::any_of(other.setFields.begin(), other.setFields.end(),
                        [gone](const auto& entry) { return entry.first.first == gone; });
        const bool removedThere = std::count(other.removed.begin(), other.removed.end(), gone);
        EXPECT_EQ(WithKeyOf(merged, base[static_cast<std::size_t>(gone)]).size(),
                  changedThere && !removedThere ? 1u : 0u)
            << Describe(base[static_cast<std::size_t>(gone)]);
      }
      for (const IndexItem& added : side->added) {
        // Compared as a whole item: 0 would mean it was lost or altered, 2 that it was taken
        // twice.
        EXPECT_EQ(std::count(merged.begin(), merged.end(), added), 1) << Describe(added);
      }
    }
    EXPECT_EQ(result.itemCount, static_cast<int>(merged.size()));
  }
}

TEST(MergeProperties, NothingBothSidesAddedAlikeIsDoubled) {
  for (unsigned seed = 0; seed < kSeeds; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    std::mt19937 random(seed);
    const Items base = GenerateBase(random, false);
    Side ours = GenerateSide(random, base, "o");
    Side theirs = GenerateSide(random, base, "t");
    // Both add the same items, each at a place of its own.
    Items alike;
    // "Tboth0" shares no key with the base, where a digit follows "Tb", nor with the "Ta" titles
    // of either side. The items are not entered in added, being common to both sides.
    for (int k = 0; k < 3; ++k) alike.push_back(It("Tboth" + std::to_string(k), Word(random)));
    for (const IndexItem& item : alike) {
      ours.items.insert(ours.items.begin() + static_cast<long>(random() % (ours.items.size() + 1)),
                        item);
      theirs.items.insert(
          theirs.items.begin() + static_cast<long>(random() % (theirs.items.size() + 1)), item);
    }
    const Items merged = ResultItems(Merge(base, ours.items, theirs.items));
    for (const IndexItem& item : alike) {
      EXPECT_EQ(std::count(merged.begin(), merged.end(), item), 1) << Describe(item);
    }
  }
}

// ---- The table of cases --------------------------------------------------

struct Case {
  const char* name;
  Items base, ours, theirs;
  // The exact list expected, order included.
  Items result;
  // The number in each conflict is the item's slot in result. A conflict over a removal concerns
  // the whole item and carries FirstColumn as its field.
  std::vector<MergeConflict> conflicts;
  // Added, removed and changed, in this order and against ours. An item removed here but kept for
  // its change there counts as added, {1, 0, 0}; a field where ours wins counts as nothing.
  MergeCounts counts;
};

constexpr auto kBoth = ConflictKind::BothChanged;

TEST(MergeCases, EachRuleOfPairingFieldsItemsAndOrder) {
  // Four keys that differ by title. A new title is a new key, so retitling appears as one item
  // removed and another added: Bravo turned into Charlie there gives {1, 1, 0} when ours left
  // Bravo alone.
  const IndexItem a = It("Alpha"), b = It("Bravo"), c = It("Charlie"), d = It("Delta");
  // The order is that of theirs if only theirs reordered the items, otherwise that of ours. An
  // item the other side added goes after the one it followed on its own side: with theirs sorted
  // to a, c, d and ours c, b, a, d, b follows c, giving a, c, b, d. One that came first goes to
  // the start. If the item before it is gone from the result, it goes to the end: d followed b
  // there, ours removed b, so the result ends in c, d.
  const Case cases[] = {
      {"added there: kept, after the item before it there",
       {a, b},
       {a, b},
       {a, c, b},
       {a, c, b},
       {},
       {1, 0, 0}},
      {"added here: kept", {a}, {a, c}, {a}, {a, c}, {}, {}},
      {"added on both alike: once", {a}, {a, c}, {c, a}, {a, c}, {}, {}},
      {"added on both with one key: merged with no base, ours kept",
       {a},
       {a, It("Charlie", "mine")},
       {a, It("Charlie", "yours")},
       {a, It("Charlie", "mine")},
       {{1, kBoth, MergeField::Comment}},
       {}},
      {"added on both, keys differing in letter case only: one item, the letter a conflict",
       {a},
       {a, It("charlie")},
       {a, It("Charlie")},
       {a, It("charlie")},
       {{1, kBoth, MergeField::FirstColumn}},
       {}},
      {"removed there, untouched here: removed", {a, b}, {a, b}, {b}, {b}, {}, {0, 1, 0}},
      {"removed there, changed here: ours kept, a conflict",
       {a, b},
       {a, It("Bravo", "mine")},
       {a},
       {a, It("Bravo", "mine")},
       {{1, ConflictKind::RemovedInTheirs, MergeField::FirstColumn}},
       {}},
      {"removed here, changed there: theirs kept, a conflict",
       {a, b},
       {a},
       {a, It("Bravo", "yours")},
       {a, It("Bravo", "yours")},
       {{1, ConflictKind::RemovedInOurs, MergeField::FirstColumn}},
       {1, 0, 0}},
      {"removed on both: gone", {a, b, c}, {a, c}, {a, c}, {a, c}, {}, {}},
      {"changed there: theirs' value",
       {a},
       {a},
       {It("Alpha", "new")},
       {It("Alpha", "new")},
       {},
       {0, 0, 1}},
      {"changed alike on both: that value",
       {a, b},
       {It("Alpha", "new"), b},
       {It("Alpha", "new"), c},
       {It("Alpha", "new"), c},
       {},
       {1, 1, 0}},
      {"changed differently on both: ours kept, a conflict",
       {a},
       {It("Alpha", "mine")},
       {It("Alpha", "yours")},
       {It("Alpha", "mine")},
       {{0, kBoth, MergeField::Comment}},
       {}},
      {"each side changed another field: both",
       {a},
       {It("Alpha", "note")},
       {It("Alpha", "", "Ann")},
       {It("Alpha", "note", "Ann")},
       {},
       {0, 0, 1}},
      {"marked deleted there: pairs by the rest of its key, the mark comes in",
       {a, b},
       {a, b},
       {Del("Alpha"), b},
       {Del("Alpha"), b},
       {},
       {0, 0, 1}},
      {"marked deleted there, its comment changed here: both",
       {a},
       {It("Alpha", "mine")},
       {Del("Alpha")},
       {Del("Alpha", "mine")},
       {},
       {0, 0, 1}},
      {"the mark taken off there", {Del("Alpha")}, {Del("Alpha")}, {a}, {a}, {}, {0, 0, 1}},
      {"the first letter's case changed there: a field of its own",
       {a},
       {It("Alpha", "mine")},
       {It("alpha")},
       {It("alpha", "mine")},
       {},
       {0, 0, 1}},
      {"the rest of the title's case changed on both differently: a conflict",
       {a},
       {It("ALpha")},
       {It("AlPha")},
       {It("ALpha")},
       {{0, kBoth, MergeField::Title}},
       {}},
      {"retitled here, untouched there: only the new title",
       {a, b},
       {It("Alpine"), b},
       {a, b},
       {It("Alpine"), b},
       {},
       {}},
      {"retitled here, changed there: both stay, a conflict",
       {a, b},
       {It("Alpine"), b},
       {It("Alpha", "yours"), b},
       {It("Alpha", "yours"), It("Alpine"), b},
       {{0, ConflictKind::RemovedInOurs, MergeField::FirstColumn}},
       {1, 0, 0}},
      {"identical items of one key pair first",
       {It("Alpha", "1"), It("Alpha", "2")},
       {It("Alpha", "1", "Ann"), It("Alpha", "2")},
       {It("Alpha", "2")},
       {It("Alpha", "1", "Ann"), It("Alpha", "2")},
       {{0, ConflictKind::RemovedInTheirs, MergeField::FirstColumn}},
       {}},
      {"then in order of appearance",
       {It("Alpha", "1"), It("Alpha", "2")},
       {It("Alpha", "1"), It("Alpha", "2")},
       {It("Alpha", "x"), It("Alpha", "y")},
       {It("Alpha", "x"), It("Alpha", "y")},
       {},
       {0, 0, 2}},
      {"a deletion identical but for its mark pairs before others pair in order",
       {It("Alpha", "1"), It("Alpha", "2")},
       {It("Alpha", "mine"), It("Alpha", "2")},
       {Del("Alpha", "1"), It("Alpha", "2", "Ann")},
       {Del("Alpha", "mine"), It("Alpha", "2", "Ann")},
       {},
       {0, 0, 2}},
      {"sorted there: theirs' order, what ours added after the item before it here",
       {c, a, d},
       {c, b, a, d},
       {a, c, d},
       {a, c, b, d},
       {},
       {}},
      {"sorted on both: ours' order", {c, b, a}, {b, a, c}, {a, b, c}, {b, a, c}, {}, {}},
      {"sorted here, changed there: ours' order with theirs' change",
       {b, a},
       {a, b},
       {It("Bravo", "yours"), a},
       {a, It("Bravo", "yours")},
       {},
       {0, 0, 1}},
      {"added there first: at the start", {a, b}, {a, b}, {c, a, b}, {c, a, b}, {}, {1, 0, 0}},
      {"added there after an item ours removed: at the end",
       {a, b, c},
       {It("Alpha", "mine"), c},
       {a, b, d, c},
       {It("Alpha", "mine"), c, d},
       {},
       {1, 0, 0}},
      {"added there one after another: they stay together",
       {a, b},
       {a, It("Bravo", "mine")},
       {a, c, d, b},
       {a, c, d, It("Bravo", "mine")},
       {},
       {2, 0, 0}},
      {"an empty base: an index added on both sides", {}, {a, b}, {c, a}, {c, a, b}, {}, {1, 0, 0}},
      {"a side equal to the base gives the other, its order too",
       {a, b, c},
       {a, b, c},
       {c, It("Alpha", "x"), d},
       {c, It("Alpha", "x"), d},
       {},
       {1, 1, 1}},
  };
  for (const Case& test : cases) {
    SCOPED_TRACE(test.name);
    const MergeResult result = Merge(test.base, test.ours, test.theirs);
    // EXPECT rather than ASSERT, so that one failing case does not keep the rest of the table from
    // running.
    EXPECT_EQ(result.outcome, MergeOutcome::Merged);
    ExpectImageOf(result, test.result);
    EXPECT_EQ(result.conflicts, test.conflicts);
    EXPECT_EQ(result.counts, test.counts);
  }
}

TEST(MergeCases, ChangedFieldsAreComparedByteForByte) {
  // A blank more at the end of the comment is a change; every byte counts.
  const IndexItem base = It("Alpha", "note");
  IndexItem theirs = base;
  // first - 1 is the offset of the comment and 4 the length of "note", so this replaces the first
  // padding blank after the word.
  theirs[ColumnsOf(ItemField::Comment).first - 1 + 4] = '\t';
  const MergeResult result = Merge({base}, {It("Alpha", "note", "Ann")}, {theirs});
  // Theirs changed the comment and ours the loan, so the result takes one from each and no
  // conflict arises.
  IndexItem expected = theirs;
  SetField(expected, MergeField::OnLoanTo, "Ann");
  ExpectImageOf(result, {expected});
  EXPECT_TRUE(result.conflicts.empty());
}

// Slots run from 0 to the capacity, so an index holds one item more than its capacity says.
TEST(MergeCapacity, AResultOverTheCapacityIsRefused) {
  const IndexItem a = It("Alpha"), b = It("Bravo"), c = It("Charlie");
  // Capacity 1 holds two items.
  const MergeResult atCapacity = Merge({a}, {a, b}, {a}, 1);
  EXPECT_EQ(atCapacity.outcome, MergeOutcome::Merged);
  ExpectImageOf(atCapacity, {a, b});

  // a, b and c make three items where two fit. The refusal still reports the three, which a
  // message to the user can name, but gives no image that could be written.
  const MergeResult over = Merge({a}, {a, b}, {a, c}, 1);
  EXPECT_EQ(over.outcome, MergeOutcome::OverCapacity);
  EXPECT_EQ(over.itemCount, 3);
  EXPECT_TRUE(over.image.empty());

  // A full index of the largest capacity, one item added on each side.
  Items full;
  // Filled with kMaxCapacity items, one short of what fits. The addition of one side brings it to
  // the limit and is accepted; those of both sides make kMaxCapacity + 2 and are refused.
  for (int k = 0; k < kMaxCapacity; ++k) full.push_back(It("Item " + std::to_string(k)));
  Items ours = full, theirs = full;
  ours.push_back(It("Ours"));
  theirs.push_back(It("Theirs"));
  EXPECT_EQ(Merge(full, ours, full).outcome, MergeOutcome::Merged);
  const MergeResult tooMany = Merge(full, ours, theirs);
  EXPECT_EQ(tooMany.outcome, MergeOutcome::OverCapacity);
  EXPECT_EQ(tooMany.itemCount, kMaxCapacity + 2);
}

}  // namespace
