// A connection of its own to the print server for one call off the
// program's thread: its every wait for the server gives up as soon as the
// caller says to stop waiting, so that a worker abandoned by the program
// ends soon, and the server's default connection (which waits on for
// minutes) is never used.
#pragma once

#include <cups/cups.h>

#include <chrono>
#include <functional>

namespace platform::qt {

class CupsConnection {
 public:
  // keepWaiting is asked each time the server has kept the connection
  // waiting for a while; false gives the wait up (the call fails).
  explicit CupsConnection(std::function<bool()> keepWaiting);
  ~CupsConnection();
  CupsConnection(const CupsConnection&) = delete;
  CupsConnection& operator=(const CupsConnection&) = delete;

  // The connection; nullptr when the server could not be reached.
  http_t* get() const { return http_; }

 private:
  static int OnTimeout(http_t* http, void* self);

  std::function<bool()> keepWaiting_;
  http_t* http_ = nullptr;
};

// Waits that go on until the deadline: for a worker that goes on alone (a
// job to cancel) a while after the program stopped waiting for it.
std::function<bool()> UntilDeadline(std::chrono::steady_clock::time_point deadline);

}  // namespace platform::qt
