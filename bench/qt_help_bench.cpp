// The help viewer's book of a large help file (300,000 topics, the
// contents linking to 100,000 of them): read, the contents made into its
// page, and a search over every topic. Its links name their topic by id
// alone, so each shows the title of its topic, looked up; the baseline is
// the same file with every link giving its text itself, which looks
// nothing up, so the ratio is what the lookups cost. Beside them, the
// book of each hostile file of links to a long title (see the viewer's
// benchmark) read, its two pages made and searched, with the peak of the
// memory it took over the file's size (peak_x_file), the page's layout
// left out; the baseline is the book of the shipped manual.
#include <benchmark/benchmark.h>

#include <QString>
#include <string>

#include "help_bench_support.h"
#include "platform/qt/help/help_book.h"

namespace {

constexpr int kTopics = 300000;
constexpr int kLinks = 100000;
constexpr int kLinksALine = 100;

enum class Links { ById, WithText };

QString LargeHelpText(Links links) {
  auto id = [](int n) { return QString::number(n, 36).toStdString(); };
  std::string text = "FOLIOSET HELP 1\n== contents | Contents\n";
  for (int k = 0; k < kLinks; ++k) {
    const std::string target = id(3 * k + 1);
    text += "[[" + target + (links == Links::WithText ? "|" + target : "") + "]]";
    text += (k + 1) % kLinksALine == 0 ? "\n" : " ";
  }
  for (int n = 1; n < kTopics; ++n) text += "== " + id(n) + "\n";
  text += "zeppelin\n";
  return QString::fromStdString(text);
}

void OpenAndSearch(benchmark::State& state, Links links) {
  const QString text = LargeHelpText(links);
  for (auto _ : state) {
    platform::qt::HelpBook book = platform::qt::ParseHelp(text);
    QString page = platform::qt::TopicHtml(book, book.topics.first(), "help");
    auto found = platform::qt::SearchTopics(book, "zeppelin");
    benchmark::DoNotOptimize(page);
    benchmark::DoNotOptimize(found);
  }
}

void BM_HelpOpenAndSearch(benchmark::State& state) { OpenAndSearch(state, Links::ById); }
BENCHMARK(BM_HelpOpenAndSearch)->Unit(benchmark::kMillisecond);

void BM_HelpOpenAndSearchBaseline(benchmark::State& state) {
  OpenAndSearch(state, Links::WithText);
}
BENCHMARK(BM_HelpOpenAndSearchBaseline)->Unit(benchmark::kMillisecond);

// The file read as the viewer reads it, each page made and a word of the
// long title searched for.
void ReadsAndSearches(benchmark::State& state, const std::string& path) {
  if (path.empty()) return state.SkipWithError("the help file cannot be written");
  help_bench::PeakMemory memory;
  for (auto _ : state) {
    platform::qt::HelpBook book = platform::qt::ReadHelpFile(path);
    for (const platform::qt::HelpTopic& topic : book.topics) {
      QString page = platform::qt::TopicHtml(book, topic, "help");
      benchmark::DoNotOptimize(page);
    }
    auto found = platform::qt::SearchTopics(book, "head tailhead");
    benchmark::DoNotOptimize(found);
  }
  memory.Report(state, path);
}

void BM_HelpBookOfLinksToALongTitleNearTheLimit(benchmark::State& state) {
  ReadsAndSearches(state, help_bench::TitleLinksNearTheLimit());
}
BENCHMARK(BM_HelpBookOfLinksToALongTitleNearTheLimit)->Unit(benchmark::kMillisecond);

void BM_HelpBookOfLinksToALongTitleOfHalfAMegabyte(benchmark::State& state) {
  ReadsAndSearches(state, help_bench::TitleLinksOfHalfAMegabyte());
}
BENCHMARK(BM_HelpBookOfLinksToALongTitleOfHalfAMegabyte)->Unit(benchmark::kMillisecond);

void BM_HelpBookOfLinksToALongTitleBaseline(benchmark::State& state) {
  ReadsAndSearches(state, FOLIOSET_MANUAL);
}
BENCHMARK(BM_HelpBookOfLinksToALongTitleBaseline)->Unit(benchmark::kMillisecond);

}  // namespace
