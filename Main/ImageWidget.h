// The picture box Image1: shows its picture once there is one, else lets its parent show through.
#pragma once

#include <QImage>
#include <QWidget>

namespace section3d {

class ImageWidget : public QWidget {
 public:
  explicit ImageWidget(QWidget* parent);

  // Null until the first drawing creates it; drawn on in place, then update() shows it.
  QImage& Picture() { return picture_; }
  const QImage& Picture() const { return picture_; }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QImage picture_;
};

}  // namespace section3d
