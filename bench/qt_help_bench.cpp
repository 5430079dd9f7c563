// The help viewer's book of a large help file (300,000 topics, the
// contents linking to 100,000 of them): read, the contents made into its
// page, and a search over every topic. Its links name their topic by id
// alone, so each shows the title of its topic, looked up; the baseline is
// the same file with every link giving its text itself, which looks
// nothing up, so the ratio is what the lookups cost.
#include <benchmark/benchmark.h>

#include <QString>
#include <string>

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

}  // namespace
