// Directory [Change]: a folder chosen by browsing or typed; it must exist.
#include <QLineEdit>
#include <string>

#include "platform/folders.h"
#include "platform/utilkit/job_dialog.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

// %1 takes the path already quoted by utilkit::Quoted, so the pattern has no quotation marks of
// its own.
const char* const kNoFolderNote = "There is no folder %1.";

class FolderDialog : public utilkit::JobDialog {
 public:
  explicit FolderDialog(const std::string& folder)
      : JobDialog("Directory [Change]", folder, utilkit::FileChoice::None) {
    path_ = AddEntry("C&hange to:", "path");  // Alt+C is Cancel
    auto fill = browser_->onFolderShown;
    browser_->onFolderShown = [this, fill] {
      fill();
      path_->setText(utilkit::Shown(browser_->Folder()));
    };
    browser_->onFolderShown();
    browser_->Folders()->setFocus();
  }
  const std::string& Chosen() const { return chosen_; }

 protected:
  void Act() override {
    // The entry as the browser filled it keeps the folder's own bytes.
    bool browsed = path_->text() == utilkit::Shown(browser_->Folder());
    std::string path = browsed ? browser_->Folder() : EntryPath(path_);
    // Returning without accept() keeps the dialog open with the note, and the entry can be
    // corrected.
    if (!platform::FolderExists(path))
      return SetNote(QString(kNoFolderNote).arg(utilkit::Quoted(path)));
    chosen_ = utilkit::FolderText(path);
    accept();
  }

 private:
  QLineEdit* path_;
  std::string chosen_;
};

}  // namespace

void DIR(std::string& folder, std::int32_t width, std::int32_t top, std::int16_t /*flag*/) {
  FolderDialog dialog(folder);
  // Cancelling leaves the caller's folder untouched.
  if (dialog.Run(top, width)) folder = dialog.Chosen();
}

}  // namespace utilkit
