// The buttons of forms: picture buttons that show the program's up and
// down faces, and push buttons with the platform's standard faces.
#pragma once

#include <QAbstractButton>
#include <QImage>

#include "platform/forms.h"

namespace platform::qt {

class PictureButton : public QAbstractButton {
 public:
  PictureButton(QWidget* form, Picture up, Picture down);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  Picture up_, down_;
  // The two faces for the screen the button was last painted on.
  QImage upImage_, downImage_;
  qreal imageRatio_ = 0;
};

class FaceButton : public QAbstractButton {
 public:
  FaceButton(QWidget* form, StandardButton meaning);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  StandardButton meaning_;
};

// A click, or the button keys, send a Button event with id to the form.
void ConnectButton(QAbstractButton* button, WindowHandle form, int id);

}  // namespace platform::qt
