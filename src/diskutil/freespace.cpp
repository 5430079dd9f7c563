// Free Space. The drive offered is the one chosen last (at start-up the
// drive of the working folder); a dismissed dialog keeps it.
#include "diskutil/freespace.h"

#include <charconv>
#include <cstdint>
#include <string>

#include "platform/utilkit/utilkit.h"
#include "shell/colours.h"
#include "shell/painting.h"
#include "shell/sounds.h"
#include "shell/state.h"
#include "shell/textrules.h"

namespace {

constexpr char kDialogText[] = "Disk Free Space";
constexpr std::int16_t kNoDrive = -1;
constexpr std::int16_t kFreeFlag = -1;
constexpr std::uint64_t kBytesPerK = 1024;
constexpr std::uint64_t kMostKShown = 3000;  // more is shown in M

// The byte count as the dialog wrote it, read as a 64-bit count: drives
// hold far more than 2 GB.
std::uint64_t BytesOf(const std::string& text) {
  std::uint64_t bytes = 0;
  std::from_chars(text.data(), text.data() + text.size(), bytes);
  return bytes;
}

std::string Figure(std::uint64_t bytes) {
  std::uint64_t kilobytes = bytes / kBytesPerK;
  if (kilobytes <= kMostKShown) return std::to_string(kilobytes) + "K";
  return std::to_string(kilobytes / kBytesPerK) + "M";
}

}  // namespace

void FreeSpaceCommand() {
  int remembered = g_shell.freeSpaceDrive;
  std::string text = kDialogText;
  std::int16_t letter =
      utilkit::FREE(text, DialogWidth(), DialogTop(), g_shell.freeSpaceDrive, kFreeFlag);
  if (letter == kNoDrive) {
    PlayWave(Wave::Refusal);
    g_shell.freeSpaceDrive = remembered;
    FlashStatus("NO drive selected!", colour::DarkRed, kMessageTicks);
    return;
  }
  g_shell.freeSpaceDrive = letter;
  PlayWave(Wave::GoAhead);
  FlashStatus("Drive " + std::string(1, static_cast<char>(letter)) + ": " + Figure(BytesOf(text)) +
                  " (" + text + " bytes)",
              colour::Blue, kMessageTicks);
}
