// What the import of sheets makes of a cell's number and name: the number
// formats of xlsx styles as a user or a spreadsheet writes them, the
// digits of a whole number, and the names of cells.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <utility>

#include "cli/formats/sheet/sheetcell.h"
#include "cli/formats/sheet/xlsxstyles.h"

namespace {

TEST(SheetCell, FormatCodesShowNumbersAsWhatTheySay) {
  struct Case {
    const char* code;
    NumberShown shown;
  };
  // Several cases differ by little. The brackets of [Red] hold a colour, whose d is no day, but
  // those of [h] hold hours. [$-409] names only a locale and leaves a date, while the same form
  // with a currency sign in it makes an amount. The m of mm:ss is minutes, that of mm/dd/yy
  // months.
  const Case cases[] = {
      {"General", NumberShown::AsNumber},
      {"0", NumberShown::AsNumber},
      {"#,##0.00", NumberShown::AsNumber},
      {"0.00E+00", NumberShown::AsNumber},
      {"##0.0E+0", NumberShown::AsNumber},
      {"# ?/?", NumberShown::AsNumber},
      {"@", NumberShown::AsNumber},
      {"\"Day \"0", NumberShown::AsNumber},  // quoted text counts for nothing
      {"[Red]0;[Blue]-0", NumberShown::AsNumber},
      {"0\\ \\d", NumberShown::AsNumber},  // an escaped d is shown as it is
      {"0%", NumberShown::AsPercentage},
      {"0.00%", NumberShown::AsPercentage},
      {"yyyy\\-mm\\-dd", NumberShown::AsDate},
      {"mm/dd/yy", NumberShown::AsDate},
      {"[$-409]mmmm d, yyyy", NumberShown::AsDate},
      {"hh:mm", NumberShown::AsTime},
      {"mm:ss", NumberShown::AsTime},
      {"[h]:mm:ss", NumberShown::AsTime},
      {"h AM/PM", NumberShown::AsTime},
      {"yyyy-mm-dd hh:mm:ss", NumberShown::AsDateAndTime},
      {"0.00\\ [$\xE2\x82\xAC-407]", NumberShown::AsAmount},
      {"\xE2\x82\xAC #,##0", NumberShown::AsAmount},
      {"$#,##0_);($#,##0)", NumberShown::AsAmount},
      {"\"TRUE\";\"TRUE\";\"FALSE\"", NumberShown::AsNumber},
  };
  for (const Case& c : cases) EXPECT_EQ(ShownByFormatCode(c.code), c.shown) << c.code;
  // The built-in formats: General, 0.00, dates, times, percentages, money.
  const std::pair<int, NumberShown> builtIn[] = {
      {0, NumberShown::AsNumber},       {2, NumberShown::AsNumber},
      {11, NumberShown::AsNumber},      {49, NumberShown::AsNumber},
      {9, NumberShown::AsPercentage},   {10, NumberShown::AsPercentage},
      {14, NumberShown::AsDate},        {17, NumberShown::AsDate},
      {18, NumberShown::AsTime},        {21, NumberShown::AsTime},
      {45, NumberShown::AsTime},        {47, NumberShown::AsTime},
      {22, NumberShown::AsDateAndTime}, {5, NumberShown::AsAmount},
      {44, NumberShown::AsAmount},
  };
  // These are looked up by number alone, with no format code to read.
  for (const auto& [id, shown] : builtIn) EXPECT_EQ(ShownByBuiltInFormat(id), shown) << id;
}

TEST(SheetCell, WholeNumbersAreTheirDigits) {
  // The value is judged as a number, not by its spelling: "1E+3" gives "1000", "131.0" drops its
  // fraction of zero, and "-0" loses its sign.
  const std::pair<const char*, const char*> whole[] = {
      {"131", "131"}, {"-2", "-2"},     {"1983", "1983"}, {"0", "0"},
      {"-0", "0"},    {"1E+3", "1000"}, {"131.0", "131"}, {"999999999999999", "999999999999999"},
  };
  for (const auto& [value, digits] : whole) {
    std::string got;
    EXPECT_TRUE(WholeNumberDigits(value, &got)) << value;
    EXPECT_EQ(got, digits) << value;
  }
  // 1E+15 is whole too, but it has sixteen digits, one more than the longest value taken above.
  // "nan" and "inf" are spellings that C's number readers accept, so they have to be turned away.
  for (const char* none : {"1.5", "0.1", "1E+15", "1E+20", "-1E+300", "", "12a", "nan", "inf"}) {
    std::string got;
    EXPECT_FALSE(WholeNumberDigits(none, &got)) << none;
  }
}

TEST(SheetCell, CellsAreNamedAsSpreadsheetsNameThem) {
  // Columns count from 0 and rows from 1. The letters have no zero: 26 single letters and 676
  // pairs name columns 0 to 701, so 701 is ZZ and 702 begins the triples with AAA. The last case
  // is the last cell an xlsx sheet can have.
  const std::tuple<std::size_t, std::size_t, const char*> cases[] = {
      {0, 1, "A1"},
      {1, 7, "B7"},
      {25, 2, "Z2"},
      {26, 3, "AA3"},
      {701, 1, "ZZ1"},
      {702, 1, "AAA1"},
      {16383, 1048576, "XFD1048576"},
  };
  for (const auto& [column, row, name] : cases) EXPECT_EQ(CellName(column, row), name);
}

}  // namespace
