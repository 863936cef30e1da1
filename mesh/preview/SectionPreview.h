// The section preview: node numbers, element numbers and edges of the section as read, scaled
// and centred on a drawing surface that the window provides.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "mesh/preview/Rgb.h"
#include "mesh/store/MeshStore.h"
#include "mesh/window/WindowDescription.h"

namespace section3d {

// The drawing operations that the preview needs, in pixels with the origin at the top left.
class SectionCanvas {
 public:
  virtual ~SectionCanvas() = default;

  virtual std::int32_t Width() const = 0;
  virtual std::int32_t Height() const = 0;
  virtual void SetFillColour(Rgb colour) = 0;
  // Fills left <= x < right, top <= y < bottom with the fill colour.
  virtual void FillRectangle(std::int32_t left, std::int32_t top, std::int32_t right,
                             std::int32_t bottom) = 0;
  virtual void SetTextStyle(std::int32_t points, Rgb colour) = 0;
  // Draws text with its top-left corner at (x, y), its cell filled with the fill colour first.
  virtual void DrawText(std::int32_t x, std::int32_t y, std::string_view text) = 0;
  // The pen is black, solid and one pixel wide, and never changes.
  virtual void MoveTo(std::int32_t x, std::int32_t y) = 0;
  virtual void LineTo(std::int32_t x, std::int32_t y) = 0;
};

// Where the section's centre falls: the centre of the window's picture with the half pixel
// dropped (317, 188), fixed whatever the canvas's size, as the original drew it. A larger
// picture has to move its drawing by the difference to show the whole section.
inline constexpr std::int32_t PictureCentreX = WindowDescription::PictureWidth / 2;
inline constexpr std::int32_t PictureCentreY = WindowDescription::PictureHeight / 2;

// A text size in points as pixels at the window's 96 pixels per inch, rounded half away from
// zero: 7 → 9, 10 → 13. Every skin sizes the numbers' font by it.
std::int32_t PointsToPixels(std::int32_t points);

// Draws nodes 1..NodeCount and elements 1..ElemCount of the store on the canvas. A failure
// leaves on the canvas what was drawn before it.
void DrawSection(const MeshStore& store, SectionCanvas& canvas);

// What stops DrawSection before any overflow could: every node at one X, so that the picture's
// scale divides by a width of 0, or at one Y (the store's Z), or an element none of whose slots
// names a node, whose number's place is 0 divided by 0. The first that the drawing meets, or
// none; a front end names it beside the failure.
enum class PreviewObstacle { OneX, OneY, ElementWithoutCorners };
struct FoundObstacle {
  PreviewObstacle Kind;
  std::int32_t Element = 0;  // for ElementWithoutCorners
};
std::optional<FoundObstacle> FindPreviewObstacle(const MeshStore& store);

}  // namespace section3d
