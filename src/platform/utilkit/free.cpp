// Free Space: the drives, each with its letter, mount point and what is
// mounted there; the chosen one's free bytes go back as decimal text.
#include <QDialog>
#include <QDialogButtonBox>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QVBoxLayout>
#include <algorithm>
#include <string>
#include <vector>

#include "platform/drives.h"
#include "platform/files.h"
#include "platform/utilkit/focus_list.h"
#include "platform/utilkit/labelled.h"
#include "platform/utilkit/listing.h"
#include "platform/utilkit/placement.h"
#include "platform/utilkit/utilkit.h"

namespace utilkit {

namespace {

constexpr std::int16_t kNoDrive = -1;
// Larger amounts are cut to this, so the text handed back has at most 15 digits.
constexpr std::uint64_t kMostBytesShown = 999'999'999'999'999;  // 15 digits
constexpr int kDialogHeight = 260;
const char* const kDrivesLabel = "&Drives:";
const char* const kNoDrivesNote = "No drive is mounted.";
const char* const kUnknownSpaceNote = "The free space of %1 cannot be told: %2";

// Gives, for example, "C:  /   (ext4, /dev/sda1)".
QString DriveLine(const platform::Drive& drive) {
  return QString("%1:  %2   (%3, %4)")
      .arg(QChar(drive.letter))
      .arg(utilkit::Shown(drive.mountPoint))
      .arg(utilkit::Shown(drive.type))
      .arg(utilkit::Shown(drive.device));
}

// Row n of the list stands for drives_[n], so the list must stay unsorted and the vector unchanged
// once filled.
class FreeSpaceDialog : public QDialog {
 public:
  FreeSpaceDialog(std::vector<platform::Drive> drives, char offered);
  // Stays nullptr until Choose has read the free space. It points into drives_, so it is valid
  // only while the dialog lives.
  const platform::Drive* Chosen() const { return chosen_; }
  std::uint64_t Bytes() const { return bytes_; }

 protected:
  // Enter chooses the current drive wherever it reaches the dialog; other keys, such as Esc, keep
  // QDialog's handling.
  void keyPressEvent(QKeyEvent* event) override {
    bool enter = event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter;
    enter ? Choose() : QDialog::keyPressEvent(event);
  }

 private:
  void Choose();

  std::vector<platform::Drive> drives_;
  const platform::Drive* chosen_ = nullptr;
  std::uint64_t bytes_ = 0;
  QListWidget* list_;
  QLabel* note_;
};

FreeSpaceDialog::FreeSpaceDialog(std::vector<platform::Drive> drives, char offered)
    : drives_(std::move(drives)) {
  list_ = new FocusList(this);
  list_->setObjectName("drives");
  QLabel* label = utilkit::LabelFor(list_, kDrivesLabel);
  note_ = new QLabel(this);
  note_->setObjectName("note");
  note_->setWordWrap(true);
  note_->setTextFormat(Qt::PlainText);
  QDialogButtonBox* buttons = utilkit::OkCancelButtons(this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(label);
  layout->addWidget(list_, 1);
  layout->addWidget(note_);
  layout->addWidget(buttons);
  connect(buttons, &QDialogButtonBox::accepted, this, [this] { Choose(); });
  connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
  connect(list_, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });

  int current = 0;
  for (const platform::Drive& drive : drives_) {
    // The count is the row about to be added, so the offered drive becomes current. If no letter
    // matches, the first drive does.
    if (drive.letter == offered) current = list_->count();
    list_->addItem(DriveLine(drive));
  }
  list_->setCurrentRow(current);
  if (drives_.empty()) note_->setText(kNoDrivesNote);
  list_->setFocus();
}

// OK, Enter and a double click all come here. The dialog closes only once the free space is known;
// on failure it stays open with the reason, and another drive can be tried.
void FreeSpaceDialog::Choose() {
  int row = list_->currentRow();
  // With no drives the current row is -1, and OK does nothing.
  if (row < 0 || row >= static_cast<int>(drives_.size())) return;
  const platform::Drive& drive = drives_[static_cast<std::size_t>(row)];
  try {
    bytes_ = platform::FreeBytes(drive.mountPoint);
  } catch (const platform::FileError& error) {
    // Both values go in with one arg() call, so a "%2" inside the mount point is not taken for a
    // place to fill.
    note_->setText(QString(kUnknownSpaceNote)
                       .arg(utilkit::Shown(drive.mountPoint), utilkit::Shown(error.text)));
    return;
  }
  chosen_ = &drive;
  accept();
}

}  // namespace

// text serves both ways: it comes in as the window title and goes out as the number of free bytes.
// On Cancel it is left as it was and -1 is returned; otherwise the result is the drive letter's
// character code, 67 for 'C'.
std::int16_t FREE(std::string& text, std::int32_t width, std::int32_t top, std::int32_t letter,
                  std::int16_t /*flag*/) {
  FreeSpaceDialog dialog(platform::MountedDrives(), static_cast<char>(letter));
  dialog.setWindowTitle(utilkit::Shown(std::string_view(text)));
  utilkit::PlaceDialog(&dialog, top, width, kDialogHeight);
  if (dialog.exec() != QDialog::Accepted || dialog.Chosen() == nullptr) return kNoDrive;
  // 1,000,000,000,000,000 bytes, a 16-digit number, goes back as "999999999999999".
  text = std::to_string(std::min(dialog.Bytes(), kMostBytesShown));
  return static_cast<std::int16_t>(dialog.Chosen()->letter);
}

}  // namespace utilkit
