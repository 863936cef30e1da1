// The section preview's drawing surface: a QPainter on Image1's picture.
#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QPoint>
#include <optional>

#include "Main/ImageWidget.h"
#include "mesh/preview/SectionPreview.h"

namespace section3d {

// Draws on the picture of image, creating it at the first drawing with the image's size. The
// widget is repainted when the canvas goes, also when a failure ends the drawing part way.
class ImageCanvas : public SectionCanvas {
 public:
  explicit ImageCanvas(ImageWidget& image);
  ~ImageCanvas() override;
  ImageCanvas(const ImageCanvas&) = delete;
  ImageCanvas& operator=(const ImageCanvas&) = delete;

  std::int32_t Width() const override;
  std::int32_t Height() const override;
  void SetFillColour(Rgb colour) override;
  void FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                     std::int32_t bottom) override;
  void SetTextStyle(std::int32_t points, Rgb colour) override;
  void DrawText(std::int32_t x, std::int32_t y, std::string_view text) override;
  void MoveTo(std::int32_t x, std::int32_t y) override;
  void LineTo(std::int32_t x, std::int32_t y) override;

 private:
  QPainter& Painter();
  // The part of [left, right) × [top, bottom) that lies on the picture, in 64 bits so that
  // pixels near the ends of the 32-bit range cannot overflow.
  QRect OnPicture(std::int64_t left, std::int64_t top, std::int64_t right,
                  std::int64_t bottom) const;

  ImageWidget& image_;
  std::optional<QPainter> painter_;
  QColor fill_ = Qt::white;
  QColor text_ = Qt::black;
  QFont font_;
  QPoint pen_;
};

}  // namespace section3d
