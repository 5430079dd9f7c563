// The folder browser of the disk-job dialogs: the folder's path, its
// sub-folders (".." first) and, where the job works on files, its files.
// Enter or a double click on a folder opens it; the dialog passes Enter on
// through OpenCurrentFolder.
#pragma once

#include <QListWidget>
#include <QWidget>
#include <functional>
#include <string>
#include <vector>

#include "platform/utilkit/listing.h"

class QLineEdit;

namespace utilkit {

enum class FileChoice { None, One, Several };

class FolderBrowser : public QWidget {
 public:
  FolderBrowser(const std::string& folder, FileChoice choice, QWidget* parent);

  const std::string& Folder() const { return folder_; }
  // Why the folder could not be listed; empty when it could.
  const std::string& ListingError() const { return error_; }
  // The chosen files' names, in the order of the list.
  std::vector<std::string> ChosenFiles() const;
  void ShowFolder(const std::string& folder, const std::string& current = {});
  // Lists the folder again, after a job changed it.
  void Refresh() { ShowFolder(folder_); }
  bool HoldsFocus(const QWidget* widget) const { return widget == folders_; }
  void OpenCurrentFolder();
  QListWidget* Folders() const { return folders_; }
  QListWidget* Files() const { return files_; }  // nullptr when the job takes no files

  std::function<void()> onFolderShown;                         // after every change of folder
  std::function<void(const std::string& name)> onFileCurrent;  // the current file's name

 private:
  void OpenFolderItem(const QListWidgetItem* item);

  std::string folder_;
  std::string error_;
  QLineEdit* folderPath_;
  QListWidget* folders_;
  QListWidget* files_ = nullptr;
};

// The bytes of a name as the list holds them.
std::string NameOf(const QListWidgetItem* item);

}  // namespace utilkit
