// The writer's output goes through callbacks into a string, which grows
// as a string does: libxml2's own memory buffer grows too slowly for the
// content of a sheet of many rows.
#include "cli/formats/sheet/xmltext.h"

#include <libxml/xmlwriter.h>

#include <cassert>

namespace {

int AppendToDocument(void* document, const char* bytes, int length) {
  static_cast<std::string*>(document)->append(bytes, static_cast<std::size_t>(length));
  return length;
}
int CloseNothing(void*) { return 0; }

void Check(int written) {
  if (written < 0) throw SheetError("the sheet's XML could not be written");
}

const xmlChar* Xml(const char* text) { return reinterpret_cast<const xmlChar*>(text); }

}  // namespace

XmlText::XmlText() {
  xmlOutputBufferPtr output =
      xmlOutputBufferCreateIO(AppendToDocument, CloseNothing, &document_, nullptr);
  if (output == nullptr) throw SheetError("no room for the sheet's XML");
  writer_ = xmlNewTextWriter(output);  // which owns the output from here on
  if (writer_ == nullptr) {
    xmlOutputBufferClose(output);
    throw SheetError("no room for the sheet's XML");
  }
  Check(xmlTextWriterStartDocument(writer_, "1.0", "UTF-8", nullptr));
}

XmlText::~XmlText() {
  if (writer_ != nullptr) xmlFreeTextWriter(writer_);
}

const char* XmlText::Terminated(std::string_view text) {
  terminated_.assign(text);
  return terminated_.c_str();
}

void XmlText::Start(const char* element) {
  assert(writer_ != nullptr);
  Check(xmlTextWriterStartElement(writer_, Xml(element)));
}

void XmlText::Attribute(const char* name, std::string_view value) {
  assert(writer_ != nullptr);
  Check(xmlTextWriterWriteAttribute(writer_, Xml(name), Xml(Terminated(value))));
}

void XmlText::Text(std::string_view text) {
  assert(writer_ != nullptr);
  Check(xmlTextWriterWriteString(writer_, Xml(Terminated(text))));
}

void XmlText::End() {
  assert(writer_ != nullptr);
  Check(xmlTextWriterEndElement(writer_));
}

std::string XmlText::Finish() {
  assert(writer_ != nullptr);
  Check(xmlTextWriterEndDocument(writer_));
  xmlFreeTextWriter(writer_);  // flushes what it still holds into the document
  writer_ = nullptr;
  return std::move(document_);
}
