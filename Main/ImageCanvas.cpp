#include "Main/ImageCanvas.h"

#include <QFontMetrics>
#include <QPen>
#include <QString>
#include <algorithm>

#include "Main/Fonts.h"
#include "Main/Utf8Text.h"

namespace section3d {

namespace {

QColor ToColour(Rgb colour) {
  return QColor(colour.Red, colour.Green, colour.Blue);
}

}  // namespace

ImageCanvas::ImageCanvas(ImageWidget& image) : image_(image) {}

ImageCanvas::~ImageCanvas() {
  painter_.reset();
  image_.update();
}

std::int32_t ImageCanvas::Width() const {
  return image_.width();
}

std::int32_t ImageCanvas::Height() const {
  return image_.height();
}

QPainter& ImageCanvas::Painter() {
  if (!painter_) {
    QImage& picture = image_.Picture();
    if (picture.isNull()) {
      picture = QImage(image_.size(), QImage::Format_RGB32);
      picture.fill(Qt::white);
    }
    painter_.emplace(&picture);
    // One-pixel black lines without smoothing, each with both of its end pixels.
    painter_->setRenderHint(QPainter::Antialiasing, false);
    painter_->setPen(QPen(QBrush(Qt::black), 0, Qt::SolidLine, Qt::SquareCap));
  }
  return *painter_;
}

QRect ImageCanvas::OnPicture(std::int64_t left, std::int64_t top, std::int64_t right,
                             std::int64_t bottom) const {
  left = std::max<std::int64_t>(left, 0);
  top = std::max<std::int64_t>(top, 0);
  right = std::min<std::int64_t>(right, image_.width());
  bottom = std::min<std::int64_t>(bottom, image_.height());
  if (left >= right || top >= bottom) return {};
  return QRect(static_cast<int>(left), static_cast<int>(top), static_cast<int>(right - left),
               static_cast<int>(bottom - top));
}

void ImageCanvas::SetFillColour(Rgb colour) {
  fill_ = ToColour(colour);
}

void ImageCanvas::FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                                std::int32_t bottom) {
  QPainter& painter = Painter();
  QRect area = OnPicture(left, top, right, bottom);
  if (!area.isEmpty()) painter.fillRect(area, fill_);
}

void ImageCanvas::SetTextStyle(std::int32_t points, Rgb colour) {
  font_ = GothicFont(PointsToPixels(points));
  // Plain pixels in the text colour, as on a 16-colour picture.
  font_.setStyleStrategy(QFont::NoAntialias);
  text_ = ToColour(colour);
}

void ImageCanvas::DrawText(std::int32_t x, std::int32_t y, std::string_view text) {
  QPainter& painter = Painter();
  const QString string = FromUtf8(text);
  painter.setFont(font_);
  const QFontMetrics metrics = painter.fontMetrics();
  const std::int64_t right = std::int64_t{x} + metrics.horizontalAdvance(string);
  const std::int64_t bottom = std::int64_t{y} + metrics.height();
  QRect cell = OnPicture(x, y, right, bottom);
  if (cell.isEmpty()) return;
  painter.fillRect(cell, fill_);
  const QPen linePen = painter.pen();
  painter.setPen(text_);
  painter.drawText(QPoint(x, y + metrics.ascent()), string);
  painter.setPen(linePen);
}

void ImageCanvas::MoveTo(std::int32_t x, std::int32_t y) {
  pen_ = QPoint(x, y);
}

void ImageCanvas::LineTo(std::int32_t x, std::int32_t y) {
  const QPoint to(x, y);
  Painter().drawLine(pen_, to);
  pen_ = to;
}

}  // namespace section3d
