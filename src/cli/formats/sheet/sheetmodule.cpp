// The module's entry point: each sheet writer behind the module's
// interface, its failures (a SheetError, or no memory) made texts.
#include "cli/formats/sheet/sheetmodule.h"

#include <memory>
#include <new>

#include "cli/formats/sheet/odswrite.h"
#include "cli/formats/sheet/xlsxwrite.h"

namespace {

// Runs the step; false with its failure's text.
template <typename Step>
bool Guarded(std::string* error, Step step) {
  try {
    step();
    return true;
  } catch (const SheetError& failure) {
    *error = failure.what();
  } catch (const std::bad_alloc&) {
    *error = "out of memory";
  }
  return false;
}

template <typename Sheet>
class Writer : public SheetWriter {
 public:
  explicit Writer(std::unique_ptr<Sheet> sheet) : sheet_(std::move(sheet)) {}
  bool AddRow(std::span<const std::string_view> texts, std::string* error) override {
    return Guarded(error, [&] { sheet_->AddRow(texts); });
  }
  bool Finish(std::string* bytes, std::string* error) override {
    return Guarded(error, [&] { *bytes = sheet_->Finish(); });
  }

 private:
  std::unique_ptr<Sheet> sheet_;
};

}  // namespace

// The module's one symbol that others see.
extern "C" __attribute__((visibility("default"))) SheetWriter* folioset_make_sheet_writer(
    const SheetRequest& request, std::string* error) {
  SheetWriter* writer = nullptr;
  Guarded(error, [&] {
    if (request.kind == SheetKind::Ods) {
      writer = new Writer<OdsSheet>(std::make_unique<OdsSheet>(request.sheetName, request.widths));
    } else {
      writer = new Writer<XlsxSheet>(
          std::make_unique<XlsxSheet>(request.sheetName, request.widths, request.scratchFolder));
    }
  });
  return writer;
}
