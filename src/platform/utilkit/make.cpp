// Make Folder: one new folder, named in the entry, inside the folder shown
// or at a path of its own.
#include <QLineEdit>
#include <string>

#include "platform/folders.h"
#include "platform/utilkit/job_dialog.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

const char* const kNoNameNote = "Type the new folder's name.";
const char* const kFailure = "%1 was not made";

class MakeDialog : public utilkit::JobDialog {
 public:
  explicit MakeDialog(const std::string& folder)
      : JobDialog("Create a Folder", folder, utilkit::FileChoice::None) {
    name_ = AddEntry("&New folder:", "newFolder");
    name_->setFocus();
  }

 protected:
  void Act() override {
    if (name_->text().isEmpty()) return SetNote(kNoNameNote);
    std::string path = EntryPath(name_);
    try {
      platform::MakeFolder(path);
    } catch (const platform::FileError& error) {
      return ReportFailure(QString(kFailure).arg(Quoted(path)), error);
    }
    accept();
  }

 private:
  QLineEdit* name_;
};

}  // namespace

void MAKE(std::string_view folder, std::int32_t width, std::int32_t top) {
  MakeDialog(std::string(folder)).Run(top, width);
}

}  // namespace utilkit
