// An xlsx sheet: xl/workbook.xml names the sheets in their order, its
// relationships (xl/_rels/workbook.xml.rels) give the entry of the first
// and those of the shared strings and the styles. A cell (<c r="B7" s="1"
// t="s">) holds its value in <v>: for t="s" the index of a shared string,
// for t="b" 0 or 1, for t="e" an error, for a number (t="n" or none) the
// number, which the cell's style may show as a date, a time or a
// percentage; t="inlineStr" holds its text in <is>, and <f> is a formula.
// Texts may be rich: runs of <t>, joined; the phonetic runs (<rPh>) are
// no part of the text. Elements are known by their local names, so that
// the strict form of the format, whose namespaces differ, reads the same.
#include "cli/formats/sheet/xlsxread.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "cli/formats/sheet/xlsxstyles.h"

namespace {

constexpr std::string_view kWorkbook = "xl/workbook.xml";
constexpr std::string_view kWorkbookRelationships = "xl/_rels/workbook.xml.rels";

// The days from 1970-01-01 to a day of the civil calendar, the other way.
void CivilDate(long long days, long long* year, int* month, int* day) {
  days += 719468;
  const long long era = (days >= 0 ? days : days - 146096) / 146097;
  const long long dayOfEra = days - era * 146097;
  const long long yearOfEra =
      (dayOfEra - dayOfEra / 1460 + dayOfEra / 36524 - dayOfEra / 146096) / 365;
  const long long dayOfYear = dayOfEra - (365 * yearOfEra + yearOfEra / 4 - yearOfEra / 100);
  const long long shifted = (5 * dayOfYear + 2) / 153;
  *day = static_cast<int>(dayOfYear - (153 * shifted + 2) / 5 + 1);
  *month = static_cast<int>(shifted < 10 ? shifted + 3 : shifted - 9);
  *year = yearOfEra + era * 400 + (*month <= 2 ? 1 : 0);
}

// "the date 2027-03-24", "the time 12:30:00": a serial number of days
// (since 1899-12-30, or 1904-01-01 in a workbook of the 1904 system) as
// the cell shows it.
std::string DateHeld(std::string_view value, NumberShown shown, bool system1904) {
  double serial = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), serial);
  if (error != std::errc() || end != value.data() + value.size() || std::fabs(serial) > 3e6) {
    return "the date or time " + std::string(value);
  }
  const double whole = std::floor(serial);
  long long seconds = std::llround((serial - whole) * 86400);
  long long days = static_cast<long long>(whole) - 25569 + (system1904 ? 1462 : 0);
  if (seconds == 86400) {
    seconds = 0;
    ++days;
  }
  char text[64];
  long long year = 0;
  int month = 0, day = 0;
  CivilDate(days, &year, &month, &day);
  const int hours = static_cast<int>(seconds / 3600), minutes = static_cast<int>(seconds / 60 % 60),
            secs = static_cast<int>(seconds % 60);
  if (shown == NumberShown::AsTime) {
    std::snprintf(text, sizeof text, "the time %02d:%02d:%02d", hours, minutes, secs);
  } else if (shown == NumberShown::AsDateAndTime) {
    std::snprintf(text, sizeof text, "the date %04lld-%02d-%02d %02d:%02d:%02d", year, month, day,
                  hours, minutes, secs);
  } else {
    std::snprintf(text, sizeof text, "the date %04lld-%02d-%02d", year, month, day);
  }
  return text;
}

// An entry named by a relationship of xl/workbook.xml: "worksheets/a.xml"
// lies in xl/, "/xl/worksheets/a.xml" from the archive's root.
std::string EntryOfTarget(std::string_view target) {
  if (target.starts_with("/")) return std::string(target.substr(1));
  std::string entry = "xl";
  while (target.starts_with("../")) {
    target.remove_prefix(3);
    entry.clear();
  }
  return entry.empty() ? std::string(target) : entry + "/" + std::string(target);
}

struct Workbook {
  std::string sheet, sharedStrings, styles;  // entries; empty for none
  bool system1904 = false;
};

Workbook ReadWorkbook(SheetArchive& archive) {
  Workbook workbook;
  std::string sheetId;
  {
    SheetXml xml(archive, std::string(kWorkbook));
    while (xml.Next() && sheetId.empty()) {
      if (!xml.IsStart()) continue;
      if (xml.LocalName() == "workbookPr") {
        xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
          if (name == "date1904") workbook.system1904 = value == "1" || value == "true";
        });
      } else if (xml.LocalName() == "sheet") {
        xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
          if (name == "id" && !xml.NamespaceUri().empty()) sheetId = value;
        });
      }
    }
  }
  if (sheetId.empty()) archive.RefuseAsNotSheet("its workbook names no sheet");
  SheetXml xml(archive, std::string(kWorkbookRelationships));
  while (xml.Next()) {
    if (!xml.IsStart() || xml.LocalName() != "Relationship") continue;
    std::string id, type, target;
    xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
      if (name == "Id") id = value;
      if (name == "Type") type = value;
      if (name == "Target") target = value;
    });
    if (id == sheetId) workbook.sheet = EntryOfTarget(target);
    if (type.ends_with("/sharedStrings")) workbook.sharedStrings = EntryOfTarget(target);
    if (type.ends_with("/styles")) workbook.styles = EntryOfTarget(target);
  }
  if (workbook.sheet.empty()) {
    archive.RefuseAsNotSheet("its workbook's first sheet (" + sheetId + ") has no entry");
  }
  return workbook;
}

// The runs of <t> of the element at hand (<si>, <is>), joined, those of
// <rPh> passed over; the reader left at its end. A run alone, as most
// texts are, is a view into the XML; runs joined are built in built.
std::string_view RichText(SheetXml& xml, std::string& built) {
  PiecedText text(built);
  if (xml.IsEmptyElement()) return {};
  const int depth = xml.Depth();
  std::string joined;
  bool more = xml.Next();
  while (more && !(xml.IsEnd() && xml.Depth() == depth)) {
    if (xml.IsStart() && xml.LocalName() == "rPh") {
      more = xml.Skip();
      continue;
    }
    if (xml.IsStart() && xml.LocalName() == "t") {
      if (text.Count() == 0 && xml.HoldsTextAlone()) {
        text.View(xml.Value());
        more = xml.Skip();
        continue;
      }
      text.Build() += xml.ElementText(joined);
    }
    more = xml.Next();
  }
  return text.Text();
}

// The shared strings: views into their XML, which they keep, or into the
// texts built of runs.
struct SharedStrings {
  std::unique_ptr<SheetXml> xml;
  std::vector<std::string_view> texts;
  std::deque<std::string> built;

  std::size_t Count() const { return texts.size(); }
  std::string_view At(std::size_t i) const { return texts[i]; }
};

SharedStrings ReadSharedStrings(SheetArchive& archive, const std::string& entry) {
  SharedStrings strings;
  if (entry.empty()) return strings;
  strings.xml = std::make_unique<SheetXml>(archive, entry);
  SheetXml& xml = *strings.xml;
  std::string built;
  while (xml.Next()) {
    if (!xml.IsStart() || xml.LocalName() != "si") continue;
    const std::string_view text = RichText(xml, built);
    if (text.data() == built.data() && !text.empty()) {
      strings.texts.push_back(strings.built.emplace_back(text));
    } else {
      strings.texts.push_back(text);
    }
  }
  return strings;
}

// "B7": the column (from 0) and the row; false for no such reference.
bool ParseReference(std::string_view reference, std::size_t* column, std::size_t* row) {
  std::size_t i = 0;
  std::size_t letters = 0;
  for (; i < reference.size() && reference[i] >= 'A' && reference[i] <= 'Z' && i < 4; ++i) {
    letters = letters * 26 + static_cast<std::size_t>(reference[i] - 'A' + 1);
  }
  if (letters == 0) return false;
  auto [end, error] =
      std::from_chars(reference.data() + i, reference.data() + reference.size(), *row);
  *column = letters - 1;
  return error == std::errc() && end == reference.data() + reference.size() && *row > 0;
}

std::size_t Number(std::string_view value) {
  std::size_t number = 0;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), number);
  return error == std::errc() && end == value.data() + value.size() ? number
                                                                    : static_cast<std::size_t>(-1);
}

// A cell's attributes and values, views into the XML or into the cell's
// rooms, which serve the next cell.
struct XlsxCell {
  std::string_view reference, style, type, value, formula, inlineText;
  bool hasFormula = false;
  std::string valueRoom, formulaRoom, inlineRoom;
};

// The cell at hand read whole; the reader left at its end.
void ReadCell(SheetXml& xml, XlsxCell& cell) {
  cell.reference = cell.style = cell.type = cell.value = cell.formula = cell.inlineText = {};
  cell.hasFormula = false;
  xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
    if (name == "r") cell.reference = value;
    if (name == "s") cell.style = value;
    if (name == "t") cell.type = value;
  });
  if (xml.IsEmptyElement()) return;
  const int depth = xml.Depth();
  bool more = xml.Next();
  while (more && !(xml.IsEnd() && xml.Depth() == depth)) {
    if (xml.IsStart()) {
      const std::string_view name = xml.LocalName();
      if (name == "v") {
        cell.value = xml.ElementText(cell.valueRoom);
      } else if (name == "f") {
        cell.hasFormula = true;
        cell.formula = xml.ElementText(cell.formulaRoom);
      } else if (name == "is") {
        cell.inlineText = RichText(xml, cell.inlineRoom);
      } else {
        more = xml.Skip();
        continue;
      }
    }
    more = xml.Next();
  }
}

class SheetCells {
 public:
  SheetCells(SheetArchive& archive, const Workbook& workbook)
      : archive_(archive),
        workbook_(workbook),
        strings_(ReadSharedStrings(archive, workbook.sharedStrings)),
        styles_(workbook.styles.empty() ? std::vector<NumberShown>()
                                        : ReadXlsxStyles(archive, workbook.styles)) {}

  // The cell added to the row at the column; nothing for an empty one.
  void Add(const XlsxCell& cell, std::size_t column, SheetRow& row) const {
    const auto refuse = [&](const std::string& what) {
      row.AddCopy(column, CellKind::Refused, what);
    };
    // A text in a room of the cell is copied, the XML's viewed.
    const auto text = [&](std::string_view value, const std::string& room) {
      if (value.empty()) return;
      if (value.data() == room.data()) {
        row.AddCopy(column, CellKind::Text, value);
      } else {
        row.Add(column, CellKind::Text, value);
      }
    };
    if (cell.hasFormula) {
      refuse(FormulaHeld(cell.formula.empty() ? "" : "=" + std::string(cell.formula)));
    } else if (cell.type == "s") {
      const std::size_t index = Number(cell.value);
      if (index >= strings_.Count()) {
        archive_.RefuseAsNotSheet("its cell " + CellName(column, row.number) +
                                  " names a shared string that it does not hold");
      }
      text(strings_.At(index), cell.valueRoom);
    } else if (cell.type == "inlineStr") {
      text(cell.inlineText, cell.inlineRoom);
    } else if (cell.type == "str") {
      text(cell.value, cell.valueRoom);
    } else if (cell.value.empty()) {
      // A cell with a style and no value is empty.
    } else if (cell.type == "b") {
      refuse(TruthHeld(cell.value == "1"));
    } else if (cell.type == "e") {
      refuse("the error " + std::string(cell.value));
    } else if (cell.type == "d") {
      refuse("the date " + std::string(cell.value));
    } else if (cell.type == "n" || cell.type.empty()) {
      AddNumber(cell, column, row);
    } else {
      refuse("a value of a type no sheet has");
    }
  }

 private:
  void AddNumber(const XlsxCell& cell, std::size_t column, SheetRow& row) const {
    const std::size_t style = cell.style.empty() ? 0 : Number(cell.style);
    const NumberShown shown = style < styles_.size() ? styles_[style] : NumberShown::AsNumber;
    std::string digits;
    switch (shown) {
      case NumberShown::AsNumber:
        if (WholeNumberDigits(cell.value, &digits)) {
          row.AddCopy(column, CellKind::Text, digits);
        } else {
          row.AddCopy(column, CellKind::Refused, NumberHeld(cell.value));
        }
        break;
      case NumberShown::AsPercentage:
        row.AddCopy(column, CellKind::Refused, PercentageHeld(cell.value));
        break;
      case NumberShown::AsAmount:
        row.AddCopy(column, CellKind::Refused, AmountHeld(cell.value, ""));
        break;
      default:
        row.AddCopy(column, CellKind::Refused, DateHeld(cell.value, shown, workbook_.system1904));
        break;
    }
  }

  SheetArchive& archive_;
  const Workbook& workbook_;
  SharedStrings strings_;
  std::vector<NumberShown> styles_;
};

// The row at hand: its cells, each at its reference or after the one
// before.
void ReadRow(SheetXml& xml, const SheetArchive& archive, const SheetCells& cells, XlsxCell& cell,
             SheetRow& row) {
  row.Clear();
  if (xml.IsEmptyElement()) return;
  const int depth = xml.Depth();
  std::size_t next = 0;
  bool more = xml.Next();
  while (more && !(xml.IsEnd() && xml.Depth() == depth)) {
    if (xml.IsStart() && xml.LocalName() == "c") {
      ReadCell(xml, cell);
      std::size_t column = next, rowOfCell = row.number;
      if (!cell.reference.empty() &&
          (!ParseReference(cell.reference, &column, &rowOfCell) || rowOfCell != row.number)) {
        archive.RefuseAsNotSheet("its row " + std::to_string(row.number) + " holds a cell \"" +
                                 std::string(cell.reference) + "\", which is none of that row");
      }
      if (column < kSheetColumns) cells.Add(cell, column, row);
      next = column + 1;
      more = xml.Next();
    } else if (xml.IsStart()) {
      more = xml.Skip();
    } else {
      more = xml.Next();
    }
  }
}

}  // namespace

void ReadXlsxSheet(SheetArchive& archive, SheetRows& rows) {
  const Workbook workbook = ReadWorkbook(archive);
  const SheetCells cells(archive, workbook);
  SheetXml xml(archive, workbook.sheet);
  SheetRow row;
  XlsxCell cell;
  std::size_t last = 0;
  while (xml.Next()) {
    if (!xml.IsStart() || xml.LocalName() != "row") continue;
    std::size_t number = last + 1;
    xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
      if (name == "r") number = Number(value);
    });
    if (number <= last || number > kSheetRows) {
      const std::string place =
          last == 0 ? "as its first row" : "after its row " + std::to_string(last);
      archive.RefuseAsNotSheet(
          "it holds a row " +
          (number > kSheetRows ? "beyond the last a sheet has" : std::to_string(number)) + " " +
          place);
    }
    last = number;
    row.number = number;
    ReadRow(xml, archive, cells, cell, row);
    if (row.Count() > 0 && !rows.Take(row)) throw SheetRowsStopped();
  }
}
