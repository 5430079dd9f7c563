// The file choice: the folder's path, its sub-folders, its files (by default
// only those with the extension asked for), a name entry, OK and Cancel.
// Names and paths keep the file system's own bytes from the listing back to
// the caller, so nothing is cut or changed on the way.
#include <QCheckBox>
#include <QDialog>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include "platform/utilkit/focus_list.h"
#include "platform/utilkit/labelled.h"
#include "platform/utilkit/listing.h"
#include "platform/utilkit/placement.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

namespace fs = std::filesystem;

constexpr int kDialogHeight = 360;
constexpr std::int16_t kOpenFlag = 1;  // the file chosen must exist
// Role under which an item keeps its name as raw bytes. The item's text is only the form for
// display, so code that needs the real name reads this role and not text().
constexpr int kNameBytesRole = Qt::UserRole;
// Counted on the displayed text: 32 characters get no tooltip, 33 do.
constexpr int kToolTipFromLength = 32;  // longer names also show whole in a tooltip

const char* const kFolderLabel = "Folder:";
const char* const kNameLabel = "&Name:";
const char* const kFoldersLabel = "Fol&ders:";  // Alt+O belongs to OK, Alt+C to Cancel
const char* const kFilesLabel = "&Files:";
const char* const kShowAllLabel = "Show &all files";
const char* const kParentEntry = "..";
const char* const kUnreadableNote = "This folder cannot be read (%1), so nothing is listed.";
const char* const kNoSuchFileNote = "There is no file \"%1\" here.";
const char* const kNoNameNote = "Choose a file, or type its name.";

// The extension comes without its dot: "txt" takes "A.TXT" but not "atxt". An empty extension
// takes every name.
bool HasExtension(const std::string& name, const QString& extension) {
  return extension.isEmpty() || Shown(name).endsWith("." + extension, Qt::CaseInsensitive);
}

// ShowFolder reads a folder into listing_, and FillLists filters that into the two lists. A choice
// ends in accept() with folder_ and chosenName_ as the result. Sub-folder names are appended
// straight to folder_, so it has to end in a slash.
class FileChoiceDialog : public QDialog {
 public:
  FileChoiceDialog(const std::string& folder, std::string_view extension, bool mustExist);
  const std::string& ChosenFolder() const { return folder_; }
  const std::string& ChosenName() const { return chosenName_; }

 protected:
  // Enter acts on the list that holds the focus, and on the entry otherwise.
  void keyPressEvent(QKeyEvent* event) override;

 private:
  // current names the sub-folder to mark in the folder list; left empty, the first row is marked.
  void ShowFolder(const std::string& folder, const std::string& current = {});
  void FillLists(const std::string& currentFolder);
  void OpenFolderItem(const QListWidgetItem* item);
  void ChooseFileItem(const QListWidgetItem* item);
  void AcceptEntry();
  void AddItem(QListWidget* list, const std::string& name);

  std::string folder_;
  std::string chosenName_;
  std::string listedName_;  // the bytes of the file the entry was filled with
  // Kept after reading so that the "show all" box can filter again without another read of the
  // folder.
  Listing listing_;
  QString extension_;
  bool mustExist_;
  QLineEdit* folderPath_;
  QLineEdit* name_;
  QListWidget* folders_;
  QListWidget* files_;
  QCheckBox* showAll_;
  QLabel* note_;
};

// Long names are never shortened with dots; the list scrolls sideways instead.
QListWidget* MakeList(QWidget* parent, const char* objectName) {
  auto* list = new FocusList(parent);
  list->setObjectName(objectName);
  list->setTextElideMode(Qt::ElideNone);
  list->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
  return list;
}

FileChoiceDialog::FileChoiceDialog(const std::string& folder, std::string_view extension,
                                   bool mustExist)
    : extension_(QString::fromUtf8(extension.data(), static_cast<qsizetype>(extension.size()))),
      mustExist_(mustExist) {
  // Made in the order of the Tab chain.
  folderPath_ = new QLineEdit(this);
  folderPath_->setObjectName("folderPath");
  folderPath_->setReadOnly(true);
  name_ = new QLineEdit(this);
  name_->setObjectName("name");
  folders_ = MakeList(this, "folders");
  files_ = MakeList(this, "files");
  showAll_ = new QCheckBox(kShowAllLabel, this);
  showAll_->setObjectName("showAll");
  QDialogButtonBox* buttons = utilkit::OkCancelButtons(this);
  note_ = new QLabel(this);
  note_->setObjectName("note");
  note_->setWordWrap(true);
  // Names and system messages end up in this label; as plain text, a "<" in them is not taken for
  // markup.
  note_->setTextFormat(Qt::PlainText);

  auto* paths = new QFormLayout;
  paths->addRow(utilkit::LabelFor(folderPath_, kFolderLabel), folderPath_);
  paths->addRow(utilkit::LabelFor(name_, kNameLabel), name_);
  auto* lists = new QGridLayout;
  QLabel* foldersLabel = utilkit::LabelFor(folders_, kFoldersLabel);
  QLabel* filesLabel = utilkit::LabelFor(files_, kFilesLabel);
  lists->addWidget(foldersLabel, 0, 0);
  lists->addWidget(filesLabel, 0, 1);
  lists->addWidget(folders_, 1, 0);
  lists->addWidget(files_, 1, 1);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(paths);
  layout->addLayout(lists, 1);
  layout->addWidget(showAll_);
  layout->addWidget(note_);
  layout->addWidget(buttons);

  connect(buttons, &QDialogButtonBox::accepted, this, [this] { AcceptEntry(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  // Filters the listing already held; with no folder named, the folder list goes back to its first
  // row.
  connect(showAll_, &QCheckBox::toggled, this, [this] { FillLists({}); });
  connect(folders_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { OpenFolderItem(item); });
  connect(files_, &QListWidget::itemDoubleClicked, this,
          [this](QListWidgetItem* item) { ChooseFileItem(item); });
  // Keeps the entry in step with the list: the bytes go to listedName_ and the display text to the
  // entry, and AcceptEntry compares the two later. With no current item, as when the list is
  // cleared, both become empty.
  connect(files_, &QListWidget::currentItemChanged, this, [this](QListWidgetItem* item) {
    listedName_ = item ? item->data(kNameBytesRole).toByteArray().toStdString() : std::string();
    name_->setText(item ? item->text() : QString());
  });

  // Has to follow the connections above: filling the file list makes its first file current, and
  // only the connected handler puts that name in the entry.
  ShowFolder(folder);
  if (files_->count() > 0) {
    files_->setFocus();
  } else {
    folders_->setFocus();
  }
}

// Enter is kept from QDialog, which would press the default button whichever list had the focus.
// Other keys, Esc among them, take the usual way.
void FileChoiceDialog::keyPressEvent(QKeyEvent* event) {
  bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
  if (!enter) {
    QDialog::keyPressEvent(event);
    return;
  }
  if (focusWidget() == folders_) {
    OpenFolderItem(folders_->currentItem());
  } else if (focusWidget() == files_) {
    ChooseFileItem(files_->currentItem());
  } else {
    AcceptEntry();
  }
}

// The folder becomes the current one even if it cannot be read; ".." is still offered below the
// root, so the user can leave again. The note is set on each call, which also removes one left
// from an earlier mistake.
void FileChoiceDialog::ShowFolder(const std::string& folder, const std::string& current) {
  folder_ = folder;
  folderPath_->setText(Shown(folder_));
  folderPath_->setToolTip(Shown(folder_));
  listing_ = ListFolder(folder_);
  FillLists(current);
  note_->setText(listing_.error.empty() ? QString()
                                        : QString(kUnreadableNote).arg(Shown(listing_.error)));
}

void FileChoiceDialog::AddItem(QListWidget* list, const std::string& name) {
  auto* item = new QListWidgetItem(Shown(name), list);
  item->setData(kNameBytesRole, QByteArray::fromStdString(name));
  if (item->text().size() > kToolTipFromLength) item->setToolTip(item->text());
}

// Refills both lists from the listing; the folder list's current entry is
// the named folder when there is one.
void FileChoiceDialog::FillLists(const std::string& currentFolder) {
  bool all = showAll_->isChecked();
  folders_->clear();
  // The root has no parent to go to.
  if (folder_ != "/") AddItem(folders_, kParentEntry);
  int currentRow = 0;
  for (const std::string& name : listing_.folders) {
    if (IsHidden(name) && !all) continue;
    // The count before adding is the row the entry is about to get: with ".." and "lib" already
    // in, "src" gets row 2. A hidden folder that was skipped above cannot match, and row 0 stays
    // current.
    if (name == currentFolder) currentRow = folders_->count();
    AddItem(folders_, name);
  }
  folders_->setCurrentRow(currentRow);
  files_->clear();
  for (const std::string& name : listing_.files) {
    // The box lifts both filters at once, the one on hidden names and the one on the extension.
    if (!all && (IsHidden(name) || !HasExtension(name, extension_))) continue;
    AddItem(files_, name);
  }
  // Making the first file current also writes its name into the entry, through the handler set up
  // in the constructor. In an empty list this selects nothing.
  files_->setCurrentRow(0);
}

void FileChoiceDialog::OpenFolderItem(const QListWidgetItem* item) {
  if (item == nullptr) return;
  // A copy, because ShowFolder clears the list and so deletes the item.
  std::string name = item->data(kNameBytesRole).toByteArray().toStdString();
  if (name == kParentEntry) {
    // Taken before ShowFolder replaces folder_; it marks the folder just left in the parent's
    // list.
    std::string left = LastFolderName(folder_);
    ShowFolder(ParentFolder(folder_), left);
  } else {
    // From "/data/", the entry "in" leads to "/data/in/"; the closing slash keeps the next step
    // down valid.
    ShowFolder(folder_ + name + "/");
  }
}

// A listed file is taken by its own bytes and skips AcceptEntry's checks; the folder returned is
// the one shown.
void FileChoiceDialog::ChooseFileItem(const QListWidgetItem* item) {
  if (item == nullptr) return;
  chosenName_ = item->data(kNameBytesRole).toByteArray().toStdString();
  accept();
}

// The entry may name a file here, a folder to open, or a path, relative to
// this folder or from the root.
void FileChoiceDialog::AcceptEntry() {
  QString typed = name_->text();
  // This return also keeps text.front() below from meeting an empty string.
  if (typed.isEmpty()) {
    note_->setText(kNoNameNote);
    return;
  }
  // If the entry still shows the listed name, its original bytes are used, since the display text
  // may not convert back to them.
  std::string text = typed == Shown(listedName_) ? listedName_ : typed.toStdString();
  // In "/data/", "in/a.txt" becomes "/data/in/a.txt", while "/tmp/a.txt" is taken as it stands.
  fs::path path = text.front() == '/' ? fs::path(text) : fs::path(folder_) / text;
  std::error_code error;
  // With an error code the test does not throw; a path that cannot be examined counts as no folder
  // and goes on to the checks below.
  if (fs::is_directory(path, error)) {
    // Cleared by hand because the list's handler stays silent when there was no current file and
    // the new folder has none either; the typed folder name would then remain.
    name_->clear();
    ShowFolder(FolderText(path.string()));
    return;
  }
  std::string name = path.filename().string();
  bool missing = !fs::exists(path, error);
  // A path such as "none/" has an empty file name and is refused even when new files are allowed.
  // A file that is merely missing is refused only with mustExist_.
  if (name.empty() || name == "." || name == ".." || (mustExist_ && missing)) {
    note_->setText(QString(kNoSuchFileNote).arg(typed));
    return;
  }
  // The typed path may lead out of the folder shown, so the folder is taken from the path:
  // "in/a.txt" typed in "/data/" gives back the folder "/data/in" and the name "a.txt".
  folder_ = FolderText(path.parent_path().string());
  chosenName_ = name;
  accept();
}

}  // namespace

// On OK, folder and name are both replaced. On Cancel, folder keeps its value and name comes back
// empty, which is how the caller can tell. The name passed in is not offered in the dialog.
void FILESELECT(std::string& folder, std::string& name, std::string_view title,
                std::string_view defaultExtension, std::int32_t width, std::int32_t top,
                std::int16_t flag) {
  FileChoiceDialog dialog(StartFolder(folder), defaultExtension, flag == kOpenFlag);
  dialog.setWindowTitle(QString::fromUtf8(title.data(), static_cast<qsizetype>(title.size())));
  utilkit::PlaceDialog(&dialog, top, width, kDialogHeight);
  if (dialog.exec() == QDialog::Accepted) {
    folder = dialog.ChosenFolder();
    name = dialog.ChosenName();
  } else {
    name.clear();
  }
}

}  // namespace utilkit
