// What the disk-job dialogs share: a folder browser, the job's own
// controls, a note that tells what went wrong, OK and Cancel (Alt+O and
// Alt+C), in this order on the screen and in the Tab order. Enter opens
// the folder when the folder list has the focus and runs the job
// otherwise; Esc cancels. A job that fails keeps the dialog open, with the
// system's reason in the note; a job done closes it.
#pragma once

#include <QDialog>
#include <string>

#include "platform/files.h"
#include "platform/utilkit/folder_browser.h"

class QFormLayout;
class QKeyEvent;
class QLabel;
class QLineEdit;
class QVBoxLayout;

namespace utilkit {

class JobDialog : public QDialog {
 public:
  JobDialog(std::string_view title, const std::string& folder, FileChoice choice);

  // Places the dialog and runs it; true when the job was done.
  bool Run(int top, int width);

 protected:
  // OK or Enter: the job itself.
  virtual void Act() = 0;
  void keyPressEvent(QKeyEvent* event) override;

  // An entry on a row of its own under the browser, for the job's input.
  QLineEdit* AddEntry(const char* label, const char* objectName);
  void SetNote(const QString& text);
  // Asks a Yes/No question; No is the default, and only Yes says yes.
  bool Confirm(const QString& question);
  // The note for a failure: what was tried, and the system's reason.
  void ReportFailure(const QString& what, const platform::FileError& error);
  // The entry's text as a path: from the root or inside the folder shown.
  std::string EntryPath(const QLineEdit* entry) const;

  FolderBrowser* browser_;
  QFormLayout* entries_;
  QLabel* note_;

 private:
  QVBoxLayout* layout_;
};

// A name or path for the user, in quotes.
QString Quoted(const std::string& path);

}  // namespace utilkit
