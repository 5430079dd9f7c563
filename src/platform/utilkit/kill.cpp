// Kill: deletes the chosen files of the folder once the user has said yes
// to the list of their names.
#include <QLineEdit>
#include <QStringList>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/utilkit/job_dialog.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

const char* const kNothingChosenNote = "Choose one or more files to delete.";
const char* const kQuestion = "Delete for good?\n%1";
const char* const kFailure = "%1 was not deleted";

class KillDialog : public utilkit::JobDialog {
 public:
  explicit KillDialog(const std::string& folder)
      : JobDialog("Kill File(s)", folder, utilkit::FileChoice::Several) {
    browser_->Files()->setFocus();
  }

 protected:
  void Act() override {
    // This local copy outlives the Refresh below, so the failure message can still quote the name
    // that failed.
    std::vector<std::string> names = browser_->ChosenFiles();
    if (names.empty()) return SetNote(kNothingChosenNote);
    QStringList shown;
    for (const std::string& name : names) shown << Quoted(name);
    if (!Confirm(QString(kQuestion).arg(shown.join("\n")))) return;
    // Files go one at a time and the first failure ends the run: of a, b and c with b failing, a
    // is gone and c is untouched.
    for (const std::string& name : names) {
      try {
        platform::DeleteFile(browser_->Folder() + name);
      } catch (const platform::FileError& error) {
        // Files deleted before the failure are gone for good, so the list is read again.
        browser_->Refresh();
        return ReportFailure(QString(kFailure).arg(Quoted(name)), error);
      }
    }
    accept();
  }
};

}  // namespace

void KILL(std::string_view folder, std::int32_t width, std::int32_t top) {
  // Run takes top before width, the reverse of KILL's own order; a swap would still compile.
  KillDialog(std::string(folder)).Run(top, width);
}

}  // namespace utilkit
