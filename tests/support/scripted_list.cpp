// The list window on the script: its making and its scroll bars written to
// the transcript. As on Qt, the new window is drawn at once (a Paint event
// waits before any input), and a bar shows a position inside its range.
#include <algorithm>
#include <string>

#include "platform/listwindow.h"
#include "script_state.h"

namespace platform {

using script::Coords;
using script::Quote;
using script::Record;
using script::S;
using script::WindowName;

namespace {

const char* BarName(ScrollBar bar) {
  return bar == ScrollBar::Vertical ? "vertical" : "horizontal";
}

script::State::BarRange& RangeOf(ScrollBar bar) { return S().listRanges[static_cast<int>(bar)]; }

}  // namespace

WindowHandle CreateListWindow(const ListWindowSpec& request) {
  script::State& s = S();
  s.listFrame = request.frame;
  s.listPlace = {};
  for (ScrollBar bar : {ScrollBar::Vertical, ScrollBar::Horizontal}) RangeOf(bar) = {};
  Record("window list " + Quote(request.caption) + " " + Coords(request.frame) + " owner " +
         WindowName(request.owner));
  Event shown;
  shown.kind = EventKind::Paint;
  shown.window = script::kListWindow;
  s.posted.push_back(shown);
  return script::kListWindow;
}

void SetScrollRange(WindowHandle window, ScrollBar bar, int first, int last) {
  RangeOf(bar) = {first, std::max(first, last)};
  Record("scroll-range " + WindowName(window) + " " + BarName(bar) + " " + std::to_string(first) +
         ".." + std::to_string(last));
}

void SetScrollPosition(WindowHandle window, ScrollBar bar, int position) {
  const script::State::BarRange& range = RangeOf(bar);
  Record("scroll " + WindowName(window) + " " + BarName(bar) + " " +
         std::to_string(std::clamp(position, range.first, range.last)));
}

void SetListPlace(WindowHandle, int firstLine, int lineCount) {
  S().listPlace = {firstLine, lineCount};
}

}  // namespace platform

namespace script {

platform::Size ListClientSize() {
  const State& s = S();
  return platform::Size{s.listFrame.Width() - s.config.listFrameExtra.width,
                        s.listFrame.Height() - s.config.listFrameExtra.height};
}

ListPlace ListPlaceNow() { return ListPlace{S().listPlace.first, S().listPlace.count}; }

}  // namespace script
