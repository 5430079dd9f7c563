// The page of a new item: the leading number of the entry, its whole part
// right-aligned in four columns.
#include <gtest/gtest.h>

#include <string>

#include "store/pagenumber.h"

namespace {

TEST(PageNumber, ReadsTheLeadingNumberAndKeepsFourColumns) {
  struct Case {
    const char* entry;
    const char* page;
    bool isNumber;
  };
  const Case cases[] = {
      // decimal, cut toward zero
      {"12", "  12", true},
      {"12.9", "  12", true},
      {"-3", "  -3", true},
      {"+7", "   7", true},
      {"-12.9", " -12", true},
      {"-0.5", "   0", true},  // no "-0"
      {".5", "   0", true},
      {"5.", "   5", true},
      {"   42", "  42", true},
      // exponents
      {"1E3", "1000", true},
      {"1D2", " 100", true},
      {"2.5e1", "  25", true},
      {"25d-1", "   2", true},
      {"1.5E+1", "  15", true},
      {"12E", "  12", true},  // an E without digits is not part of the number
      {"12e+x", "  12", true},
      // other bases; letters in either case
      {"$1F", "  31", true},
      {"$1f", "  31", true},
      {"&H1F", "  31", true},
      {"&h1f", "  31", true},
      {"&1F", "  31", true},
      {"%101", "   5", true},
      {"&X11", "   3", true},
      {"&O17", "  15", true},
      {"&Q17", "  15", true},
      {"&O18", "   1", true},  // 8 is no octal digit
      {"%102", "   2", true},
      {"-$1F", "   0", false},  // the sign belongs to the decimal form
      {"$", "   0", false},
      {"&H", "   0", false},
      {"%2", "   0", false},
      // the end of the number
      {"12a", "  12", true},
      {"12 3", "  12", true},
      {"", "   0", false},
      {"xii", "   0", false},
      {"-", "   0", false},
      {".", "   0", false},
      // more than four characters keep the last four
      {"123456", "3456", true},
      {"-12345", "2345", true},
      {"-1234", "1234", true},
      {"$FFFF", "5535", true},  // 65535
      {"$10000", "5536", true},
      {"%10011100010000", "0000", true},  // 10000
      // numbers far beyond any machine word keep their exact last digits
      {"1E300", "0000", true},
      {"-1.2345E300", "0000", true},
      {"98765432109876543210987654321", "4321", true},
      {"12345678901234567891.9", "7891", true},
      {"1234567E-3", "1234", true},
      {"1E-300", "   0", true},
      {"1E99999999999999999999", "0000", true},
      {"$FFFFFFFFFFFFFFFFFFFFFFFF", "0335", true},  // 2^96 - 1
  };
  for (const Case& c : cases) {
    EXPECT_EQ(PageNumber(c.entry), c.page) << '"' << c.entry << '"';
    EXPECT_EQ(BeginsWithNumber(c.entry), c.isNumber) << '"' << c.entry << '"';
  }
}

}  // namespace
