// Pictures and text at the screen's scale, as the screen shows them: at a
// scale of 1 the pictures as drawn and text without antialiasing; at 2 the
// pictures from their doubled drawings (not the others enlarged pixel by
// pixel), the icon likewise, the push-button faces and the canvas at the
// device's resolution, and text antialiased. The tests run at 1 with the
// others, and again with QT_SCALE_FACTOR set.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QDialog>
#include <QImage>
#include <QLabel>
#include <QPixmap>
#include <QTest>
#include <QToolButton>
#include <set>

#include "platform/canvas.h"
#include "platform/dialogs.h"
#include "platform/qt/canvas/canvas.h"
#include "platform/qt/registry.h"
#include "platform/window.h"
#include "program_window.h"
#include "qt_fixture.h"
#include "resources/resources.h"
#include "screens/itemform.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

using qt_test::WhenModal;

constexpr int kToolbarImage = 24;

QImage Rgb(const QImage& image) { return image.convertToFormat(QImage::Format_RGB32); }
QImage Rgb(platform::XpmImage xpm) { return Rgb(QPixmap(xpm).toImage()); }

QImage Grabbed(QWidget* widget) { return Rgb(widget->grab().toImage()); }

// The image enlarged by repeating each pixel factor times each way.
QImage PixelsRepeated(const QImage& image, int factor) {
  return image.scaled(image.size() * factor, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

// Whether small appears, pixel for pixel, somewhere in big.
bool Contains(const QImage& big, const QImage& small) {
  for (int top = 0; top + small.height() <= big.height(); ++top) {
    for (int left = 0; left + small.width() <= big.width(); ++left) {
      if (big.copy(left, top, small.width(), small.height()) == small) return true;
    }
  }
  return false;
}

// Whether the image could be one of half the size with each pixel repeated
// twice each way: every aligned square of four pixels has one colour.
bool IsPixelsDoubled(const QImage& image) {
  for (int y = 0; y + 1 < image.height(); y += 2) {
    for (int x = 0; x + 1 < image.width(); x += 2) {
      QRgb corner = image.pixel(x, y);
      if (image.pixel(x + 1, y) != corner || image.pixel(x, y + 1) != corner ||
          image.pixel(x + 1, y + 1) != corner)
        return false;
    }
  }
  return true;
}

std::set<QRgb> Colours(const QImage& image) {
  std::set<QRgb> found;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) found.insert(image.pixel(x, y));
  }
  return found;
}

class ScreenScaleTest : public testing::Test {
 protected:
  void SetUp() override {
    main_ = qt_test::MakeProgramMainWindow(qt_test::Toolbar::With);
    ASSERT_TRUE(QTest::qWaitForWindowExposed(main_));
    RefreshClientArea();
    ratio_ = main_->devicePixelRatioF();
    g_store = IndexStore(10);
    g_store.AppendItem(ComposeItem("Title", "", "", "", "", "", ""));
  }
  void TearDown() override {
    for (platform::WindowHandle* form : {&g_shell.viewForm, &g_shell.editForm}) {
      if (*form != platform::kNoWindow) CloseForm(*form);
    }
    platform::DestroyWindow(g_shell.mainWindow);
    g_shell.mainWindow = platform::kNoWindow;
  }

  bool Doubled() const { return ratio_ == 2.0; }

  // A word in black on white on the main window's canvas, as the screen
  // shows it.
  QImage TextOnTheCanvas() const {
    const platform::Rect box{10, 60, 210, 100};
    platform::FillRect(g_shell.mainWindow, box, platform::Rgb{255, 255, 255});
    platform::DrawText(g_shell.mainWindow, box, "Folioset", platform::Font{"Arial", -24, 700},
                       platform::TextStyle{{0, 0, 0}, {255, 255, 255}});
    return Grabbed(platform::qt::CanvasOf(g_shell.mainWindow))
        .copy(QRect(QPoint(box.left, box.top) * ratio_, QSize(box.Width(), box.Height()) * ratio_));
  }

  static QAbstractButton* ButtonAt(platform::WindowHandle form, QPoint place) {
    for (auto* button : platform::qt::WidgetOf(form)->findChildren<QAbstractButton*>()) {
      if (button->pos() == place) return button;
    }
    return nullptr;
  }

  QWidget* main_ = nullptr;
  qreal ratio_ = 1.0;
};

TEST_F(ScreenScaleTest, ToolbarPicturesComeFromTheDrawingForTheScale) {
  const platform::Picture strip = resources::BitmapPicture("BITMAP_1");
  const QImage normal = Rgb(strip.normal), doubled = Rgb(strip.doubled);
  QWidget* toolbar = main_->findChild<QWidget*>("toolbar");
  ASSERT_NE(toolbar, nullptr);
  QList<QToolButton*> buttons = toolbar->findChildren<QToolButton*>();
  ASSERT_EQ(buttons.size(), 15);
  // The buttons stand in the strip's order, its last picture unused.
  for (int k = 0; k < buttons.size(); ++k) {
    SCOPED_TRACE(k);
    const QImage shown = Grabbed(buttons[k]);
    const QImage tile = normal.copy(k * kToolbarImage, 0, kToolbarImage, kToolbarImage);
    if (Doubled()) {
      const QImage fine =
          doubled.copy(2 * k * kToolbarImage, 0, 2 * kToolbarImage, 2 * kToolbarImage);
      EXPECT_TRUE(Contains(shown, fine));
      // A picture of upright rectangles alone is the same either way.
      if (fine != PixelsRepeated(tile, 2)) {
        EXPECT_FALSE(Contains(shown, PixelsRepeated(tile, 2)));
      }
    } else {
      EXPECT_TRUE(Contains(shown, tile));
    }
  }
}

TEST_F(ScreenScaleTest, PictureButtonsShowTheDrawingForTheScale) {
  ShowViewForm(1, "View [Item]");
  // PREV, NEXT, GOTO and EXIT, down the form's left edge.
  const struct {
    const char* bitmap;
    QPoint place;
  } kButtons[] = {{"BITMAP_3", {10, 160}},
                  {"BITMAP_5", {10, 200}},
                  {"BITMAP_7", {10, 240}},
                  {"BITMAP_9", {10, 280}}};
  for (const auto& button : kButtons) {
    SCOPED_TRACE(button.bitmap);
    QAbstractButton* shownButton = ButtonAt(g_shell.viewForm, button.place);
    ASSERT_NE(shownButton, nullptr);
    shownButton->clearFocus();  // Exit starts with the focus, drawn over its face
    const platform::Picture face = resources::BitmapPicture(button.bitmap);
    const QImage shown = Grabbed(shownButton);
    if (Doubled()) {
      EXPECT_EQ(shown, Rgb(face.doubled));
      EXPECT_NE(shown, PixelsRepeated(Rgb(face.normal), 2));
    } else {
      EXPECT_EQ(shown, Rgb(face.normal));
    }
  }
}

TEST_F(ScreenScaleTest, PushButtonFacesAndTheCanvasAreDrawnAtTheDevicesResolution) {
  // OK and Cancel on the Input form, Yes, No and Abort on the Modify form.
  const struct {
    const char* word;
    EditMode mode;
    QPoint place;
  } kFaces[] = {{"OK", EditMode::Input, {160, 160}},
                {"Cancel", EditMode::Input, {256, 160}},
                {"Yes", EditMode::Modify, {128, 160}},
                {"No", EditMode::Modify, {208, 160}},
                {"Abort", EditMode::Modify, {288, 160}}};
  for (const auto& c : kFaces) {
    SCOPED_TRACE(c.word);
    g_shell.commandWord = c.mode == EditMode::Input ? "Input" : "Modify";
    ShowEditForm(c.mode, 1);
    QAbstractButton* button = ButtonAt(g_shell.editForm, c.place);
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->accessibleName(), c.word);
    const QImage face = Grabbed(button);
    EXPECT_EQ(face.size(), QSize(64, 40) * ratio_);
    if (Doubled()) {
      EXPECT_FALSE(IsPixelsDoubled(face));
    }
    CloseForm(g_shell.editForm);
  }
  const QImage text = TextOnTheCanvas();
  if (Doubled()) {
    EXPECT_FALSE(IsPixelsDoubled(text));
  }
}

// The icon, as the window system is offered it and as the About box shows
// it: the doubled drawing where a pixel is two device pixels.
TEST_F(ScreenScaleTest, TheIconComesFromTheDrawingForTheScale) {
  const platform::Picture icon = resources::IconPicture("ICON_1");
  const QImage wanted = Rgb(Doubled() ? icon.doubled : icon.normal);
  constexpr QSize kIconSize(32, 32);
  EXPECT_EQ(Rgb(main_->windowIcon().pixmap(kIconSize, ratio_).toImage()), wanted)
      << "the main window's icon";

  QImage inTheBox;
  WhenModal<QDialog>([&](QDialog* dialog) {
    if (auto* label = dialog->findChild<QLabel*>("icon")) inTheBox = label->pixmap().toImage();
    dialog->reject();
  });
  platform::ShowAboutBox(g_shell.mainWindow, "Folioset", "", icon);
  EXPECT_EQ(Rgb(inTheBox), wanted) << "the About box's icon";
}

TEST_F(ScreenScaleTest, TextIsAntialiasedExactlyWhenTheScaleIsNot1) {
  const QImage text = TextOnTheCanvas();
  if (ratio_ == 1.0) {
    EXPECT_EQ(Colours(text), (std::set<QRgb>{qRgb(0, 0, 0), qRgb(255, 255, 255)}));
  } else {
    EXPECT_GT(Colours(text).size(), 2u) << "greys at the letters' edges";
  }
}

}  // namespace
