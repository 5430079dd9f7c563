// The streamed reading of an index as the program writes it: a block of
// lines at a time, and, for a caller that cannot take back what it was
// handed, only once every line of the file was found whole.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "cli/indexstream.h"
#include "fixtures.h"
#include "store/format.h"

namespace {

constexpr int kCapacity = 1000;
constexpr int kItems = 300;  // three blocks of lines, the last one short

// What a reading handed out.
struct Handed {
  bool begun = false;
  std::vector<std::string> items;
};

// Reads the file; during is run as the reading begins handing out items.
bool Stream(
    const std::string& path, Handing handing, Handed& handed,
    const std::function<void()>& during = [] {}) {
  return StreamIndexItems(path, kCapacity,
                          {[&](std::size_t count) {
                             EXPECT_EQ(count, static_cast<std::size_t>(kItems));
                             handed.begun = true;
                             during();
                           },
                           [&](std::size_t number, std::string_view item) {
                             EXPECT_EQ(number, handed.items.size() + 1);
                             handed.items.emplace_back(item);
                           }},
                          handing);
}

// Puts bytes over the file's own from offset on, as another program
// writing into it would, the file left open elsewhere as it was.
void WriteInPlace(const std::string& path, std::size_t offset, const std::string& bytes) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_EQ(::pwrite(fd, bytes.data(), bytes.size(), static_cast<off_t>(offset)),
            static_cast<ssize_t>(bytes.size()));
  ::close(fd);
}

class IndexStreamTest : public ::testing::Test {
 protected:
  IndexStreamTest() : items(fixture::Items(kItems)), path(folder / "a.idx") {
    fixture::WriteFile(path, fixture::IdxBytes(items));
  }
  // The offset of the item's column (both from 1) in the file.
  static std::size_t At(int item, int column) {
    return static_cast<std::size_t>((item - 1) * kLineLength + column - 1);
  }
  fixture::TempFolder folder;
  std::vector<std::string> items;
  std::string path;
};

TEST_F(IndexStreamTest, AWholeFileIsHandedOutItemByItemEitherWay) {
  for (Handing handing : {Handing::AsRead, Handing::WholeFileFirst}) {
    Handed handed;
    EXPECT_TRUE(Stream(path, handing, handed));
    EXPECT_TRUE(handed.begun);
    EXPECT_EQ(handed.items, items);
  }
}

// A line that is not one the program writes, in the first block, the
// second or the last line of the file: read as it comes, what went before
// it was handed out; read whole first, nothing was.
TEST_F(IndexStreamTest, AFileFoundNotWholeHandsOutNothingWhenReadWholeFirst) {
  const struct {
    const char* name;
    std::size_t offset;
    std::string bytes;
  } faults[] = {
      {"a line feed in item 1", At(1, 100), "\n"},
      {"a line feed in item 200", At(200, 7), "\n"},
      {"item 250 ends early", At(250, 511), "\r\n"},
      {"the last item without its CR", At(kItems, 513), " "},
  };
  for (const auto& fault : faults) {
    fixture::WriteFile(path, fixture::IdxBytes(items));
    WriteInPlace(path, fault.offset, fault.bytes);
    Handed asRead;
    EXPECT_FALSE(Stream(path, Handing::AsRead, asRead)) << fault.name;
    const std::size_t before = fault.offset / kLineLength;  // the items before the fault's
    EXPECT_EQ(asRead.items.size(), before / 128 * 128) << fault.name;  // whole blocks
    Handed whole;
    EXPECT_FALSE(Stream(path, Handing::WholeFileFirst, whole)) << fault.name;
    EXPECT_FALSE(whole.begun) << fault.name;
    EXPECT_TRUE(whole.items.empty()) << fault.name;
  }
}

// Another program writes into the file between the readings: the second
// finds the line it broke and gives up there, having handed out the
// blocks before it.
TEST_F(IndexStreamTest, AFileChangedBetweenTheReadingsIsGivenUpWhereItChanged) {
  Handed handed;
  EXPECT_FALSE(Stream(path, Handing::WholeFileFirst, handed,
                      [&] { WriteInPlace(path, At(290, 20), "\n"); }));
  EXPECT_TRUE(handed.begun);
  EXPECT_EQ(handed.items, std::vector<std::string>(items.begin(), items.begin() + 256));
}

}  // namespace
