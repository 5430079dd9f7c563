// The stand-in faces and the mapping of the program's font heights to
// pixel sizes.
#include "platform/qt/fonts.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <cstdlib>
#include <map>
#include <string>
#include <tuple>

#include "platform/qt/qt_convert.h"

namespace platform::qt {

namespace {

struct StandIn {
  const char* face;  // the program's face, in small letters
  const char* installed;
};
constexpr StandIn kStandIns[] = {
    {"arial", "Liberation Sans"},
    {"ms sans serif", "Liberation Sans"},
    {"courier new", "Liberation Mono"},
};

// At a scale of 1 every text is drawn in one colour: no antialiasing, full
// hinting, and no kerning, so that a text's width is the sum of its
// characters'.
QFont BaseFont(const QString& family, int weight) {
  QFont font(family);
  font.setWeight(static_cast<QFont::Weight>(weight));
  font.setStyleStrategy(TextIsSmoothed() ? QFont::PreferAntialias : QFont::NoAntialias);
  font.setHintingPreference(QFont::PreferFullHinting);
  font.setKerning(false);
  return font;
}

int CellHeight(const QFont& font) {
  QFontMetrics metrics(font);
  return metrics.ascent() + metrics.descent();
}

// The pixel size whose cell height comes closest to the height asked for;
// of two as close, the smaller.
int PixelSizeForCell(const QString& family, int weight, int cellHeight) {
  static std::map<std::tuple<QString, int, int>, int> chosen;
  auto key = std::make_tuple(family, weight, cellHeight);
  auto found = chosen.find(key);
  if (found != chosen.end()) return found->second;
  int best = 1, bestDistance = -1;
  for (int size = 1; size <= 2 * cellHeight; ++size) {
    QFont font = BaseFont(family, weight);
    font.setPixelSize(size);
    int height = CellHeight(font);
    int distance = std::abs(height - cellHeight);
    if (bestDistance < 0 || distance < bestDistance) {
      best = size;
      bestDistance = distance;
    }
    if (height >= cellHeight) break;
  }
  chosen[key] = best;
  return best;
}

}  // namespace

bool TextIsSmoothed() {
  Q_ASSERT(qGuiApp != nullptr);
  static const bool smoothed = qGuiApp->devicePixelRatio() != 1.0;
  return smoothed;
}

void RegisterFontSubstitutions() {
  for (const StandIn& standIn : kStandIns) {
    QFont::insertSubstitution(QString::fromLatin1(standIn.face), standIn.installed);
  }
}

QString StandInFace(const std::string& face) {
  QString given = qt::ToQString(face);
  QString lower = given.toLower();
  for (const StandIn& standIn : kStandIns) {
    if (lower == QLatin1String(standIn.face)) return QString::fromLatin1(standIn.installed);
  }
  return given;
}

// The program draws in a handful of fonts; each is made once.
QFont QtFont(const Font& font) {
  static std::map<std::tuple<std::string, int, int>, QFont> made;
  auto key = std::make_tuple(font.face, font.height, font.weight);
  auto found = made.find(key);
  if (found != made.end()) return found->second;
  QString family = StandInFace(font.face);
  QFont result = BaseFont(family, font.weight);
  if (font.height < 0) {
    result.setPixelSize(-font.height);
  } else if (font.height > 0) {
    result.setPixelSize(PixelSizeForCell(family, font.weight, font.height));
  }
  made.emplace(key, result);
  return result;
}

}  // namespace platform::qt
