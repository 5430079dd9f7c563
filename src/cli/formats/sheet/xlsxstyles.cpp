// The number formats of xlsx cell styles.
#include "cli/formats/sheet/xlsxstyles.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "cli/formats/sheet/sheetarchive.h"

namespace {

// Turns a workbook's style table into one kind of number per cell style. ReadXlsxStyles goes
// through the XML once: each numFmt's code is judged by ShownByFormatCode and kept under its id,
// and each xf inside cellXfs then looks its id up there, falling back on ShownByBuiltInFormat. The
// custom formats must therefore come before cellXfs in the entry. The result keeps the order of
// the xf elements, since cells refer to them by index.
int IdOf(std::string_view value) {
  int id = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), id);
  // The whole value must be a number that fits an int: "14" gives 14, while "14x" or an empty
  // value gives 0, the id of General.
  return error == std::errc() && end == value.data() + value.size() ? id : 0;
}

char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

NumberShown ShownByBuiltInFormat(int id) {
  // 14 to 17 dates, 18 to 21 and 45 to 47 times, 22 both; 9 and 10
  // percentages; 5 to 8, 42 and 44 amounts in the local currency; 27 to 36
  // and 50 to 58 the dates of East Asian settings. The others (General,
  // 0, 0.00, #,##0, scientific, fractions, text) show numbers.
  if (id >= 14 && id <= 17) return NumberShown::AsDate;
  if ((id >= 18 && id <= 21) || (id >= 45 && id <= 47)) return NumberShown::AsTime;
  if (id == 22) return NumberShown::AsDateAndTime;
  if (id == 9 || id == 10) return NumberShown::AsPercentage;
  if ((id >= 5 && id <= 8) || id == 42 || id == 44) return NumberShown::AsAmount;
  if ((id >= 27 && id <= 36) || (id >= 50 && id <= 58)) return NumberShown::AsDate;
  return NumberShown::AsNumber;
}

// One pass sets a flag for each kind of sign met, and the flags are weighed at the end, as the
// meaning of m depends on the whole code: "mm:ss" is a time, "mmm yy" a date.
NumberShown ShownByFormatCode(std::string_view code) {
  bool date = false, time = false, percentage = false, amount = false;
  bool monthOrMinute = false;
  for (std::size_t i = 0; i < code.size(); ++i) {
    const char c = Lower(code[i]);
    if (c == '"') {
      const std::size_t close = code.find('"', i + 1);
      // An unclosed quote ends the scan; the flags set so far still count.
      if (close == std::string_view::npos) break;
      i = close;
    } else if (c == '\\' || c == '_' || c == '*') {
      ++i;  // the character after it is shown as it is, or fills
    } else if (c == '[') {
      const std::size_t close = code.find(']', i + 1);
      if (close == std::string_view::npos) break;
      const std::string_view inside = code.substr(i + 1, close - i - 1);
      // [$€-407] names a currency ([$-407] a locale alone); [h], [mm], [ss]
      // are elapsed times; [Red] and [>100] count for nothing.
      if (inside.starts_with("$") && inside.size() > 1 && inside[1] != '-') amount = true;
      if (!inside.empty() &&
          (Lower(inside[0]) == 'h' || Lower(inside[0]) == 'm' || Lower(inside[0]) == 's')) {
        time = true;
      }
      i = close;
    } else if (code.substr(i).size() >= 7 &&
               std::equal(code.begin() + static_cast<std::ptrdiff_t>(i),
                          code.begin() + static_cast<std::ptrdiff_t>(i) + 7, "general",
                          [](char a, char b) { return Lower(a) == b; })) {
      // With the loop's own step this passes all seven letters; the g and e of General would
      // otherwise make a date.
      i += 6;
    } else if (c == 'e' && i + 1 < code.size() && (code[i + 1] == '+' || code[i + 1] == '-')) {
      ++i;  // scientific: 0.00E+00
    } else if (c == 'y' || c == 'd' || c == 'e' || c == 'g' || c == 'b') {
      date = true;
    } else if (c == 'h' || c == 's') {
      time = true;
    } else if (c == 'm') {
      monthOrMinute = true;
    } else if (c == 'a' && (code.substr(i, 5) == "AM/PM" || code.substr(i, 3) == "A/P" ||
                            code.substr(i, 5) == "am/pm" || code.substr(i, 3) == "a/p")) {
      time = true;
      // Passes A/P whole, but of AM/PM only "AM/": the last M then sets monthOrMinute, which
      // changes nothing once time is set.
      i += 2;
    } else if (c == '%') {
      percentage = true;
    } else if (c == '$' || code.substr(i).starts_with("\xE2\x82\xAC") ||
               code.substr(i).starts_with("\xC2\xA3") || code.substr(i).starts_with("\xC2\xA5")) {
      amount = true;  // $, €, £, ¥
    }
  }
  // m is a minute beside hours or seconds, else a month.
  date = date || (monthOrMinute && !time);
  if (date && time) return NumberShown::AsDateAndTime;
  if (date) return NumberShown::AsDate;
  if (time) return NumberShown::AsTime;
  if (percentage) return NumberShown::AsPercentage;
  if (amount) return NumberShown::AsAmount;
  return NumberShown::AsNumber;
}

std::vector<NumberShown> ReadXlsxStyles(SheetArchive& archive, const std::string& entry) {
  std::vector<NumberShown> styles;
  SheetXml xml(archive, entry);
  std::map<int, NumberShown> custom;  // numFmts by id
  bool inCellStyles = false;
  while (xml.Next()) {
    // An xf can stand in other lists too, such as cellStyleXfs; taking those would shift the
    // indexes.
    if (xml.IsEnd() && xml.LocalName() == "cellXfs") inCellStyles = false;
    if (!xml.IsStart()) continue;
    if (xml.LocalName() == "numFmt") {
      int id = 0;
      std::string code;
      xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
        if (name == "numFmtId") id = IdOf(value);
        if (name == "formatCode") code = value;
      });
      custom[id] = ShownByFormatCode(code);
    } else if (xml.LocalName() == "cellXfs") {
      inCellStyles = !xml.IsEmptyElement();
    } else if (inCellStyles && xml.LocalName() == "xf") {
      int id = 0;
      xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
        if (name == "numFmtId") id = IdOf(value);
      });
      auto found = custom.find(id);
      // Each xf adds one entry, even without a numFmtId (id 0), so the indexes stay aligned. A
      // custom format wins over a built-in one of the same id.
      styles.push_back(found != custom.end() ? found->second : ShownByBuiltInFormat(id));
    }
  }
  return styles;
}
