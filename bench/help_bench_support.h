// What the help benchmarks share: help files written for the run, and the
// peak of the process's memory over a piece of work.
#pragma once

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <algorithm>
#include <fstream>
#include <string>

#include "large_help.h"

namespace help_bench {

// A help file of the text in a folder that lasts as long as the benchmarks;
// an empty path when it cannot be written.
inline std::string WrittenHelpFile(const QString& name, const std::string& text) {
  static QTemporaryDir folder;
  const QString path = QDir(folder.path()).filePath(name);
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly) ||
      file.write(text.data(), static_cast<qint64>(text.size())) !=
          static_cast<qint64>(text.size())) {
    return std::string();
  }
  return path.toStdString();
}

// The hostile files of links to a long title, each written once: 630,000
// links on one line to a title of 1,000,000 characters, near the size
// limit; 100,000 links, a hundred a line, to one of 10,000 (0.5 MB).
inline const std::string& TitleLinksNearTheLimit() {
  static const std::string path = help_bench::WrittenHelpFile(
      "links-near-limit.hlp", large_help::TitleLinks(630000, 1000000, 630000));
  return path;
}
inline const std::string& TitleLinksOfHalfAMegabyte() {
  static const std::string path =
      help_bench::WrittenHelpFile("links-half-mb.hlp", large_help::TitleLinks(100000, 10000, 100));
  return path;
}

// A figure of /proc/self/status, in bytes.
inline long long StatusBytes(const char* field) {
  std::ifstream status("/proc/self/status");
  const std::string wanted = std::string(field) + ":";
  for (std::string word; status >> word;) {
    if (word == wanted) {
      long long kilobytes = 0;
      status >> kilobytes;
      return kilobytes * 1024;
    }
  }
  return 0;
}

// Measures the peak of the process's resident memory over the work: the
// free memory of the heap goes back to the system and the kernel's peak is
// set back to what is resident (clear_refs 5) before it; the counter is
// the rise of the peak over the file's size.
class PeakMemory {
 public:
  PeakMemory() {
    malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
    before_ = StatusBytes("VmRSS");
  }
  void Report(benchmark::State& state, const std::string& path) const {
    const double fileBytes = static_cast<double>(QFileInfo(QString::fromStdString(path)).size());
    state.counters["peak_x_file"] =
        static_cast<double>(StatusBytes("VmHWM") - before_) / std::max(1.0, fileBytes);
  }

 private:
  long long before_ = 0;
};

}  // namespace help_bench
