// The file choice driven from the keyboard alone, on a temporary folder
// holding index files, other files and a sub-folder.
#include <QCheckBox>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/utilkit/utilkit.h"
#include "utilkit_dialog_driver.h"

namespace {

namespace fs = std::filesystem;
using utilkit_test::AnswerNextDialog;
using utilkit_test::FocusName;
using utilkit_test::Press;
using utilkit_test::Type;

constexpr int kWidth = 552;
constexpr int kTop = 42;
// With this flag a name must belong to an existing file; with 0 a new name is accepted as well.
constexpr std::int16_t kOpen = 1;

void Touch(const fs::path& path) { std::ofstream(path) << "x"; }

// Keeps the rows in their displayed order, so comparing the result checks the sorting as well as
// the content.
std::vector<std::string> Entries(QWidget* dialog, const char* list) {
  std::vector<std::string> texts;
  auto* widget = dialog->findChild<QListWidget*>(list);
  for (int row = 0; row < widget->count(); ++row) {
    texts.push_back(widget->item(row)->text().toStdString());
  }
  return texts;
}

// The same call serves entries and labels: findChild gives null when the named widget is of
// another type, and the label is tried next.
std::string Text(QWidget* dialog, const char* name) {
  if (auto* edit = dialog->findChild<QLineEdit*>(name)) return edit->text().toStdString();
  return dialog->findChild<QLabel*>(name)->text().toStdString();
}

// Each test sets chosenFolder_ as the starting folder and reads the choice back from it and from
// chosenName_. The tree has two matching files beside others that the filter must leave out.
class FileSelect : public testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(temporary_.isValid());
    folder_ = temporary_.path().toStdString() + "/";
    Touch(folder_ + "Folio.idx");
    Touch(folder_ + "notes.txt");
    // The capital extension must match the filter "idx", which therefore ignores case.
    Touch(folder_ + "other.IDX");
    Touch(folder_ + "idx");  // the extension alone is not a name ending in ".idx"
    // Its extension matches, but the leading dot hides it until everything is shown.
    Touch(folder_ + ".hidden.idx");
    fs::create_directory(folder_ + "sub");
    fs::create_directory(folder_ + ".config");
    Touch(folder_ + "sub/inner.idx");
    Touch(folder_ + "sub/readme");
  }

  // Calls the file choice on folder with the answer given.
  void Choose(std::function<void(QWidget*)> answer, std::int16_t flag = kOpen) {
    // The answer is queued first because FILESELECT blocks until the dialog closes. Checks on the
    // chosen values therefore belong after Choose, not inside the answer.
    AnswerNextDialog(std::move(answer));
    utilkit::FILESELECT(chosenFolder_, chosenName_, "FolioApp - Read", "idx", kWidth, kTop, flag);
  }

  QTemporaryDir temporary_;
  std::string folder_;
  std::string chosenFolder_;
  std::string chosenName_;
};

TEST_F(FileSelect, OffersTheIndexFilesAndChoosesOneByArrowAndEnter) {
  chosenFolder_ = folder_;
  Choose([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(dialog->windowTitle().toStdString(), "FolioApp - Read");
    EXPECT_EQ(dialog->pos(), QPoint(0, kTop));
    EXPECT_EQ(dialog->width(), kWidth);
    // ".." leads the folder list, and the hidden ".config" is left out.
    EXPECT_EQ(Entries(dialog, "folders"), (std::vector<std::string>{"..", "sub"}));
    EXPECT_EQ(Entries(dialog, "files"), (std::vector<std::string>{"Folio.idx", "other.IDX"}));
    EXPECT_EQ(FocusName(dialog), "files");
    // The first file is current at the start, so one step down reaches "other.IDX", and the name
    // entry follows it.
    Press(dialog, Qt::Key_Down);
    EXPECT_EQ(Text(dialog, "name"), "other.IDX");
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(chosenName_, "other.IDX");
  EXPECT_EQ(chosenFolder_, folder_);
}

TEST_F(FileSelect, ShowsEveryFileAndHiddenEntryWhenAskedFromTheKeyboard) {
  chosenFolder_ = folder_;
  Choose([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    // Tab runs from files to the check box, and Backtab from files to folders and then to the name
    // entry. The tests steer by this order, so changing it breaks several of them.
    Press(dialog, Qt::Key_Tab);  // from the files to the check box
    ASSERT_EQ(FocusName(dialog), "showAll");
    Press(dialog, Qt::Key_Space);
    EXPECT_TRUE(dialog->findChild<QCheckBox*>("showAll")->isChecked());
    EXPECT_EQ(Entries(dialog, "folders"), (std::vector<std::string>{"..", ".config", "sub"}));
    EXPECT_EQ(Entries(dialog, "files"), (std::vector<std::string>{".hidden.idx", "Folio.idx", "idx",
                                                                  "notes.txt", "other.IDX"}));
    // The check box keeps the focus after Space, so the list must be entered again before End and
    // Up can move its row.
    Press(dialog, Qt::Key_Backtab);
    ASSERT_EQ(FocusName(dialog), "files");
    Press(dialog, Qt::Key_End);
    // End lands on "other.IDX", the last of five, and Up on "notes.txt": a file without the index
    // extension can be chosen once it is shown.
    Press(dialog, Qt::Key_Up);
    Press(dialog, Qt::Key_Enter);
  });
  EXPECT_EQ(chosenName_, "notes.txt");
}

TEST_F(FileSelect, EntersASubFolderGoesBackUpAndChoosesInsideIt) {
  chosenFolder_ = folder_;
  Choose([this](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Press(dialog, Qt::Key_Backtab);  // from the files to the folders
    ASSERT_EQ(FocusName(dialog), "folders");
    // The folder list starts on "..", so one step down is "sub".
    Press(dialog, Qt::Key_Down);
    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(Text(dialog, "folderPath"), folder_ + "sub/");
    EXPECT_EQ(Entries(dialog, "files"), std::vector<std::string>{"inner.idx"});
    Press(dialog, Qt::Key_Return);  // ".." is the current folder entry
    EXPECT_EQ(Text(dialog, "folderPath"), folder_);
    // Going up makes the folder just left the current entry, not "..". That is why the next Return
    // goes back into "sub" without an arrow key.
    EXPECT_EQ(dialog->findChild<QListWidget*>("folders")->currentItem()->text(), "sub");
    Press(dialog, Qt::Key_Return);
    EXPECT_EQ(Text(dialog, "folderPath"), folder_ + "sub/");
    Press(dialog, Qt::Key_Tab);
    ASSERT_EQ(FocusName(dialog), "files");
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(chosenName_, "inner.idx");
  EXPECT_EQ(chosenFolder_, folder_ + "sub/");
}

TEST_F(FileSelect, EscapeGivesNoNameAndLeavesTheFolderAsItWas) {
  // The second path is deliberately roundabout: Escape must hand back the same text, not a tidied
  // "sub/".
  for (std::string given : {folder_, folder_ + "sub/../sub"}) {
    chosenFolder_ = given;
    // An old name must be cleared on Escape, as the empty name is how the caller learns that
    // nothing was chosen.
    chosenName_ = "left over";
    Choose([](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr);
      Press(dialog, Qt::Key_Down);
      Press(dialog, Qt::Key_Escape);
    });
    EXPECT_EQ(chosenName_, "");
    EXPECT_EQ(chosenFolder_, given);
  }
}

TEST_F(FileSelect, TypedNamesAndPathsAreTakenWholeAndAMissingFileIsRefused) {
  chosenFolder_ = folder_;
  Choose([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Press(dialog, Qt::Key_Backtab);  // from the files over the folders to the name
    Press(dialog, Qt::Key_Backtab);
    ASSERT_EQ(FocusName(dialog), "name");
    Press(dialog, Qt::Key_A, Qt::ControlModifier);
    Type(dialog, "missing.idx");
    Press(dialog, Qt::Key_Return);
    EXPECT_TRUE(dialog->isVisible());
    EXPECT_EQ(Text(dialog, "note"), "There is no file \"missing.idx\" here.");
    // The refused name is still in the entry, which keeps the focus, so it is selected to be typed
    // over.
    Press(dialog, Qt::Key_A, Qt::ControlModifier);
    // A typed path is split at its last slash: "inner.idx" becomes the name, and the folder part
    // is joined to the current folder with the "./" step removed.
    Type(dialog, "sub/./inner.idx");
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(chosenName_, "inner.idx");
  EXPECT_EQ(chosenFolder_, folder_ + "sub/");

  // Without the open flag a new name is a choice too; a folder typed opens.
  chosenFolder_ = folder_;
  Choose(
      [this](QWidget* dialog) {
        ASSERT_NE(dialog, nullptr);
        Press(dialog, Qt::Key_Backtab);
        Press(dialog, Qt::Key_Backtab);
        Press(dialog, Qt::Key_A, Qt::ControlModifier);
        // An absolute path to a folder is followed, not joined to the current folder, and Return
        // opens it instead of ending the dialog.
        Type(dialog, QString::fromStdString(folder_ + "sub"));
        Press(dialog, Qt::Key_Return);
        EXPECT_EQ(Text(dialog, "folderPath"), folder_ + "sub/");
        EXPECT_EQ(Text(dialog, "name"), "inner.idx");  // the entry follows the current file
        // Opening the folder left the focus in the name entry, so this selects the offered
        // "inner.idx" for replacing.
        Press(dialog, Qt::Key_A, Qt::ControlModifier);
        Type(dialog, "new.idx");
        Press(dialog, Qt::Key_Return);
      },
      0);
  EXPECT_EQ(chosenName_, "new.idx");
  EXPECT_EQ(chosenFolder_, folder_ + "sub/");
}

// Synthetic Alt keys reach the shortcuts on the offscreen platform only; on
// X11 they lack the key codes that shortcuts are matched by.
TEST_F(FileSelect, AltKeysReachTheEntryTheListsAndTheCheckBox) {
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "needs offscreen keys";
  chosenFolder_ = folder_;
  Choose([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    const std::pair<Qt::Key, const char*> keys[] = {
        {Qt::Key_N, "name"}, {Qt::Key_D, "folders"}, {Qt::Key_F, "files"}};
    for (auto [key, widget] : keys) {
      Press(dialog, key, Qt::AltModifier);
      EXPECT_EQ(FocusName(dialog), widget);
    }
    Press(dialog, Qt::Key_A, Qt::AltModifier);  // a button's access key clicks it a moment later
    auto* showAll = dialog->findChild<QCheckBox*>("showAll");
    // The click arrives through the event loop, so this keeps processing events until the box is
    // checked, for one second at most.
    EXPECT_TRUE(QTest::qWaitFor([showAll] { return showAll->isChecked(); }, 1000));
    // The two index files plus ".hidden.idx", "idx" and "notes.txt".
    EXPECT_EQ(Entries(dialog, "files").size(), 5u);
    Press(dialog, Qt::Key_Escape);
  });
}

TEST_F(FileSelect, LongPathsAndNamesComeBackUncut) {
  std::string deep = folder_;
  // Four folders of 90 letters and a slash add 364 characters.
  for (int level = 0; level < 4; ++level) deep += std::string(90, 'a' + level) + "/";
  fs::create_directories(deep);
  // 244 characters, within the usual limit of 255 bytes for one name. With the 364 above that
  // makes 608, so the total passes 600 even before the temporary folder's own path.
  std::string longName = std::string(240, 'n') + ".idx";
  Touch(deep + longName);
  ASSERT_GT((deep + longName).size(), 600u);

  chosenFolder_ = deep;
  Choose([&](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(Text(dialog, "folderPath"), deep);
    EXPECT_EQ(Entries(dialog, "files"), std::vector<std::string>{longName});
    EXPECT_EQ(Text(dialog, "name"), longName);
    Press(dialog, Qt::Key_Return);
  });
  EXPECT_EQ(chosenName_, longName);
  EXPECT_EQ(chosenFolder_, deep);
}

TEST_F(FileSelect, AFolderThatCannotBeReadListsNothingAndSaysSo) {
  // "gone" was never created, which makes the listing fail.
  chosenFolder_ = folder_ + "gone/";
  Choose([this](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    // ".." is offered even here, so the keyboard still has a way out.
    EXPECT_EQ(Entries(dialog, "folders"), std::vector<std::string>{".."});
    EXPECT_TRUE(Entries(dialog, "files").empty());
    EXPECT_NE(Text(dialog, "note").find("cannot be read"), std::string::npos);
    // With no files to choose from, the focus starts on the folders and Return acts on ".." at
    // once.
    EXPECT_EQ(FocusName(dialog), "folders");
    Press(dialog, Qt::Key_Return);  // up to a folder that can be read
    EXPECT_EQ(Text(dialog, "folderPath"), folder_);
    EXPECT_EQ(Text(dialog, "note"), "");
    Press(dialog, Qt::Key_Escape);
  });
  EXPECT_EQ(chosenName_, "");
}

}  // namespace
