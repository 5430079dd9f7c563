// Copy/Move: the chosen files go into the folder typed, or one file to the
// new name typed. Each name that is taken is replaced only when the user
// says yes; a failure stops the run and says which file and why.
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QRadioButton>
#include <string>
#include <vector>

#include "platform/diskops.h"
#include "platform/folders.h"
#include "platform/utilkit/job_dialog.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

const char* const kNothingChosenNote = "Choose one or more files.";
const char* const kNoTargetNote = "Type the folder or the new name the files go to.";
const char* const kNotAFolderNote = "Several files go into a folder, and %1 is none.";
const char* const kTakenQuestion = "%1 exists already. Replace it?";
const char* const kCopyFailure = "%1 was not copied to %2";
const char* const kMoveFailure = "%1 was not moved to %2";

struct Transfer {
  std::string from;
  std::string to;
};

class CopyDialog : public utilkit::JobDialog {
 public:
  explicit CopyDialog(const std::string& folder)
      : JobDialog("Copy/Move File(s)", folder, utilkit::FileChoice::Several) {
    target_ = AddEntry("&To:", "target");
    auto* copy = new QRadioButton("Co&py", this);  // Alt+C is Cancel
    copy->setObjectName("copy");
    copy->setChecked(true);
    move_ = new QRadioButton("&Move", this);
    move_->setObjectName("move");
    auto* ways = new QHBoxLayout;
    ways->addWidget(copy);
    ways->addWidget(move_);
    ways->addStretch();
    entries_->addRow(ways);
    browser_->Files()->setFocus();
  }

 protected:
  void Act() override;

 private:
  // The transfers the entry asks for; empty, with a note, when it asks for
  // none that can be made.
  std::vector<Transfer> Transfers(const std::vector<std::string>& names);
  // Whether the file may go to its target: Yes, No (skip it), or Cancel.
  QMessageBox::StandardButton AskReplace(const std::string& to, bool several);

  QLineEdit* target_;
  QRadioButton* move_;
};

std::vector<Transfer> CopyDialog::Transfers(const std::vector<std::string>& names) {
  if (names.empty()) return SetNote(kNothingChosenNote), std::vector<Transfer>{};
  if (target_->text().isEmpty()) return SetNote(kNoTargetNote), std::vector<Transfer>{};
  std::string target = EntryPath(target_);
  bool intoFolder = target.back() == '/' || platform::FolderExists(target);
  if (!intoFolder && names.size() > 1) {
    SetNote(QString(kNotAFolderNote).arg(Quoted(target)));
    return {};
  }
  if (intoFolder && target.back() != '/') target += '/';
  std::vector<Transfer> transfers;
  for (const std::string& name : names) {
    transfers.push_back({browser_->Folder() + name, intoFolder ? target + name : target});
  }
  return transfers;
}

QMessageBox::StandardButton CopyDialog::AskReplace(const std::string& to, bool several) {
  auto choices = QMessageBox::Yes | QMessageBox::No;
  if (several) choices |= QMessageBox::YesToAll | QMessageBox::Cancel;
  QMessageBox box(QMessageBox::Question, windowTitle(), QString(kTakenQuestion).arg(Quoted(to)),
                  choices, this);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  int answer = box.exec();
  // Esc or closing the box is no, for this file and the rest.
  if (answer != QMessageBox::Yes && answer != QMessageBox::YesToAll && answer != QMessageBox::No) {
    return QMessageBox::Cancel;
  }
  return static_cast<QMessageBox::StandardButton>(answer);
}

void CopyDialog::Act() {
  std::vector<Transfer> transfers = Transfers(browser_->ChosenFiles());
  if (transfers.empty()) return;
  bool moving = move_->isChecked();
  bool replaceAll = false;
  for (const Transfer& transfer : transfers) {
    auto overwrite = platform::Overwrite::Refuse;
    if (platform::EntryExists(transfer.to) && !platform::SameFile(transfer.from, transfer.to)) {
      auto answer =
          replaceAll ? QMessageBox::YesToAll : AskReplace(transfer.to, transfers.size() > 1);
      if (answer == QMessageBox::Cancel) return browser_->Refresh();
      if (answer == QMessageBox::No) continue;
      replaceAll = answer == QMessageBox::YesToAll;
      overwrite = platform::Overwrite::Replace;
    }
    try {
      if (moving) {
        platform::MoveFile(transfer.from, transfer.to, overwrite);
      } else {
        platform::CopyFile(transfer.from, transfer.to, overwrite);
      }
    } catch (const platform::FileError& error) {
      browser_->Refresh();
      const char* failure = moving ? kMoveFailure : kCopyFailure;
      return ReportFailure(QString(failure).arg(Quoted(transfer.from), Quoted(transfer.to)), error);
    }
  }
  accept();
}

}  // namespace

void COPY(std::string_view folder, std::int32_t width, std::int32_t top) {
  CopyDialog(std::string(folder)).Run(top, width);
}

}  // namespace utilkit
