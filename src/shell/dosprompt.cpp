// The DOS prompt: the user's shell ($SHELL) in the system's terminal
// emulator, each with a fallback that every Debian system can have.
#include "shell/dosprompt.h"

#include <string>
#include <vector>

#include "platform/system.h"
#include "shell/sounds.h"

namespace {

constexpr char kShellVariable[] = "SHELL";
constexpr char kFallbackShell[] = "/bin/sh";
// Tried in order; the first that starts is the prompt. Both take the
// program to run in them after "-e".
constexpr const char* kTerminals[] = {"x-terminal-emulator", "xterm"};
constexpr char kRunOption[] = "-e";

}  // namespace

void OpenDosPrompt() {
  PlayWave(Wave::GoAhead);
  std::string shell = platform::EnvironmentValue(kShellVariable);
  if (shell.empty()) shell = kFallbackShell;
  const std::string folder = platform::WorkingFolder();
  for (const char* terminal : kTerminals) {
    if (platform::StartDetached({terminal, kRunOption, shell}, folder)) return;
  }
}
