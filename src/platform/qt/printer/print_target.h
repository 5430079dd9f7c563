// Where the Qt platform's print jobs go: the system's default printer,
// or a PDF file that stands in for it (for tests and benchmarks).
#pragma once

#include <functional>
#include <string>

namespace platform::qt {

// From now on every job is written to the PDF file at path, replaced by
// each job, and a default printer is always there; an empty path goes
// back to the system's default printer.
void PrintToPdfFile(const std::string& path);

// The name of the system's default CUPS destination; empty when there is
// none.
std::string DefaultDestinationName();

// Prints the PDF file on the named CUPS destination as a job of the
// title. True when the server took the job and its document; false when
// the destination is gone, takes no jobs, refused any step or did not
// answer in time.
bool SubmitPdfJob(const std::string& destination, const std::string& pdfPath,
                  const std::string& title);

// For the tests: called on the job's worker once the server has made the
// job, before its document is sent; an empty hook for none.
void SetJobCreatedHookForTests(std::function<void()> hook);

}  // namespace platform::qt
