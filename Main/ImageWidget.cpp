#include "Main/ImageWidget.h"

#include <QPainter>

namespace section3d {

ImageWidget::ImageWidget(QWidget* parent) : QWidget(parent) {}

void ImageWidget::paintEvent(QPaintEvent*) {
  if (picture_.isNull()) return;
  QPainter painter(this);
  painter.drawImage(0, 0, picture_);
}

}  // namespace section3d
