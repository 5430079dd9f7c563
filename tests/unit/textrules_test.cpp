// The letter and number rules of messages, and the status bar's date.
#include <gtest/gtest.h>

#include "shell/mainwindow.h"
#include "shell/textrules.h"

namespace {

// The codes in the row comments are code points, while the strings hold them as UTF-8. A raised
// code loses 32: à is 224 and becomes 192, which is À.
TEST(TextRules, CapitalsRaiseOnlyTheListedCodes) {
  struct Case {
    const char* text;
    const char* capitals;
  };
  const Case cases[] = {
      {"Folio.idx", "FOLIO.IDX"},
      {"mags.1/index", "MAGS.1/INDEX"},
      {"\xC3\xA0\xC3\xA9\xC3\xBE", "\xC3\x80\xC3\x89\xC3\x9E"},  // à é þ: 224, 233, 254
      {"\xC3\xB7", "\xC3\x97"},                                  // ÷ (247) loses 32 as well
      {"\xC3\xBF", "\xC3\xBF"},                                  // ÿ (255) stays
      {"\xC3\x9F", "\xC3\x9F"},                                  // ß (223) stays
      {"\xE2\x82\xAC", "\xE2\x82\xAC"},                          // € is no letter here
      {"", ""},
  };
  for (const Case& c : cases) EXPECT_EQ(Capitals(c.text), c.capitals) << c.text;
}

TEST(TextRules, DecimalHasNoBlankAndAMinusWhenNegative) {
  EXPECT_EQ(Decimal(0), "0");
  EXPECT_EQ(Decimal(9993), "9993");
  EXPECT_EQ(Decimal(-3), "-3");
}

// The first four values are year, month, day and weekday, with Sunday as 0, so 4 gives Thu. The
// day has no leading zero, but the year keeps two digits: 2005 reads 05.
TEST(TextRules, DateTextReadsWeekdayMonthDayAndYear) {
  EXPECT_EQ(MakeDateText({1998, 9, 3, 4, 0, 0, 0}), "Thu, Sep 3/98");
  EXPECT_EQ(MakeDateText({2026, 12, 22, 2, 0, 0, 0}), "Tue, Dec 22/26");
  EXPECT_EQ(MakeDateText({2000, 1, 9, 0, 0, 0, 0}), "Sun, Jan 9/00");
  EXPECT_EQ(MakeDateText({2005, 7, 30, 6, 0, 0, 0}), "Sat, Jul 30/05");
}

}  // namespace
