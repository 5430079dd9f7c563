// Handing a printed PDF file to the print server as a job of a named
// destination, with every answer of the server looked at: a job it does
// not take is reported, never lost in silence. The job goes off the
// program's thread, waited for a few seconds at most. It is made held,
// and let go only once its document is taken while the program still
// waits: a job the program stopped waiting for is cancelled by its worker,
// and until the cancel arrives it stays held, so that a job reported lost
// does not print later; only a server that stops between taking the
// release and answering it can still print a job the program gave up on.
#include <cups/cups.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/qt/printer/cups_connection.h"
#include "platform/qt/printer/print_server_call.h"
#include "platform/qt/printer/print_target.h"

namespace platform::qt {

namespace {

constexpr std::size_t kChunkBytes = 64 * 1024;
// How long a worker goes on trying to cancel a job it was stopped in,
// alone: a server stopped for a while takes the cancel when it goes on.
constexpr std::chrono::seconds kCancelPatience{60};

std::function<void()>& JobCreatedHook() {
  static std::function<void()> hook;
  return hook;
}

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
bool SendDocument(http_t* http, cups_dest_t* dest, cups_dinfo_t* info, int job, std::FILE* file,
                  const std::string& title, const PrintServerCall& call) {
  if (cupsStartDestDocument(http, dest, info, job, title.c_str(), CUPS_FORMAT_PDF, 0, nullptr, 1) !=
      HTTP_STATUS_CONTINUE) {
    return false;
  }
  char chunk[kChunkBytes];
  bool written = true;
  for (std::size_t got;
       written && !call.Abandoned() && (got = std::fread(chunk, 1, sizeof chunk, file)) > 0;) {
    written = cupsWriteRequestData(http, chunk, got) == HTTP_STATUS_CONTINUE;
  }
  written = written && !call.Abandoned() && std::ferror(file) == 0;
  // The document is finished either way: the server's answer closes the
  // request, and a document cut short is refused there.
  ipp_status_t finished = cupsFinishDestDocument(http, dest, info);
  return written && Succeeded(finished);
}

// Lets the held job go to the printer; true when the server did.
bool ReleaseJob(http_t* http, int job) {
  char uri[HTTP_MAX_URI];
  httpAssembleURIf(HTTP_URI_CODING_ALL, uri, sizeof uri, "ipp", nullptr, "localhost", ippPort(),
                   "/jobs/%d", job);
  ipp_t* request = ippNewRequest(IPP_OP_RELEASE_JOB);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_URI, "job-uri", nullptr, uri);
  ippAddString(request, IPP_TAG_OPERATION, IPP_TAG_NAME, "requesting-user-name", nullptr,
               cupsUser());
  ippDelete(cupsDoRequest(http, request, "/jobs/"));
  return Succeeded(cupsLastError());
}

// The whole job on the worker; true when the server took it while the
// program still waited for it. A job made and then failed or abandoned is
// cancelled on a connection of its own, which waits longer than the
// program does.
bool SendJob(const std::string& destination, std::FILE* file, const std::string& title,
             PrintServerCall& call) {
  CupsConnection server([&call] { return !call.Abandoned(); });
  if (server.get() == nullptr) return false;
  std::unique_ptr<cups_dest_t, DestFree> dest(
      cupsGetNamedDest(server.get(), destination.c_str(), nullptr));
  if (!dest) return false;  // removed since the job was started
  std::unique_ptr<cups_dinfo_t, InfoFree> info(cupsCopyDestInfo(server.get(), dest.get()));
  if (!info) return false;
  int job = 0;
  cups_option_t held{const_cast<char*>("job-hold-until"), const_cast<char*>("indefinite")};
  if (!Succeeded(
          cupsCreateDestJob(server.get(), dest.get(), info.get(), &job, title.c_str(), 1, &held)) ||
      job <= 0) {
    return false;  // refused: taking no jobs, or not there
  }
  if (JobCreatedHook()) JobCreatedHook()();
  if (SendDocument(server.get(), dest.get(), info.get(), job, file, title, call) &&
      !call.Abandoned() && ReleaseJob(server.get(), job) && call.Finish()) {
    return true;
  }
  CupsConnection canceller(UntilDeadline(std::chrono::steady_clock::now() + kCancelPatience));
  if (canceller.get() != nullptr) cupsCancelDestJob(canceller.get(), dest.get(), job);
  return false;
}

}  // namespace

void SetJobCreatedHookForTests(std::function<void()> hook) { JobCreatedHook() = std::move(hook); }

bool SubmitPdfJob(const std::string& destination, const std::string& pdfPath,
                  const std::string& title) {
  // The file is opened here, so that the worker reads it even when the
  // program has removed it after giving up.
  std::FILE* opened = std::fopen(pdfPath.c_str(), "rb");
  if (opened == nullptr) return false;
  std::shared_ptr<std::FILE> file(opened, FileClose());
  auto taken = std::make_shared<std::atomic<bool>>(false);
  return CallPrintServer([destination, title, file, taken](PrintServerCall& call) {
           *taken = SendJob(destination, file.get(), title, call);
         }) &&
         *taken;
}

}  // namespace platform::qt
