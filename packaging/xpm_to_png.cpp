// Build-time helper: turns the program's XPM icon into the PNG that icon
// themes take, at its own size or a whole multiple of it. Scaling repeats
// pixels, so the drawn icon stays as crisp as the original.
#include <QImage>
#include <QString>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s ICON.xpm OUT.png SIDE\n", argv[0]);
    return 2;
  }
  const QImage icon(QString::fromLocal8Bit(argv[1]), "XPM");
  if (icon.isNull()) {
    std::fprintf(stderr, "%s: not a readable XPM image\n", argv[1]);
    return 1;
  }
  const int side = std::atoi(argv[3]);
  if (icon.width() != icon.height() || side <= 0 || side % icon.width() != 0) {
    std::fprintf(stderr, "%s: %dx%d cannot become %d pixels square by whole pixels\n", argv[1],
                 icon.width(), icon.height(), side);
    return 1;
  }
  const QImage scaled = icon.scaled(side, side, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (!scaled.save(QString::fromLocal8Bit(argv[2]), "PNG")) {
    std::fprintf(stderr, "%s: cannot be written\n", argv[2]);
    return 1;
  }
  return 0;
}
