// The library's dialogs as a screen reader and a keyboard user meet them:
// every control named by its visible label, Tab in the order of the
// screen with OK and Cancel last, Alt+O and Alt+C on OK and Cancel, and
// the meter a progress bar named by its caption.
#include <QAbstractButton>
#include <QAccessible>
#include <QLineEdit>
#include <QTemporaryDir>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "platform/utilkit/utilkit.h"
#include "screen_reader.h"
#include "utilkit_dialog_driver.h"

namespace {

namespace fs = std::filesystem;
using qt_test::Accessible;
using utilkit_test::AnswerNextDialog;
using utilkit_test::Press;
using utilkit_test::Type;

constexpr int kWidth = 552;
constexpr int kTop = 84;
// The roles that Controls() keeps; an object of another role, such as a label or a list's item, is
// left out of the comparison.
constexpr QAccessible::Role kEntry = QAccessible::EditableText, kList = QAccessible::List,
                            kButton = QAccessible::Button, kRadio = QAccessible::RadioButton,
                            kCheck = QAccessible::CheckBox;

class UtilkitAccess : public testing::Test {
 protected:
  // The path ends in a slash, so the tests append names to it directly. The file gives the "idx"
  // filter something to show, and "sub" is a folder to change to.
  void SetUp() override {
    ASSERT_TRUE(temporary_.isValid());
    folder_ = temporary_.path().toStdString() + "/";
    std::ofstream(folder_ + "Folio.idx") << "x";
    fs::create_directory(folder_ + "sub");
  }
  QTemporaryDir temporary_;
  std::string folder_;
};

// The controls a user acts on, in the order the dialog holds them.
std::vector<Accessible> Controls(QWidget* dialog) {
  std::vector<Accessible> controls;
  for (const Accessible& object : qt_test::Tree(dialog)) {
    for (QAccessible::Role role : {kEntry, kList, kButton, kRadio, kCheck}) {
      // The value is dropped on purpose: an entry may hold the temporary folder's path, which
      // differs from run to run. The roles are distinct, so an object is added at most once.
      if (object.role == role) controls.push_back({object.role, object.name, ""});
    }
  }
  return controls;
}

// The focus, and where each Tab takes it until it comes round again: a
// control by its object's name, a button by its text.
std::vector<std::string> TabRound(QWidget* dialog) {
  // A button without an object name reads as its raw text, mnemonic sign included, which is why
  // the tab lists say "&OK" where the accessible name is "OK".
  auto focused = [dialog] {
    QWidget* widget = dialog->focusWidget();
    if (widget == nullptr) return std::string();
    if (!widget->objectName().isEmpty()) return widget->objectName().toStdString();
    auto* button = qobject_cast<QAbstractButton*>(widget);
    return button != nullptr ? button->text().toStdString() : std::string("?");
  };
  std::vector<std::string> round{focused()};
  // The limit ends a round that never returns to its start. It then has 13 stops, more than any
  // list expected here, so the comparison fails instead of the test hanging. Stops are told apart
  // by name alone, so a second control named like the first would end the round early.
  for (int tab = 0; tab < 12; ++tab) {
    Press(dialog, Qt::Key_Tab);
    if (focused() == round.front()) break;
    round.push_back(focused());
  }
  return round;
}

// Parts shared by several dialogs. Their order counts, since the lists are compared element by
// element, and the values are empty to match what Controls() returns.
const std::vector<Accessible> kBrowser = {
    {kEntry, "Folder:", ""}, {kList, "Folders:", ""}, {kList, "Files:", ""}};
const std::vector<Accessible> kFolders = {{kEntry, "Folder:", ""}, {kList, "Folders:", ""}};
const std::vector<Accessible> kOkCancel = {{kButton, "OK", ""}, {kButton, "Cancel", ""}};

std::vector<Accessible> Joined(std::vector<std::vector<Accessible>> parts) {
  std::vector<Accessible> joined;
  for (const auto& part : parts) joined.insert(joined.end(), part.begin(), part.end());
  return joined;
}

TEST_F(UtilkitAccess, EveryDialogNamesItsControlsAndTabsInTheOrderOfTheScreen) {
  // The lambdas hold these by reference, so they must outlive the loop below. FILESELECT and DIR
  // get a copy of the path, which leaves folder_ as it was for the other cases.
  std::string folder = folder_, name, answer = "1", text = "Disk Free Space";
  struct Case {
    const char* title;
    std::function<void()> open;
    std::vector<Accessible> controls;
    std::vector<std::string> tabs;  // from the focus the dialog opens with
  };
  // Both lists of a case describe one ring, the tabs turned to begin at the first focus.
  // FILESELECT's controls run from Folder to Cancel, but it opens on the file list, so its round
  // goes files, showAll, OK, Cancel and only then folderPath, name and folders. In Copy/Move,
  // "move" is missing from the tabs because the two radio buttons share one stop, the checked one.
  const Case cases[] = {
      {"FolioApp - Read",
       [&] { utilkit::FILESELECT(folder, name, "FolioApp - Read", "idx", kWidth, kTop, 1); },
       Joined({{{kEntry, "Folder:", ""}, {kEntry, "Name:", ""}},
               {{kList, "Folders:", ""}, {kList, "Files:", ""}, {kCheck, "Show all files", ""}},
               kOkCancel}),
       {"files", "showAll", "&OK", "&Cancel", "folderPath", "name", "folders"}},
      {"View [Item]",
       [&] {
         utilkit::INPUT_STRING("View [Item]", "[between 1 - 3]", "Enter Starting Item #", answer, 4,
                               kWidth, kTop);
       },
       Joined({{{kEntry, "Enter Starting Item #", ""}}, kOkCancel}),
       {"entry", "&OK", "&Cancel"}},
      {"Disk Free Space",
       [&] { utilkit::FREE(text, kWidth, kTop, 'A', -1); },
       Joined({{{kList, "Drives:", ""}}, kOkCancel}),
       {"drives", "&OK", "&Cancel"}},
      {"Copy/Move File(s)",
       [&] { utilkit::COPY(folder_, kWidth, kTop); },
       Joined({kBrowser,
               {{kEntry, "To:", ""}, {kRadio, "Copy", ""}, {kRadio, "Move", ""}},
               kOkCancel}),
       {"files", "target", "copy", "&OK", "&Cancel", "folderPath", "folders"}},
      {"Kill File(s)",
       [&] { utilkit::KILL(folder_, kWidth, kTop); },
       Joined({kBrowser, kOkCancel}),
       {"files", "&OK", "&Cancel", "folderPath", "folders"}},
      {"ReName File",
       [&] { utilkit::RENAME(folder_, kWidth, kTop); },
       Joined({kBrowser, {{kEntry, "New name:", ""}}, kOkCancel}),
       {"files", "newName", "&OK", "&Cancel", "folderPath", "folders"}},
      {"Create a Folder",
       [&] { utilkit::MAKE(folder_, kWidth, kTop); },
       Joined({kFolders, {{kEntry, "New folder:", ""}}, kOkCancel}),
       {"newFolder", "&OK", "&Cancel", "folderPath", "folders"}},
      {"Directory [Change]",
       [&] { utilkit::DIR(folder, kWidth, kTop, -1); },
       Joined({kFolders, {{kEntry, "Change to:", ""}}, kOkCancel}),
       {"folders", "path", "&OK", "&Cancel", "folderPath"}},
  };
  for (const Case& c : cases) {
    // The answer is set up before the dialog opens, because the call in c.open() returns only when
    // the dialog has closed. An ASSERT in here leaves the lambda alone, and the loop goes on to
    // the next case.
    AnswerNextDialog([&c](QWidget* dialog) {
      ASSERT_NE(dialog, nullptr) << c.title;
      EXPECT_EQ(QAccessible::queryAccessibleInterface(dialog)->text(QAccessible::Name), c.title);
      EXPECT_EQ(Controls(dialog), c.controls) << c.title;
      EXPECT_EQ(TabRound(dialog), c.tabs) << c.title;
      // Leaving by Escape lets the call return without pressing OK, so Kill, Rename and the others
      // do not act on the folder the next case opens.
      Press(dialog, Qt::Key_Escape);
    });
    c.open();
  }
}

TEST_F(UtilkitAccess, TabFromTheFolderListReachesTheEntryBeforeOk) {
  std::string folder = folder_;
  AnswerNextDialog([this](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    // DIR opens with the focus in the folder list, and one Tab must lead to the path entry. Were
    // OK next, the typed path would not reach the entry and folder would not become "sub".
    Press(dialog, Qt::Key_Tab);
    // Selected whole, so that the typing replaces the path already there and is not added to it.
    dialog->findChild<QLineEdit*>("path")->selectAll();
    Type(dialog, QString::fromStdString(folder_ + "sub"));
    Press(dialog, Qt::Key_Return);
  });
  utilkit::DIR(folder, kWidth, kTop, -1);
  // The path was typed without a slash at its end; the library hands it back with one.
  EXPECT_EQ(folder, folder_ + "sub/") << "the typed folder, not the one the dialog opened in";
}

// Synthetic Alt keys reach the shortcuts on the offscreen platform only.
TEST_F(UtilkitAccess, AltOIsOkAndAltCIsCancel) {
  if (QGuiApplication::platformName() != "offscreen") GTEST_SKIP() << "needs offscreen keys";
  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    // MAKE opens with the focus in its "New folder:" entry, so the name can be typed without a Tab
    // first.
    Type(dialog, "made");
    Press(dialog, Qt::Key_O, Qt::AltModifier);
  });
  utilkit::MAKE(folder_, kWidth, kTop);
  // The next part depends on this folder: without "made" in the list, Down from ".." would land on
  // "sub".
  EXPECT_TRUE(QTest::qWaitFor([this] { return fs::is_directory(folder_ + "made"); }, 1000));

  std::string folder = folder_;
  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Press(dialog, Qt::Key_Down);    // from ".." to "made"
    Press(dialog, Qt::Key_Return);  // opens it
    // By now the dialog has moved into "made", so an unchanged folder shows that Alt+C discards
    // the move, not merely that nothing was chosen.
    Press(dialog, Qt::Key_C, Qt::AltModifier);
  });
  utilkit::DIR(folder, kWidth, kTop, -1);
  EXPECT_EQ(folder, folder_) << "Cancel keeps the folder";

  std::string answer = "7";
  AnswerNextDialog([](QWidget* dialog) {
    ASSERT_NE(dialog, nullptr);
    Press(dialog, Qt::Key_O, Qt::AltModifier);
  });
  // The entry has the focus here, so the untouched "7" also shows that Alt+O works as a shortcut
  // and types no letter. The result 1 stands for OK.
  EXPECT_EQ(
      utilkit::INPUT_STRING("Goto", "[between 1 - 9]", "Enter Item #", answer, 4, kWidth, kTop), 1);
  EXPECT_EQ(answer, "7");
}

QWidget* MeterWindow() {
  // The library hands out no pointer to its meter, so it is looked up by object name among the
  // top-level windows. Null means there is none, which the caller's ASSERT on the interface
  // catches.
  for (QWidget* widget : QApplication::topLevelWidgets()) {
    if (widget->objectName() == "utilkitMeter") return widget;
  }
  return nullptr;
}

// Only the percentage varies between calls; place, colours and caption stay the same, so a later
// call moves the meter already shown.
void CallMeter(int percent) {
  utilkit::METER(0, kTop, kWidth, 24, {128, 0, 0}, {192, 192, 192}, {0, 0, 255},
                 static_cast<std::int16_t>(percent), "Read/Verify ... FOLIO.IDX");
}

TEST(UtilkitMeterAccess, TheMeterIsAProgressBarNamedByItsCaptionWithItsPercentage) {
  // Listening starts before the meter exists and ends with the test, when the destructor takes the
  // handler away again.
  qt_test::Listener listener;
  CallMeter(0);
  QAccessibleInterface* meter = QAccessible::queryAccessibleInterface(MeterWindow());
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->role(), QAccessible::ProgressBar);
  EXPECT_EQ(meter->text(QAccessible::Name), "Read/Verify ... FOLIO.IDX");
  QAccessibleValueInterface* value = meter->valueInterface();
  ASSERT_NE(value, nullptr);
  EXPECT_EQ(value->minimumValue().toInt(), 0);
  EXPECT_EQ(value->maximumValue().toInt(), 100);
  EXPECT_EQ(value->currentValue().toInt(), 0);
  QTest::qWait(20);  // a frame on, the next value is painted at once
  CallMeter(40);
  // Read through the interface fetched at 0 percent: the second call must update the same object,
  // not put another in its place.
  EXPECT_EQ(value->currentValue().toInt(), 40);
  EXPECT_EQ(meter->text(QAccessible::Value), "40%");
  // Where the platform's accessibility could not be switched on, no events arrive; the values
  // checked above still hold the meter to its part.
  if (qt_test::Listener::Active()) {
    std::vector<qt_test::Heard> heard = qt_test::Listener::Of({QAccessible::ValueChanged});
    ASSERT_FALSE(heard.empty()) << "a reader hears the new percentage";
    EXPECT_EQ(heard.back().about.name, "Read/Verify ... FOLIO.IDX");
  }
  // Brings the meter to its end, so it is not left at 40 for whatever runs next. Neither meter nor
  // value is used after this call.
  CallMeter(100);
}

}  // namespace
