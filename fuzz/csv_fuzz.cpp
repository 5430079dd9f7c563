// Fuzz target of folioset-cli's CSV reading and import: any bytes are read
// as CSV records, written back and read again; then they are imported as a
// file by the command line itself, which must end with "done" or a refusal
// (never an exception or a crash), and an index it wrote must come through
// export and import with as many items, and unchanged from the second time
// on. Every broken rule stops the run with a trap.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "cli/commandline.h"
#include "cli/formats/csv/csvread.h"
#include "cli/formats/csv/csvwrite.h"
#include "cli/refusal.h"

namespace {

void Check(bool rule) {
  if (!rule) __builtin_trap();
}

// The folder the imports work in, made once: in memory where the system
// has such a folder, as every careful write syncs its files.
const std::string& Folder() {
  static const std::string folder = [] {
    std::string pattern =
        access("/dev/shm", W_OK) == 0 ? "/dev/shm/csv_fuzz.XXXXXX" : "/tmp/csv_fuzz.XXXXXX";
    Check(mkdtemp(pattern.data()) != nullptr);
    static const std::string made = pattern;
    std::atexit([] { std::filesystem::remove_all(made); });
    return pattern + "/";
  }();
  return folder;
}

void WriteFile(const std::string& path, std::string_view bytes) {
  std::ofstream out(path, std::ios::binary | std::ios::trunc);
  out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  Check(out.good());
}

std::string ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

int Cli(std::vector<std::string> words) {
  words.insert(words.begin(), "folioset-cli");
  std::vector<char*> argv;
  for (std::string& word : words) argv.push_back(word.data());
  return RunCommandLine(std::span<char* const>(argv.data(), argv.size()));
}

// The records read, or none and false when the text is no CSV, in which
// case the reader names a place within it.
bool ReadRecords(std::string_view text, std::vector<CsvRow>* rows) {
  try {
    *rows = ReadCsv(text);
  } catch (const CsvSyntaxError& error) {
    Check(error.offset <= text.size());
    return false;
  }
  for (const CsvRow& row : *rows) {
    Check(!row.empty());
    for (const CsvField& field : row) Check(field.offset <= text.size());
  }
  return true;
}

// Records written as the writer writes them read back the same.
void CheckRewrite(const std::vector<CsvRow>& rows) {
  std::string written;
  for (const CsvRow& row : rows) {
    std::vector<std::string_view> fields;
    for (const CsvField& field : row) fields.push_back(field.Text());
    AppendCsvRecord(written, fields);
  }
  std::vector<CsvRow> again;
  Check(ReadRecords(written, &again));
  Check(again.size() == rows.size());
  for (std::size_t r = 0; r < rows.size(); ++r) {
    Check(again[r].size() == rows[r].size());
    for (std::size_t f = 0; f < rows[r].size(); ++f) {
      Check(again[r][f].Text() == rows[r][f].Text());
    }
  }
}

// The index that an export of the index gives back when imported.
std::string RoundTrip(const std::string& index) {
  const std::string exported = Folder() + "out.csv";
  const std::string again = Folder() + "again.idx";
  Check(Cli({"export", index, "--output", exported, "--force"}) == kExitDone);
  Check(Cli({"import", exported, "--output", again, "--force", "--capacity", "7"}) == kExitDone);
  return ReadFile(again);
}

// The import ends as the command line's statuses say; an index it made
// comes back from export and import with as many items (as long a file),
// and exactly from the second time on: the first may still write a page
// as Input reads its number ("0131", the last four digits of a long one,
// comes back " 131").
void CheckImport(std::string_view bytes) {
  const std::string csv = Folder() + "in.csv";
  const std::string index = Folder() + "out.idx";
  WriteFile(csv, bytes);
  unlink(index.c_str());
  // A small capacity, so that inputs of a few rows can overflow it.
  int status = Cli({"import", csv, "--output", index, "--capacity", "7"});
  Check(status == kExitDone || status == kExitRefused);
  if (status != kExitDone) {
    Check(access(index.c_str(), F_OK) != 0);  // nothing written
    return;
  }
  const std::string once = RoundTrip(index);
  Check(once.size() == ReadFile(index).size());
  WriteFile(index, once);
  Check(RoundTrip(index) == once);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view bytes(reinterpret_cast<const char*>(data), size);
  std::vector<CsvRow> rows;
  if (ReadRecords(bytes, &rows)) CheckRewrite(rows);
  CheckImport(bytes);
  return 0;
}
