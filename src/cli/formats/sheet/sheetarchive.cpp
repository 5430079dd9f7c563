// The archive of a sheet and the XML of its entries, read safely.
#include "cli/formats/sheet/sheetarchive.h"

#include <cassert>
#include <utility>

namespace {

// The options of every XML read: no network, no entities expanded, no DTD
// loaded (none of XML_PARSE_NOENT, XML_PARSE_DTDLOAD, XML_PARSE_DTDATTR),
// and errors kept for the message instead of printed.
constexpr int kXmlOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

std::string ZipErrorText(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

SheetArchive::SheetArchive(std::string_view bytes, std::string_view format, std::size_t unzipLimit)
    : format_(format), unzipLimit_(unzipLimit), unzipLeft_(unzipLimit) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes.data(), bytes.size(), 0, &error);
  if (source != nullptr) {
    zip_ = zip_open_from_source(source, ZIP_RDONLY, &error);
    if (zip_ == nullptr) zip_source_free(source);
  }
  const int code = zip_error_code_zip(&error);
  zip_error_fini(&error);
  if (zip_ == nullptr) {
    RefuseAsNotSheet(code == ZIP_ER_NOZIP ? "it is no zip archive, as every " + format_ + " file is"
                                          : "its archive cannot be read: " + ZipErrorText(code));
  }
}

SheetArchive::~SheetArchive() {
  if (zip_ != nullptr) zip_discard(zip_);
}

bool SheetArchive::Has(const std::string& entry) const {
  return zip_name_locate(zip_, entry.c_str(), 0) >= 0;
}

void SheetArchive::RefuseAsNotSheet(const std::string& what) const {
  throw SheetReadError("not an " + format_ + " file: " + what);
}

SheetXml::SheetXml(SheetArchive& archive, const std::string& entry)
    : archive_(archive), entry_(entry) {
  file_ = zip_fopen(archive.zip_, entry.c_str(), 0);
  if (file_ == nullptr) {
    if (!archive.Has(entry)) archive.RefuseAsNotSheet("the archive holds no " + entry);
    throw SheetReadError(entry + " cannot be unzipped: " + zip_strerror(archive.zip_));
  }
  reader_ = xmlReaderForIO(ReadSome, nullptr, this, entry.c_str(), nullptr, kXmlOptions);
  if (reader_ == nullptr) {
    zip_fclose(file_);
    throw SheetReadError(entry + ": the XML reader could not be made");
  }
  xmlTextReaderSetStructuredErrorHandler(reader_, NoteError, this);
}

SheetXml::~SheetXml() {
  xmlFreeTextReader(reader_);
  zip_fclose(file_);
}

int SheetXml::ReadSome(void* context, char* buffer, int length) {
  auto* xml = static_cast<SheetXml*>(context);
  const zip_int64_t read = zip_fread(xml->file_, buffer, static_cast<zip_uint64_t>(length));
  if (read < 0) {
    xml->unzipError_ = zip_file_strerror(xml->file_);
    return -1;
  }
  const auto bytes = static_cast<std::size_t>(read);
  if (bytes > xml->archive_.unzipLeft_) {
    xml->overLimit_ = true;
    return -1;
  }
  xml->archive_.unzipLeft_ -= bytes;
  return static_cast<int>(read);
}

void SheetXml::NoteError(void* context, xmlErrorPtr error) {
  auto* xml = static_cast<SheetXml*>(context);
  if (error == nullptr || error->level == XML_ERR_WARNING || !xml->xmlError_.empty()) return;
  std::string message = error->message != nullptr ? error->message : "an error";
  while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.pop_back();
  xml->xmlError_ = "line " + std::to_string(error->line) + ": " + message;
}

bool SheetXml::Step(int result) {
  type_ = result == 1 ? xmlTextReaderNodeType(reader_) : XML_READER_TYPE_NONE;
  if (result == 1) {
    if (Type() == XML_READER_TYPE_DOCUMENT_TYPE) {
      archive_.RefuseAsNotSheet(entry_ + " declares a document type, which no sheet does");
    }
    return true;
  }
  if (result == 0) return false;
  if (overLimit_) {
    throw SheetReadError("its XML unzips to more than " + std::to_string(archive_.unzipLimit_) +
                         " bytes (reached in " + entry_ +
                         "), more than a sheet of the index it would make can take");
  }
  if (!unzipError_.empty()) {
    throw SheetReadError(entry_ + " cannot be unzipped: " + unzipError_);
  }
  archive_.RefuseAsNotSheet(entry_ + " is not well-formed XML (" +
                            (xmlError_.empty() ? std::string("it ends too soon") : xmlError_) +
                            ")");
}

bool SheetXml::Next() { return Step(xmlTextReaderRead(reader_)); }

bool SheetXml::Skip() { return Step(xmlTextReaderNext(reader_)); }

bool SheetXml::IsText() const {
  const int type = Type();
  return type == XML_READER_TYPE_TEXT || type == XML_READER_TYPE_CDATA ||
         type == XML_READER_TYPE_WHITESPACE || type == XML_READER_TYPE_SIGNIFICANT_WHITESPACE;
}

std::string SheetXml::ElementText() {
  assert(IsStart());
  std::string text;
  if (IsEmptyElement()) return text;
  const int depth = Depth();
  while (Next() && !(IsEnd() && Depth() == depth)) {
    if (IsText()) text += Value();
  }
  return text;
}
