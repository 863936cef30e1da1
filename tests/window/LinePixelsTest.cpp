// The core's line rule against the Qt window's own painter: the Windows window and the page set
// a line's pixels by that rule, so it must be the painter's exactly.
#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <set>
#include <utility>

#include "Main/ImageCanvas.h"
#include "Main/ImageWidget.h"
#include "mesh/preview/LinePixels.h"

namespace section3d::tests {
namespace {

using Pixels = std::set<std::pair<int, int>>;

TEST(LinePixels, AreThePixelsOfTheWindowsPainter) {
  const struct {
    std::int32_t X0, Y0, X1, Y1;
  } lines[] = {
      // Level, upright, both diagonals, steep and shallow either way, a single point.
      {3, 4, 60, 4},
      {7, 2, 7, 50},
      {0, 0, 63, 47},
      {63, 0, 0, 47},
      {5, 5, 6, 8},
      {10, 40, 13, 1},
      {2, 9, 21, 12},
      {21, 12, 2, 9},
      {1, 1, 4, 3},
      {4, 3, 1, 1},
      {30, 20, 34, 22},
      {31, 40, 31, 40},
      {62, 46, 40, 45},
      // Ends a little beyond the picture. (Far beyond it the window clips the line first, and
      // its ends may then round to a neighbouring pixel.)
      {-50, -30, 90, 70},
      {20, -2000000, 25, 2000000},
  };
  for (const auto& line : lines) {
    SCOPED_TRACE(testing::Message()
                 << line.X0 << ',' << line.Y0 << " - " << line.X1 << ',' << line.Y1);
    ImageWidget image(nullptr);
    image.resize(64, 48);
    {
      ImageCanvas canvas(image);
      canvas.SetFillColour({255, 255, 255});
      canvas.FillRectangle(0, 0, 64, 48);
      canvas.MoveTo(line.X0, line.Y0);
      canvas.LineTo(line.X1, line.Y1);
    }
    Pixels painted;
    const QImage& picture = image.Picture();
    for (int y = 0; y < picture.height(); ++y) {
      for (int x = 0; x < picture.width(); ++x) {
        if (picture.pixelColor(x, y) == QColor(0, 0, 0)) painted.insert({x, y});
      }
    }
    Pixels ruled;
    ForEachLinePixel(line.X0, line.Y0, line.X1, line.Y1, 64, 48,
                     [&ruled](std::int32_t x, std::int32_t y) {
                       ruled.insert({x, y});
                     });
    EXPECT_EQ(ruled, painted);
  }
}

}  // namespace
}  // namespace section3d::tests
