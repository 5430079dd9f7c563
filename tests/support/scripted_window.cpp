// The main window, toolbar, timers and cursor on the script: each call is
// written to the transcript.
#include <string>
#include "platform/window.h"

#include "script_state.h"

namespace platform {

using script::Coords;
using script::PictureMark;
using script::Quote;
using script::Record;
using script::S;
using script::WindowName;

void SetProgramIcon(Picture icon) { Record("program-icon" + PictureMark(icon, "icon")); }

// Title, frame and menu are kept as well as recorded; ClientSize and ClientOrigin work from this
// frame.
WindowHandle CreateMainWindow(const MainWindowSpec& request) {
  script::State& s = S();
  s.title = request.title;
  s.frame = request.frame;
  s.menu = request.menu;
  s.mainWindowExists = true;
  Record("window main " + Quote(request.title) + " " + Coords(request.frame));
  return script::kMainWindow;
}

void CreateToolbar(WindowHandle window, int controlId, const std::vector<ToolbarEntry>& entries,
                   Picture strip, int imageSize) {
  // The entries themselves are kept in the state, since the transcript line gives only their
  // number.
  S().toolbar = entries;
  Record("toolbar " + WindowName(window) + " id=" + std::to_string(controlId) +
         " entries=" + std::to_string(entries.size()) + " image=" + std::to_string(imageSize) +
         PictureMark(strip, "strip"));
}

bool SetSystemMenuCloseText(WindowHandle window, std::string_view text) {
  Record("system-menu-close " + WindowName(window) + " " + Quote(text));
  return true;
}

// The form and drawing kept for the handle are dropped whichever window it is; the flag changes
// for the main window alone.
void DestroyWindow(WindowHandle window) {
  if (window == script::kMainWindow) S().mainWindowExists = false;
  script::ForgetForm(window);
  script::DropDrawing(window);
  Record("destroy " + WindowName(window));
}

void EnableWindow(WindowHandle window, bool enabled) {
  Record(std::string(enabled ? "enable " : "disable ") + WindowName(window));
}

void FlashCaption(WindowHandle window, bool inverted) {
  Record("flash " + WindowName(window) + (inverted ? " inverted" : " normal"));
}

Size ScreenSize() { return S().config.screen; }

// The list window is measured from its own frame; every other handle gets the main frame less the
// configured extra, so a frame 800 wide with an extra of 10 gives 790.
Size ClientSize(WindowHandle window) {
  if (window == script::kListWindow) return script::ListClientSize();
  const script::State& s = S();
  return Size{s.frame.Width() - s.config.frameExtra.width,
              s.frame.Height() - s.config.frameExtra.height};
}

// The handle plays no part: the answer comes from the main frame, so a left edge of 100 and an
// offset of 4 give 104.
Point ClientOrigin(WindowHandle) {
  const script::State& s = S();
  return Point{s.frame.left + s.config.clientOffset.x, s.frame.top + s.config.clientOffset.y};
}

// Only the window and id are kept; the period goes to the transcript alone. Starting the same pair
// twice leaves two entries.
void StartTimer(WindowHandle window, int id, int periodMs) {
  S().timers.push_back({window, id});
  Record("timer start " + WindowName(window) + " " + std::to_string(id) + " " +
         std::to_string(periodMs) + "ms");
}

void StopTimer(WindowHandle window, int id) {
  // Both window and id must match, as two windows may use the same id. Every matching entry goes,
  // and with none the stop is still recorded.
  std::erase_if(S().timers,
                [&](const script::Timer& t) { return t.window == window && t.id == id; });
  Record("timer stop " + WindowName(window) + " " + std::to_string(id));
}

void SetCursor(Cursor cursor) { Record(cursor == Cursor::Busy ? "cursor busy" : "cursor arrow"); }

void SetPanelText(WindowHandle window, Panel panel, Rect where, std::string_view text) {
  // Indexed by the panel's numeric value, so the names must stay in the order of the Panel
  // enumerators, and a new panel needs a name here.
  static constexpr const char* kPanelNames[] = {"status", "date", "clock"};
  Record("panel " + WindowName(window) + " " + kPanelNames[static_cast<int>(panel)] + " " +
         Coords(where) + " " + Quote(text));
}

}  // namespace platform
