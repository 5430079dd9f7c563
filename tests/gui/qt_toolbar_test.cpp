// The toolbar on the canvas: its place and size, the buttons' ids, images
// and separators, and tooltips asked of the program's hook.
#include <QHelpEvent>
#include <QToolButton>
#include <QToolTip>
#include <algorithm>
#include <string>

#include "platform/hooks.h"
#include "qt_fixture.h"

namespace {

using platform::EventKind;
using platform::ToolbarEntry;

// The program's 15 buttons use images 0 to 14, so the strip's last image belongs to no entry.
constexpr int kImageSize = 24;
constexpr int kImages = 16;

// A strip of 16 images, 24 pixels square, image k filled with colour k.
std::vector<std::string> StripText() {
  const char* const symbols = "abcdefghijklmnop";
  // XPM text: width, height, number of colours and characters a pixel, here "384 24 16 1". The 16
  // colour lines and 24 pixel rows must follow in that order, 41 strings in all.
  std::vector<std::string> lines{std::to_string(kImageSize * kImages) + " 24 16 1"};
  for (int k = 0; k < kImages; ++k) {
    char colour[8];
    // Seven characters and the closing null fill the buffer exactly. That holds while each part
    // stays within two hex digits: image 15 gives 240, 15, 100, or "#F00F64".
    std::snprintf(colour, sizeof colour, "#%02X%02X%02X", k * 16, 255 - k * 16, 100);
    lines.push_back(std::string(1, symbols[k]) + " c " + colour);
  }
  std::string row;
  for (int k = 0; k < kImages; ++k) row += std::string(kImageSize, symbols[k]);
  for (int y = 0; y < kImageSize; ++y) lines.push_back(row);
  return lines;
}

QRgb StripColour(int k) { return qRgb(k * 16, 255 - k * 16, 100); }

// The program's toolbar: separators at entries 0, 7, 12 and 14.
std::vector<ToolbarEntry> Entries() {
  std::vector<ToolbarEntry> entries;
  int button = 0;
  for (int group : {6, 4, 1, 4}) {
    entries.push_back({true, 0, 0});
    // The button number runs on across the groups and serves as image index too. The second
    // group's first button is entry 8, with image 6 and id 906.
    for (int i = 0; i < group; ++i, ++button) entries.push_back({false, button, 900 + button});
  }
  return entries;
}

std::string AskedTooltip(int buttonId) { return "tip " + std::to_string(buttonId); }
std::string NoTooltip(int) { return ""; }

class ToolbarTest : public qt_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    strip_ = StripText();
    // The pointers reach into strip_'s own strings, so they are taken once strip_ is complete, and
    // it must not change while lines_ is in use.
    for (const std::string& line : strip_) lines_.push_back(line.c_str());
    platform::CreateToolbar(handle_, 999, Entries(), {lines_.data()}, kImageSize);
    toolbar_ = Canvas()->findChild<QWidget*>("toolbar");
    ASSERT_NE(toolbar_, nullptr);
    buttons_ = toolbar_->findChildren<QToolButton*>();
    // Sorted from left to right, so that an index in the tests is a place on the screen whatever
    // order the children were made in.
    std::sort(buttons_.begin(), buttons_.end(),
              [](QWidget* a, QWidget* b) { return a->x() < b->x(); });
  }

  void TearDown() override {
    // The hook is set for the whole process, so a test's hook must not outlive it.
    platform::SetTooltipHook(nullptr);
    MainWindowTest::TearDown();
  }

  std::vector<std::string> strip_;
  std::vector<const char*> lines_;
  QWidget* toolbar_ = nullptr;
  QList<QToolButton*> buttons_;
};

TEST_F(ToolbarTest, StandsAtTheCanvasTopLeftSizedToItsButtons) {
  EXPECT_EQ(toolbar_->parentWidget(), Canvas());
  EXPECT_EQ(toolbar_->property("controlId").toInt(), 999);
  EXPECT_TRUE(toolbar_->isVisible());
  EXPECT_EQ(toolbar_->pos(), QPoint(0, 0));
  const QRect last = buttons_.back()->geometry();
  // QRect::right() is the last pixel inside, hence the 1 added: the bar ends where its last button
  // does.
  EXPECT_EQ(toolbar_->width(), last.right() + 1);
  EXPECT_EQ(toolbar_->height(), 36);  // the program's band: 24-pixel images plus 12
}

TEST_F(ToolbarTest, FifteenButtonsSendTheirIdsFromTheToolbar) {
  ASSERT_EQ(buttons_.size(), 15);
  for (int k = 0; k < 15; ++k) {
    SCOPED_TRACE(k);
    QTest::mouseClick(buttons_[k], Qt::LeftButton);
    auto events = Pending();
    // One event a click: a command sent twice, or none, fails at the button in question.
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0], qt_test::MakeEvent(EventKind::Command, handle_, 900 + k,
                                            platform::CommandSource::Toolbar));
  }
}

TEST_F(ToolbarTest, ButtonKShowsImageKMinusOne) {
  ASSERT_EQ(buttons_.size(), 15);
  for (int k = 0; k < 15; ++k) {
    SCOPED_TRACE(k);
    QImage image = buttons_[k]->icon().pixmap(kImageSize, kImageSize).toImage();
    // The test's name counts buttons from 1, the loop from 0. Each image is of one colour, so a
    // pixel at its middle tells which it is; the mask leaves alpha out.
    EXPECT_EQ(image.pixel(12, 12) & 0xFFFFFF, StripColour(k) & 0xFFFFFF);
  }
}

TEST_F(ToolbarTest, SeparatorsStandBeforeButtonsOneSevenElevenAndTwelve) {
  ASSERT_EQ(buttons_.size(), 15);
  std::vector<int> gapsBefore;
  int previousRight = 0;
  for (int k = 0; k < 15; ++k) {
    // Buttons that touch have x equal to previousRight. Starting from 0 lets the separator at the
    // bar's left edge count as a gap before button 1.
    if (buttons_[k]->x() > previousRight) gapsBefore.push_back(k + 1);
    previousRight = buttons_[k]->geometry().right() + 1;
  }
  EXPECT_EQ(gapsBefore, (std::vector<int>{1, 7, 11, 12}));
}

TEST_F(ToolbarTest, TooltipsComeFromTheHook) {
  platform::SetTooltipHook(AskedTooltip);
  QToolButton* sixth = buttons_[5];
  QHelpEvent help(QEvent::ToolTip, QPoint(5, 5), sixth->mapToGlobal(QPoint(5, 5)));
  QCoreApplication::sendEvent(sixth, &help);
  EXPECT_TRUE(QToolTip::isVisible());
  EXPECT_EQ(QToolTip::text(), "tip 905");

  platform::SetTooltipHook(NoTooltip);
  // The same event is sent again under the other hook. The tip need not vanish at once, so its
  // going is waited for.
  QCoreApplication::sendEvent(sixth, &help);
  EXPECT_TRUE(qt_test::Eventually([] { return !QToolTip::isVisible(); }));
}

}  // namespace
