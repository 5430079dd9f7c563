// The last word before the process ends. SIGTERM, SIGHUP and SIGINT only
// write a byte to a pipe (all a signal handler may safely do); a socket
// notifier on the pipe's other end runs the hook on the program's thread
// wherever the toolkit runs, and the process then ends by the same signal
// as it would have without the handler. A lost display is told by the
// toolkit's message handler: a fatal message, or the message it gives
// before it ends the process itself, by exit() on X11 (so the hook runs at
// exit too) or by _exit() on Wayland (so the message is the only word).
// EndProcess takes the hook away first: the program's own end needs none.
#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QSocketNotifier>
#include <QString>
#include <cerrno>
#include <cstdlib>

#include "platform/hooks.h"

namespace platform {

namespace {

constexpr int kEndingSignals[] = {SIGTERM, SIGHUP, SIGINT};

// What the toolkit says when it has lost the display and is about to end.
constexpr const char* kLostDisplayMessages[] = {
    "The X11 connection broke",
    "The Wayland connection broke",
    "The Wayland connection experienced a fatal error",
};

EndingHook g_hook = nullptr;
int g_signalPipe[2] = {-1, -1};
QtMessageHandler g_previousHandler = nullptr;

extern "C" void OnEndingSignal(int number) {
  int saved = errno;
  unsigned char byte = static_cast<unsigned char>(number);
  [[maybe_unused]] ssize_t written = ::write(g_signalPipe[1], &byte, 1);
  errno = saved;
}

void CallHook() {
  if (g_hook != nullptr) g_hook();
}

void OnSignalByte() {
  unsigned char number = 0;
  if (::read(g_signalPipe[0], &number, 1) != 1) return;
  CallHook();
  ::signal(number, SIG_DFL);
  ::raise(number);
}

bool TellsOfLostDisplay(const QString& text) {
  for (const char* message : kLostDisplayMessages) {
    if (text.startsWith(QLatin1String(message))) return true;
  }
  return false;
}

void OnMessage(QtMsgType type, const QMessageLogContext& context, const QString& text) {
  if (type == QtFatalMsg || TellsOfLostDisplay(text)) CallHook();
  g_previousHandler(type, context, text);
}

void AtExit() { CallHook(); }

void InstallSignalHandlers() {
  if (::pipe2(g_signalPipe, O_CLOEXEC | O_NONBLOCK) != 0) return;
  auto* notifier =
      new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
  QObject::connect(notifier, &QSocketNotifier::activated, [] { OnSignalByte(); });
  struct sigaction action {};
  action.sa_handler = OnEndingSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  for (int number : kEndingSignals) ::sigaction(number, &action, nullptr);
}

}  // namespace

void SetEndingHook(EndingHook hook) {
  static bool installed = false;
  g_hook = hook;
  if (installed || hook == nullptr) return;
  installed = true;
  InstallSignalHandlers();
  g_previousHandler = qInstallMessageHandler(OnMessage);
  std::atexit(AtExit);
}

}  // namespace platform
