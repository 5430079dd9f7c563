// Drawing the list window's rows. The texts are cut from the lines and
// converted only for the rows shown, so a drawing costs the same on a list
// of three lines and on one of ten thousand.
#include "screens/listdrawing.h"

#include <array>
#include <cassert>

#include "platform/canvas.h"
#include "platform/listwindow.h"
#include "platform/text.h"
#include "platform/window.h"
#include "screens/listlines.h"
#include "store/store.h"

namespace {

constexpr platform::Rgb kListText{255, 255, 0};  // yellow
constexpr platform::Rgb kListBackground{0, 0, 0};
constexpr int kTextLeft = 2;

const platform::TextStyle kRowStyle{kListText, kListBackground, true, platform::Align::Left, false,
                                    false};

// The face of each ANSI byte, made once.
const std::string& AnsiFace(unsigned char byte) {
  static const std::array<std::string, 256> faces = [] {
    std::array<std::string, 256> made;
    for (int code = 0; code < 256; ++code) {
      made[code] = platform::AnsiToUtf8(std::string(1, static_cast<char>(code)));
    }
    return made;
  }();
  return faces[byte];
}

// Up to cols characters of the line from column left; filled with blanks
// to cols unless it already holds cols - 1 or more.
std::string_view RowBytes(std::string_view line, const ListView& view, std::string* padded) {
  std::string_view taken;
  if (static_cast<std::size_t>(view.left) <= line.size()) {
    taken =
        line.substr(static_cast<std::size_t>(view.left - 1), static_cast<std::size_t>(view.cols));
  }
  if (static_cast<int>(taken.size()) >= view.cols - 1) return taken;
  padded->assign(taken);
  padded->resize(static_cast<std::size_t>(view.cols), ' ');
  return *padded;
}

}  // namespace

platform::Font ListFont() { return platform::Font{"Courier New", 14, 400}; }

std::string ShownRow(std::string_view bytes, int first) {
  std::string shown;
  shown.reserve(bytes.size() + 2);
  const int markAt = kListItemColumn - first;  // the item's first column in bytes
  for (int i = 0; i < static_cast<int>(bytes.size()); ++i) {
    const std::string_view rest = bytes.substr(static_cast<std::size_t>(i));
    if (i == markAt && IsDeleted(rest)) {
      shown += kDeletedMarkFace;
    } else {
      shown += AnsiFace(static_cast<unsigned char>(rest[0]));
    }
  }
  return shown;
}

void ClearList(const ListView& view) {
  const platform::Size client = platform::ClientSize(view.window);
  platform::FillRect(view.window, platform::Rect{0, 0, client.width, client.height},
                     kListBackground);
}

void DrawList(ListView* view) {
  const platform::Font font = ListFont();
  const platform::Size client = platform::ClientSize(view->window);
  const platform::FontMetrics metrics = platform::MeasureFont(font);
  const int lineHeight = metrics.height + metrics.externalLeading;
  assert(lineHeight > 0 && metrics.averageCharWidth > 0);
  view->rows = client.height / lineHeight;
  view->cols = client.width / metrics.averageCharWidth;
  const int count = g_listLines.Count();
  platform::SetListPlace(view->window, view->top, count);
  std::string padded;
  int y = 0;
  for (int i = view->top; i <= count; ++i) {
    std::string_view bytes = RowBytes(g_listLines.Line(i), *view, &padded);
    platform::DrawText(view->window, platform::Rect{kTextLeft, y, client.width, y + lineHeight},
                       ShownRow(bytes, view->left), font, kRowStyle);
    y += lineHeight;
    if (y + lineHeight > client.height) break;
  }
}
