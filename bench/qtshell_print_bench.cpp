// Printing on the Qt platform, into a PDF file in place of the printer:
// the program's Print Index of 10001 items (print lines, headers, pages,
// code-page conversion and every call of the seam) beside Qt's own drawing
// of the same 10001 lines, one drawText each, on the same page grid.
#include <benchmark/benchmark.h>

#include <QFont>
#include <QPainter>
#include <QPrinter>
#include <QString>
#include <string>
#include <vector>

#include "bench_folder.h"
#include "platform/qt/printer/print_target.h"
#include "print/printlist.h"
#include "screens/listlines.h"
#include "shell/state.h"
#include "store/store.h"

namespace {

constexpr int kItems = 10001;

void FillIndex() {
  g_store = IndexStore(kMaxCapacity);
  g_store.CurrentName = "Bench.idx";
  for (int k = 1; k <= kItems; ++k) {
    g_store.AppendItem(ComposeItem("Article " + std::to_string(k), "Author", "Category", "Magazine",
                                   "12", "", ""));
  }
}

void PrintIndexToPdf(benchmark::State& state) {
  FillIndex();
  platform::qt::PrintToPdfFile(BenchFolder() / "print-index.pdf");
  for (auto _ : state) {
    g_shell.commandWord = "Print";
    PrintIndex();
  }
  platform::qt::PrintToPdfFile("");
  if (g_listLines.Count() != kItems) state.SkipWithError("not every item was printed");
}
BENCHMARK(PrintIndexToPdf)->Unit(benchmark::kMillisecond);

// The baseline: the same lines as text made beforehand, 66 a page from
// row 3, in a face one row high, straight onto the painter.
void QtDrawTextLines(benchmark::State& state) {
  FillIndex();
  g_listLines.Clear();
  for (int slot = 0; slot < kItems; ++slot)
    g_listLines.AppendPrintLine(slot + 1, g_store.ItemAt(slot));
  std::vector<QString> lines;
  for (int k = 1; k <= kItems; ++k) {
    std::string_view line = g_listLines.Line(k);
    lines.push_back(QString::fromLatin1(line.data(), static_cast<int>(line.size())));
  }
  const QString path = QString::fromStdString(BenchFolder() / "draw-text.pdf");
  for (auto _ : state) {
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(path);
    QPainter painter(&printer);
    const QRect area = printer.pageRect(QPrinter::DevicePixel).toRect();
    const int row = area.height() / 72, column = area.width() / 96;
    const int left = (area.width() - 88 * column) / 2, top = (area.height() - 72 * row) / 2;
    QFont font("Liberation Mono");  // the face the program prints in
    font.setPixelSize(row * 100 / 115);
    painter.setFont(font);
    for (int k = 0; k < kItems; ++k) {
      if (k > 0 && k % 66 == 0) printer.newPage();
      painter.drawText(QPoint(left, top + (3 + k % 66) * row + row * 3 / 4), lines[k]);
    }
    painter.end();
  }
}
BENCHMARK(QtDrawTextLines)->Unit(benchmark::kMillisecond);

}  // namespace
