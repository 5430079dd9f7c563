// Drawing on the main window's canvas, read back from what the canvas
// paints: rectangles, lines without their end point, and text in its
// colour, alignment, cut and prefix rule; and the fonts the texts use.
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <set>
#include <utility>

#include "canvas_cases.h"
#include "platform/canvas.h"
#include "platform/qt/fonts.h"
#include "qt_fixture.h"

namespace {

using platform::Align;
using platform::Font;
using platform::Point;
using platform::Rect;
using platform::Rgb;
using platform::TextStyle;

// Draws through the platform's calls, takes what the canvas shows back as an image and compares it
// pixel by pixel. The CanvasTest fixture first paints the whole client area white, so Ink can take
// every other colour as drawn and PixelsOf can collect the pixels of one colour. Tests that run
// several cases paint white again before each, or the pixels of the last case would count in the
// next. The font tests at the end use no window: they compare the faces, weights and heights that
// the platform's fonts resolve to.
constexpr Rgb kWhite{255, 255, 255};
constexpr Rgb kBlack{0, 0, 0};
constexpr Rgb kRed{255, 0, 0};
constexpr Rgb kBlue{0, 0, 255};
constexpr Rgb kLightGrey{192, 192, 192};
const Font kStatusFont{"Arial", 14, 400};

// qRgb sets the alpha to 255, so a pixel compares equal only when it is fully opaque as well as of
// the right colour.
QRgb Q(Rgb colour) { return qRgb(colour.r, colour.g, colour.b); }

// The smallest rectangle holding every pixel that is not the background.
QRect Ink(const QImage& image, QRgb background) {
  // A default QRect is null, and uniting with it gives the other rectangle unchanged. The first
  // pixel found thus sets the position, and an image of background alone returns an empty
  // rectangle.
  QRect ink;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) != background) ink |= QRect(x, y, 1, 1);
    }
  }
  return ink;
}

// Only exact matches count, so a blended shade is left out. The set has its own order, so expected
// pixels can be listed in the direction a line is drawn.
std::set<std::pair<int, int>> PixelsOf(const QImage& image, QRgb colour) {
  std::set<std::pair<int, int>> pixels;
  for (int y = 0; y < image.height(); ++y) {
    for (int x = 0; x < image.width(); ++x) {
      if (image.pixel(x, y) == colour) pixels.insert({x, y});
    }
  }
  return pixels;
}

class CanvasTest : public qt_test::MainWindowTest {
 protected:
  void SetUp() override {
    MainWindowTest::SetUp();
    platform::Size size = platform::ClientSize(handle_);
    // Right and bottom are exclusive, so the client size as far corner covers the last column and
    // row too.
    platform::FillRect(handle_, Rect{0, 0, size.width, size.height}, kWhite);
  }

  // The default font is the one the tests measure with QFontMetrics; a test that passes another
  // must measure that one instead.
  void Text(Rect rect, std::string_view text, TextStyle style, Font font = kStatusFont) {
    platform::DrawText(handle_, rect, text, font, style);
  }

  // The canvas as shown, within the rectangle alone.
  QImage ShownIn(Rect rect) {
    // The copy has its own origin: a box starting at (10, 10) on the canvas has that pixel at (0,
    // 0) here.
    return Shown().copy(rect.left, rect.top, rect.Width(), rect.Height());
  }
};

TEST_F(CanvasTest, FillRectCoversLeftAndTopButNotRightAndBottom) {
  platform::FillRect(handle_, Rect{10, 20, 30, 25}, kRed);
  QImage shown = Shown();
  EXPECT_EQ(shown.pixel(10, 20), Q(kRed));
  EXPECT_EQ(shown.pixel(29, 24), Q(kRed));
  EXPECT_EQ(shown.pixel(30, 24), Q(kWhite));
  EXPECT_EQ(shown.pixel(29, 25), Q(kWhite));
  EXPECT_EQ(shown.pixel(9, 20), Q(kWhite));
  // 30 - 10 gives 20 columns and 25 - 20 gives 5 rows, and nothing outside them is touched.
  EXPECT_EQ(Ink(shown, Q(kWhite)), QRect(10, 20, 20, 5));
}

TEST_F(CanvasTest, FillRectIsClippedToTheCanvasAndIgnoresEmptyRectangles) {
  // Of the columns -5 to 2 and the rows -5 to 1 only 0 to 2 and 0 to 1 are on the canvas, which
  // leaves the 3 by 2 ink expected below.
  platform::FillRect(handle_, Rect{-5, -5, 3, 2}, kBlue);
  platform::FillRect(handle_, Rect{50, 50, 40, 60}, kRed);     // right of left: empty
  platform::FillRect(handle_, Rect{5000, 0, 5100, 10}, kRed);  // off the canvas
  EXPECT_EQ(Ink(Shown(), Q(kWhite)), QRect(0, 0, 3, 2));
}

// The cases the scripted canvas runs too: a drawing shows when a pixel of
// its colour does.
TEST_F(CanvasTest, ShowsWhatTheScriptedCanvasShows) {
  const platform::Size size = platform::ClientSize(handle_);
  for (const canvas_cases::Case& drawingCase : canvas_cases::Cases(size)) {
    SCOPED_TRACE(drawingCase.name);
    platform::FillRect(handle_, Rect{0, 0, size.width, size.height}, kWhite);
    Shown();
    for (const canvas_cases::Drawing& drawing : drawingCase.drawings) {
      canvas_cases::Draw(handle_, drawing);
    }
    const QImage shown = Shown();
    std::set<int> visible;
    for (int i = 0; i < static_cast<int>(drawingCase.drawings.size()); ++i) {
      // One surviving pixel makes a drawing visible. Drawings are told apart by colour alone, so
      // those of one case need different colours, none of them white, or a covered one would count
      // as shown.
      if (!PixelsOf(shown, Q(drawingCase.drawings[i].colour)).empty()) visible.insert(i);
    }
    EXPECT_EQ(visible, drawingCase.shown);
  }
}

// The expected pixels include the start and leave out the end, so direction matters: from 10 to 15
// paints 10 to 14, and back from 15 to 10 paints 15 to 11. A line whose ends are equal paints
// nothing.
struct LineCase {
  Point from, to;
  std::set<std::pair<int, int>> drawn;
};

TEST_F(CanvasTest, LinesStopBeforeTheirEndPoint) {
  const LineCase cases[] = {
      {{10, 5}, {15, 5}, {{10, 5}, {11, 5}, {12, 5}, {13, 5}, {14, 5}}},
      {{15, 5}, {10, 5}, {{15, 5}, {14, 5}, {13, 5}, {12, 5}, {11, 5}}},
      {{3, 10}, {3, 14}, {{3, 10}, {3, 11}, {3, 12}, {3, 13}}},
      {{3, 14}, {3, 10}, {{3, 14}, {3, 13}, {3, 12}, {3, 11}}},
      {{0, 0}, {4, 4}, {{0, 0}, {1, 1}, {2, 2}, {3, 3}}},
      {{7, 7}, {7, 7}, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "(" << c.from.x << "," << c.from.y << ") to (" << c.to.x
                                    << "," << c.to.y << ")");
    platform::FillRect(handle_, Rect{0, 0, 40, 40}, kWhite);
    platform::DrawLine(handle_, c.from, c.to, kBlack);
    EXPECT_EQ(PixelsOf(Shown(), Q(kBlack)), c.drawn);
  }
}

TEST_F(CanvasTest, ASlantedLineHasOnePixelPerColumnAndNoEndPoint) {
  platform::DrawLine(handle_, Point{0, 0}, Point{6, 2}, kBlack);
  std::set<std::pair<int, int>> drawn = PixelsOf(Shown(), Q(kBlack));
  // Six pixels in six different columns mean exactly one in each. The rows are only held to 2 at
  // most, so the test does not fix where the line steps down.
  ASSERT_EQ(drawn.size(), 6u);
  std::set<int> columns;
  for (auto [x, y] : drawn) {
    columns.insert(x);
    EXPECT_LE(y, 2);
  }
  EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4, 5}));
  EXPECT_EQ(drawn.count({6, 2}), 0u);
}

TEST_F(CanvasTest, TextPixelsAreExactlyTheTextColour) {
  const Rect rect{10, 10, 300, 30};
  Text(rect, "Read in a new index file", TextStyle{kBlue, kLightGrey, false, Align::Left, true});
  auto blue = PixelsOf(ShownIn(rect), Q(kBlue));
  auto white = PixelsOf(ShownIn(rect), Q(kWhite));
  EXPECT_GT(blue.size(), 50u);
  // The box is 290 by 20, so blue and white must add up to 5800 pixels. A smoothed edge or a grey
  // background pixel would be in neither set and make the sum fall short; the check for more than
  // 50 blue ones rules out a box left blank.
  EXPECT_EQ(blue.size() + white.size(), static_cast<std::size_t>(rect.Width() * rect.Height()));
}

TEST_F(CanvasTest, OpaqueTextFillsItsOwnCellsOnly) {
  const Rect rect{10, 10, 300, 40};
  Text(rect, "Hello", TextStyle{kBlack, kLightGrey, true, Align::Left, true});
  const QFontMetrics metrics(platform::qt::QtFont(kStatusFont));
  const int cell = metrics.ascent() + metrics.descent();
  // Integer division puts an odd leftover pixel below the text: a cell of 15 in this box of 30
  // starts 7 down and leaves 8 under it.
  const int top = rect.top + (rect.Height() - cell) / 2;
  EXPECT_EQ(Ink(Shown(), Q(kWhite)),
            QRect(rect.left, top, metrics.horizontalAdvance("Hello"), cell));
}

TEST_F(CanvasTest, TextTopIsTheRectangleTopWithoutVerticalCentring) {
  const Rect rect{10, 10, 300, 40};
  Text(rect, "Hello", TextStyle{kBlack, kLightGrey, true, Align::Left, false});
  // The opaque background makes the cell's top edge visible; the letters alone could start lower.
  EXPECT_EQ(Ink(Shown(), Q(kWhite)).top(), rect.top);
}

TEST_F(CanvasTest, TextStandsWhereItsAlignmentSays) {
  const Rect rect{20, 10, 320, 30};
  for (Align align : {Align::Left, Align::Centre, Align::Right}) {
    SCOPED_TRACE(static_cast<int>(align));
    platform::FillRect(handle_, rect, kWhite);
    Text(rect, "Thu, Sep 3/98", TextStyle{kBlack, kWhite, false, align, true});
    QRect ink = Ink(Shown(), Q(kWhite));
    ASSERT_FALSE(ink.isEmpty());
    switch (align) {
      case Align::Left:
        EXPECT_NEAR(ink.left(), rect.left, 2);
        break;
      case Align::Centre:
        // Comparing the sums of both edges avoids halves: 20 + 319 = 339, and a tolerance of 3
        // allows the ink's centre to be 1.5 pixels off.
        EXPECT_NEAR(ink.left() + ink.right(), rect.left + rect.right - 1, 3);
        break;
      case Align::Right:
        EXPECT_NEAR(ink.right(), rect.right - 1, 2);
        break;
    }
    EXPECT_NEAR(ink.top() + ink.bottom(), rect.top + rect.bottom - 1, 4);  // centred vertically
  }
}

TEST_F(CanvasTest, TextIsCutAtTheRectangleEdges) {
  const Rect rect{20, 20, 60, 30};
  Text(rect, "A status message much longer than its panel",
       TextStyle{kRed, kLightGrey, true, Align::Left, true});
  // The grey behind the letters counts as ink, so the cut text fills the box right up to its
  // edges.
  QRect ink = Ink(Shown(), Q(kWhite));
  EXPECT_EQ(ink, QRect(20, 20, 40, 10));  // the cells are taller and wider than the box
}

// Draws each text alone and returns what the canvas shows of the box.
class PrefixTest : public CanvasTest {
 protected:
  QImage Drawn(std::string_view text, bool prefix) {
    // Clearing the box first lets two results be compared as whole images, with only the text and
    // the prefix rule making a difference.
    platform::FillRect(handle_, kBox, kWhite);
    Text(kBox, text, TextStyle{kBlack, kWhite, false, Align::Left, true, prefix});
    return ShownIn(kBox);
  }
  static constexpr Rect kBox{10, 10, 200, 30};
};

TEST_F(PrefixTest, DoubleAmpersandShowsOneAmpersandOnlyWithThePrefixRule) {
  EXPECT_EQ(Drawn("memory && reset", true), Drawn("memory & reset", false));
  EXPECT_NE(Drawn("memory && reset", false), Drawn("memory & reset", false));
}

TEST_F(PrefixTest, AmpersandUnderlinesTheNextCharacter) {
  QImage plain = Drawn("Read", false);
  QImage marked = Drawn("&Read", true);
  const QFontMetrics metrics(platform::qt::QtFont(kStatusFont));
  QRect added;
  for (int y = 0; y < plain.height(); ++y) {
    for (int x = 0; x < plain.width(); ++x) {
      // Both images hold the same letters in the same places, so the pixels that differ are the
      // underline alone, and they must have turned black.
      if (plain.pixel(x, y) == marked.pixel(x, y)) continue;
      EXPECT_EQ(marked.pixel(x, y), Q(kBlack));
      added |= QRect(x, y, 1, 1);
    }
  }
  ASSERT_FALSE(added.isEmpty());
  EXPECT_LE(added.height(), std::max(1, metrics.lineWidth()));  // one stroke
  EXPECT_LE(added.width(), metrics.horizontalAdvance("R"));     // under the R alone
  EXPECT_EQ(added.left(), 0);
  // Below the baseline of a text centred in the box.
  const int top = (kBox.Height() - metrics.ascent() - metrics.descent()) / 2;
  // The last row of the ascent is top + ascent - 1, so the stroke may start at the baseline row at
  // the earliest.
  EXPECT_GT(added.top(), top + metrics.ascent() - 1);
}

TEST(FontTest, TheProgramFacesResolveToTheStandIns) {
  const std::pair<const char*, const char*> cases[] = {
      {"Arial", "Liberation Sans"},
      {"MS Sans Serif", "Liberation Sans"},
      {"Courier New", "Liberation Mono"},
      {"courier new", "Liberation Mono"},
  };
  for (auto [face, installed] : cases) {
    SCOPED_TRACE(face);
    // QFontInfo reports the font really matched, while substitute() only reads the table of
    // replacements; checking both also catches a replacement that is listed but not installed.
    EXPECT_EQ(QFontInfo(platform::qt::QtFont(Font{face, 14, 400})).family(), installed);
    EXPECT_EQ(QFont::substitute(face).toLower(), QString(installed).toLower());
  }
}

TEST(FontTest, NegativeHeightIsThePixelSize) {
  EXPECT_EQ(platform::qt::QtFont(Font{"Courier New", -14, 400}).pixelSize(), 14);
}

// A positive height asks for the cell height: the pixel size chosen makes
// the cell come closest to it.
TEST(FontTest, PositiveHeightGetsTheClosestCellHeight) {
  for (int cell : {8, 14, 16, 20, 31}) {
    SCOPED_TRACE(cell);
    int got = platform::MeasureFont(Font{"Arial", cell, 400}).height;
    // Negative heights try each pixel size directly, up to 28 for a cell of 14. None may come
    // closer to the cell than the size chosen, though one may come equally close.
    for (int size = 1; size <= 2 * cell; ++size) {
      int other = platform::MeasureFont(Font{"Arial", -size, 400}).height;
      EXPECT_LE(std::abs(got - cell), std::abs(other - cell)) << "pixel size " << size;
    }
  }
}

TEST(FontTest, BoldWeighsMore) {
  QFont bold = platform::qt::QtFont(Font{"Arial", 14, 700});
  EXPECT_EQ(QFontInfo(bold).weight(), QFont::Bold);
  EXPECT_GT(platform::MeasureFont(Font{"Arial", 14, 700}).averageCharWidth, 0);
}

}  // namespace
