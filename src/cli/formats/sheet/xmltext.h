// An XML document made in memory by libxml2's writer, element by element:
// the writer escapes every text and value, so none is escaped here.
#pragma once

#include <string>
#include <string_view>

#include "cli/formats/sheet/sheetcells.h"

struct _xmlTextWriter;

// Fails with SheetError.
class XmlText {
 public:
  XmlText();  // the declaration written
  ~XmlText();
  XmlText(const XmlText&) = delete;
  XmlText& operator=(const XmlText&) = delete;

  void Start(const char* element);
  void Attribute(const char* name, std::string_view value);
  void Text(std::string_view text);
  void End();  // of the element started last
  // The document, every element still open ended; nothing is written after it.
  std::string Finish();

 private:
  const char* Terminated(std::string_view text);
  _xmlTextWriter* writer_ = nullptr;
  std::string document_;
  std::string terminated_;  // a text with its NUL, for the writer's calls
};
