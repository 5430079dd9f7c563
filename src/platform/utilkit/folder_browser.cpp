// The folder browser that the disk-job dialogs share.
#include "platform/utilkit/folder_browser.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>

#include "platform/utilkit/focus_list.h"
#include "platform/utilkit/labelled.h"

namespace utilkit {

namespace {

// Role for the name's raw bytes; NameOf reads them back, so paths are not built from the display
// text.
constexpr int kNameBytesRole = Qt::UserRole;
const char* const kParentEntry = "..";
const char* const kFolderLabel = "Folder:";
const char* const kFoldersLabel = "Fol&ders:";  // Alt+O belongs to OK, Alt+C to Cancel
const char* const kFilesLabel = "&Files:";

QListWidget* MakeList(QWidget* parent, const char* objectName) {
  auto* list = new FocusList(parent);
  list->setObjectName(objectName);
  list->setTextElideMode(Qt::ElideNone);
  return list;
}

void AddItem(QListWidget* list, const std::string& name) {
  auto* item = new QListWidgetItem(Shown(name), list);
  item->setData(kNameBytesRole, QByteArray::fromStdString(name));
  item->setToolTip(item->text());
}

}  // namespace

// The item must not be null; callers test for that first.
std::string NameOf(const QListWidgetItem* item) {
  return item->data(kNameBytesRole).toByteArray().toStdString();
}

// With FileChoice::None the file list is not made and files_ stays nullptr, so code that uses it
// has to test it. The folder side takes grid columns 0 and 1, the files column 2.
FolderBrowser::FolderBrowser(const std::string& folder, FileChoice choice, QWidget* parent)
    : QWidget(parent) {
  // Made in the order of the Tab chain.
  folderPath_ = new QLineEdit(this);
  folderPath_->setObjectName("folderPath");
  folderPath_->setReadOnly(true);
  folders_ = MakeList(this, "folders");
  auto* layout = new QGridLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->addWidget(LabelFor(folderPath_, kFolderLabel), 0, 0);
  layout->addWidget(folderPath_, 0, 1);
  layout->addWidget(LabelFor(folders_, kFoldersLabel), 1, 0, 1, 2);
  layout->addWidget(folders_, 2, 0, 1, 2);
  if (choice != FileChoice::None) {
    files_ = MakeList(this, "files");
    files_->setSelectionMode(choice == FileChoice::Several ? QAbstractItemView::ExtendedSelection
                                                           : QAbstractItemView::SingleSelection);
    layout->addWidget(LabelFor(files_, kFilesLabel), 1, 2);
    layout->addWidget(files_, 2, 2);
    // Reports an empty name when no file is current, for instance while the list is being cleared.
    connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
      if (onFileCurrent) onFileCurrent(item ? NameOf(item) : std::string());
    });
  }
  connect(folders_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenFolderItem(item); });
  // Runs before the owner can have set onFolderShown or onFileCurrent, so neither is called for
  // the first folder. An owner that needs the call makes it itself, as JobDialog does.
  ShowFolder(folder);
}

// Goes through the rows rather than asking for the selected items, which keeps the names in list
// order.
std::vector<std::string> FolderBrowser::ChosenFiles() const {
  std::vector<std::string> names;
  if (files_ == nullptr) return names;
  for (int row = 0; row < files_->count(); ++row) {
    if (files_->item(row)->isSelected()) names.push_back(NameOf(files_->item(row)));
  }
  return names;
}

// Reads the folder afresh on each call, which is what Refresh relies on. Without a matching
// current name, the first row is marked.
void FolderBrowser::ShowFolder(const std::string& folder, const std::string& current) {
  folder_ = folder;
  folderPath_->setText(Shown(folder_));
  folderPath_->setToolTip(Shown(folder_));
  Listing listing = ListFolder(folder_);
  folders_->clear();
  if (folder_ != "/") AddItem(folders_, kParentEntry);
  int currentRow = 0;
  for (const std::string& name : listing.folders) {
    // The count is the row this name gets next: after ".." and "lib" it is 2.
    if (name == current) currentRow = folders_->count();
    AddItem(folders_, name);
  }
  folders_->setCurrentRow(currentRow);
  if (files_ != nullptr) {
    files_->clear();
    for (const std::string& name : listing.files) AddItem(files_, name);
    if (files_->count() > 0) files_->setCurrentRow(0);
  }
  // Must be set before the callback, since JobDialog's handler reads ListingError() to write its
  // note.
  error_ = listing.error;
  if (onFolderShown) onFolderShown();
}

void FolderBrowser::OpenCurrentFolder() { OpenFolderItem(folders_->currentItem()); }

void FolderBrowser::OpenFolderItem(const QListWidgetItem* item) {
  if (item == nullptr) return;
  // Copied out before ShowFolder clears the list and deletes the item.
  std::string name = NameOf(item);
  if (name == kParentEntry) {
    // Worked out while folder_ is still the old folder, so that the parent's list can mark where
    // the user came from.
    std::string left = LastFolderName(folder_);
    ShowFolder(ParentFolder(folder_), left);
  } else {
    ShowFolder(folder_ + name + "/");
  }
}

}  // namespace utilkit
