// Print jobs through Qt's printing: a QPrinter laid out as the system's
// default CUPS destination's page, painted line by line into a PDF file,
// and that file handed to the print server by the program itself, so that
// the server's answer is known (Qt's own path to CUPS drops it). Tests
// and benchmarks can take the PDF file in place of the printer. Qt asks
// the print server of the destination's paper when the printer is made:
// that is done off the program's thread and waited for a few seconds at
// most, as every question to the server is; a job whose printer was not
// made in time is lost, and EndPrintJob says so.
#include "platform/printer.h"

#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>
#include <QFont>
#include <QFontInfo>
#include <QFontMetrics>
#include <QPageLayout>
#include <QPainter>
#include <QPrinter>
#include <QTemporaryFile>
#include <algorithm>
#include <cassert>
#include <memory>
#include <mutex>
#include <string>

#include "platform/qt/fonts.h"
#include "platform/qt/printer/print_server_call.h"
#include "platform/qt/printer/print_target.h"
#include "platform/qt/qt_convert.h"

namespace platform {

namespace {

// The pixel size whose font is measured to scale a font to a cell height.
constexpr int kMeasuredPixelSize = 100;

struct PrintJob {
  std::string pdfPath;      // empty: the system's default printer
  std::string printerName;  // the destination taken for the next job
  std::string title;
  std::unique_ptr<QTemporaryFile> spool;  // the pages for the print server
  std::unique_ptr<QPrinter> printer;
  QPainter painter;
  bool drawn = false;      // every page so far was begun and drawn on
  int baselineInCell = 0;  // from the top of a cell of the font's height
  int fontHeight = 0;
};

PrintJob& Job() {
  static PrintJob job;
  return job;
}

// The program's face with its cell height and character width in the
// printer's pixels: the size sets the height, and the spacing of the
// letters scales the face's own advance to the width, so that a
// fixed-pitch face puts each character on a column of its own.
QFont PrinterQFont(const PrinterFont& font, QPaintDevice* device) {
  QFont qfont(qt::StandInFace(font.face));
  qfont.setWeight(static_cast<QFont::Weight>(font.weight));
  qfont.setKerning(false);
  qfont.setPixelSize(kMeasuredPixelSize);
  QFontMetrics measured(qfont, device);
  int cell = measured.ascent() + measured.descent();
  qfont.setPixelSize(std::max(1, font.height * kMeasuredPixelSize / std::max(1, cell)));
  QFontMetricsF sized(qfont, device);
  const qreal advance = QFontInfo(qfont).fixedPitch() ? sized.horizontalAdvance(QChar('M'))
                                                      : sized.averageCharWidth();
  // A percentage of the advance: absolute spacing is taken in other
  // pixels than the printer's.
  if (advance > 0) qfont.setLetterSpacing(QFont::PercentageSpacing, 100 * font.width / advance);
  return qfont;
}

// The page that a job whose printer was not made stands in for, so that
// the job can run its course (drawing nothing) to its failure.
constexpr int kStandInResolution = 1200;

// A printer for the destination whose pages go to the PDF file, laid out as
// the destination's paper and printable area; made on a worker, where
// Qt's questions to the print server may wait. Nullptr when the server did
// not answer in time. One printer is made at a time: a worker left behind
// by the program finishes before the next begins.
std::unique_ptr<QPrinter> SpoolingPrinter(const std::string& printerName, const QString& pdfPath) {
  static std::mutex oneAtATime;
  auto made = std::make_shared<std::unique_ptr<QPrinter>>();
  const bool answered = qt::CallPrintServer([made, printerName, pdfPath](qt::PrintServerCall&) {
    std::lock_guard<std::mutex> lock(oneAtATime);
    auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    printer->setPrinterName(qt::ToQString(printerName));
    const QPageLayout layout = printer->pageLayout();
    printer->setOutputFormat(QPrinter::PdfFormat);
    printer->setOutputFileName(pdfPath);
    printer->setPageLayout(layout);
    *made = std::move(printer);
  });
  return answered ? std::move(*made) : nullptr;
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
  job.title = std::string(documentName);
  if (job.pdfPath.empty()) {
    job.spool = std::make_unique<QTemporaryFile>(QDir::tempPath() + "/folioset-job-XXXXXX.pdf");
    job.drawn = job.spool->open();
    job.printer = SpoolingPrinter(job.printerName, job.spool->fileName());
    if (!job.printer) {
      job.drawn = false;
      return;
    }
  } else {
    job.printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
    job.printer->setOutputFormat(QPrinter::PdfFormat);
    job.printer->setOutputFileName(qt::ToQString(job.pdfPath));
    job.drawn = true;
  }
  job.printer->setDocName(qt::ToQString(documentName));
  job.drawn = job.painter.begin(job.printer.get()) && job.drawn;
  job.painter.setPen(Qt::black);
  job.painter.setBackground(Qt::white);
}

Size PrintableArea() {
  const PrintJob& job = Job();
  QRect area = job.printer ? job.printer->pageRect(QPrinter::DevicePixel).toRect()
                           : QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, {})
                                 .paintRectPixels(kStandInResolution);
  return Size{area.width(), area.height()};
}

void SelectPrinterFont(const PrinterFont& font) {
  PrintJob& job = Job();
  if (!job.drawn) return;  // the job is lost already; EndPrintJob says so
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
  if (!job.drawn) return;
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

void NextPrintPage() {
  PrintJob& job = Job();
  job.drawn = job.drawn && job.printer->newPage();
}

// The file is whole once the painter has ended and the printer is gone;
// only then does the print server get it.
bool EndPrintJob() {
  PrintJob& job = Job();
  bool taken = job.drawn;
  if (job.painter.isActive()) taken = job.painter.end() && taken;
  job.printer.reset();
  if (job.spool) {
    taken =
        taken && qt::SubmitPdfJob(job.printerName, qt::ToUtf8(job.spool->fileName()), job.title);
    job.spool.reset();
  }
  job.printerName.clear();
  job.drawn = false;
  return taken;
}

}  // namespace platform
