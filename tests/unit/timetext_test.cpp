// Local times as text: the form a person reads in a recovery copy's header
// and folioset-cli's list, read back only when every field is in range,
// and the form of a file name's stamp.
#include "core/timetext.h"

#include <gtest/gtest.h>

namespace {

TEST(TimeTextTest, ATimeIsWrittenWithLeadingZerosAndReadBack) {
  const RecoveryTime time{998, 9, 3, 4, 5, 6};
  EXPECT_EQ(FormatRecoveryTime(time), "0998-09-03 04:05:06");
  EXPECT_EQ(FormatTimeStamp(time), "09980903-040506");
  RecoveryTime read;
  ASSERT_TRUE(ParseRecoveryTime("2026-12-31 23:59:60", &read));
  EXPECT_EQ(FormatRecoveryTime(read), "2026-12-31 23:59:60");
  EXPECT_EQ(FormatTimeStamp(read), "20261231-235960");
}

TEST(TimeTextTest, OnlyATextOfTheWrittenFormWithEveryFieldInRangeIsRead) {
  const char* refused[] = {
      "2026-00-01 00:00:00", "2026-13-01 00:00:00",
      "2026-01-00 00:00:00", "2026-01-32 00:00:00",
      "2026-01-01 24:00:00", "2026-01-01 00:60:00",
      "2026-01-01 00:00:61", "2026-1-01 00:00:00",
      "2026-01-01T00:00:00", "2026/01/01 00:00:00",
      "2026-01-01 00:00:0",  "2026-01-01 00:00:000",
      "2026-01-01 0a:00:00", "",
  };
  for (const char* text : refused) {
    RecoveryTime time;
    EXPECT_FALSE(ParseRecoveryTime(text, &time)) << text;
  }
}

TEST(TimeTextTest, AStampIsEightDigitsADashAndSixDigits) {
  EXPECT_TRUE(IsTimeStamp("20261224-162005"));
  for (const char* text : {"20261224_162005", "2026122-1620055", "20261224-16200",
                           "2026122x-162005", "20261224-1620050", ""}) {
    EXPECT_FALSE(IsTimeStamp(text)) << text;
  }
}

}  // namespace
