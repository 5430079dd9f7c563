// CSV as RFC 4180 has it: records read field by field with their places,
// the text that is no CSV refused where it stops being CSV, and fields
// written so that the reader gives them back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "cli/formats/csv/csvread.h"
#include "cli/formats/csv/csvwrite.h"
#include "cli/refusal.h"

namespace {

using Texts = std::vector<std::vector<std::string>>;

Texts TextsOf(const std::vector<CsvRow>& rows) {
  Texts texts;
  for (const CsvRow& row : rows) {
    texts.emplace_back();
    for (const CsvField& field : row) texts.back().emplace_back(field.Text());
  }
  return texts;
}

TEST(CsvRead, RecordsAndFields) {
  struct Case {
    const char* name;
    std::string text;
    Texts rows;
  };
  const Case cases[] = {
      {"plain", "a,b,c\r\n", {{"a", "b", "c"}}},
      {"line feeds alone", "a,b\nc,d\n", {{"a", "b"}, {"c", "d"}}},
      {"no line break after the last record", "a,b\r\nc,d", {{"a", "b"}, {"c", "d"}}},
      {"a comma in quotes", "\"Keeper, A.\",x\r\n", {{"Keeper, A.", "x"}}},
      {"doubled quotes", "\"say \"\"hi\"\"\",\"\"\"\"\r\n", {{"say \"hi\"", "\""}}},
      {"line breaks in quotes",
       "\"one\r\ntwo\nthree\",x\r\ny,z\r\n",
       {{"one\r\ntwo\nthree", "x"}, {"y", "z"}}},
      {"empty fields", ",,\r\n\"\",a,\r\n", {{"", "", ""}, {"", "a", ""}}},
      {"an empty line is a record of one empty field", "a\r\n\r\nb\r\n", {{"a"}, {""}, {"b"}}},
      {"blanks are kept", " a , b \r\n", {{" a ", " b "}}},
      {"bytes of any code page", "Caf\xE9,M\xC3\xBCller\r\n", {{"Caf\xE9", "M\xC3\xBCller"}}},
      {"nothing", "", {}},
  };
  for (const Case& c : cases) EXPECT_EQ(TextsOf(ReadCsv(c.text)), c.rows) << c.name;
}

TEST(CsvRead, EachFieldKnowsWhereItBegins) {
  const std::string text = "ab,\"c\r\nd\",e\r\n\"f\",g";
  std::vector<CsvRow> rows = ReadCsv(text);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0][1].offset, 3u);   // the opening quote
  EXPECT_EQ(rows[0][2].offset, 10u);  // after the line break inside quotes
  EXPECT_EQ(rows[1][0].offset, 13u);
  EXPECT_EQ(rows[1][1].offset, 17u);
  TextPlaces places(text, false);
  EXPECT_EQ(places.At(rows[0][2].offset).line, 2);
  EXPECT_EQ(places.At(rows[0][2].offset).column, 4);
  EXPECT_EQ(places.At(rows[1][1].offset).line, 3);
  EXPECT_EQ(places.At(rows[1][1].offset).column, 5);
}

TEST(CsvRead, TextThatIsNoCsvIsRefusedWhereItStops) {
  struct Case {
    std::string text;
    std::size_t offset;
  };
  const Case cases[] = {
      {"a,\"never closed\r\nb,c\r\n", 2},  // the opening quote
      {"a,b\"c\r\n", 3},                   // a quote inside a field not in quotes
      {"\"a\"b,c\r\n", 3},                 // text after the closing quote
      {"a,b\rc\r\n", 3},                   // a carriage return alone
  };
  for (const Case& c : cases) {
    try {
      ReadCsv(c.text);
      ADD_FAILURE() << "read: " << c.text;
    } catch (const CsvSyntaxError& error) {
      EXPECT_EQ(error.offset, c.offset) << c.text << ": " << error.what();
    }
  }
}

TEST(CsvWrite, QuotesOnlyWhereAFieldNeedsThem) {
  struct Case {
    std::string field;
    std::string written;
  };
  const Case cases[] = {
      {"plain", "plain"},
      {"", ""},
      {"Keeper, A.", "\"Keeper, A.\""},
      {"say \"hi\"", "\"say \"\"hi\"\"\""},
      {"one\r\ntwo", "\"one\r\ntwo\""},
      {"a\nb", "\"a\nb\""},
      {" blanks ", " blanks "},
  };
  for (const Case& c : cases) {
    std::string out;
    AppendCsvField(out, c.field);
    EXPECT_EQ(out, c.written) << c.field;
  }
  // The fields are looked at eight bytes at a time, the last word
  // overlapping the one before: each byte that needs quotes is found
  // wherever it lies, and a byte that differs from one of them in one bit
  // is not taken for it.
  for (std::size_t length = 1; length <= 40; ++length) {
    for (std::size_t at = 0; at < length; ++at) {
      for (char byte : {',', '"', '\r', '\n', '-', '#', '\x0E', '\x0B'}) {
        std::string field(length, 'a');
        field[at] = byte;
        const bool quoted = byte == ',' || byte == '"' || byte == '\r' || byte == '\n';
        const std::string inside =
            byte == '"' ? field.substr(0, at) + '"' + field.substr(at) : field;
        std::string out;
        AppendCsvField(out, field);
        EXPECT_EQ(out, quoted ? '"' + inside + '"' : field)
            << length << " " << at << " " << int(byte);
      }
    }
  }
  std::string record;
  const std::string_view fields[] = {"a", "b,c", ""};
  AppendCsvRecord(record, fields);
  EXPECT_EQ(record, "a,\"b,c\",\r\n");
}

TEST(CsvWrite, TheReaderGivesBackWhatWasWritten) {
  const std::vector<std::string> fields = {
      "", ",", "\"", "\"\"", "a\r\nb", "\r\n", " x ", "Caf\xE9 \x80", "end,\"quoted\"\n"};
  std::string text;
  AppendCsvRecord(text, std::vector<std::string_view>(fields.begin(), fields.end()));
  AppendCsvRecord(text, std::vector<std::string_view>{""});
  EXPECT_EQ(TextsOf(ReadCsv(text)), (Texts{fields, {""}}));
}

TEST(TextPlaces, ColumnsCountCharacters) {
  const std::string utf8 =
      "\xC3\xA9,x\nab\xE2\x98\x83"
      "c";  // é,x / ab☃c
  TextPlaces characters(utf8, true);
  EXPECT_EQ(characters.At(0).line, 1);
  EXPECT_EQ(characters.At(3).column, 3);  // x after é and the comma
  EXPECT_EQ(characters.At(utf8.size() - 1).line, 2);
  EXPECT_EQ(characters.At(utf8.size() - 1).column, 4);  // c after a, b and ☃
  TextPlaces bytes(utf8, false);
  EXPECT_EQ(bytes.At(utf8.size() - 1).column, 6);
  EXPECT_EQ(Where("in.csv", characters.At(utf8.size() - 1)), "in.csv:2:4");
}

}  // namespace
