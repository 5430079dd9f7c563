// Connections to the print server whose waits are asked, every fraction of
// a second, whether they are still wanted.
#include "platform/qt/printer/cups_connection.h"

#include <sys/socket.h>

#include <utility>

namespace platform::qt {

namespace {

// How often a wait asks whether to go on, and how long the connection
// itself may take.
constexpr double kWaitSeconds = 0.25;
constexpr int kConnectMs = 2000;

}  // namespace

CupsConnection::CupsConnection(std::function<bool()> keepWaiting)
    : keepWaiting_(std::move(keepWaiting)) {
  http_ = httpConnect2(cupsServer(), ippPort(), nullptr, AF_UNSPEC, cupsEncryption(), 1, kConnectMs,
                       nullptr);
  if (http_ != nullptr) httpSetTimeout(http_, kWaitSeconds, OnTimeout, this);
}

CupsConnection::~CupsConnection() {
  if (http_ != nullptr) httpClose(http_);
}

int CupsConnection::OnTimeout(http_t*, void* self) {
  return static_cast<CupsConnection*>(self)->keepWaiting_() ? 1 : 0;
}

std::function<bool()> UntilDeadline(std::chrono::steady_clock::time_point deadline) {
  return [deadline] { return std::chrono::steady_clock::now() < deadline; };
}

}  // namespace platform::qt
