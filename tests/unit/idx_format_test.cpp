// The index file format: the file image of a store, and cutting a file's
// bytes into pieces that pair into items as reading does.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "store/format.h"
#include "store/loading.h"

namespace {

// What the reader makes of a file's bytes: the outcome, and the items the
// store holds afterwards (those accepted before the reading stopped).
struct Loaded {
  ReadOutcome outcome;
  std::vector<IndexItem> items;
};

// A store of capacity n has n + 1 slots: capacity 1 takes two items, and the default takes 10001.
// Tests pass a small capacity to reach TooMany with short files.
Loaded Load(std::string_view bytes, int capacity = kMaxCapacity) {
  IndexStore store(capacity);
  // The initializer already runs the reading, so the store is filled before the loop below copies
  // its items. The progress callback is ignored.
  Loaded result{LoadPieces(bytes, store, [](int) {}), {}};
  for (int i = 0; i < store.ItemCount(); ++i) {
    // Each slot keeps its line end behind the 512 characters of the item, whatever line end the
    // file had.
    EXPECT_EQ(store.LineAt(i).substr(kItemLength), "\r\n") << "item " << i;
    result.items.emplace_back(store.ItemAt(i));
  }
  return result;
}

// A 512-character item with its number in the title and bytes of every
// kind the code page has, apart from line ends.
IndexItem Numbered(int number) {
  // The octets above 127 in the author text check that characters outside ASCII pass through
  // unchanged.
  IndexItem item = ComposeItem("Item " + std::to_string(number), "\xC4rger, \xDF", "Cat", "Source",
                               "   7", "", "");
  for (int i = 0; i < 200; ++i) {
    // Gives values from 14 to 255, since the remainder is at most 241. Starting above 13 keeps out
    // line feed (10) and carriage return (13), which would cut or alter the item. Item 0 starts at
    // 14, item 1 at 15, so neighbours differ here too.
    char byte = static_cast<char>(14 + (number + i) % 242);
    // Fills bytes 250 to 449, which lie on both sides of the cut after byte 261.
    item[static_cast<std::size_t>(250 + i)] = byte;
  }
  return item;
}

// Item i is Numbered(i), counted from 0, so tests can compare a slot with Numbered of its own
// index. The count may go up to 10001, one per slot.
IndexStore StoreOf(int count) {
  IndexStore store(kMaxCapacity);
  for (int i = 0; i < count; ++i) store.AppendItem(Numbered(i));
  return store;
}

std::string Line(std::size_t length, char fill, std::string_view end = "\r\n") {
  return std::string(length, fill) + std::string(end);
}

// Removes every carriage return, not just those before a line feed. That changes only the line
// ends because Numbered puts none inside an item; a line shrinks from 514 to 513 bytes.
std::string WithLineFeedsOnly(std::string file) {
  std::string out;
  for (char c : file) {
    if (c != '\r') out += c;
  }
  return out;
}

TEST(FormatIndexFile, WritesEachItemFollowedByCrLf) {
  IndexStore store = StoreOf(2);
  std::string file = FormatIndexFile(store);
  // Two items of 512 characters, each with its CR LF: 2 * 514 = 1028.
  ASSERT_EQ(file.size(), 1028u);
  EXPECT_EQ(file.substr(0, 512), store.ItemAt(0));
  EXPECT_EQ(file.substr(512, 2), "\r\n");
  EXPECT_EQ(file.substr(514, 512), store.ItemAt(1));
  EXPECT_EQ(file.substr(1026, 2), "\r\n");
  EXPECT_EQ(FormatIndexFile(IndexStore(1000)), "");
}

// Items appended in order are their own file image; once the slots have
// moved, the image must be gathered.
TEST(FileImageInPlace, IsTheImageWhileEverySlotIsInItsPlace) {
  IndexStore store = StoreOf(5);
  EXPECT_EQ(FileImageInPlace(store), FormatIndexFile(store));
  // Moves two slots without touching the text of any item; from then on the lines in memory are no
  // longer in file order, and the result is empty.
  std::swap(store.SlotLines()[1], store.SlotLines()[3]);
  EXPECT_EQ(FileImageInPlace(store), "");
  std::swap(store.SlotLines()[1], store.SlotLines()[3]);
  // Replacing an item writes into its own slot, so the image stays in place and shows the new
  // text.
  store.ReplaceItem(2, Numbered(42));
  EXPECT_EQ(FileImageInPlace(store), FormatIndexFile(store));
  IndexStore empty(10);
  // An empty store gives the same result as one whose slots have moved, so that result alone does
  // not tell the two apart.
  EXPECT_EQ(FileImageInPlace(empty), "");
}

TEST(IndexFile, ReadsBackWhatWasWrittenWithEitherLineEnd) {
  IndexStore store = StoreOf(5);
  IndexItem deleted = Numbered(99);
  // A deleted item is written and read back like any other; its mark in the first byte is all that
  // sets it apart.
  deleted[0] = static_cast<char>(kDeletedMark);
  store.AppendItem(deleted);
  const std::string crLf = FormatIndexFile(store);
  for (const std::string& file : {crLf, WithLineFeedsOnly(crLf)}) {
    // Two pieces for each of the 10001 slots, the most that a full store can use.
    IndexPieces split = SplitPieces(file, 2 * 10001);
    ASSERT_EQ(split.pieces.size(), 12u);
    EXPECT_FALSE(split.tooMany);
    for (std::size_t p = 0; p < split.pieces.size(); ++p) {
      // A line of 512 is cut after 261 bytes; the other 251 end at the line feed, with a carriage
      // return before it dropped. Both line ends therefore give the same sizes.
      EXPECT_EQ(split.pieces[p].size(), p % 2 == 0 ? 261u : 251u);
      // Pieces are views into the bytes read, not copies.
      EXPECT_GE(split.pieces[p].data(), file.data());
      // Together with the check on the start, this holds the whole piece within the file's buffer,
      // so pieces must not outlive that buffer.
      EXPECT_LE(split.pieces[p].data() + split.pieces[p].size(), file.data() + file.size());
    }
    Loaded read = Load(file);
    EXPECT_EQ(read.outcome, ReadOutcome::Items);
    ASSERT_EQ(read.items.size(), 6u);
    for (int i = 0; i < 6; ++i) EXPECT_EQ(read.items[static_cast<std::size_t>(i)], store.ItemAt(i));
    // Compared as unsigned char, because plain char may be signed and a mark above 127 would then
    // read as negative.
    EXPECT_EQ(static_cast<unsigned char>(read.items[5][0]), kDeletedMark);
  }
}

TEST(IndexFile, EmptyAndCorruptFiles) {
  const std::string item = Line(512, 'a');
  struct Case {
    const char* what;
    std::string bytes;
    std::size_t pieces;
    ReadOutcome outcome;
    std::size_t items;  // accepted before pairing stopped
  };
  using enum ReadOutcome;
  // Two pieces in a row must add up to 512. A line of 511 gives 261 + 250 and one of 513 gives 261
  // + 252, so both fail. A last line of 512 without its end gives one full piece and an untaken
  // rest of 251, leaving a piece without a partner. A rest of 100 gives no piece at all, so the
  // items before it still count as a good file.
  const Case cases[] = {
      {"0 bytes", "", 0, Empty, 0},
      {"CR LF alone", "\r\n", 1, Corrupt, 0},
      {"LF alone", "\n", 1, Corrupt, 0},
      {"a line of 511", Line(511, 'a'), 2, Corrupt, 0},
      {"a line of 513", Line(513, 'a'), 2, Corrupt, 0},
      {"a good item, then a line of 511", item + Line(511, 'b'), 4, Corrupt, 1},
      {"a line of 513 after a good one", item + Line(513, 'b') + item, 6, Corrupt, 1},
      {"one line without its line end", std::string(512, 'a'), 1, Corrupt, 0},
      {"a last line without its line end", item + item + std::string(512, 'c'), 5, Corrupt, 2},
      {"a last line cut short after 100", item + std::string(100, 'c'), 2, Items, 1},
      {"a blank line after the items", item + "\r\n", 3, Corrupt, 1},
      {"two 256-byte lines", Line(256, 'a') + Line(256, 'b', "\n"), 2, Items, 1},
      {"a 300-byte line before a 212-byte one", Line(300, 'a') + Line(212, 'b'), 3, Corrupt, 0},
  };
  for (const Case& c : cases) {
    IndexPieces split = SplitPieces(c.bytes, 2 * 10001);
    EXPECT_EQ(split.pieces.size(), c.pieces) << c.what;
    EXPECT_FALSE(split.tooMany) << c.what;
    Loaded read = Load(c.bytes);
    EXPECT_EQ(read.outcome, c.outcome) << c.what;
    EXPECT_EQ(read.items.size(), c.items) << c.what;
  }
}

// A file is too long only when every slot's item is whole and a further
// piece follows; a file whose pairs fail first is corrupt, however long.
TEST(IndexFile, TooLongOnlyWhenEverySlotHoldsAWholeItem) {
  const std::string item = Line(512, 'a');
  std::string shortLines, binary = "\x89PNG\r\n\x1a\n";
  // 2000 pieces, far more than the four that two slots use, but the first pair adds up to 4
  // characters, so the outcome must be Corrupt and not TooMany.
  for (int i = 0; i < 2000; ++i) shortLines += "ab\n";
  // A fixed formula, so the bytes are the same in every run.
  for (int i = 0; i < 8000; ++i) binary += static_cast<char>((i * 7919 + i / 3) % 256);
  struct Case {
    const char* what;
    std::string bytes;
    ReadOutcome outcome;
    std::size_t items;
  };
  using enum ReadOutcome;
  // The border lies at 261: a rest of 260 without a line end is no piece and is passed over, while
  // 261 make a full piece, one more than the slots can take.
  const Case cases[] = {
      // a store of 2 slots
      {"3 whole items", item + item + item, TooMany, 2},
      {"2 whole items and a rest cut short", item + item + std::string(260, 'x'), Items, 2},
      {"2 whole items and a blank line", item + item + "\r\n", TooMany, 2},
      {"2 whole items and a piece of 261 without a line end", item + item + std::string(261, 'x'),
       TooMany, 2},
      {"many short lines", shortLines, Corrupt, 0},
      {"an image", binary, Corrupt, 0},
      {"a whole item, then many short lines", item + shortLines, Corrupt, 1},
      {"a whole item, then a line of 511, then more items", item + Line(511, 'b') + item + item,
       Corrupt, 1},
  };
  for (const Case& c : cases) {
    Loaded read = Load(c.bytes, 1);
    EXPECT_EQ(read.outcome, c.outcome) << c.what;
    EXPECT_EQ(read.items.size(), c.items) << c.what;
  }
}

// Reading needs no byte of a file past ReadLimit: its start alone gives the
// same outcome and the same items, whatever follows.
TEST(IndexFile, NoBytePastTheReadLimitChangesTheReading) {
  // Each half carries its own CR LF, so an item takes 2 * 258 = 516 bytes here instead of 514.
  const std::string halves = Line(256, 'a') + Line(256, 'b');  // the most bytes an item takes
  struct Case {
    const char* what;
    std::string bytes;
    ReadOutcome outcome;
  };
  const std::string tail(100000, 'z');
  for (int capacity : {0, 1, 7}) {
    std::string whole;
    // Runs to capacity inclusive, because there is one slot more than the capacity says: capacity
    // 7 needs 8 items.
    for (int i = 0; i <= capacity; ++i) whole += halves;
    // In the last case the final "b" and its CR LF are cut off and a bare line feed is added, so
    // the last pair is 256 + 255 = 511.
    const Case cases[] = {
        {"every slot whole, then a long line", whole + tail, ReadOutcome::TooMany},
        {"a line of 300 first", Line(300, 'x') + whole + tail, ReadOutcome::Corrupt},
        {"the last slot's item broken", whole.substr(0, whole.size() - 3) + "\n" + tail,
         ReadOutcome::Corrupt},
    };
    for (const Case& c : cases) {
      // Were the file no longer than the limit, its start would be the whole file and the
      // comparison would prove nothing.
      ASSERT_GT(c.bytes.size(), ReadLimit(capacity)) << c.what;
      Loaded all = Load(c.bytes, capacity);
      Loaded start = Load(std::string_view(c.bytes).substr(0, ReadLimit(capacity)), capacity);
      EXPECT_EQ(all.outcome, c.outcome) << c.what << ", capacity " << capacity;
      EXPECT_EQ(start.outcome, all.outcome) << c.what << ", capacity " << capacity;
      EXPECT_EQ(start.items, all.items) << c.what << ", capacity " << capacity;
    }
  }
}

// The halves need not be 261 and 251; what counts is their sum of 512.
TEST(IndexFile, TwoLinesOf256JoinIntoOneItem) {
  Loaded read = Load(Line(256, 'a') + Line(256, 'b'));
  EXPECT_EQ(read.outcome, ReadOutcome::Items);
  ASSERT_EQ(read.items.size(), 1u);
  EXPECT_EQ(read.items[0], std::string(256, 'a') + std::string(256, 'b'));
}

TEST(SplitPieces, CutsAtLineFeedsAndAt261Bytes) {
  struct Case {
    const char* what;
    std::string bytes;
    std::vector<std::string> pieces;
  };
  const std::string full(261, 'x');
  // A piece ends at a line feed or at 261 bytes, whichever comes first. After a full piece the
  // line feed is still to come and ends an empty piece of its own, so 522 bytes and a line feed
  // give 261, 261 and 0, while 600 give 261, 261 and 78. A carriage return that is the 261st byte
  // is dropped, leaving 260.
  const Case cases[] = {
      {"a line feed ends a piece", "ab\ncd\n", {"ab", "cd"}},
      {"one carriage return before it is dropped", "ab\r\r\n", {"ab\r"}},
      {"a carriage return inside is kept", "a\rb\n", {"a\rb"}},
      {"a full piece ends without its line feed", full + "\n", {full, ""}},
      {"a full piece drops a carriage return at its end",
       std::string(260, 'x') + "\rab\n",
       {std::string(260, 'x'), "ab"}},
      {"a long line gives full pieces",
       std::string(600, 'x') + "\n",
       {full, full, std::string(78, 'x')}},
      {"a line exactly 522 long", std::string(522, 'x') + "\n", {full, full, ""}},
      {"empty lines", "\n\r\n\n", {"", "", ""}},
      {"a cut-short end is not taken", "ab\ncd", {"ab"}},
      {"a full piece at the very end is taken", full, {full}},
  };
  for (const Case& c : cases) {
    IndexPieces split = SplitPieces(c.bytes, 100);
    // Copied into strings so that the views can be compared with the expected texts.
    std::vector<std::string> pieces(split.pieces.begin(), split.pieces.end());
    EXPECT_EQ(pieces, c.pieces) << c.what;
    EXPECT_FALSE(split.tooMany) << c.what;
  }
}

TEST(SplitPieces, ReadsAFullTableWhole) {
  const std::string file = FormatIndexFile(StoreOf(10001));
  IndexPieces split = SplitPieces(file, 2 * 10001);
  EXPECT_EQ(split.pieces.size(), 20002u);
  EXPECT_FALSE(split.tooMany);
  Loaded read = Load(file);
  EXPECT_EQ(read.outcome, ReadOutcome::Items);
  ASSERT_EQ(read.items.size(), 10001u);
  EXPECT_EQ(read.items[10000], Numbered(10000));
}

TEST(SplitPieces, OneItemTooManySetsTooMany) {
  // The store has no slot for this item, so its line is added to the file by hand.
  std::string file = FormatIndexFile(StoreOf(10001));
  file += Numbered(10001) + "\r\n";
  IndexPieces split = SplitPieces(file, 2 * 10001);
  // Splitting stops at the limit and keeps the pieces found so far; the flag alone tells that more
  // followed.
  EXPECT_EQ(split.pieces.size(), 20002u);
  EXPECT_TRUE(split.tooMany);
  Loaded read = Load(file);
  EXPECT_EQ(read.outcome, ReadOutcome::TooMany);
  EXPECT_EQ(read.items.size(), 10001u);
}

TEST(SplitPieces, APieceLimitCutsTheFile) {
  const std::string file = FormatIndexFile(StoreOf(3));
  struct Case {
    std::size_t maxPieces;
    std::size_t pieces;
    bool tooMany;
  };
  // Three items make six pieces. A limit of 6 is met exactly and is not too many; only a piece
  // beyond the limit sets the flag, so limit 0 gives no pieces and still sets it.
  const Case cases[] = {
      {0, 0, true}, {1, 1, true}, {3, 3, true}, {4, 4, true}, {6, 6, false}, {7, 6, false},
  };
  for (const Case& c : cases) {
    IndexPieces split = SplitPieces(file, c.maxPieces);
    EXPECT_EQ(split.pieces.size(), c.pieces) << "limit " << c.maxPieces;
    EXPECT_EQ(split.tooMany, c.tooMany) << "limit " << c.maxPieces;
  }
}

TEST(SplitPieces, ARestCutShortIsNotTooMany) {
  const std::string file = FormatIndexFile(StoreOf(2)) + "partial";
  IndexPieces split = SplitPieces(file, 4);
  EXPECT_EQ(split.pieces.size(), 4u);
  EXPECT_FALSE(split.tooMany);
  // With a line feed the rest becomes a fifth piece, one over the limit of 4.
  EXPECT_TRUE(SplitPieces(file + "\n", 4).tooMany);
}

}  // namespace

// The short way of reading takes a file as the program writes it in place,
// and leaves every other file to the piece rule, taking nothing.
TEST(LoadLines, TakesOnlyFilesOfWholeItemLines) {
  const std::string good = FormatIndexFile(StoreOf(3));
  std::string crAt261 = good, lineFeedInside = good, noCarriageReturn = good;
  // Lines are 514 bytes apart, so this is byte 261 of the second item. The piece rule drops a
  // carriage return there, giving 260 + 251 = 511, so the short way must not accept such a line as
  // whole.
  crAt261[514 + 260] = '\r';
  lineFeedInside[514 + 100] = '\n';
  // The place of the third line's carriage return, right after its 512 characters.
  noCarriageReturn[2 * 514 + 512] = ' ';
  struct Case {
    const char* what;
    std::string bytes;
    int capacity;
    bool taken;
  };
  const Case cases[] = {
      {"as written", good, 10, true},
      {"a carriage return as the 261st byte", crAt261, 10, false},
      {"a line feed inside an item", lineFeedInside, 10, false},
      {"a line without its carriage return", noCarriageReturn, 10, false},
      {"line feeds only", WithLineFeedsOnly(good), 10, false},
      {"a line cut short", good.substr(0, good.size() - 1), 10, false},
      {"nothing", "", 10, false},
      {"a line for every slot", good, 2, true},
  };
  for (const Case& c : cases) {
    IndexStore store(c.capacity);
    // The copy below writes straight into the store's memory, so the bytes must fit there first.
    ASSERT_LE(c.bytes.size(), store.LineMemory().size()) << c.what;
    std::copy(c.bytes.begin(), c.bytes.end(), store.LineMemory().begin());
    std::vector<int> percents;
    // The bytes already lie in the store's own lines, so only their number is passed.
    bool taken =
        LoadLines(store, c.bytes.size(), [&](int percent) { percents.push_back(percent); });
    EXPECT_EQ(taken, c.taken) << c.what;
    // A refusal leaves no items and reports no progress, so the piece rule can start afresh.
    if (!taken) {
      EXPECT_EQ(store.ItemCount(), 0) << c.what;
      EXPECT_TRUE(percents.empty()) << c.what;
      continue;
    }
    // One report per item, taken at its middle and rounded down: 0.5, 1.5 and 2.5 of 3 items give
    // 16, 50 and 83.
    EXPECT_EQ(percents, (std::vector<int>{16, 50, 83})) << c.what;
    ASSERT_EQ(store.ItemCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(store.ItemAt(i), Numbered(i));
  }
}

// The piece rule through the store, as reading takes a file of any other
// shape: the same items, each kept with its CR LF.
TEST(LoadPieces, LoadsLineFeedOnlyFilesAndReportsEveryOutcome) {
  struct Case {
    const char* what;
    std::string bytes;
    int capacity;
    ReadOutcome outcome;
    int items;
  };
  const std::string good = FormatIndexFile(StoreOf(3));
  const Case cases[] = {
      {"line feeds only", WithLineFeedsOnly(good), 10, ReadOutcome::Items, 3},
      {"nothing", "", 10, ReadOutcome::Empty, 0},
      {"carriage return and line feed alone", "\r\n", 10, ReadOutcome::Corrupt, 0},
      {"one item more than the slots", good, 1, ReadOutcome::TooMany, 2},
      {"exactly as many items as slots", good, 2, ReadOutcome::Items, 3},
  };
  for (const Case& c : cases) {
    IndexStore store(c.capacity);
    EXPECT_EQ(LoadPieces(c.bytes, store, [](int) {}), c.outcome) << c.what;
    ASSERT_EQ(store.ItemCount(), c.items) << c.what;
    for (int i = 0; i < c.items; ++i) {
      EXPECT_EQ(store.ItemAt(i), Numbered(i)) << c.what;
      // Checked for the file with bare line feeds too: the store supplies the CR LF itself.
      EXPECT_EQ(store.LineAt(i).substr(512), "\r\n") << c.what;
    }
  }
}

namespace {

// Loads bytes as a file by the reading both the program and folioset-cli
// use, the whole file in the store's lines when it fits there.
IndexBytes ReadAsAFile(const std::string& bytes, IndexStore& store) {
  return ReadIndexBytes(store,
                        FileReads{[&bytes](std::span<char> buffer, std::size_t* size) {
                                    // Refuses a file that does not fit and leaves buffer and size
                                    // untouched; the second function then supplies the start of
                                    // the file up to a limit.
                                    if (bytes.size() > buffer.size()) return false;
                                    *size = bytes.copy(buffer.data(), buffer.size());
                                    return true;
                                  },
                                  [&bytes](std::size_t limit) { return bytes.substr(0, limit); }});
}

// Every carriage return or line feed inside an item is made a blank and
// told, by item and column, whichever way the file was read: so the file
// written of the items reads back as the same items. The bytes as read
// stay at hand for the hash of the change check.
TEST(LoadIndexBytes, BlanksEveryLineBreakInsideAnItemAndKeepsTheBytesAsRead) {
  IndexStore three = StoreOf(3);
  const std::string good = FormatIndexFile(three);
  std::string inside = good;  // lines as the program writes them, CRs within
  // Offsets count from 0 and columns from 1: byte 0 is item 1, column 1, and bytes 514 + 100 and
  // 514 + 511 are item 2, columns 101 and 512.
  inside[0] = '\r';
  inside[514 + 100] = '\r';
  inside[514 + 511] = '\r';
  // Item 2's line cut after 260 bytes, its second line beginning with a CR.
  std::string split = good;
  // One byte gives way to two: the first line now has 260 characters, the second a carriage return
  // and 251 more. Together they are 512 again, with the carriage return as character 261.
  split.replace(514 + 260, 1, "\n\r");
  std::string lineFeedsOnly = WithLineFeedsOnly(good);
  lineFeedsOnly[299] = '\r';
  struct Case {
    const char* what;
    std::string bytes;
    int capacity;
    std::vector<std::pair<std::size_t, int>> blanked;  // item, column
  };
  const Case cases[] = {
      {"as written", good, 10, {}},
      {"CRs inside lines of 514", inside, 10, {{1, 1}, {2, 101}, {2, 512}}},
      {"the same with line feeds only", lineFeedsOnly, 10, {{1, 300}}},
      {"a CR as character 261", split, 10, {{2, 261}}},
      {"a file longer than the lines",
       inside + std::string(100, 'x'),
       2,
       {{1, 1}, {2, 101}, {2, 512}}},
  };
  for (const Case& c : cases) {
    IndexStore store(c.capacity);
    IndexBytes read = ReadAsAFile(c.bytes, store);
    ASSERT_EQ(LoadIndexBytes(store, read, [](int) {}), ReadOutcome::Items) << c.what;
    std::vector<std::pair<std::size_t, int>> blanked;
    for (const LineBreakInItem& b : read.blanked) {
      EXPECT_EQ(b.byte, '\r') << c.what;
      blanked.emplace_back(b.item, b.column);
    }
    EXPECT_EQ(blanked, c.blanked) << c.what;
    // Asked for after loading, when the store already holds blanks, yet the carriage returns must
    // still be in the bytes given back.
    EXPECT_EQ(BytesAsRead(store, read), c.bytes) << c.what;
    ASSERT_EQ(store.ItemCount(), 3) << c.what;
    for (int i = 0; i < 3; ++i) {
      IndexItem expected = Numbered(i);
      for (auto [item, column] : c.blanked) {
        // Reported items count from 1, the loop from 0.
        if (item == static_cast<std::size_t>(i) + 1)
          expected[static_cast<std::size_t>(column) - 1] = ' ';
      }
      EXPECT_EQ(store.ItemAt(i), expected) << c.what << ", item " << i + 1;
    }
    // A carriage return left at column 261 would be dropped on reading and break the pair, so
    // three items coming back shows that the blanks were written.
    EXPECT_EQ(Load(FormatIndexFile(store)).items.size(), 3u) << c.what << ": written, read back";
  }
}

TEST(BlankLineBreaks, BlanksCarriageReturnsAndLineFeedsAndTellsEach) {
  IndexItem item = Numbered(1);
  item[0] = '\r';
  item[260] = '\n';
  item[511] = '\r';
  std::vector<std::pair<int, char>> told;
  // The callback gets the byte as it was before the blank replaced it, in order of column.
  BlankLineBreaks(item.data(), [&](int column, char byte) { told.emplace_back(column, byte); });
  EXPECT_EQ(told, (std::vector<std::pair<int, char>>{{1, '\r'}, {261, '\n'}, {512, '\r'}}));
  IndexItem expected = Numbered(1);
  expected[0] = expected[260] = expected[511] = ' ';
  EXPECT_EQ(item, expected);
  EXPECT_FALSE(HoldsCarriageReturn(item.data()));
}

}  // namespace
