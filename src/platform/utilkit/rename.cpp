// ReName: one chosen file gets the name typed, in its folder or at a path
// on the same file system. A name that is taken is replaced only when the
// user says yes.
#include <QLineEdit>
#include <QListWidget>
#include <string>
#include <vector>

#include "platform/diskops.h"
#include "platform/utilkit/job_dialog.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

const char* const kNothingChosenNote = "Choose the file to rename.";
const char* const kNoNameNote = "Type the file's new name.";
const char* const kTakenQuestion = "%1 exists already. Replace it?";
const char* const kFailure = "%1 was not renamed";

class RenameDialog : public utilkit::JobDialog {
 public:
  explicit RenameDialog(const std::string& folder)
      : JobDialog("ReName File", folder, utilkit::FileChoice::One) {
    name_ = AddEntry("&New name:", "newName");
    browser_->onFileCurrent = [this](const std::string& name) { ShowListedName(name); };
    browser_->Files()->setFocus();
    if (browser_->Files()->currentItem() != nullptr) {
      ShowListedName(utilkit::NameOf(browser_->Files()->currentItem()));
    }
  }

 protected:
  void Act() override {
    std::vector<std::string> names = browser_->ChosenFiles();
    if (names.size() != 1) return SetNote(kNothingChosenNote);
    if (name_->text().isEmpty()) return SetNote(kNoNameNote);
    std::string from = browser_->Folder() + names.front();
    // A name that is no UTF-8 shows with stand-ins for its odd bytes: while
    // the entry shows the listed name untouched, it means that name's bytes.
    std::string to = name_->text() == utilkit::Shown(listedName_) ? browser_->Folder() + listedName_
                                                                  : EntryPath(name_);
    if (to == from) return accept();  // the name it has already
    auto overwrite = platform::Overwrite::Refuse;
    if (platform::EntryExists(to)) {
      if (!Confirm(QString(kTakenQuestion).arg(Quoted(to)))) return;
      overwrite = platform::Overwrite::Replace;
    }
    try {
      platform::RenameEntry(from, to, overwrite);
    } catch (const platform::FileError& error) {
      return ReportFailure(QString(kFailure).arg(Quoted(from)), error);
    }
    accept();
  }

 private:
  void ShowListedName(const std::string& name) {
    listedName_ = name;
    name_->setText(utilkit::Shown(name));
  }

  QLineEdit* name_;
  std::string listedName_;  // the bytes of the file the entry was filled with
};

}  // namespace

void RENAME(std::string_view folder, std::int32_t width, std::int32_t top) {
  RenameDialog(std::string(folder)).Run(top, width);
}

}  // namespace utilkit
