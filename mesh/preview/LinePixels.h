// The pixels of the preview's lines, so that every skin sets the same ones as the Qt window.
#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <utility>

namespace section3d {

namespace line_pixels {

// Products of two 32-bit spans exceed 64 bits.
__extension__ typedef __int128 Wide;

// floor(numerator / denominator) for denominator > 0.
inline Wide FloorQuotient(Wide numerator, Wide denominator) {
  const Wide quotient = numerator / denominator;
  return numerator % denominator != 0 && numerator < 0 ? quotient - 1 : quotient;
}

}  // namespace line_pixels

// Calls plot(x, y) for the pixels of the line that lie on a width × height surface: one pixel
// for every step along its longer axis, both ends included. On the other axis a falling line
// takes the pixel that the line crosses at the step, a rising one the pixel that it crosses at
// the middle of the step, the lower one where it leaves exactly on a pixel edge: the pixels of
// the Qt window's one-pixel pen without smoothing, which the page sets by the same rule.
template <typename Plot>
void ForEachLinePixel(std::int32_t x0, std::int32_t y0, std::int32_t x1, std::int32_t y1,
                      std::int32_t width, std::int32_t height, Plot plot) {
  using line_pixels::Wide;
  const bool alongX = std::llabs(std::int64_t{x1} - x0) >= std::llabs(std::int64_t{y1} - y0);
  std::int64_t a0 = alongX ? x0 : y0, b0 = alongX ? y0 : x0;
  std::int64_t a1 = alongX ? x1 : y1, b1 = alongX ? y1 : x1;
  if (a1 < a0) {
    std::swap(a0, a1);
    std::swap(b0, b1);
  }
  const std::int64_t limit = alongX ? width : height;
  const std::int64_t otherLimit = alongX ? height : width;
  const std::int64_t da = a1 - a0, db = b1 - b0;
  for (std::int64_t a = std::max<std::int64_t>(0, a0); a <= std::min(limit - 1, a1); ++a) {
    const Wide step = a - a0;
    const Wide b = da == 0  ? Wide{b0}
                   : db > 0 ? b0 + line_pixels::FloorQuotient((2 * step + 1) * db - 1, Wide{2} * da)
                            : b0 + line_pixels::FloorQuotient(step * db, Wide{da});
    if (b < 0 || b >= otherLimit) continue;
    const auto along = static_cast<std::int32_t>(a), across = static_cast<std::int32_t>(b);
    if (alongX) {
      plot(along, across);
    } else {
      plot(across, along);
    }
  }
}

}  // namespace section3d
