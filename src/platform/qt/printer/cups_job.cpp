// Handing a printed PDF file to the print server as a job of a named
// destination, with every answer of the server looked at: a job it does
// not take is reported, never lost in silence.
#include <cups/cups.h>

#include <cstdio>
#include <memory>
#include <string>

#include "platform/qt/printer/print_target.h"

namespace platform::qt {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;

// The IPP status codes 0x0000 to 0x00FF are the "successful" ones.
bool Succeeded(ipp_status_t status) { return status <= 0x00FF; }

struct DestFree {
  void operator()(cups_dest_t* dest) const { cupsFreeDests(1, dest); }
};
struct InfoFree {
  void operator()(cups_dinfo_t* info) const { cupsFreeDestInfo(info); }
};
struct FileClose {
  void operator()(std::FILE* file) const { std::fclose(file); }
};

// Sends the file as the job's one document; true when the server took it.
bool SendDocument(cups_dest_t* dest, cups_dinfo_t* info, int job, std::FILE* file,
                  const std::string& title) {
  if (cupsStartDestDocument(CUPS_HTTP_DEFAULT, dest, info, job, title.c_str(), CUPS_FORMAT_PDF, 0,
                            nullptr, 1) != HTTP_STATUS_CONTINUE) {
    return false;
  }
  char chunk[kChunkBytes];
  bool written = true;
  for (std::size_t got; written && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    written = cupsWriteRequestData(CUPS_HTTP_DEFAULT, chunk, got) == HTTP_STATUS_CONTINUE;
  }
  written = written && std::ferror(file) == 0;
  // The document is finished either way: the server's answer closes the
  // request, and a document cut short is refused there.
  ipp_status_t finished = cupsFinishDestDocument(CUPS_HTTP_DEFAULT, dest, info);
  return written && Succeeded(finished);
}

}  // namespace

bool SubmitPdfJob(const std::string& destination, const std::string& pdfPath,
                  const std::string& title) {
  std::unique_ptr<std::FILE, FileClose> file(std::fopen(pdfPath.c_str(), "rb"));
  if (!file) return false;
  std::unique_ptr<cups_dest_t, DestFree> dest(
      cupsGetNamedDest(CUPS_HTTP_DEFAULT, destination.c_str(), nullptr));
  if (!dest) return false;  // removed since the job was started
  std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(CUPS_HTTP_DEFAULT, dest.get()));
  if (!info) return false;
  int job = 0;
  if (!Succeeded(cupsCreateDestJob(CUPS_HTTP_DEFAULT, dest.get(), info.get(), &job, title.c_str(),
                                   0, nullptr)) ||
      job <= 0) {
    return false;  // refused: taking no jobs, or not there
  }
  if (SendDocument(dest.get(), info.get(), job, file.get(), title)) return true;
  cupsCancelDestJob(CUPS_HTTP_DEFAULT, dest.get(), job);
  return false;
}

}  // namespace platform::qt
