// The frame of the disk-job dialogs.
#include "platform/utilkit/job_dialog.h"

#include <QDialogButtonBox>
#include <QFormLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QVBoxLayout>

#include "platform/utilkit/labelled.h"
#include "platform/utilkit/placement.h"

namespace utilkit {

namespace {

// Low enough that the main window's status line, which names the job while
// the dialog is open, stays in sight below the frame at the usual top.
constexpr int kDialogHeight = 330;
const char* const kUnreadableNote = "This folder cannot be read (%1), so nothing is listed.";

}  // namespace

QString Quoted(const std::string& path) { return "\"" + Shown(path) + "\""; }

JobDialog::JobDialog(std::string_view title, const std::string& folder, FileChoice choice) {
  setWindowTitle(Shown(title));
  browser_ = new FolderBrowser(StartFolder(folder), choice, this);
  entries_ = new QFormLayout;
  note_ = new QLabel(this);
  note_->setObjectName("note");
  note_->setWordWrap(true);
  note_->setTextFormat(Qt::PlainText);
  layout_ = new QVBoxLayout(this);
  layout_->addWidget(browser_, 1);
  layout_->addLayout(entries_);
  layout_->addWidget(note_);
  browser_->onFolderShown = [this] {
    const std::string& error = browser_->ListingError();
    SetNote(error.empty() ? QString() : QString(kUnreadableNote).arg(Shown(error)));
  };
  browser_->onFolderShown();
}

bool JobDialog::Run(int top, int width) {
  // OK and Cancel come last, after the job's own controls, in the Tab order
  // as on the screen.
  auto* buttons = OkCancelButtons(this);
  layout_->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Act(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  PlaceDialog(this, top, width, kDialogHeight);
  return exec() == QDialog::Accepted;
}

void JobDialog::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter) {
    QDialog::keyPressEvent(event);
  } else if (browser_->HoldsFocus(focusWidget())) {
    browser_->OpenCurrentFolder();
  } else {
    Act();
  }
}

QLineEdit* JobDialog::AddEntry(const char* label, const char* objectName) {
  auto* entry = new QLineEdit(this);
  entry->setObjectName(objectName);
  entries_->addRow(LabelFor(entry, label), entry);
  return entry;
}

void JobDialog::SetNote(const QString& text) { note_->setText(text); }

bool JobDialog::Confirm(const QString& question) {
  QMessageBox box(QMessageBox::Question, windowTitle(), question,
                  QMessageBox::Yes | QMessageBox::No, this);
  box.setTextFormat(Qt::PlainText);
  box.setDefaultButton(QMessageBox::No);
  // Esc or closing the box gives something other than Yes and so counts as a refusal.
  return box.exec() == QMessageBox::Yes;
}

void JobDialog::ReportFailure(const QString& what, const platform::FileError& error) {
  SetNote(what + ": " + Shown(error.text));
}

// In folder "/home/a/", "b.txt" gives "/home/a/b.txt", while "/tmp/b.txt" stays as typed.
std::string JobDialog::EntryPath(const QLineEdit* entry) const {
  return TypedPath(browser_->Folder(), entry->text().toStdString());
}

}  // namespace utilkit
