// export: a header row, then one record an item in index order, made in
// the code page of the items and converted to UTF-8 a block at a time; the
// standard output takes each block as it is made.
#include "cli/exporting.h"

#include <array>
#include <string>

#include "cli/csvitems.h"
#include "cli/csvwrite.h"
#include "cli/indexfiles.h"
#include "platform/text.h"

namespace {

constexpr std::array<OptionSpec, 3> kOptions = {{
    {"--output", true},
    {"--force", false},
    {"--capacity", true},
}};

// Big enough for few writes, small enough to stay in the cache.
constexpr std::size_t kBlockBytes = 1 << 16;

void RunExport(const Arguments& args) {
  const std::string output = args.Value("--output");
  if (!output.empty()) RefuseExisting(output, args.Has("--force"));
  IndexStore store(CapacityOption(args));
  ReadIndex(args.words[0], store);
  std::string block;
  block.reserve(kBlockBytes + 2 * kItemLength);
  std::string file;  // the whole CSV, when it goes to a file
  auto flush = [&] {
    std::string utf8 = platform::AnsiToUtf8(block);
    block.clear();
    if (output.empty()) {
      WriteOutput({}, utf8);
    } else {
      file += utf8;
    }
  };
  AppendCsvRecord(block, kCsvColumnNames);
  for (int slot = 0; slot < store.ItemCount(); ++slot) {
    AppendCsvRecord(block, ExportTexts(store.ItemAt(slot)));
    if (block.size() >= kBlockBytes) flush();
  }
  flush();
  if (!output.empty()) WriteOutput(output, file);
}

}  // namespace

const CommandSpec kExportCommand = {
    "export",
    "export FILE [--output OUT.csv]",
    "Writes the items of the index FILE as CSV (RFC 4180: commas, double\n"
    "quotes doubled, CR LF) in UTF-8, to the standard output or OUT.csv. The\n"
    "header row is\n"
    "  title,authors,category,source,page,comment,on_loan,deleted\n"
    "Each field is stripped of its blanks as the item forms show it, the\n"
    "page as shown. deleted is 1 for an item marked deleted, whose title is\n"
    "then written without the mark, and 0 for the others.\n"
    "\n"
    "  --output OUT   write to OUT (an existing OUT needs --force)\n"
    "  --force        replace an existing OUT\n"
    "  --capacity N   the index capacity, as for check\n",
    kOptions,
    1,
    RunExport};
