// The code-page conversions at the program's edge: item bytes shown as the
// ANSI and OEM code pages have them, and entries turned back into bytes or
// refused whole.
#include <gtest/gtest.h>

#include <string>

#include "platform/text.h"

namespace {

TEST(CodePages, ItemBytesShowAsTheirCodePagesCharacters) {
  EXPECT_EQ(platform::AnsiToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");  // é, €
  EXPECT_EQ(platform::AnsiToUtf8("\xFB" "ello"), "\xC3\xBB" "ello");  // the deleted mark: û
  // A code Windows-1252 leaves unassigned still shows, as its C1 character.
  EXPECT_EQ(platform::AnsiToUtf8("a\x81z"), "a\xC2\x81z");
  EXPECT_EQ(platform::OemToUtf8("\xFB" "ello"), "\xE2\x88\x9A" "ello");  // √ in code page 437
  EXPECT_EQ(platform::OemToUtf8("\xC4\xDB"), "\xE2\x94\x80\xE2\x96\x88");  // ─ █
}

TEST(CodePages, EntriesBecomeAnsiBytesOrAreRefusedWhole) {
  std::string bytes = "unchanged";
  EXPECT_TRUE(platform::Utf8ToAnsi("M\xC3\xBCller \xE2\x82\xAC", &bytes));  // Müller €
  EXPECT_EQ(bytes, "M\xFCller \x80");
  EXPECT_FALSE(platform::Utf8ToAnsi("\xD0\x96", &bytes));  // Ж has no place in the code page
  EXPECT_TRUE(platform::Utf8ToAnsi("", &bytes));
  EXPECT_EQ(bytes, "");
}

}  // namespace
