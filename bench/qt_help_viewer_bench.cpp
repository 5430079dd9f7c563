// The help viewer as the user meets it, on Qt's offscreen platform: a file
// opened on its contents page and laid out, and a search whose word every
// topic holds, its page laid out. The large file is near the size limit:
// 300,000 topics, the contents linking to 100,000 of them; each baseline
// is the same on the shipped manual, so the ratio is what the largest file
// costs over the manual.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTextBrowser>
#include <string>

#include "platform/help.h"
#include "platform/qt/help/help_viewer.h"

namespace {

constexpr int kTopics = 300000;
constexpr int kLinks = 100000;
constexpr int kLinksALine = 100;
constexpr char kEveryTopicsWord[] = "x";

// Every topic holds the line "x"; the contents links to every third topic
// by id alone.
std::string LargeHelpText() {
  auto id = [](int n) { return QString::number(n, 36).toStdString(); };
  std::string text = "FOLIOSET HELP 1\n== contents | Contents\nx\n";
  for (int k = 0; k < kLinks; ++k) {
    text += "[[" + id(3 * k + 1) + "]]";
    text += (k + 1) % kLinksALine == 0 ? "\n" : " ";
  }
  for (int n = 1; n < kTopics; ++n) text += "== " + id(n) + "\nx\n";
  return text;
}

// Waits until the page is laid out whole, as the browser needs it to show
// its scroll bar.
void LayOut(QTextBrowser* page) {
  QApplication::processEvents();
  benchmark::DoNotOptimize(page->document()->documentLayout()->documentSize());
}

QWidget* Open(const std::string& path) {
  platform::ShowHelpFile(platform::kNoWindow, path, platform::HelpPage::Contents);
  QWidget* viewer = platform::qt::HelpViewerWindow();
  LayOut(viewer->findChild<QTextBrowser*>("page"));
  return viewer;
}

void Search(QWidget* viewer, const char* words) {
  auto* line = viewer->findChild<QLineEdit*>("words");
  line->setText(words);
  emit line->returnPressed();
  LayOut(viewer->findChild<QTextBrowser*>("page"));
}

// The large file, written once for every benchmark of it.
const std::string& LargeHelpFile() {
  static QTemporaryDir folder;
  static const std::string path = [] {
    const QString path = QDir(folder.path()).filePath("Folio.hlp");
    QFile file(path);
    const std::string text = LargeHelpText();
    if (!file.open(QIODevice::WriteOnly) ||
        file.write(text.data(), static_cast<qint64>(text.size())) !=
            static_cast<qint64>(text.size())) {
      return std::string();
    }
    return path.toStdString();
  }();
  return path;
}

void Opens(benchmark::State& state, const std::string& path) {
  if (path.empty()) return state.SkipWithError("the help file cannot be written");
  for (auto _ : state) Open(path);
}

void Searches(benchmark::State& state, const std::string& path, const char* words) {
  if (path.empty()) return state.SkipWithError("the help file cannot be written");
  QWidget* viewer = Open(path);
  for (auto _ : state) Search(viewer, words);
}

void BM_HelpViewerOpensTheLargestFile(benchmark::State& state) { Opens(state, LargeHelpFile()); }
BENCHMARK(BM_HelpViewerOpensTheLargestFile)->Unit(benchmark::kMillisecond);

void BM_HelpViewerOpensTheLargestFileBaseline(benchmark::State& state) {
  Opens(state, FOLIOSET_MANUAL);
}
BENCHMARK(BM_HelpViewerOpensTheLargestFileBaseline)->Unit(benchmark::kMillisecond);

void BM_HelpViewerSearchesTheLargestFile(benchmark::State& state) {
  Searches(state, LargeHelpFile(), kEveryTopicsWord);
}
BENCHMARK(BM_HelpViewerSearchesTheLargestFile)->Unit(benchmark::kMillisecond);

// A word in nearly every topic of the manual.
void BM_HelpViewerSearchesTheLargestFileBaseline(benchmark::State& state) {
  Searches(state, FOLIOSET_MANUAL, "the");
}
BENCHMARK(BM_HelpViewerSearchesTheLargestFileBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
