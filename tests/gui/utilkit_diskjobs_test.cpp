// The disk-job dialogs from the keyboard, on a temporary folder tree whose
// names hold blanks, quotes and non-ASCII letters.
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/utilkit/utilkit.h"
#include "utilkit_dialog_driver.h"

namespace {

namespace fs = std::filesystem;
using utilkit_test::AnswerNextDialog;
using utilkit_test::Press;
using utilkit_test::Type;

constexpr int kWidth = 552;
constexpr int kTop = 84;
const std::string kOdd = "it's \"odd\" \xC3\xA9t\xC3\xA9.txt";  // blanks, quotes, UTF-8

// The stream is a temporary, so the file is flushed and closed by the end of the statement and a
// dialog opened next sees its full text.
void Write(const std::string& path, const std::string& text) { std::ofstream(path) << text; }
// A file that cannot be opened reads as "", so comparing with a non-empty text also proves that
// the file exists.
std::string Read(const std::string& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// Answers the confirmation that the next key opens.
void AnswerBox(QMessageBox::StandardButton answer) {
  // Call this before the key that opens the box: that key press does not return until the box is
  // closed, and the timer set here fires inside the box's loop. If no box opens, the widget found
  // is the outer dialog or null, the cast gives null and the test fails.
  AnswerNextDialog([answer](QWidget* widget) {
    auto* box = qobject_cast<QMessageBox*>(widget);
    ASSERT_NE(box, nullptr);
    box->button(answer)->click();
  });
}

std::string Note(QWidget* dialog) {
  return dialog->findChild<QLabel*>("note")->text().toStdString();
}

// Keys go to the window and from there to the focus widget, so the entry must take the focus
// first. With everything selected, the first character typed replaces the old text.
void TypeInto(QWidget* dialog, const char* entry, const std::string& text) {
  auto* edit = dialog->findChild<QLineEdit*>(entry);
  edit->setFocus();
  edit->selectAll();
  Type(dialog, QString::fromStdString(text));
}

// Gives each test its own tree of two files and one empty sub-folder, removed with the fixture.
// folder_ ends in a slash, so names are appended to it directly.
class DiskJobs : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temporary_.isValid());
    folder_ = temporary_.path().toStdString() + "/";
    Write(folder_ + kOdd, "odd");
    Write(folder_ + "plain", "plain");
    fs::create_directory(folder_ + "sub folder");
  }
  QTemporaryDir temporary_;
  std::string folder_;
};

// The first run copies both files under their own names, which leaves the originals for the second
// run to move one of them.
TEST_F(DiskJobs, CopiesSeveralFilesIntoAFolderAndMovesOneToANewName) {
  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->pos(), QPoint(0, kTop));
    dialog->findChild<QListWidget*>("files")->setFocus();
    Press(dialog, Qt::Key_A, Qt::ControlModifier);  // every file
    // A relative target is taken from the folder shown, not from the process's working directory.
    // As it names an existing folder, the files land inside it.
    TypeInto(dialog, "target", "sub folder");
    Press(dialog, Qt::Key_Return);
  });
  utilkit::COPY(folder_, kWidth, kTop);
  EXPECT_EQ(Read(folder_ + "sub folder/" + kOdd), "odd");
  EXPECT_EQ(Read(folder_ + "sub folder/plain"), "plain");
  EXPECT_EQ(Read(folder_ + kOdd), "odd");

  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    dialog->findChild<QListWidget*>("files")->setCurrentRow(0);  // the odd name sorts first
    // This target does not exist yet, so its last part becomes the file's new name. The quotes and
    // the star must arrive literally, where a shell would give them a meaning.
    TypeInto(dialog, "target", "sub folder/moved '\"*");
    // The move control has to be worked before Return; otherwise the run would copy and the odd
    // name would still exist afterwards.
    dialog->findChild<QWidget*>("move")->setFocus();
    Press(dialog, Qt::Key_Space);
    Press(dialog, Qt::Key_Return);
  });
  utilkit::COPY(folder_, kWidth, kTop);
  EXPECT_FALSE(fs::exists(folder_ + kOdd));
  EXPECT_EQ(Read(folder_ + "sub folder/moved '\"*"), "odd");
}

TEST_F(DiskJobs, ACopyOntoATakenNameAsksAndNoKeepsIt) {
  Write(folder_ + "sub folder/plain", "older");
  // No comes first because it changes nothing: the target still holds "older" when the second pass
  // answers Yes and expects "plain".
  for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    AnswerNextDialog([answer](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      // Row 1 is "plain", the second of the two files, whose name is already taken in the
      // sub-folder.
      dialog->findChild<QListWidget*>("files")->setCurrentRow(1);
      TypeInto(dialog, "target", "sub folder/");
      AnswerBox(answer);
      Press(dialog, Qt::Key_Return);
    });
    utilkit::COPY(folder_, kWidth, kTop);
    EXPECT_EQ(Read(folder_ + "sub folder/plain"), answer == QMessageBox::Yes ? "plain" : "older");
  }
}

TEST_F(DiskJobs, DeletesOnlyOnceTheUserSaysYes) {
  for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    AnswerNextDialog([answer](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      // No list is given the focus first, so this also relies on the file list having it when the
      // dialog opens.
      Press(dialog, Qt::Key_A, Qt::ControlModifier);
      AnswerBox(answer);
      Press(dialog, Qt::Key_Return);
      // After No the dialog stays open, and KILL returns only once it is closed. Without Escape
      // the watchdog would close it after ten seconds and fail the test.
      if (answer == QMessageBox::No) Press(dialog, Qt::Key_Escape);
    });
    utilkit::KILL(folder_, kWidth, kTop);
    EXPECT_EQ(fs::exists(folder_ + kOdd), answer == QMessageBox::No);
    EXPECT_EQ(fs::exists(folder_ + "plain"), answer == QMessageBox::No);
  }
  // Selecting everything covers files only; the sub-folder outlives the delete.
  EXPECT_TRUE(fs::is_directory(folder_ + "sub folder"));
}

// The file to rename is the first one, so its name stands in the entry. After No, "plain" keeps
// its own text; after Yes it holds "odd" and the old name is gone.
TEST_F(DiskJobs, RenamingOntoATakenNameIsRefusedOrConfirmed) {
  for (auto answer : {QMessageBox::No, QMessageBox::Yes}) {
    AnswerNextDialog([answer](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      EXPECT_EQ(dialog->findChild<QLineEdit*>("newName")->text().toStdString(), kOdd);
      TypeInto(dialog, "newName", "plain");
      AnswerBox(answer);
      Press(dialog, Qt::Key_Return);
      if (answer == QMessageBox::No) Press(dialog, Qt::Key_Escape);
    });
    utilkit::RENAME(folder_, kWidth, kTop);
    EXPECT_EQ(Read(folder_ + "plain"), answer == QMessageBox::No ? "plain" : "odd");
  }
  EXPECT_FALSE(fs::exists(folder_ + kOdd));
}

// A name that is no UTF-8 shows with a stand-in for its odd byte; OK on
// the entry as it came leaves the file as it is, a new name renames it.
TEST_F(DiskJobs, RenameKeepsTheBytesOfANameThatIsNoUtf8WhileItsEntryIsUntouched) {
  for (const std::string name : {"caf\xE9.txt", "bad\xFFname.txt"}) {
    // A fresh folder for each name makes the odd file its only entry, so RENAME starts on it and
    // the count below is exact.
    QTemporaryDir own;
    const std::string folder = own.path().toStdString() + "/";
    Write(folder + name, "odd bytes");
    AnswerNextDialog([](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      // U+FFFD replaces the bad byte, so the original name cannot be rebuilt from the entry's
      // text; the dialog has to keep the bytes apart from what it shows.
      EXPECT_TRUE(dialog->findChild<QLineEdit*>("newName")->text().contains(QChar(0xFFFD)));
      Press(dialog, Qt::Key_Return);
    });
    utilkit::RENAME(folder, kWidth, kTop);
    EXPECT_EQ(Read(folder + name), "odd bytes") << "untouched entry: " << name;
    // One entry means the file was not renamed to, or doubled under, the name with the replacement
    // character.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1) << name;

    AnswerNextDialog([](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      TypeInto(dialog, "newName", "renamed.txt");
      Press(dialog, Qt::Key_Return);
    });
    utilkit::RENAME(folder, kWidth, kTop);
    EXPECT_EQ(Read(folder + "renamed.txt"), "odd bytes") << name;
    EXPECT_FALSE(fs::exists(folder + name)) << name;
  }
}

TEST_F(DiskJobs, MakingAFolderThatExistsShowsTheSystemsReason) {
  // One dialog serves both tries: the first Return is refused and leaves it open with the reason
  // in the note, the second makes the folder and closes it.
  AnswerNextDialog([this](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    TypeInto(dialog, "newFolder", "sub folder");
    Press(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Note(dialog), "\"" + folder_ + "sub folder\" was not made: File exists");
    TypeInto(dialog, "newFolder", "n\xC3\xA9w \"one\"");
    Press(dialog, Qt::Key_Return);
  });
  utilkit::MAKE(folder_, kWidth, kTop);
  EXPECT_TRUE(fs::is_directory(folder_ + "n\xC3\xA9w \"one\""));
}

TEST_F(DiskJobs, DirectoryChangesByBrowsingAndEscapeKeepsTheFolder) {
  std::string folder = folder_;
  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Press(dialog, Qt::Key_Escape);
  });
  // folder is both the starting point and the result, so after Escape it must still hold the text
  // passed in.
  utilkit::DIR(folder, kWidth, kTop, -1);
  EXPECT_EQ(folder, folder_);

  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Press(dialog, Qt::Key_Down);    // from ".." to "sub folder"
    Press(dialog, Qt::Key_Return);  // opens it
    // Return means two things here: in the list it opens the current folder, in the path entry it
    // accepts the folder shown. The focus must move before the second Return.
    dialog->findChild<QLineEdit*>("path")->setFocus();
    Press(dialog, Qt::Key_Return);
  });
  utilkit::DIR(folder, kWidth, kTop, -1);
  EXPECT_EQ(folder, folder_ + "sub folder/");

  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    // The name is looked up below "sub folder", where the last choice left off. The refusal keeps
    // the dialog open, and Escape then leaves that earlier choice in place.
    TypeInto(dialog, "path", "missing");
    Press(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    Press(dialog, Qt::Key_Escape);
  });
  utilkit::DIR(folder, kWidth, kTop, -1);
  EXPECT_EQ(folder, folder_ + "sub folder/");
}

TEST_F(DiskJobs, FreeSpaceOffersTheDrivesAndWritesTheChosenOnesBytes) {
  // text goes in as the window title and comes back as the number of free bytes; on Escape the
  // result is -1 and the title text is left alone.
  std::string text = "Disk Free Space";
  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle(), "Disk Free Space");
    EXPECT_GT(dialog->findChild<QListWidget*>("drives")->count(), 0);
    Press(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(utilkit::FREE(text, kWidth, kTop, 'A', -1), -1);
  EXPECT_EQ(text, "Disk Free Space");
  AnswerNextDialog([](QWidget* dialog) { Press(dialog, Qt::Key_Return); });
  EXPECT_EQ(utilkit::FREE(text, kWidth, kTop, 'A', -1), 'A');
  // Needed beside the digit check, since find_first_not_of gives npos for an empty text too.
  EXPECT_FALSE(text.empty());
  EXPECT_EQ(text.find_first_not_of("0123456789"), std::string::npos) << text;
}

}  // namespace
