// The operating system on the script: memory, mouse, time, the environment
// and the programs that can start from the configuration, the working
// folder kept, every start recorded, the end of the process thrown.
#include <ctime>
#include <string>
#include "platform/system.h"

#include "script_state.h"

namespace platform {

using script::Quote;
using script::Record;
using script::S;

std::uint64_t FreeMemoryBytes() { return S().config.freeMemory; }
bool MouseInstalled() { return S().config.mouse; }
// Read from the state, not the configuration, so a folder given to SetWorkingFolder shows in the
// next call.
std::string WorkingFolder() { return S().workingFolder; }
std::string ExecutableFolder() { return S().config.executableFolder; }

// Takes any folder and reports success; whether it exists is not looked at.
bool SetWorkingFolder(std::string_view folder) {
  Record("set-folder " + Quote(folder));
  S().workingFolder = std::string(folder);
  return true;
}

// The configured time plus the whole seconds the script has let pass. 23:59:58 with 2500 ms
// elapsed adds 2 and gives 00:00:00 on the next day, the weekday worked out anew.
LocalTime Now() {
  const script::State& s = S();
  std::tm start{};
  start.tm_year = s.config.time.year - 1900;
  start.tm_mon = s.config.time.month - 1;
  start.tm_mday = s.config.time.day;
  start.tm_hour = s.config.time.hour;
  start.tm_min = s.config.time.minute;
  start.tm_sec = s.config.time.second;
  // timegm here and gmtime_r below both work in UTC, so the machine's time zone cannot shift the
  // result.
  std::time_t when = timegm(&start) + s.elapsedMs / 1000;
  std::tm now{};
  gmtime_r(&when, &now);
  return LocalTime{now.tm_year + 1900, now.tm_mon + 1, now.tm_mday, now.tm_wday,
                   now.tm_hour,        now.tm_min,     now.tm_sec};
}

// A name that is not configured and one configured as empty both give "".
std::string EnvironmentValue(std::string_view name) {
  const auto& environment = S().config.environment;
  auto found = environment.find(std::string(name));
  return found != environment.end() ? found->second : "";
}

bool StartDetached(const std::vector<std::string>& arguments, std::string_view folder) {
  std::string line = "start";
  for (const std::string& argument : arguments) line += " " + Quote(argument);
  // The empty check must come first, as it guards arguments[0]. Only that first argument decides;
  // the others are just recorded.
  bool started = !arguments.empty() && S().config.startablePrograms.count(arguments[0]) > 0;
  Record(line + " in " + Quote(folder) + (started ? " -> started" : " -> failed"));
  return started;
}

void EndProcess(int code) {
  Record("exit " + std::to_string(code));
  // Thrown after the line is recorded, so the transcript holds the exit code; control does not
  // return to the caller.
  throw script::ProcessEnded{code};
}

}  // namespace platform
