// The program's windows on whatever window system runs the tests (Qt's
// offscreen platform, X11 and Weston through on_display.sh): each form and
// the list window holds every control whole, in the size its frame leaves
// or, where the program may not place its windows (Wayland), in the size a
// classic X11 frame leaves; each window opened while the main window exists stands
// over it (but the help viewer, which lives beside the program), and each
// choice list is its popup; every window carries the program's icon; and a
// message box is as wide as its caption needs.
#include <gtest/gtest.h>

#include <QApplication>
#include <QDialog>
#include <QFontDatabase>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QMessageBox>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QWindow>
#include <cstdlib>
#include <functional>

#include "platform/dialogs.h"
#include "platform/help.h"
#include "platform/listwindow.h"
#include "platform/qt/help/help_viewer.h"
#include "platform/qt/registry.h"
#include "platform/utilkit/utilkit.h"
#include "platform/window.h"
#include "program_window.h"
#include "qt_fixture.h"
#include "resources/resources.h"
#include "screens/itemform.h"
#include "shell/state.h"
#include "store/store.h"

inline void PrintTo(const QSize& size, std::ostream* out) {
  *out << size.width() << " x " << size.height();
}

namespace {

// Under Wayland no program places its windows or knows their frames. What
// the tests expect follows the window system the run was started on, as
// it told Qt (on_display.sh sets "wayland" or "xcb", gui_main.cpp
// "offscreen" when nothing is set), never the program's own reading of the
// platform Qt reports.
bool WindowSystemPlacesWindows() {
  return qEnvironmentVariable("QT_QPA_PLATFORM") != QLatin1String("wayland");
}

// How far a frame may lie from its size in the program's pixels: none at
// a whole scale; at a fractional one (as the run was told, QT_SCALE_FACTOR)
// a pixel, since the window manager frames in device pixels and Qt rounds
// the frame it reports back from where the window stands, which a loaded
// machine's late configure events change.
int FrameSlack() {
  bool given = false;
  const double scale = qEnvironmentVariable("QT_SCALE_FACTOR").toDouble(&given);
  return given && scale != static_cast<int>(scale) ? 1 : 0;
}

bool FrameIsNear(QSize frame, QSize wanted) {
  return std::abs(frame.width() - wanted.width()) <= FrameSlack() &&
         std::abs(frame.height() - wanted.height()) <= FrameSlack();
}

// Every widget inside the window that shows lies inside its client area.
void ExpectEveryControlInside(QWidget* window) {
  const QRect client = window->rect();
  for (QWidget* control : window->findChildren<QWidget*>()) {
    if (!control->isVisibleTo(window)) continue;
    const QRect where(control->mapTo(window, QPoint(0, 0)), control->size());
    EXPECT_TRUE(client.contains(where))
        << control->metaObject()->className() << " at " << where.x() << "," << where.y() << " "
        << where.width() << "x" << where.height() << " outside " << client.width() << "x"
        << client.height();
  }
}

using qt_test::WhenModal;
using qt_test::WhenPopup;

class ProgramWindowsTest : public testing::Test {
 protected:
  void SetUp() override {
    main_ = qt_test::MakeProgramMainWindow(qt_test::Toolbar::With);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
    RefreshClientArea();
    g_store = IndexStore(10);
    g_store.AppendItem(
        ComposeItem("Title", "Author", "Category", "Source", "  12", "Comment", "Somebody"));
  }
  void TearDown() override {
    for (platform::WindowHandle* form : {&g_shell.viewForm, &g_shell.editForm}) {
      if (*form != platform::kNoWindow) CloseForm(*form);
    }
    if (g_shell.mainWindow != platform::kNoWindow) platform::DestroyWindow(g_shell.mainWindow);
    g_shell.mainWindow = platform::kNoWindow;
  }

  static QWidget* Widget(platform::WindowHandle window) { return platform::qt::WidgetOf(window); }

  QWidget* main_ = nullptr;
};

struct WindowCase {
  const char* name;
  std::function<platform::WindowHandle()> open;
  QSize frame;
  QSize classicClient;  // inside openbox's frame: a 20-pixel caption, 1-pixel border
};

std::vector<WindowCase> ProgramWindows() {
  const int height = g_shell.mainWindowHeight;
  return {
      {"view form",
       [] {
         ShowViewForm(1, "View [Item]");
         return g_shell.viewForm;
       },
       {552, 400},
       {550, 379}},
      {"edit form, Input",
       [] {
         g_shell.commandWord = "Input";
         ShowEditForm(EditMode::Input, 2);
         return g_shell.editForm;
       },
       {480, 260},
       {478, 239}},
      {"edit form, Modify",
       [] {
         g_shell.commandWord = "Modify";
         ShowEditForm(EditMode::Modify, 1);
         return g_shell.editForm;
       },
       {480, 260},
       {478, 239}},
      {"list window",
       [height] {
         return platform::CreateListWindow(platform::ListWindowSpec{
             "View", platform::Rect{0, 0, 640, height}, g_shell.mainWindow});
       },
       {640, height},
       {638, height - 21}},
  };
}

void Close(platform::WindowHandle window) {
  if (window == g_shell.viewForm || window == g_shell.editForm) {
    CloseForm(window);
  } else {
    platform::DestroyWindow(window);
  }
}

TEST_F(ProgramWindowsTest, EachWindowHoldsEveryControlWholeInTheSizeItsFrameLeaves) {
  for (const WindowCase& c : ProgramWindows()) {
    SCOPED_TRACE(c.name);
    platform::WindowHandle handle = c.open();
    QWidget* window = Widget(handle);
    ASSERT_NE(window, nullptr);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window));
    if (WindowSystemPlacesWindows()) {
      // The window manager tells its frame a moment after it maps the window.
      qt_test::Eventually([&] { return FrameIsNear(window->frameGeometry().size(), c.frame); });
      EXPECT_PRED2(FrameIsNear, window->frameGeometry().size(), c.frame);
    } else {
      EXPECT_EQ(window->size(), c.classicClient);
    }
    ExpectEveryControlInside(window);
    Close(handle);
  }
}

TEST_F(ProgramWindowsTest, EachWindowStandsOverTheMainWindow) {
  QWindow* main = main_->windowHandle();
  for (const WindowCase& c : ProgramWindows()) {
    SCOPED_TRACE(c.name);
    platform::WindowHandle handle = c.open();
    ASSERT_NE(Widget(handle), nullptr);
    EXPECT_EQ(Widget(handle)->windowHandle()->transientParent(), main);
    Close(handle);
  }
}

// The windows of other kinds that open while the main window is there: a
// message box, a dialog of the utility library and the help viewer, each
// handed to look at while it shows.
enum class OtherWindow { MessageBox, UtilityDialog, HelpViewer };

void LookAtTheOtherWindows(const std::function<void(OtherWindow kind, QWidget* window)>& look) {
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    look(OtherWindow::MessageBox, box);
    box->reject();
  });
  platform::ShowMessageBox(g_shell.mainWindow, "FolioApp - Clear", "Clear all data?",
                           platform::MessageButtons::YesNo, platform::MessageIcon::Question);
  WhenModal<QDialog>([&](QDialog* dialog) {
    look(OtherWindow::UtilityDialog, dialog);
    dialog->reject();
  });
  std::string answer;
  utilkit::INPUT_STRING("Find", "Enter text to find", "", answer, 64, 552, 100);
  platform::ShowHelpFile(g_shell.mainWindow, FOLIOSET_MANUAL, platform::HelpPage::Contents);
  QWidget* viewer = platform::qt::HelpViewerWindow();
  ASSERT_NE(viewer, nullptr);
  look(OtherWindow::HelpViewer, viewer);
  viewer->close();
}

TEST_F(ProgramWindowsTest, DialogsStandOverTheMainWindowOnceItExists) {
  QWindow* main = main_->windowHandle();
  int looked = 0;
  LookAtTheOtherWindows([&](OtherWindow kind, QWidget* window) {
    ++looked;
    // The utility library's dialogs know nothing of the program's windows;
    // the help viewer lives beside the program, stacked as any other window.
    QWindow* wanted = kind == OtherWindow::HelpViewer ? nullptr : main;
    EXPECT_EQ(window->windowHandle()->transientParent(), wanted) << static_cast<int>(kind);
  });
  EXPECT_EQ(looked, 3);

  // Before the main window, at start-up, a box stands alone.
  platform::DestroyWindow(g_shell.mainWindow);
  g_shell.mainWindow = platform::kNoWindow;
  QWindow* startupParent = main;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    startupParent = box->windowHandle()->transientParent();
    box->reject();
  });
  platform::ShowMessageBox(platform::kNoWindow, "FolioApp", "FolioApp works best with a mouse!",
                           platform::MessageButtons::Ok, platform::MessageIcon::Information);
  EXPECT_EQ(startupParent, nullptr) << "a box of start-up";
}

// Find's "SEND TO" list opens just as its text prompt closes, when no
// window holds the focus: the list is the main window's popup all the
// same, and not a window of its own (which Wayland would make of a popup
// without a parent).
TEST_F(ProgramWindowsTest, AChoiceListIsThePopupOfTheMainWindowAsADialogCloses) {
  QWindow* main = main_->windowHandle();
  WhenModal<QDialog>([](QDialog* dialog) { dialog->accept(); });
  std::string answer;
  utilkit::INPUT_STRING("Find", "Enter Title (*=ALL)", "Zoo", answer, 64, 552, 100);
  QWidget* parent = nullptr;
  QWindow* transientParent = nullptr;
  WhenPopup([&](QMenu* menu) {
    parent = menu->parentWidget();
    transientParent = menu->windowHandle()->transientParent();
    menu->close();
  });
  EXPECT_EQ(platform::ShowPopupChoice({"SEND TO", "-", "&Screen", "&Printer"}, {100, 120}), 0);
  EXPECT_EQ(parent, main_);
  EXPECT_EQ(transientParent, main);
}

// The program's icon as a window carries it, in the drawing of one pixel a
// pixel.
QImage IconOf(const QWidget* window, QSize size) {
  return window->windowIcon().pixmap(size, 1.0).toImage().convertToFormat(QImage::Format_RGB32);
}

TEST_F(ProgramWindowsTest, EveryWindowCarriesTheProgramsIcon) {
  const QImage icon = QPixmap(resources::IconPicture(kProgramIcon).normal)
                          .toImage()
                          .convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(icon.isNull());
  EXPECT_EQ(IconOf(main_, icon.size()), icon) << "the main window";
  for (const WindowCase& c : ProgramWindows()) {
    SCOPED_TRACE(c.name);
    platform::WindowHandle handle = c.open();
    ASSERT_NE(Widget(handle), nullptr);
    EXPECT_EQ(IconOf(Widget(handle), icon.size()), icon);
    Close(handle);
  }
  int looked = 0;
  LookAtTheOtherWindows([&](OtherWindow kind, QWidget* window) {
    ++looked;
    EXPECT_EQ(IconOf(window, icon.size()), icon) << static_cast<int>(kind);
  });
  EXPECT_EQ(looked, 3);

  // Before the main window, at start-up, a box carries it too.
  platform::DestroyWindow(g_shell.mainWindow);
  g_shell.mainWindow = platform::kNoWindow;
  QImage inTheBox;
  WhenModal<QMessageBox>([&](QMessageBox* box) {
    inTheBox = IconOf(box, icon.size());
    box->reject();
  });
  platform::ShowMessageBox(platform::kNoWindow, "FolioApp", "FolioApp works best with a mouse!",
                           platform::MessageButtons::Ok, platform::MessageIcon::Information);
  EXPECT_EQ(inTheBox, icon) << "a box of start-up";
}

// Each dialog the program or its utility library opens over the main
// window: the caption it has, and how to open it (it returns once the
// dialog is closed).
struct DialogCase {
  const char* caption;
  std::function<void()> open;
};

std::vector<DialogCase> ProgramDialogs(const std::string& folder) {
  return {
      {"FolioApp - Read",
       [] {
         platform::ShowMessageBox(g_shell.mainWindow, "FolioApp - Read", "OK",
                                  platform::MessageButtons::Ok, platform::MessageIcon::Information);
       }},
      {"About Folioset for Windows v1.11",
       [] {
         platform::ShowAboutBox(g_shell.mainWindow, "Folioset for Windows v1.11",
                                "[Max Titles: 10000]", {});
       }},
      {"Write As [Index]",
       [folder] {
         platform::SaveDialogSpec request{
             "Write As [Index]", folder, "Folio.idx", "idx", {{"Index-file", "*.idx"}}};
         platform::ShowSaveDialog(g_shell.mainWindow, request);
       }},
      {"Check value", [] { utilkit::CHK_VALU(1, 10, "eleven"); }},
      {"Read [Index]",
       [folder] {
         std::string in = folder, name;
         utilkit::FILESELECT(in, name, "Read [Index]", "idx", 552, 100, 1);
       }},
      {"Make", [folder] { utilkit::MAKE(folder, 552, 100); }},
      {"Free",
       [] {
         std::string text = "Free";
         utilkit::FREE(text, 552, 100, 'C', 0);
       }},
      {"Dir",
       [folder] {
         std::string in = folder;
         utilkit::DIR(in, 552, 100, 0);
       }},
  };
}

TEST_F(ProgramWindowsTest, EveryDialogAndTheMeterStandOverTheMainWindow) {
  QWindow* main = main_->windowHandle();
  QTemporaryDir folder;
  ASSERT_TRUE(folder.isValid());
  for (const DialogCase& c : ProgramDialogs(folder.path().toStdString() + "/")) {
    SCOPED_TRACE(c.caption);
    QWindow* parent = nullptr;
    bool opened = false;
    WhenModal<QDialog>([&](QDialog* dialog) {
      opened = true;
      parent = dialog->windowHandle()->transientParent();
      dialog->reject();
    });
    c.open();
    EXPECT_TRUE(opened);
    EXPECT_EQ(parent, main);
  }

  // The progress meter takes no focus and is not modal, but stands over
  // the main window all the same.
  constexpr platform::Rgb kBlack{0, 0, 0}, kWhite{255, 255, 255};
  utilkit::METER(100, 100, 300, 60, kBlack, kWhite, kBlack, 0, "Checking");
  QWidget* meter = nullptr;
  for (QWidget* window : QApplication::topLevelWidgets()) {
    if (window != main_ && window->isVisible() && window->windowType() == Qt::Tool) meter = window;
  }
  ASSERT_NE(meter, nullptr);
  EXPECT_EQ(meter->windowHandle()->transientParent(), main) << "the progress meter";
  utilkit::METER(100, 100, 300, 60, kBlack, kWhite, kBlack, 100, "Checking");
}

TEST_F(ProgramWindowsTest, EachBoxIsAsWideAsItsCaptionNeeds) {
  const QFontMetrics title(QFontDatabase::systemFont(QFontDatabase::TitleFont));
  // Beside the caption, the window menu's icon and three buttons.
  constexpr int kRoomBesideCaption = 100;
  auto messageBox = [](const char* caption) {
    return [caption] {
      platform::ShowMessageBox(g_shell.mainWindow, caption, "OK", platform::MessageButtons::Ok,
                               platform::MessageIcon::Information);
    };
  };
  const DialogCase boxes[] = {
      {"FolioApp - Read", messageBox("FolioApp - Read")},
      {"FolioApp", messageBox("FolioApp")},
      {"FolioApp - Write As [Index]", messageBox("FolioApp - Write As [Index]")},
      {"About Folioset for Windows v1.11",
       [] { platform::ShowAboutBox(g_shell.mainWindow, "Folioset for Windows v1.11", "", {}); }},
  };
  for (const DialogCase& c : boxes) {
    SCOPED_TRACE(c.caption);
    int width = 0;
    QString shownCaption;
    // The width the box keeps once the window system has shown it.
    WhenModal<QDialog>([&](QDialog* box) {
      EXPECT_TRUE(QTest::qWaitForWindowExposed(box));
      width = box->width();
      shownCaption = box->windowTitle();
      box->accept();
    });
    c.open();
    EXPECT_EQ(shownCaption, c.caption);
    EXPECT_GE(width, title.horizontalAdvance(c.caption) + kRoomBesideCaption);
  }
}

}  // namespace
