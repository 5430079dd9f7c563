// The ods file: its XML written by libxml2's writer into memory, and
// zipped by libzip with the mimetype first and stored as it stands, as
// the format asks, so that a reader finds the type at a fixed place.
#include "cli/formats/sheet/odswrite.h"

#include <array>
#include <cassert>
#include <cstdio>
#include <string>

#include "cli/formats/sheet/xmltext.h"
#include "cli/formats/sheet/zipping.h"

namespace {

constexpr std::string_view kMimeType = "application/vnd.oasis.opendocument.spreadsheet";
constexpr const char* kVersion = "1.2";

struct Attribute {
  const char* name;
  const char* value;
};
constexpr std::array<Attribute, 6> kContentNamespaces = {{
    {"xmlns:office", "urn:oasis:names:tc:opendocument:xmlns:office:1.0"},
    {"xmlns:style", "urn:oasis:names:tc:opendocument:xmlns:style:1.0"},
    {"xmlns:text", "urn:oasis:names:tc:opendocument:xmlns:text:1.0"},
    {"xmlns:table", "urn:oasis:names:tc:opendocument:xmlns:table:1.0"},
    {"xmlns:number", "urn:oasis:names:tc:opendocument:xmlns:datastyle:1.0"},
    {"xmlns:fo", "urn:oasis:names:tc:opendocument:xmlns:xsl-fo-compatible:1.0"},
}};
constexpr const char* kManifestNamespace = "urn:oasis:names:tc:opendocument:xmlns:manifest:1.0";

// The cells of every column are formatted as text, by this data style.
constexpr const char* kTextDataStyle = "N-text";
constexpr const char* kTextCellStyle = "ce-text";
// A column's width: a character of the default font, and the cell's
// margins.
constexpr double kCentimetresPerCharacter = 0.2;
constexpr double kColumnMarginCentimetres = 0.3;

std::string ColumnStyleName(std::size_t column) { return "co" + std::to_string(column + 1); }

std::string ColumnWidth(int characters) {
  std::array<char, 32> width{};
  std::snprintf(width.data(), width.size(), "%.2fcm",
                characters * kCentimetresPerCharacter + kColumnMarginCentimetres);
  return width.data();
}

void WriteStyles(XmlText& xml, std::span<const int> widths) {
  xml.Start("office:automatic-styles");
  xml.Start("number:text-style");
  xml.Attribute("style:name", kTextDataStyle);
  xml.Start("number:text-content");
  xml.End();
  xml.End();
  xml.Start("style:style");
  xml.Attribute("style:name", kTextCellStyle);
  xml.Attribute("style:family", "table-cell");
  xml.Attribute("style:data-style-name", kTextDataStyle);
  xml.End();
  for (std::size_t column = 0; column < widths.size(); ++column) {
    xml.Start("style:style");
    xml.Attribute("style:name", ColumnStyleName(column));
    xml.Attribute("style:family", "table-column");
    xml.Start("style:table-column-properties");
    xml.Attribute("style:column-width", ColumnWidth(widths[column]));
    xml.End();
    xml.End();
  }
  xml.End();
}

bool IsBlank(char c) { return c == ' ' || c == '\t'; }

// Readers of the format fold a run of white space in a paragraph into one
// blank and drop it at the paragraph's ends: every space but one alone
// between two other characters is written as markup. A tab stays as it
// is: Calc takes it so, and drops the format's own mark of a tab inside a
// cell (even from the files it writes itself).
bool SpaceNeedsMarkup(std::string_view text, std::size_t at) {
  if (text[at] != ' ') return false;
  if (at == 0 || at + 1 == text.size()) return true;
  return IsBlank(text[at - 1]) || IsBlank(text[at + 1]);
}

void WriteParagraph(XmlText& xml, std::string_view text) {
  xml.Start("text:p");
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t markup = at;
    while (markup < text.size() && !SpaceNeedsMarkup(text, markup)) ++markup;
    if (markup > at) xml.Text(text.substr(at, markup - at));
    if (markup == text.size()) break;
    const std::size_t after = std::min(text.find_first_not_of(' ', markup), text.size());
    xml.Start("text:s");
    if (after - markup > 1) xml.Attribute("text:c", std::to_string(after - markup));
    xml.End();
    at = after;
  }
  xml.End();
}

std::string Manifest() {
  XmlText xml;
  xml.Start("manifest:manifest");
  xml.Attribute("xmlns:manifest", kManifestNamespace);
  xml.Attribute("manifest:version", kVersion);
  const std::array<Attribute, 2> entries = {{{"/", kMimeType.data()}, {"content.xml", "text/xml"}}};
  for (const Attribute& entry : entries) {
    xml.Start("manifest:file-entry");
    xml.Attribute("manifest:full-path", entry.name);
    if (entry.name == std::string_view("/")) xml.Attribute("manifest:version", kVersion);
    xml.Attribute("manifest:media-type", entry.value);
    xml.End();
  }
  xml.End();
  return xml.Finish();
}

}  // namespace

struct OdsSheet::Content {
  XmlText xml;
  std::size_t columns = 0;
};

OdsSheet::OdsSheet(std::string_view sheetName, std::span<const int> widths)
    : content_(std::make_unique<Content>()) {
  XmlText& xml = content_->xml;
  content_->columns = widths.size();
  xml.Start("office:document-content");
  for (const Attribute& name : kContentNamespaces) xml.Attribute(name.name, name.value);
  xml.Attribute("office:version", kVersion);
  WriteStyles(xml, widths);
  xml.Start("office:body");
  xml.Start("office:spreadsheet");
  xml.Start("table:table");
  xml.Attribute("table:name", sheetName);
  for (std::size_t column = 0; column < widths.size(); ++column) {
    xml.Start("table:table-column");
    xml.Attribute("table:style-name", ColumnStyleName(column));
    xml.Attribute("table:default-cell-style-name", kTextCellStyle);
    xml.End();
  }
}

OdsSheet::~OdsSheet() = default;

void OdsSheet::AddRow(std::span<const std::string_view> texts) {
  assert(content_ != nullptr && texts.size() == content_->columns);
  XmlText& xml = content_->xml;
  xml.Start("table:table-row");
  for (std::string_view text : texts) {
    assert(FirstCodeNoCellHolds(text) == std::string_view::npos);
    xml.Start("table:table-cell");
    if (!text.empty()) {
      xml.Attribute("office:value-type", "string");
      WriteParagraph(xml, text);
    }
    xml.End();
  }
  xml.End();
}

std::string OdsSheet::Finish() {
  assert(content_ != nullptr);
  const std::string content = content_->xml.Finish();
  content_.reset();
  const std::string manifest = Manifest();
  const std::array<ZipEntry, 3> entries = {{
      {"mimetype", kMimeType, ZipStorage::Stored},
      {"META-INF/manifest.xml", manifest, ZipStorage::Compressed},
      {"content.xml", content, ZipStorage::Compressed},
  }};
  return Zipped(entries);
}
