// folioset-cli's import of sheets as the real spreadsheet saves them:
// each sheet is written by the test as a flat OpenDocument file (.fods,
// the cells typed as a user types them) and saved as ods and as xlsx by
// LibreOffice's headless Calc, so that the files imported are exactly what
// it writes. Each run of it has a profile of its own in the test's folder.
#include <gtest/gtest.h>
#include <unistd.h>
#include <zip.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "cli/formats/csv/csvread.h"
#include "cli_folder.h"
#include "store/store.h"

namespace {

const std::string kMark(1, static_cast<char>(kDeletedMark));

std::string Escaped(const std::string& text) {
  std::string escaped;
  for (char c : text) {
    if (c == '&') {
      escaped += "&amp;";
    } else if (c == '<') {
      escaped += "&lt;";
    } else if (c == '>') {
      escaped += "&gt;";
    } else {
      escaped += c;
    }
  }
  return escaped;
}

// The cells of a flat sheet, as XML of OpenDocument.
std::string Text(const std::string& text) {
  return "<table:table-cell office:value-type=\"string\"><text:p>" + Escaped(text) +
         "</text:p></table:table-cell>";
}
std::string Number(const std::string& value) {
  return "<table:table-cell office:value-type=\"float\" office:value=\"" + value + "\"><text:p>" +
         value + "</text:p></table:table-cell>";
}
// A cell of a style below (its number format) and its value's type.
std::string Styled(const std::string& style, const std::string& type, const std::string& value) {
  return "<table:table-cell table:style-name=\"" + style + "\" office:value-type=\"" + type +
         "\" " + value + "/>";
}
const std::string kEmpty = "<table:table-cell/>";

// A sheet of those rows, with the number formats of the styled cells:
// pc a percentage, dt a date, tm a time, cu an amount in euros, tf a truth
// value.
std::string FlatSheet(const std::vector<std::vector<std::string>>& rows) {
  std::string sheet =
      "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
      "<office:document xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
      "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
      "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\" "
      "xmlns:style=\"urn:oasis:names:tc:opendocument:xmlns:style:1.0\" "
      "xmlns:number=\"urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0\" "
      "xmlns:of=\"urn:oasis:names:tc:opendocument:xmlns:of:1.2\" "
      "office:version=\"1.3\" "
      "office:mimetype=\"application/vnd.oasis.opendocument.spreadsheet\">\n"
      "<office:automatic-styles>\n"
      "<number:percentage-style style:name=\"N1\"><number:number number:decimal-places=\"0\" "
      "number:min-integer-digits=\"1\"/><number:text>%</number:text></number:percentage-style>\n"
      "<number:date-style style:name=\"N2\"><number:year number:style=\"long\"/>"
      "<number:text>-</number:text><number:month number:style=\"long\"/>"
      "<number:text>-</number:text><number:day number:style=\"long\"/></number:date-style>\n"
      "<number:time-style style:name=\"N3\"><number:hours number:style=\"long\"/>"
      "<number:text>:</number:text><number:minutes number:style=\"long\"/></number:time-style>\n"
      "<number:currency-style style:name=\"N4\"><number:number number:decimal-places=\"2\" "
      "number:min-integer-digits=\"1\"/><number:text> </number:text><number:currency-symbol "
      "number:language=\"de\" number:country=\"DE\">\xE2\x82\xAC</number:currency-symbol>"
      "</number:currency-style>\n"
      "<number:boolean-style style:name=\"N5\"><number:boolean/></number:boolean-style>\n"
      "<style:style style:name=\"pc\" style:family=\"table-cell\" style:data-style-name=\"N1\"/>\n"
      "<style:style style:name=\"dt\" style:family=\"table-cell\" style:data-style-name=\"N2\"/>\n"
      "<style:style style:name=\"tm\" style:family=\"table-cell\" style:data-style-name=\"N3\"/>\n"
      "<style:style style:name=\"cu\" style:family=\"table-cell\" style:data-style-name=\"N4\"/>\n"
      "<style:style style:name=\"tf\" style:family=\"table-cell\" style:data-style-name=\"N5\"/>\n"
      "</office:automatic-styles>\n"
      "<office:body><office:spreadsheet><table:table table:name=\"Items\">\n";
  for (const std::vector<std::string>& row : rows) {
    if (row.size() == 1 && row[0].starts_with("<table:table-row")) {
      sheet += row[0] + "\n";  // a row of its own making, its repeats
      continue;
    }
    sheet += "<table:table-row>";
    for (const std::string& cell : row) sheet += cell;
    sheet += "</table:table-row>\n";
  }
  return sheet + "</table:table></office:spreadsheet></office:body></office:document>\n";
}

class SheetImportTest : public CliFolderTest {
 protected:
  // Opens each file in the spreadsheet and saves it as filter ("ods",
  // "xlsx", "csv:..."), into the folder outDir of the test's folder.
  void SaveWithSpreadsheet(const std::string& filter, const std::string& outDir,
                           const std::vector<std::string>& files) const {
    std::string command =
        "cd '" + folder.path() + "' && timeout 300 soffice -env:UserInstallation=file://" +
        Path("profile") + " --headless --convert-to '" + filter + "' --outdir '" + outDir + "'";
    for (const std::string& file : files) command += " '" + file + "'";
    command += " > soffice.log 2>&1";
    ASSERT_EQ(std::system(command.c_str()), 0) << command << "\n" << Read("soffice.log");
  }
};

// A sheet and what its import gives in each format: the items, or the
// refusal (its message after "folioset-cli: FILE: ", the same in both
// formats unless xlsxErr says otherwise).
struct SheetCase {
  const char* name;
  std::vector<std::vector<std::string>> rows;
  std::vector<IndexItem> items;
  std::string err = "";
  std::string xlsxErr = "";
};

const std::vector<std::string> kHeader = {Text("title"),   Text("authors"), Text("category"),
                                          Text("source"),  Text("page"),    Text("comment"),
                                          Text("on_loan"), Text("deleted")};

const std::vector<SheetCase>& SheetCases() {
  static const std::vector<SheetCase> cases = {
      {"text cells, as export writes them",
       {kHeader,
        {Text("Caf\xC3\xA9 & cr\xC3\xA8me"), Text("Ann; Bob"), Text("Food"), Text("12.50"),
         Text("0131"),
         Text("=1+1 costs \xE2\x82\xAC"
              "5"),
         Text("@x"), Text("0")},
        {Text("3/24"), kEmpty, kEmpty, Text("1e3"), Text("-2"), kEmpty, kEmpty, Text("1")},
        {Text("50%"), Text("00123")}},
       {ComposeItem("Caf\xE9 & cr\xE8me", "Ann; Bob", "Food", "12.50", "0131",
                    "=1+1 costs \x80"
                    "5",
                    "@x"),
        ComposeItem(kMark + "3/24", "", "", "1e3", "  -2", "", ""),
        ComposeItem("50%", "00123", "", "", "", "", "")}},
      {"whole numbers typed as numbers, as their digits",
       {{Text("title"), Text("page"), Text("deleted"), Text("comment")},
        {Number("1983"), Number("131"), Number("0"), Number("-2")},
        {Text("Zoo"), Number("9999"), Number("1"), Number("1000000")}},
       {ComposeItem("1983", "", "", "", " 131", "-2", ""),
        ComposeItem(kMark + "Zoo", "", "", "", "9999", "1000000", "")}},
      {"styled empty cells to the sheet's last row and column",
       {{Text("title"),
         "<table:table-cell table:style-name=\"pc\" "
         "table:number-columns-repeated=\"1023\"/>"},
        {Text("A"),
         "<table:table-cell table:style-name=\"pc\" "
         "table:number-columns-repeated=\"1023\"/>"},
        {"<table:table-row table:number-rows-repeated=\"1048574\"><table:table-cell "
         "table:style-name=\"pc\" table:number-columns-repeated=\"1024\"/></table:table-row>"}},
       {ComposeItem("A", "", "", "", "", "", "")}},
      {"header names in another case and order, blanks around them, columns missing",
       {{Text(" PAGE "), Text("Source"), Text("TITLE")}, {Text("12"), Text("Monthly"), Text("A")}},
       {ComposeItem("A", "", "", "Monthly", "  12", "", "")}},
      {"a decimal",
       {{Text("title"), Text("page")}, {Text("A"), Number("1.5")}},
       {},
       "cell B2: the number 1.5, which no text of an item is: type it as text\n"},
      {"a date",
       {{Text("title"), Text("comment")},
        {Text("A"), Text("x")},
        {Styled("dt", "date", "office:date-value=\"2027-03-24\""), Text("y")}},
       {},
       "cell A3: the date 2027-03-24, which no text of an item is: type it as text\n"},
      {"a percentage",
       {{Text("title"), Text("source")},
        {Text("A"), Styled("pc", "percentage", "office:value=\"0.5\"")}},
       {},
       "cell B2: the percentage 50%, which no text of an item is: type it as text\n"},
      {"a truth value",
       {{Text("title"), Text("deleted")},
        {Text("A"), Styled("tf", "boolean", "office:boolean-value=\"true\"")}},
       {},
       "cell B2: the truth value TRUE, which no text of an item is: type it as text\n"},
      {"a formula",
       {{Text("title"), Text("page")},
        {Text("A"),
         "<table:table-cell table:formula=\"of:=1+1\" office:value-type=\"float\" "
         "office:value=\"2\"><text:p>2</text:p></table:table-cell>"}},
       {},
       "cell B2: the formula =1+1, which no text of an item is: type it as text\n"},
      {"a time",
       {{Text("title"), Text("comment")},
        {Text("A"), Styled("tm", "time", "office:time-value=\"PT12H30M00S\"")}},
       {},
       "cell B2: the time 12:30, which no text of an item is: type it as text\n",
       "cell B2: the time 12:30:00, which no text of an item is: type it as text\n"},
      {"an amount of money",
       {{Text("title"), Text("comment")},
        {Text("A"), Styled("cu", "currency", "office:currency=\"EUR\" office:value=\"12\"")}},
       {},
       "cell B2: the amount 12 EUR, which no text of an item is: type it as text\n",
       "cell B2: the amount 12, which no text of an item is: type it as text\n"},
      {"no title column",
       {{Text("authors"), Text("page")}, {Text("Ann"), Text("12")}},
       {},
       "the header row has no column \"title\" (the columns are "
       "title,authors,category,source,page,comment,on_loan,deleted, of which only title is "
       "needed)\n"},
      {"an unknown column",
       {{Text("title"), Text("pages")}, {Text("A"), Text("12")}},
       {},
       "cell B1: unknown column \"pages\"; the columns are "
       "title,authors,category,source,page,comment,on_loan,deleted\n"},
      {"a line break in a cell: two paragraphs",
       {{Text("title"), Text("comment")},
        {Text("A"),
         "<table:table-cell office:value-type=\"string\"><text:p>one</text:p>"
         "<text:p>two</text:p></table:table-cell>"}},
       {},
       "cell B2: row 2, comment: a line break, which no item can hold\n"},
      {"a blank row and rows after it",
       {{Text("title")}, {Text("A")}, {kEmpty}, {Text("B")}},
       {},
       "row 3 is blank, and rows follow it\n"},
      {"a value beside the header's columns",
       {{Text("title"), kEmpty, Text("page")}, {Text("A"), Text("x"), Text("1")}},
       {},
       "cell B2: a value in a column that the header row does not name\n"},
      {"a title longer than its field",
       {{Text("title")}, {Text(std::string(65, 't'))}},
       {},
       "cell A2: row 2, title: 65 characters, more than the 64 the field holds\n"},
  };
  return cases;
}

// Every case saved by the spreadsheet as ods and as xlsx, and imported.
TEST_F(SheetImportTest, SheetsTheSpreadsheetSavedImport) {
  std::vector<std::string> flat;
  const std::vector<SheetCase>& cases = SheetCases();
  for (std::size_t i = 0; i < cases.size(); ++i) {
    flat.push_back("case" + std::to_string(i) + ".fods");
    Write(flat.back(), FlatSheet(cases[i].rows));
  }
  SaveWithSpreadsheet("ods", "saved", flat);
  SaveWithSpreadsheet("xlsx", "saved", flat);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    const SheetCase& c = cases[i];
    for (const std::string format : {"ods", "xlsx"}) {
      const std::string file = "saved/case" + std::to_string(i) + "." + format;
      const std::string name = std::string(c.name) + ", " + format;
      cli_run::Result result = Cli({"import", file, "--format", format, "--output", "out.idx"});
      if (c.items.empty()) {
        const std::string err = format == "xlsx" && !c.xlsxErr.empty() ? c.xlsxErr : c.err;
        EXPECT_EQ(result.status, 1) << name;
        EXPECT_EQ(result.err, "folioset-cli: " + file + ": " + err) << name;
        EXPECT_FALSE(Exists("out.idx")) << name << ": something was written";
      } else {
        EXPECT_EQ(result.status, 0) << name << ": " << result.err;
        EXPECT_EQ(result.err, "") << name;
        EXPECT_EQ(Read("out.idx"), fixture::IdxBytes(c.items)) << name;
      }
      std::remove(Path("out.idx").c_str());
    }
  }
}

// The entry of a zip archive, read whole; empty when it cannot be read.
std::string EntryOf(const std::string& archivePath, const std::string& entry) {
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_RDONLY, nullptr);
  if (archive == nullptr) return "";
  std::string bytes;
  zip_stat_t stat;
  zip_file_t* file = zip_fopen(archive, entry.c_str(), 0);
  if (file != nullptr && zip_stat(archive, entry.c_str(), 0, &stat) == 0) {
    bytes.resize(stat.size);
    if (zip_fread(file, bytes.data(), stat.size) != static_cast<zip_int64_t>(stat.size)) {
      bytes.clear();
    }
  }
  if (file != nullptr) zip_fclose(file);
  zip_discard(archive);
  return bytes;
}

// The entry of the archive replaced by bytes; false when that fails.
bool ReplaceEntry(const std::string& archivePath, const std::string& entry,
                  const std::string& bytes) {
  zip_t* archive = zip_open(archivePath.c_str(), 0, nullptr);
  if (archive == nullptr) return false;
  zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
  if (source == nullptr ||
      zip_file_add(archive, entry.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8) < 0) {
    zip_source_free(source);
    zip_discard(archive);
    return false;
  }
  return zip_close(archive) == 0;
}

// What is no sheet of the format asked for is refused as such, and so is
// a sheet whose XML unzips to more than the index it would make could
// take; nothing is written. The standard input is read as a file is.
TEST_F(SheetImportTest, WhatIsNoSheetIsRefused) {
  Write("sheet.fods", FlatSheet({{Text("title")}, {Text("Zoo")}}));
  SaveWithSpreadsheet("ods", "saved", {"sheet.fods"});
  SaveWithSpreadsheet("xlsx", "saved", {"sheet.fods"});
  const std::string zoo = fixture::IdxBytes({ComposeItem("Zoo", "", "", "", "", "", "")});
  // Each saved sheet, padded after its first element with blanks that
  // unzip to more than the limit of an index of capacity 0 (4 MiB beside
  // the 32768 bytes an item may take).
  const std::string padding(5 << 20, ' ');
  for (const auto& [format, entry] : {std::pair<std::string, std::string>{"ods", "content.xml"},
                                      {"xlsx", "xl/worksheets/sheet1.xml"}}) {
    std::string xml = EntryOf(Path("saved/sheet." + format), entry);
    const std::size_t firstEnd = xml.find('>', xml.find("?>") + 2);
    ASSERT_NE(firstEnd, std::string::npos) << format;
    xml.insert(firstEnd + 1, padding);
    std::filesystem::copy_file(Path("saved/sheet." + format), Path("padded." + format));
    ASSERT_TRUE(ReplaceEntry(Path("padded." + format), entry, xml)) << format;
    // And with a document type of an entity that would read a file of the
    // system, used in the ods: no entity is expanded, no file read.
    xml = EntryOf(Path("saved/sheet." + format), entry);
    xml.insert(xml.find("?>") + 2, "<!DOCTYPE x [<!ENTITY secret SYSTEM \"file:///etc/passwd\">]>");
    // (The text of the xlsx lies in its shared strings.)
    if (const std::size_t zooAt = xml.find("Zoo"); zooAt != std::string::npos) {
      xml.replace(zooAt, 3, "&secret;");
    }
    std::filesystem::copy_file(Path("saved/sheet." + format), Path("typed." + format));
    ASSERT_TRUE(ReplaceEntry(Path("typed." + format), entry, xml)) << format;
    // And cut short, so that its XML ends inside an element.
    xml = EntryOf(Path("saved/sheet." + format), entry);
    xml.resize(xml.size() / 2);
    std::filesystem::copy_file(Path("saved/sheet." + format), Path("cut." + format));
    ASSERT_TRUE(ReplaceEntry(Path("cut." + format), entry, xml)) << format;
  }
  Write("text.ods", "title\r\nZoo\r\n");
  Write("index.xlsx", zoo);
  struct Case {
    const char* name;
    std::vector<std::string> args;
    std::string err;
  };
  const std::string tooLarge = ": its XML unzips to more than 4227072 bytes (reached in ";
  const Case cases[] = {
      {"a text file",
       {"text.ods", "--format", "ods"},
       "folioset-cli: text.ods: not an ods file: it is no zip archive, as every ods file is\n"},
      {"an index file",
       {"index.xlsx", "--format", "xlsx"},
       "folioset-cli: index.xlsx: looks like an index file, which import does not read: it reads "
       "CSV, RIS, JSON Lines, ods or xlsx as export writes them (--format csv, ris, jsonl, ods or "
       "xlsx)\n"},
      {"an xlsx file as ods",
       {"saved/sheet.xlsx", "--format", "ods"},
       "folioset-cli: saved/sheet.xlsx: not an ods file: the archive holds no content.xml\n"},
      {"an ods file as xlsx",
       {"saved/sheet.ods", "--format", "xlsx"},
       "folioset-cli: saved/sheet.ods: not an xlsx file: the archive holds no xl/workbook.xml\n"},
      {"an ods file as CSV",
       {"saved/sheet.ods"},
       "folioset-cli: saved/sheet.ods: is a zip archive, as ods and xlsx files are: give --format "
       "ods or xlsx\n"},
      {"ods with a document type",
       {"typed.ods", "--format", "ods"},
       "folioset-cli: typed.ods: not an ods file: content.xml declares a document type, which "
       "no sheet does\n"},
      {"xlsx with a document type",
       {"typed.xlsx", "--format", "xlsx"},
       "folioset-cli: typed.xlsx: not an xlsx file: xl/worksheets/sheet1.xml declares a document "
       "type, which no sheet does\n"},
      {"ods unzipping to more than the limit",
       {"padded.ods", "--format", "ods", "--capacity", "0"},
       "folioset-cli: padded.ods" + tooLarge +
           "content.xml), more than a sheet of the index it would make can take\n"},
      {"xlsx unzipping to more than the limit",
       {"padded.xlsx", "--format", "xlsx", "--capacity", "0"},
       "folioset-cli: padded.xlsx" + tooLarge +
           "xl/worksheets/sheet1.xml), more than a sheet of the index it would make can take\n"},
  };
  for (const Case& c : cases) {
    std::vector<std::string> args = {"import"};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--output", "out.idx"});
    cli_run::Result result = Cli(args);
    EXPECT_EQ(result.status, 1) << c.name;
    EXPECT_EQ(result.err, c.err) << c.name;
    EXPECT_FALSE(Exists("out.idx")) << c.name << ": something was written";
  }
  // XML cut short, named with the reason the XML reader gives.
  for (const std::string format : {"ods", "xlsx"}) {
    cli_run::Result cut =
        Cli({"import", "cut." + format, "--format", format, "--output", "out.idx"});
    const std::string entry = format == "ods" ? "content.xml" : "xl/worksheets/sheet1.xml";
    EXPECT_EQ(cut.status, 1) << format;
    EXPECT_TRUE(cut.err.starts_with("folioset-cli: cut." + format + ": not an " + format +
                                    " file: " + entry + " is not well-formed XML (line "))
        << cut.err;
    EXPECT_FALSE(Exists("out.idx")) << format;
  }
  // The padding itself is no fault: with room for it, each imports; and
  // from the standard input too.
  for (const std::string format : {"ods", "xlsx"}) {
    cli_run::Result padded =
        Cli({"import", "padded." + format, "--format", format, "--output", "out.idx", "--force"});
    EXPECT_EQ(padded.status, 0) << format << ": " << padded.err;
    EXPECT_EQ(Read("out.idx"), zoo) << format;
    cli_run::Result piped =
        Piped({"import", "-", "--format", format, "--output", "piped.idx", "--force"},
              Read("saved/sheet." + format));
    EXPECT_EQ(piped.status, 0) << format << ": " << piped.err;
    EXPECT_EQ(Read("piped.idx"), zoo) << format;
  }
}

// A zip archive of those entries; false when it cannot be written.
bool WriteArchive(const std::string& archivePath,
                  const std::vector<std::pair<std::string, std::string>>& entries) {
  zip_t* archive = zip_open(archivePath.c_str(), ZIP_CREATE | ZIP_TRUNCATE, nullptr);
  if (archive == nullptr) return false;
  for (const auto& [entry, bytes] : entries) {
    zip_source_t* source = zip_source_buffer(archive, bytes.data(), bytes.size(), 0);
    if (source == nullptr || zip_file_add(archive, entry.c_str(), source, ZIP_FL_ENC_UTF_8) < 0) {
      zip_source_free(source);
      zip_discard(archive);
      return false;
    }
  }
  return zip_close(archive) == 0;
}

// The content.xml of an ods file whose table holds rows.
std::string OdsContent(const std::string& rows) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
         "<office:document-content "
         "xmlns:office=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
         "xmlns:table=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
         "xmlns:text=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><office:body>"
         "<office:spreadsheet><table:table table:name=\"S\">" +
         rows + "</table:table></office:spreadsheet></office:body></office:document-content>";
}

// The entries of an xlsx file of that sheet and those shared strings.
std::vector<std::pair<std::string, std::string>> XlsxEntries(const std::string& rows,
                                                             const std::string& strings) {
  const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
  const std::string relations =
      "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
  return {
      {"xl/workbook.xml", "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + relations +
                              "\"><sheets><sheet name=\"S\" sheetId=\"1\" r:id=\"rId1\"/>"
                              "</sheets></workbook>"},
      {"xl/_rels/workbook.xml.rels",
       "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
       "<Relationship Id=\"rId1\" Type=\"" +
           relations +
           "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" "
           "Type=\"" +
           relations +
           "/sharedStrings\" Target=\"sharedStrings.xml\"/>"
           "</Relationships>"},
      {"xl/worksheets/sheet1.xml",
       "<worksheet xmlns=\"" + main + "\"><sheetData>" + rows + "</sheetData></worksheet>"},
      {"xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\">" + strings + "</sst>"},
  };
}

const std::string kTitleAndAuthors =
    "<table:table-row>" + Text("title") + Text("authors") + "</table:table-row>";

// The XML of a sheet as XML has it, whoever wrote it: texts with blanks to
// collapse or keep, in runs and spans, CDATA and character references,
// namespaces under other prefixes, and cells of texts built beside cells
// that view theirs; and what no XML is, refused. Each case is an ods
// (content) or an xlsx (sheet and shared strings), made here.
TEST_F(SheetImportTest, TheXmlOfASheetIsReadAsXml) {
  struct Case {
    const char* name;
    std::string content;  // of the ods; empty for an xlsx
    std::string sheet, strings;
    std::vector<IndexItem> items;
    std::string err = "";  // after "folioset-cli: FILE: not an ods file: "
  };
  const std::string row2 = "<table:table-row>";
  const Case cases[] = {
      {"blanks collapsed, kept by text:s, across spans",
       OdsContent(kTitleAndAuthors + row2 +
                  "<table:table-cell office:value-type=\"string\"><text:p>  Zoo \t of\n"
                  "<text:span>the</text:span>  world</text:p></table:table-cell>"
                  "<table:table-cell><text:p>A<text:s text:c=\"2\"/>B</text:p>"
                  "<office:annotation><text:p>note</text:p></office:annotation>"
                  "</table:table-cell></table:table-row>"),
       "",
       "",
       {ComposeItem("Zoo of the world", "A  B", "", "", "", "", "")}},
      {"texts built, one repeated, beside each other",
       OdsContent(kTitleAndAuthors + row2 +
                  "<table:table-cell table:number-columns-repeated=\"2\"><text:p>a  b</text:p>"
                  "</table:table-cell></table:table-row>" +
                  row2 + Text("Zoo  1") + Text("c  d") + "</table:table-row>"),
       "",
       "",
       {ComposeItem("a b", "a b", "", "", "", "", ""),
        ComposeItem("Zoo 1", "c d", "", "", "", "", "")}},
      {"other prefixes, a prefix bound again inside, CDATA and character references",
       "<?xml version=\"1.0\"?>\n<o:document-content "
       "xmlns:o=\"urn:oasis:names:tc:opendocument:xmlns:office:1.0\" "
       "xmlns:t=\"urn:oasis:names:tc:opendocument:xmlns:table:1.0\" "
       "xmlns:p=\"urn:oasis:names:tc:opendocument:xmlns:text:1.0\"><o:body><o:spreadsheet>"
       "<t:table><t:table-row><t:table-cell><p:p>title</p:p></t:table-cell></t:table-row>"
       "<t:table-row xmlns:t=\"urn:example:other\"><t:table-cell><p:p>Not</p:p></t:table-cell>"
       "</t:table-row><!-- rows & more --><t:table-row><t:table-cell><p:p><![CDATA[Zoo & "
       "<co>]]></p:p>"
       "</t:table-cell></t:table-row><t:table-row><t:table-cell><p:p>Caf&#233; &amp; &#x43;o"
       "</p:p></t:table-cell></t:table-row></t:table></o:spreadsheet></o:body>"
       "</o:document-content>",
       "",
       "",
       {ComposeItem("Zoo & <co>", "", "", "", "", "", ""),
        ComposeItem("Caf\xE9 & Co", "", "", "", "", "", "")}},
      {"shared strings of runs, the phonetic passed over, and inline strings",
       "",
       "<row r=\"1\"><c r=\"A1\" t=\"s\"><v>0</v></c><c r=\"B1\" t=\"s\"><v>1</v></c></row>"
       "<row r=\"2\"><c r=\"A2\" t=\"s\"><v>2</v></c><c r=\"B2\" t=\"inlineStr\"><is><r><t>A</t>"
       "</r><r><t xml:space=\"preserve\">  B</t></r></is></c></row>"
       "<row r=\"3\"><c r=\"A3\" t=\"s\"><v>3</v></c><c r=\"B3\" t=\"str\"><v>Ann</v></c></row>",
       "<si><t>title</t></si><si><t>authors</t></si>"
       "<si><r><rPr><b/></rPr><t>Ca</t></r><r><t>f&#233;</t></r><rPh><t>KA</t></rPh></si>"
       "<si><t xml:space=\"preserve\">Zoo </t><rPh><t>ZU</t></rPh></si>",
       {ComposeItem("Caf\xE9", "A  B", "", "", "", "", ""),
        ComposeItem("Zoo ", "Ann", "", "", "", "", "")}},
      {"an end tag that is not the start's",
       OdsContent(kTitleAndAuthors + "\n" + row2 + Text("Zoo") + "</table:table-cell>"),
       "",
       "",
       {},
       "content.xml is not well-formed XML (line 3: Start-end tags mismatch)\n"},
      {"a document type inside an element",
       OdsContent(kTitleAndAuthors + "<!DOCTYPE x>"),
       "",
       "",
       {},
       "content.xml declares a document type, which no sheet does\n"},
      {"a reference to an entity that is not defined",
       OdsContent(kTitleAndAuthors + "<!-- & -->\n" + row2 + Text("Zoo") +
                  "<table:table-cell><text:p>&secret;</text:p></table:table-cell>"
                  "</table:table-row>"),
       "",
       "",
       {},
       "content.xml is not well-formed XML (line 3: a reference to an entity that is not "
       "defined)\n"},
      {"a character's number of no digits",
       OdsContent(kTitleAndAuthors + row2 +
                  "<table:table-cell><text:p>&#x;</text:p>"
                  "</table:table-cell></table:table-row>"),
       "",
       "",
       {},
       "content.xml is not well-formed XML (line 2: a reference to an entity that is not "
       "defined)\n"},
      {"no element at all",
       "<?xml version=\"1.0\"?>\n",
       "",
       "",
       {},
       "content.xml is not well-formed XML (line 1: No document element found)\n"},
  };
  for (const Case& c : cases) {
    const bool ods = !c.content.empty();
    const std::string file = ods ? "made.ods" : "made.xlsx";
    ASSERT_TRUE(WriteArchive(
        Path(file),
        ods ? std::vector<std::pair<std::string, std::string>>{{"content.xml", c.content}}
            : XlsxEntries(c.sheet, c.strings)))
        << c.name;
    cli_run::Result result =
        Cli({"import", file, "--format", ods ? "ods" : "xlsx", "--output", "out.idx"});
    if (c.items.empty()) {
      EXPECT_EQ(result.status, 1) << c.name;
      EXPECT_EQ(result.err, "folioset-cli: " + file + ": not an ods file: " + c.err) << c.name;
      EXPECT_FALSE(Exists("out.idx")) << c.name << ": something was written";
    } else {
      EXPECT_EQ(result.status, 0) << c.name << ": " << result.err;
      EXPECT_EQ(result.err, "") << c.name;
      EXPECT_EQ(Read("out.idx"), fixture::IdxBytes(c.items)) << c.name;
    }
    std::remove(Path("out.idx").c_str());
  }
}

// An index of values a spreadsheet would take for numbers, dates or
// formulas, had export not written every cell as text.
const std::vector<IndexItem> kAwkwardItems = {
    ComposeItem("3/24", "@x", "00123", "12.50", "0131", "=1+1", "+1"),
    ComposeItem("1e3", "Caf\xE9 cr\xE8me", "50%", "1e3", "  -2", "-2", "@x"),
    ComposeItem("00123", "\x80 5", "=SUM(A1)", "0131", "  12", "'quoted", "-"),
    ComposeItem("50%", "Ann; Bob", "TRUE", "3/24/27", "xii", "12:30", "1,5"),
    ComposeItem("=1+1", "", "", "", "", "A \"quoted\" comment, with commas", ""),
    ComposeItem(kMark + "Deleted 3/24", "", "", "", "   7", "", ""),
};

// The round trip: the index exported as ods and as xlsx, each opened and
// saved by the spreadsheet as ods, as xlsx and as CSV; every sheet saved
// imports back to the index byte for byte, and the CSV the spreadsheet
// wrote holds every value as export wrote it: no number, date or formula
// was made of any cell.
TEST_F(SheetImportTest, AnIndexComesBackFromTheSpreadsheetUnchanged) {
  Write("a.idx", fixture::IdxBytes(kAwkwardItems));
  // Each export named by its format, so that what the spreadsheet saves of
  // the two (named as what it opened) stands side by side.
  const std::vector<std::string> exported = {"from-ods.ods", "from-xlsx.xlsx"};
  for (const char* format : {"ods", "xlsx"}) {
    const std::string out = std::string("from-") + format + "." + format;
    cli_run::Result result = Cli({"export", "a.idx", "--format", format, "--output", out});
    ASSERT_EQ(result.status, 0) << format << ": " << result.err;
  }
  SaveWithSpreadsheet("ods", "saved", exported);
  SaveWithSpreadsheet("xlsx", "saved", exported);
  // UTF-8 (76), comma and double quote, the cells as they are shown.
  SaveWithSpreadsheet("csv:Text - txt - csv (StarCalc):44,34,76,1", "saved", exported);
  const std::string index = Read("a.idx");
  for (const std::string file :
       {"from-ods.ods", "from-xlsx.xlsx", "saved/from-ods.ods", "saved/from-ods.xlsx",
        "saved/from-xlsx.ods", "saved/from-xlsx.xlsx"}) {
    const std::string format = file.substr(file.rfind('.') + 1);
    cli_run::Result imported =
        Cli({"import", file, "--format", format, "--output", "b.idx", "--force"});
    EXPECT_EQ(imported.status, 0) << file << ": " << imported.err;
    EXPECT_EQ(imported.err, "") << file;
    EXPECT_EQ(Read("b.idx"), index) << file;
  }
  const std::string csv = Cli({"export", "a.idx"}).out;
  const std::vector<CsvRow> expected = ReadCsv(csv);
  ASSERT_EQ(expected.size(), kAwkwardItems.size() + 1);
  for (const char* name : {"saved/from-ods.csv", "saved/from-xlsx.csv"}) {
    const std::string written = Read(name);
    const std::vector<CsvRow> rows = ReadCsv(written);
    ASSERT_EQ(rows.size(), expected.size()) << name << ":\n" << written;
    for (std::size_t r = 0; r < rows.size(); ++r) {
      ASSERT_EQ(rows[r].size(), expected[r].size()) << name << ", row " << r + 1;
      for (std::size_t c = 0; c < rows[r].size(); ++c) {
        EXPECT_EQ(rows[r][c].Text(), expected[r][c].Text())
            << name << ", row " << r + 1 << ", column " << c + 1;
      }
    }
  }
}

}  // namespace
