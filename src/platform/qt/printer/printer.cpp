// Print jobs through Qt's printing: a QPrinter on the system's default
// CUPS destination (or on a PDF file), painted line by line.
#include "platform/printer.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QFont>
#include <QFontMetrics>
#include <QPainter>
#include <QPrinter>
#include <algorithm>
#include <cassert>
#include <memory>
#include <string>

#include "platform/qt/fonts.h"
#include "platform/qt/printer/print_target.h"
#include "platform/qt/qt_convert.h"

namespace platform {

namespace {

// The pixel size whose font is measured to scale a font to a cell height.
constexpr int kMeasuredPixelSize = 100;

struct PrintJob {
  std::string pdfPath;      // empty: the system's default printer
  std::string printerName;  // the destination taken for the next job
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  int baselineInCell = 0;  // from the top of a cell of the font's height
  int fontHeight = 0;
};

PrintJob& Job() {
  static PrintJob job;
  return job;
}

// The program's face with its cell height and average character width in
// the printer's pixels: the size sets the height, the stretch the width.
QFont PrinterQFont(const PrinterFont& font, QPaintDevice* device) {
  QFont qfont(qt::StandInFace(font.face));
  qfont.setWeight(static_cast<QFont::Weight>(font.weight));
  qfont.setKerning(false);
  qfont.setPixelSize(kMeasuredPixelSize);
  QFontMetrics measured(qfont, device);
  int cell = measured.ascent() + measured.descent();
  qfont.setPixelSize(std::max(1, font.height * kMeasuredPixelSize / std::max(1, cell)));
  QFontMetrics sized(qfont, device);
  if (sized.averageCharWidth() > 0) {
    qfont.setStretch(std::clamp(100 * font.width / sized.averageCharWidth(), 1, 4000));
  }
  return qfont;
}

}  // namespace

namespace qt {

void PrintToPdfFile(const std::string& path) { Job().pdfPath = path; }

}  // namespace qt

bool OpenDefaultPrinter() {
  PrintJob& job = Job();
  assert(!job.painter.isActive());
  if (!job.pdfPath.empty()) return true;
  job.printerName = qt::DefaultDestinationName();
  return !job.printerName.empty();
}

// The job runs without a turn of the toolkit's loop: what the program drew
// before it (the status line that says what is printing) is shown first,
// so that it stays on the screen while the job runs.
void StartPrintJob(std::string_view documentName) {
  QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
  PrintJob& job = Job();
  job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  if (job.pdfPath.empty()) {
    job.printer->setPrinterName(qt::ToQString(job.printerName));
  } else {
    job.printer->setOutputFormat(QPrinter::PdfFormat);
    job.printer->setOutputFileName(qt::ToQString(job.pdfPath));
  }
  job.printer->setDocName(qt::ToQString(documentName));
  job.painter.begin(job.printer.get());
  job.painter.setPen(Qt::black);
  job.painter.setBackground(Qt::white);
}

Size PrintableArea() {
  QRect area = Job().printer->pageRect(QPrinter::DevicePixel).toRect();
  return Size{area.width(), area.height()};
}

void SelectPrinterFont(const PrinterFont& font) {
  PrintJob& job = Job();
  QFont qfont = PrinterQFont(font, job.printer.get());
  job.painter.setFont(qfont);
  QFontMetrics metrics = job.painter.fontMetrics();
  job.fontHeight = metrics.ascent() + metrics.descent();
  job.baselineInCell = metrics.ascent();
}

// The text is cut at the cell only where it runs past it: a clip for every
// line would cost more than the drawing.
void PrintText(Rect cell, std::string_view text) {
  PrintJob& job = Job();
  const QString shown = qt::ToQString(text);
  const int baseline = cell.top + (cell.Height() - job.fontHeight) / 2 + job.baselineInCell;
  const bool fits = job.painter.fontMetrics().horizontalAdvance(shown) <= cell.Width();
  if (!fits) {
    job.painter.save();
    job.painter.setClipRect(qt::ToQRect(cell));
  }
  job.painter.drawText(QPoint(cell.left, baseline), shown);
  if (!fits) job.painter.restore();
}

void NextPrintPage() { Job().printer->newPage(); }

void EndPrintJob() {
  PrintJob& job = Job();
  job.painter.end();
  job.printer.reset();
  job.printerName.clear();
}

}  // namespace platform
