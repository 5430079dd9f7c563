// The canvas: a widget that shows an image the program draws on. Drawing
// is kept in a list until the toolkit next paints the widget, and is then
// put on the image in the order it came; drawing that a later fill covers
// whole is dropped from the list unseen. So a text that the program
// replaces many times between two frames (a status line that counts) is
// rasterised once. Painting copies the image to the screen. The image has
// the screen's resolution: the program's pixels at a scale of 1, more
// device pixels to each of them at other scales.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <string>
#include <string_view>
#include <vector>

#include "platform/types.h"

namespace platform::qt {

class Canvas : public QWidget {
 public:
  // One call of the program's drawing, waiting for the next frame.
  struct Drawing {
    enum class Kind { Fill, Line, Text } kind = Kind::Fill;
    QRect bounds;  // every pixel it may touch, within the image
    Rect rect;     // a fill's or a text's rectangle
    Point from, to;
    Rgb colour;
    std::string text;
    Font font;
    TextStyle style;
  };

  explicit Canvas(QWidget* parent);

  // The window whose client area this is; it hears of size changes.
  void SetWindow(WindowHandle window) { window_ = window; }

  // The image as drawn so far, without what still waits; the drawing
  // routines draw on it.
  QImage& Image() { return image_; }
  // The image's extent in the program's pixels.
  QRect Area() const;

  // A slot at the end of the list for the next drawing; Queue() takes it
  // once it is filled in. A fill first drops what it covers.
  Drawing& NextDrawing();
  void Queue();
  void DropCovered(const QRect& fill);
  // Puts every waiting drawing on the image.
  void Flush();

  // A panel painted on the image, as a screen reader reads it: the text it
  // shows and its place in the canvas. Only the main window has panels.
  // What the program tells of a panel is kept at once and announced with
  // the next frame, or sooner when a screen reader asks.
  struct PanelText {
    QString text;
    QRect rect;
  };
  void TellPanel(int index, Rect where, std::string_view text);
  std::vector<PanelText>& Panels() {
    AnnouncePanels();
    return panels_;
  }

  // The rows of a list window as a screen reader reads them: on a canvas
  // that keeps rows, every text drawn is the row at its top, until a fill
  // covers it or another text is drawn there. The texts are kept as drawn
  // and turned into names (without the blanks that end them) with the next
  // frame, while a screen reader listens, or when one asks
  // (accessible_rows.cpp).
  struct RowText {
    QString text;
    QRect rect;
  };
  void KeepRows() { keepsRows_ = true; }
  bool KeepsRows() const { return keepsRows_; }
  void NoteRow(const QRect& rect, std::string_view text, bool prefix);
  void ForgetRows(const QRect& fill);
  const std::vector<RowText>& Rows() {
    UpdateRows();
    return rows_;
  }
  // Which line of the whole list the top row shows, and how many lines the
  // list holds, as the program tells them; kept with the rows drawn and
  // taken with them. Until told, the rows shown are the whole list.
  struct ListPlace {
    int first = 1;
    int count = 0;
  };
  void TellListPlace(ListPlace place);
  const ListPlace& Place() {
    UpdateRows();
    return place_;
  }

 protected:
  void paintEvent(QPaintEvent* event) override;
  // A list window's canvas hands the focus on to its top line.
  void focusInEvent(QFocusEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage image_;
  WindowHandle window_ = kNoWindow;
  // The panels as last told, their texts as the program gave them.
  struct PanelNews {
    std::string text;
    Rect where;
    bool announced = true;
  };
  void AnnouncePanels();  // accessible_panels.cpp
  std::vector<PanelText> panels_;
  std::vector<PanelNews> news_;
  bool newsWaiting_ = false;
  // The rows as drawn, by their top, and as last announced.
  struct RowNews {
    std::string text;
    bool prefix = false;
    QRect rect;
  };
  void AnnounceRows();  // accessible_rows.cpp
  void AnnounceTopLine();
  void UpdateRows();
  bool keepsRows_ = false;
  std::vector<RowNews> rowNews_;
  std::vector<RowText> rows_;
  ListPlace placeNews_;
  ListPlace place_;
  bool placeTold_ = false;
  bool rowsWaiting_ = false;
  // The waiting drawings are the first waiting_ of drawings_; the slots
  // after them keep their texts' memory for the next ones.
  std::vector<Drawing> drawings_;
  std::size_t waiting_ = 0;
  QRect scheduled_;  // asked to be painted since the last paint
};

// Put one drawing on the canvas's image (canvas.cpp, text_drawing.cpp).
void RasteriseFill(Canvas& canvas, const Canvas::Drawing& drawing);
void RasteriseLine(Canvas& canvas, const Canvas::Drawing& drawing);
void RasteriseText(Canvas& canvas, const Canvas::Drawing& drawing);

}  // namespace platform::qt
