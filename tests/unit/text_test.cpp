// The code-page conversions at the program's edge: item bytes shown as the
// ANSI and OEM code pages have them, and entries turned back into bytes or
// refused whole.
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>

#include "platform/text.h"
#include "store/store.h"

namespace {

TEST(CodePages, ItemBytesShowAsTheirCodePagesCharacters) {
  EXPECT_EQ(platform::AnsiToUtf8("Caf\xE9 \x80"), "Caf\xC3\xA9 \xE2\x82\xAC");  // é, €
  EXPECT_EQ(platform::AnsiToUtf8("\xFB"
                                 "ello"),
            "\xC3\xBB"
            "ello");  // the deleted mark: û
  // A code Windows-1252 leaves unassigned still shows, as its C1 character.
  EXPECT_EQ(platform::AnsiToUtf8("a\x81z"), "a\xC2\x81z");
  EXPECT_EQ(platform::OemToUtf8("\xFB"
                                "ello"),
            "\xE2\x88\x9A"
            "ello");                                                       // √ in code page 437
  EXPECT_EQ(platform::OemToUtf8("\xC4\xDB"), "\xE2\x94\x80\xE2\x96\x88");  // ─ █
  // The face every listing gives the deletion mark is its OEM character.
  EXPECT_EQ(platform::OemToUtf8(std::string(1, static_cast<char>(kDeletedMark))), kDeletedMarkFace);
}

// ASCII is passed 32 and eight bytes at a time: a code of 128 or more is
// converted wherever it lies in a run of ASCII, in either direction, and
// the ASCII around it is copied as it stands.
TEST(CodePages, ACodeAbove127IsFoundAnywhereInARunOfAscii) {
  for (std::size_t length = 1; length <= 80; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      std::string ansi(length, 'a');
      for (std::size_t i = 0; i < length; i += 5) ansi[i] = '\x7F';
      ansi[at] = '\xE9';
      std::string utf8 = ansi;
      utf8.replace(at, 1, "\xC3\xA9");
      EXPECT_EQ(platform::AnsiToUtf8(ansi), utf8) << length << " " << at;
      std::string back;
      EXPECT_TRUE(platform::Utf8ToAnsi(utf8, &back)) << length << " " << at;
      EXPECT_EQ(back, ansi) << length << " " << at;
    }
  }
}

TEST(CodePages, EntriesBecomeAnsiBytesOrAreRefusedWhole) {
  std::string bytes = "unchanged";
  EXPECT_TRUE(platform::Utf8ToAnsi("M\xC3\xBCller \xE2\x82\xAC", &bytes));  // Müller €
  EXPECT_EQ(bytes, "M\xFCller \x80");
  // Long runs of ASCII around a character, as most fields have them.
  EXPECT_TRUE(platform::Utf8ToAnsi("A comment on things, caf\xC3\xA9 and more of them", &bytes));
  EXPECT_EQ(bytes, "A comment on things, caf\xE9 and more of them");
  EXPECT_FALSE(platform::Utf8ToAnsi("\xD0\x96", &bytes));  // Ж has no place in the code page
  EXPECT_TRUE(platform::Utf8ToAnsi("", &bytes));
  EXPECT_EQ(bytes, "");
}

// What glibc's iconv makes of a text on its own, converter by converter: the
// reference the table-driven conversions must agree with.
class Reference {
 public:
  Reference(const char* to, const char* from) : converter_(iconv_open(to, from)) {}
  ~Reference() { iconv_close(converter_); }
  bool Convert(std::string text, std::string* out) {
    iconv(converter_, nullptr, nullptr, nullptr, nullptr);
    char buffer[64];
    char* in = text.data();
    std::size_t inLeft = text.size();
    char* outPtr = buffer;
    std::size_t outLeft = sizeof buffer;
    bool ok = iconv(converter_, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    out->assign(buffer, static_cast<std::size_t>(outPtr - buffer));
    return ok;
  }

 private:
  iconv_t converter_;
};

std::string Utf8Of(char32_t c) {
  std::string s;
  if (c < 0x80) {
    s += static_cast<char>(c);
  } else if (c < 0x800) {
    s += static_cast<char>(0xC0 | (c >> 6));
    s += static_cast<char>(0x80 | (c & 0x3F));
  } else {
    s += static_cast<char>(0xE0 | (c >> 12));
    s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (c & 0x3F));
  }
  return s;
}

// Each of the 256 codes shows as iconv converts it, and the five codes
// Windows-1252 leaves unassigned, which iconv refuses, as the C1 character
// of their number.
TEST(CodePages, EveryCodeShowsAsIconvShowsIt) {
  Reference toUtf8("UTF-8", "WINDOWS-1252");
  for (int code = 0; code < 256; ++code) {
    const std::string text = std::string(1, static_cast<char>(code)) + "a";
    std::string expected;
    if (!toUtf8.Convert(text, &expected)) expected = Utf8Of(static_cast<char32_t>(code)) + "a";
    EXPECT_EQ(platform::AnsiToUtf8(text), expected) << "code " << code;
  }
}

TEST(CodePages, EveryCharacterConvertsAsIconvConvertsIt) {
  Reference toAnsi("WINDOWS-1252", "UTF-8");
  for (char32_t c = 0; c <= 0xFFFF; ++c) {
    if (c >= 0xD800 && c <= 0xDFFF) continue;
    const std::string text = Utf8Of(c) + "a";
    std::string expected;
    std::string got;
    const bool ok = toAnsi.Convert(text, &expected);
    ASSERT_EQ(platform::Utf8ToAnsi(text, &got), ok) << "U+" << std::hex << static_cast<int>(c);
    if (ok) {
      ASSERT_EQ(got, expected) << "U+" << std::hex << static_cast<int>(c);
    }
    // Texts of item bytes take back the five unassigned codes too, and
    // nothing else more.
    const bool unassigned = c == 0x81 || c == 0x8D || c == 0x8F || c == 0x90 || c == 0x9D;
    ASSERT_EQ(platform::Utf8ToAnsi(text, &got, platform::UnassignedCodes::TakeBack),
              ok || unassigned)
        << "U+" << std::hex << static_cast<int>(c);
    if (unassigned) {
      ASSERT_EQ(got, std::string(1, static_cast<char>(c)) + "a");
      ASSERT_EQ(platform::AnsiToUtf8(got), text);
    }
  }
  Reference toUtf8("UTF-8", "WINDOWS-1252");
  std::string all;
  std::string joined;
  for (int code = 0; code < 256; ++code) {
    const std::string byte(1, static_cast<char>(code));
    std::string expected;
    if (toUtf8.Convert(byte, &expected)) {
      EXPECT_EQ(platform::AnsiToUtf8(byte), expected) << code;
    }
    all += byte;
    joined += platform::AnsiToUtf8(byte);
  }
  EXPECT_EQ(platform::AnsiToUtf8(all), joined);
}

TEST(CodePages, MalformedUtf8IsRefused) {
  std::string bytes;
  for (const char* text : {"\xC1\x81", "\xE0\x80\x81", "\xED\xA0\x80", "\xC3", "caf\xC3", "\x80",
                           "\xE2\x82", "\xF0\x9F\x98\x80", "\xFF"}) {
    EXPECT_FALSE(platform::Utf8ToAnsi(text, &bytes)) << text;
  }
}

}  // namespace
