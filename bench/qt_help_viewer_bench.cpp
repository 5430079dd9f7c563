// The help viewer as the user meets it, on Qt's offscreen platform: a file
// opened on its contents page and laid out, a link of the contents followed
// to its topic, the Contents button pressed on a topic, and a search whose
// word every topic holds, each page laid out. The large file is near the size limit:
// 300,000 topics, the contents linking to 100,000 of them; each baseline
// is the same on the shipped manual, so the ratio is what the largest file
// costs over the manual. Two hostile files beside them: a contents of
// 630,000 links to one topic of a 1,000,000-character title, one line of
// them, near the size limit, and 100,000 links to a title of 10,000, a
// hundred links a line (0.5 MB); each link shows the whole title. Opening
// and searching each file also gives peak_x_file: the most memory that
// the work took beyond what the process held before it, over the file's
// size.
#include <benchmark/benchmark.h>

#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTextBrowser>
#include <QUrl>
#include <algorithm>
#include <string>
#include <vector>

#include "help_bench_support.h"
#include "large_help.h"
#include "platform/help.h"
#include "platform/qt/help/help_viewer.h"

namespace {

constexpr int kTopics = 300000;
constexpr int kLinks = 100000;
constexpr int kLinksALine = 100;
constexpr char kEveryTopicsWord[] = "x";

std::string LargeHelpText() { return large_help::Text(kTopics, kLinks, kLinksALine); }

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

// A link clicked: the browser goes to the address the link names.
void Follow(QWidget* viewer, const QString& topicId) {
  auto* page = viewer->findChild<QTextBrowser*>("page");
  page->setSource(QUrl("help:" + topicId), QTextDocument::HtmlResource);
  LayOut(page);
}

void PressContents(QWidget* viewer) {
  viewer->findChild<QPushButton*>("contents")->click();
  LayOut(viewer->findChild<QTextBrowser*>("page"));
}

// The large file, written once for every benchmark of it.
const std::string& LargeHelpFile() {
  static const std::string path = help_bench::WrittenHelpFile("Folio.hlp", LargeHelpText());
  return path;
}
void Opens(benchmark::State& state, const std::string& path) {
  if (path.empty()) return state.SkipWithError("the help file cannot be written");
  Open(FOLIOSET_MANUAL);  // the viewer made and a small book in it before the measure
  help_bench::PeakMemory memory;
  for (auto _ : state) Open(path);
  memory.Report(state, path);
}

void Searches(benchmark::State& state, const std::string& path, const char* words) {
  if (path.empty()) return state.SkipWithError("the help file cannot be written");
  Open(FOLIOSET_MANUAL);  // the viewer made and a small book in it before the measure
  help_bench::PeakMemory memory;
  QWidget* viewer = Open(path);
  for (auto _ : state) Search(viewer, words);
  memory.Report(state, path);
}

// From the contents page to a topic each time, the contents shown again
// between the timings; the topics taken in turn, so that no page repeats.
void FollowsLinks(benchmark::State& state, const std::string& path,
                  const std::vector<QString>& topicIds) {
  if (path.empty()) return state.SkipWithError("the help file cannot be written");
  QWidget* viewer = Open(path);
  std::size_t next = 0;
  for (auto _ : state) {
    Follow(viewer, topicIds[next++ % topicIds.size()]);
    state.PauseTiming();
    PressContents(viewer);
    state.ResumeTiming();
  }
}

// From a topic to the contents page each time, the topic shown again
// between the timings.
void ShowsContents(benchmark::State& state, const std::string& path, const QString& topicId) {
  if (path.empty()) return state.SkipWithError("the help file cannot be written");
  QWidget* viewer = Open(path);
  for (auto _ : state) {
    state.PauseTiming();
    Follow(viewer, topicId);
    state.ResumeTiming();
    PressContents(viewer);
  }
}

// Topics the large file's contents links to (every third from the first).
std::vector<QString> LinkedTopicsOfTheLargestFile() {
  std::vector<QString> ids;
  for (int k = 0; k < kLinks; k += kLinks / 10) ids.push_back(large_help::TopicId(3 * k + 1));
  return ids;
}

const std::vector<QString> kManualTopics = {"read", "write", "find", "sort", "help", "dos"};

void BM_HelpViewerOpensTheLargestFile(benchmark::State& state) { Opens(state, LargeHelpFile()); }
BENCHMARK(BM_HelpViewerOpensTheLargestFile)->Unit(benchmark::kMillisecond);

void BM_HelpViewerOpensTheLargestFileBaseline(benchmark::State& state) {
  Opens(state, FOLIOSET_MANUAL);
}
BENCHMARK(BM_HelpViewerOpensTheLargestFileBaseline)->Unit(benchmark::kMillisecond);

void BM_HelpViewerFollowsALinkOfTheLargestFile(benchmark::State& state) {
  FollowsLinks(state, LargeHelpFile(), LinkedTopicsOfTheLargestFile());
}
BENCHMARK(BM_HelpViewerFollowsALinkOfTheLargestFile)->Unit(benchmark::kMillisecond);

void BM_HelpViewerFollowsALinkOfTheLargestFileBaseline(benchmark::State& state) {
  FollowsLinks(state, FOLIOSET_MANUAL, kManualTopics);
}
BENCHMARK(BM_HelpViewerFollowsALinkOfTheLargestFileBaseline)->Unit(benchmark::kMillisecond);

// The last topic of the file, as far from the first as any.
void BM_HelpViewerShowsTheContentsOfTheLargestFile(benchmark::State& state) {
  ShowsContents(state, LargeHelpFile(), large_help::TopicId(kTopics - 1));
}
BENCHMARK(BM_HelpViewerShowsTheContentsOfTheLargestFile)->Unit(benchmark::kMillisecond);

void BM_HelpViewerShowsTheContentsOfTheLargestFileBaseline(benchmark::State& state) {
  ShowsContents(state, FOLIOSET_MANUAL, "file-format");
}
BENCHMARK(BM_HelpViewerShowsTheContentsOfTheLargestFileBaseline)->Unit(benchmark::kMillisecond);

void BM_HelpViewerSearchesTheLargestFile(benchmark::State& state) {
  Searches(state, LargeHelpFile(), kEveryTopicsWord);
}
BENCHMARK(BM_HelpViewerSearchesTheLargestFile)->Unit(benchmark::kMillisecond);

// A word in nearly every topic of the manual.
void BM_HelpViewerSearchesTheLargestFileBaseline(benchmark::State& state) {
  Searches(state, FOLIOSET_MANUAL, "the");
}
BENCHMARK(BM_HelpViewerSearchesTheLargestFileBaseline)->Unit(benchmark::kMillisecond);

// The hostile files, each beside the manual's baselines above.
void BM_HelpViewerOpensLinksToALongTitleNearTheLimit(benchmark::State& state) {
  Opens(state, help_bench::TitleLinksNearTheLimit());
}
BENCHMARK(BM_HelpViewerOpensLinksToALongTitleNearTheLimit)->Unit(benchmark::kMillisecond);

void BM_HelpViewerOpensLinksToALongTitleOfHalfAMegabyte(benchmark::State& state) {
  Opens(state, help_bench::TitleLinksOfHalfAMegabyte());
}
BENCHMARK(BM_HelpViewerOpensLinksToALongTitleOfHalfAMegabyte)->Unit(benchmark::kMillisecond);

// A word of the title, which every link shows.
void BM_HelpViewerSearchesLinksToALongTitleNearTheLimit(benchmark::State& state) {
  Searches(state, help_bench::TitleLinksNearTheLimit(), "head");
}
BENCHMARK(BM_HelpViewerSearchesLinksToALongTitleNearTheLimit)->Unit(benchmark::kMillisecond);

void BM_HelpViewerSearchesLinksToALongTitleOfHalfAMegabyte(benchmark::State& state) {
  Searches(state, help_bench::TitleLinksOfHalfAMegabyte(), "head");
}
BENCHMARK(BM_HelpViewerSearchesLinksToALongTitleOfHalfAMegabyte)->Unit(benchmark::kMillisecond);

// A word across the joint of two links, and one that no topic holds: each
// walks every link of the file.
void BM_HelpViewerSearchesAcrossLinksToALongTitleNearTheLimit(benchmark::State& state) {
  Searches(state, help_bench::TitleLinksNearTheLimit(), "tailhead zeppelin");
}
BENCHMARK(BM_HelpViewerSearchesAcrossLinksToALongTitleNearTheLimit)->Unit(benchmark::kMillisecond);

}  // namespace
