// An ods sheet as content.xml holds it: table:table-row elements of
// table:table-cell (and table:covered-table-cell, the cells a merged cell
// covers), each repeated by table:number-rows-repeated and
// table:number-columns-repeated, as spreadsheets write a run of equal
// rows or cells (and the empty ones after the last, up to the sheet's end,
// which cost nothing here). A cell's office:value-type tells what it
// holds; its text is in text:p paragraphs, whose blanks are collapsed as
// OpenDocument has it, with text:s for the blanks kept, text:tab and
// text:line-break; two paragraphs are two lines.
#include "cli/formats/sheet/odsread.h"

#include <algorithm>
#include <charconv>

namespace {

constexpr std::string_view kOffice = "urn:oasis:names:tc:opendocument:xmlns:office:1.0";
constexpr std::string_view kTable = "urn:oasis:names:tc:opendocument:xmlns:table:1.0";
constexpr std::string_view kText = "urn:oasis:names:tc:opendocument:xmlns:text:1.0";
constexpr std::string_view kCalcExtension =
    "urn:org:documentfoundation:names:experimental:calc:xmlns:calcext:1.0";
constexpr std::string_view kContent = "content.xml";

// No field holds more blanks than this: a text:s of more is cut there.
constexpr std::size_t kMostBlanks = 1 << 16;

std::size_t CountOf(std::string_view value, std::size_t largest) {
  std::size_t count = 1;
  auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), count);
  if (error != std::errc() || end != value.data() + value.size() || count == 0) return 1;
  return std::min(count, largest);
}

// What text inside a cell that is not the cell's own lies in: comments,
// notes and drawings.
bool HoldsNoCellText(const SheetXml& xml) {
  return xml.Is(kOffice, "annotation") || xml.Is(kText, "note") ||
         xml.NamespaceUri() == "urn:oasis:names:tc:opendocument:xmlns:drawing:1.0";
}

// The text of the paragraph at hand appended; the reader left at its end.
// Blanks, tabs and line breaks of the XML's own text are one blank where
// they follow each other, and none at the paragraph's start.
void AppendParagraph(SheetXml& xml, std::string& text) {
  if (xml.IsEmptyElement()) return;
  const int depth = xml.Depth();
  bool afterBlank = true;
  bool more = xml.Next();
  while (more && !(xml.IsEnd() && xml.Depth() == depth)) {
    if (xml.IsText()) {
      for (char c : xml.Value()) {
        const bool blank = c == ' ' || c == '\t' || c == '\n' || c == '\r';
        if (blank && afterBlank) continue;
        text += blank ? ' ' : c;
        afterBlank = blank;
      }
    } else if (xml.IsStart() && xml.Is(kText, "s")) {
      std::size_t blanks = 1;
      xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
        if (name == "c" && xml.NamespaceUri() == kText) blanks = CountOf(value, kMostBlanks);
      });
      text.append(blanks, ' ');
      afterBlank = false;
    } else if (xml.IsStart() && (xml.Is(kText, "tab") || xml.Is(kText, "line-break"))) {
      text += xml.LocalName() == "tab" ? '\t' : '\n';
      afterBlank = false;
    } else if (xml.IsStart() && HoldsNoCellText(xml)) {
      more = xml.Skip();
      continue;
    }
    more = xml.Next();
  }
}

// The paragraph's text is as collapsing its blanks leaves it.
bool StandsAsItIs(std::string_view text) {
  if (text.empty() || text.front() == ' ') return false;
  char before = '\0';
  for (char c : text) {
    if (c == '\t' || c == '\n' || c == '\r' || (c == ' ' && before == ' ')) return false;
    before = c;
  }
  return true;
}

// The cell's paragraphs, a line feed between two; the reader left at the
// cell's end. A paragraph alone that stands as it is, as most cells hold,
// is a view into the XML; other texts are built in built.
std::string_view CellText(SheetXml& xml, std::string& built) {
  PiecedText text(built);
  if (xml.IsEmptyElement()) return {};
  const int depth = xml.Depth();
  bool more = xml.Next();
  while (more && !(xml.IsEnd() && xml.Depth() == depth)) {
    if (xml.IsStart() && HoldsNoCellText(xml)) {
      more = xml.Skip();
      continue;
    }
    if (xml.IsStart() && (xml.Is(kText, "p") || xml.Is(kText, "h"))) {
      if (text.Count() == 0 && xml.HoldsTextAlone() && StandsAsItIs(xml.Value())) {
        text.View(xml.Value());
        more = xml.Skip();
        continue;
      }
      std::string& room = text.Build();
      if (text.Count() > 1) room += '\n';
      AppendParagraph(xml, room);
    }
    more = xml.Next();
  }
  return text.Text();
}

// A cell's attributes and text, views into the XML (or into built).
struct OdsCell {
  std::string_view type;  // office:value-type
  std::string_view value, date, time, truth, currency, formula;
  bool error = false;  // calcext:value-type="error"
  std::size_t repeat = 1;
  std::string_view text;
  std::string built;  // the room of a text that is no view
};

// The value's type, one of a few names, kept as the table's own text.
std::string_view ValueType(std::string_view value) {
  for (std::string_view type :
       {"string", "float", "percentage", "currency", "date", "time", "boolean", "void"}) {
    if (value == type) return type;
  }
  return "unknown";
}

// The attributes of the cell at hand; each name is looked at before its
// namespace, which costs a lookup.
void ReadCellAttributes(SheetXml& xml, OdsCell& cell) {
  cell.type = cell.value = cell.date = cell.time = cell.truth = cell.currency = cell.formula =
      cell.text = {};
  cell.error = false;
  cell.repeat = 1;
  xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
    const auto in = [&](std::string_view ns) { return xml.NamespaceUri() == ns; };
    if (name == "value-type") {
      if (in(kOffice)) cell.type = ValueType(value);
      if (value == "error" && in(kCalcExtension)) cell.error = true;
    } else if (name == "value" && in(kOffice)) {
      cell.value = value;
    } else if (name == "date-value" && in(kOffice)) {
      cell.date = value;
    } else if (name == "time-value" && in(kOffice)) {
      cell.time = value;
    } else if (name == "boolean-value" && in(kOffice)) {
      cell.truth = value;
    } else if (name == "currency" && in(kOffice)) {
      cell.currency = value;
    } else if (name == "formula" && in(kTable)) {
      cell.formula = value;
    } else if (name == "number-columns-repeated" && in(kTable)) {
      cell.repeat = CountOf(value, kSheetColumns);
    }
  });
}

// The formula as the user typed it: "of:=1+1" is "=1+1".
std::string_view TypedFormula(std::string_view formula) {
  const std::size_t equals = formula.find('=');
  const std::size_t colon = formula.find(':');
  if (colon != std::string_view::npos && equals != std::string_view::npos && colon < equals) {
    formula.remove_prefix(colon + 1);
  }
  return formula;
}

// The cell read into the row (nothing for an empty one); false when it is
// empty.
bool AddCell(const OdsCell& cell, std::size_t column, SheetRow& row) {
  const auto refuse = [&](const std::string& what) {
    row.AddCopy(column, CellKind::Refused, what);
  };
  std::string digits;
  if (!cell.formula.empty()) {
    refuse(FormulaHeld(TypedFormula(cell.formula)));
  } else if (cell.error) {
    refuse("the error " + std::string(cell.text));
  } else if (cell.type == "float") {
    if (WholeNumberDigits(cell.value, &digits)) {
      row.AddCopy(column, CellKind::Text, digits);
    } else {
      refuse(NumberHeld(cell.value));
    }
  } else if (cell.type == "percentage") {
    refuse(PercentageHeld(cell.value));
  } else if (cell.type == "currency") {
    refuse(AmountHeld(cell.value, cell.currency));
  } else if (cell.type == "date") {
    refuse("the date " + std::string(cell.date));
  } else if (cell.type == "time") {
    refuse("the time " + std::string(cell.text.empty() ? cell.time : cell.text));
  } else if (cell.type == "boolean") {
    refuse(TruthHeld(cell.truth == "true"));
  } else if (cell.type == "unknown") {
    refuse("a value of a type no sheet has");
  } else if (!cell.text.empty()) {
    // A text built in the cell's room is copied: that room serves the next
    // cell.
    if (cell.text.data() == cell.built.data()) {
      row.AddCopy(column, CellKind::Text, cell.text);
    } else {
      row.Add(column, CellKind::Text, cell.text);
    }
  } else {
    return false;
  }
  return true;
}

// The row at hand, its repeats handed to rows; answers the number of the
// row after them.
std::size_t ReadRow(SheetXml& xml, std::size_t number, SheetRow& row, OdsCell& cell,
                    SheetRows& rows) {
  std::size_t repeat = 1;
  xml.ForEachAttribute([&](std::string_view name, std::string_view value) {
    if (name == "number-rows-repeated" && xml.NamespaceUri() == kTable)
      repeat = CountOf(value, kSheetRows);
  });
  row.Clear();
  std::size_t column = 0;
  if (!xml.IsEmptyElement()) {
    const int depth = xml.Depth();
    bool more = xml.Next();
    while (more && !(xml.IsEnd() && xml.Depth() == depth)) {
      if (xml.IsStart() && (xml.Is(kTable, "table-cell") || xml.Is(kTable, "covered-table-cell"))) {
        ReadCellAttributes(xml, cell);
        cell.text = CellText(xml, cell.built);
        if (column < kSheetColumns && AddCell(cell, column, row)) {
          const std::size_t copies = std::min(cell.repeat, kSheetColumns - column);
          for (std::size_t copy = 1; copy < copies; ++copy) row.Repeat();
        }
        column += cell.repeat;
        more = xml.Next();
      } else if (xml.IsStart()) {
        more = xml.Skip();
      } else {
        more = xml.Next();
      }
    }
  }
  if (row.Count() == 0) return number + repeat;
  for (std::size_t copy = 0; copy < repeat && number <= kSheetRows; ++copy) {
    row.number = number++;
    if (!rows.Take(row)) throw SheetRowsStopped();
  }
  return number;
}

// The rows of the table at hand, also those inside its groups of rows.
void ReadTable(SheetXml& xml, SheetRows& rows) {
  if (xml.IsEmptyElement()) return;
  const int depth = xml.Depth();
  SheetRow row;
  OdsCell cell;
  std::size_t number = 1;
  bool more = xml.Next();
  while (more && !(xml.IsEnd() && xml.Depth() == depth)) {
    if (xml.IsStart() && xml.Is(kTable, "table-row")) {
      number = ReadRow(xml, number, row, cell, rows);
      more = xml.Next();
    } else if (xml.IsStart() &&
               !(xml.Is(kTable, "table-header-rows") || xml.Is(kTable, "table-rows") ||
                 xml.Is(kTable, "table-row-group"))) {
      more = xml.Skip();
    } else {
      more = xml.Next();
    }
  }
}

}  // namespace

void ReadOdsSheet(SheetArchive& archive, SheetRows& rows) {
  SheetXml xml(archive, std::string(kContent));
  bool inSpreadsheet = false;
  while (xml.Next()) {
    if (!xml.IsStart()) continue;
    if (xml.Is(kOffice, "spreadsheet")) {
      inSpreadsheet = true;
    } else if (inSpreadsheet && xml.Is(kTable, "table")) {
      ReadTable(xml, rows);
      return;
    }
  }
  archive.RefuseAsNotSheet("its content.xml holds no sheet");
}
