// The canvas: a widget that shows an image the program draws on. Drawing
// goes to the image at once and marks the drawn rectangle for repainting;
// painting only copies the image to the screen.
#pragma once

#include <QImage>
#include <QRect>
#include <QString>
#include <QWidget>
#include <vector>

#include "platform/types.h"

namespace platform::qt {

class Canvas : public QWidget {
 public:
  explicit Canvas(QWidget* parent);

  // The window whose client area this is; it hears of size changes.
  void SetWindow(WindowHandle window) { window_ = window; }

  QImage& Image() { return image_; }

  // Shows the part of the image that was drawn on.
  void Changed(const QRect& rect);

  // A panel painted on the image, as a screen reader reads it: the text it
  // shows and its place in the canvas. Only the main window has panels.
  struct PanelText {
    QString text;
    QRect rect;
  };
  std::vector<PanelText>& Panels() { return panels_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QImage image_;
  WindowHandle window_ = kNoWindow;
  std::vector<PanelText> panels_;
};

}  // namespace platform::qt
