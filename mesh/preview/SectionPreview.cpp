/*
 * Draws a meshed section on a canvas and tells beforehand what would make the drawing divide by
 * zero. DrawSection derives one mapping from the extremes of all nodes and the canvas's size, and
 * the passes for node numbers, element numbers and edges share it. FindPreviewObstacle reads the
 * same extremes and element slots without drawing.
 */
#include "mesh/preview/SectionPreview.h"

#include <array>
#include <string>

#include "mesh/text/NumberText.h"

namespace section3d {

namespace {

constexpr Rgb White{255, 255, 255};
constexpr Rgb Red{255, 0, 0};
constexpr Rgb Blue{0, 0, 255};
constexpr std::int32_t NodeNumberPoints = 7;
constexpr std::int32_t ElementNumberPoints = 10;

constexpr double CentreX = PictureCentreX;
constexpr double CentreY = PictureCentreY;

struct Pixel {
  std::int32_t X;
  std::int32_t Y;
};

// The nodes' extremes as the preview takes them, from its first guesses of ±99999.
struct SectionBox {
  double MinX = 99999.0, MaxX = -99999.0, MinZ = 99999.0, MaxZ = -99999.0;
};

SectionBox BoxOf(const MeshStore& store) {
  SectionBox box;
  for (std::int32_t i = 1; i <= store.NodeCount; ++i) {
    double x = store.NodeX.At(i);
    double z = store.NodeZ.At(i);
    if (x > box.MaxX) box.MaxX = x;
    if (x < box.MinX) box.MinX = x;
    if (z > box.MaxZ) box.MaxZ = z;
    if (z < box.MinZ) box.MinZ = z;
  }
  return box;
}

// Maps section coordinates to pixels: the section's centre at the picture's, Z drawn upwards.
class SectionMapping {
 public:
  SectionMapping(const MeshStore& store, const SectionCanvas& canvas) {
    const SectionBox box = BoxOf(store);
    centreX_ = RealQuotient(RealSum(box.MaxX, box.MinX), 2.0);
    centreZ_ = RealQuotient(RealSum(box.MaxZ, box.MinZ), 2.0);
    // The factor 0.9 leaves a tenth of the canvas free. On a canvas of 600 × 300, a section 10
    // wide and 4 high gives 540 / 10 = 54 and 270 / 4 = 67.5.
    double scaleX =
        RealQuotient(RealProduct(0.9, canvas.Width()), RealDifference(box.MaxX, box.MinX));
    double scaleZ =
        RealQuotient(RealProduct(0.9, canvas.Height()), RealDifference(box.MaxZ, box.MinZ));
    // The smaller scale serves both axes, so the section fits both ways and keeps its proportions:
    // 54 in that example.
    scale_ = scaleX > scaleZ ? scaleZ : scaleX;
  }

  // With the centre at (5, 2) and scale 54, the point (0, 0) falls on x = -270 + 317 = 47 and y =
  // 188 + 108 = 296. Z is subtracted because pixel rows count downwards.
  Pixel Map(double x, double z) const {
    return {
        FloorToInteger(RealSum(RealProduct(RealDifference(x, centreX_), scale_), CentreX)),
        FloorToInteger(RealDifference(CentreY, RealProduct(RealDifference(z, centreZ_), scale_)))};
  }

  Pixel MapNode(const MeshStore& store, std::int32_t node) const {
    return Map(store.NodeX.At(node), store.NodeZ.At(node));
  }

 private:
  double centreX_ = 0.0;
  double centreZ_ = 0.0;
  double scale_ = 0.0;
};

// The number's text in a buffer that the caller reuses: a section has up to 4000 numbers.
std::string_view DecimalText(std::int32_t value, std::string& buffer) {
  buffer.clear();
  AppendPlainInteger(buffer, value);
  return buffer;
}

void DrawNodeNumbers(const MeshStore& store, const SectionMapping& mapping, SectionCanvas& canvas) {
  canvas.SetTextStyle(NodeNumberPoints, Red);
  std::string buffer;
  for (std::int32_t i = 1; i <= store.NodeCount; ++i) {
    Pixel pixel = mapping.MapNode(store, i);
    canvas.DrawText(CheckedAdd(pixel.X, 3), CheckedAdd(pixel.Y, 3), DecimalText(i, buffer));
  }
}

// Each element's number stands at the mean of the nodes in its non-zero slots; a node named
// twice counts twice.
void DrawElementNumbers(const MeshStore& store, const SectionMapping& mapping,
                        SectionCanvas& canvas) {
  canvas.SetTextStyle(ElementNumberPoints, Blue);
  std::string buffer;
  for (std::int32_t e = 1; e <= store.ElemCount; ++e) {
    double sumX = 0.0, sumZ = 0.0;
    std::int32_t k = 0;
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      std::int32_t node = store.ElemNodes.At(slot, e);
      // A zero slot names no node and must not count in the mean. A repeated third corner does: x
      // of 0, 6, 9, 9 gives 24 / 4 = 6, not 5.
      if (node == 0) continue;
      sumX = RealSum(sumX, store.NodeX.At(node));
      sumZ = RealSum(sumZ, store.NodeZ.At(node));
      k = CheckedAdd(k, 1);
    }
    // With no node named, k is still 0 here and both quotients are 0 / 0, the case that
    // FindPreviewObstacle reports as ElementWithoutCorners.
    Pixel pixel = mapping.Map(RealQuotient(sumX, k), RealQuotient(sumZ, k));
    canvas.DrawText(CheckedSubtract(pixel.X, 2), CheckedSubtract(pixel.Y, 2),
                    DecimalText(e, buffer));
  }
}

// A triangle is stored with 0 in slot 4 or with its third corner repeated there.
void DrawEdges(const MeshStore& store, const SectionMapping& mapping, SectionCanvas& canvas) {
  for (std::int32_t e = 1; e <= store.ElemCount; ++e) {
    std::array<std::int32_t, 4> corners{};
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      corners[static_cast<std::size_t>(slot - 1)] = store.ElemNodes.At(slot, e);
    }
    // Either form leaves three corners to join. A 0 taken as a fourth would be looked up as a
    // node, though nodes count from 1.
    bool triangle = corners[3] == 0 || corners[3] == corners[2];
    std::size_t cornerCount = triangle ? 3 : 4;
    for (std::size_t edge = 0; edge < cornerCount; ++edge) {
      Pixel from = mapping.MapNode(store, corners[edge]);
      canvas.MoveTo(from.X, from.Y);
      // The remainder closes the outline: the last edge runs back to the first corner.
      Pixel to = mapping.MapNode(store, corners[(edge + 1) % cornerCount]);
      canvas.LineTo(to.X, to.Y);
    }
  }
}

}  // namespace

std::int32_t PointsToPixels(std::int32_t points) {
  constexpr std::int64_t PixelsPerInch = 96;
  constexpr std::int64_t PointsPerInch = 72;
  const std::int64_t product = std::int64_t{points} * PixelsPerInch;
  // Half the divisor is added to the magnitude, as integer division drops the fraction: 10 points
  // give 960, then 996 / 72 = 13. The sign is put back afterwards, so -10 gives -13.
  const std::int64_t magnitude =
      ((product < 0 ? -product : product) + PointsPerInch / 2) / PointsPerInch;
  return static_cast<std::int32_t>(product < 0 ? -magnitude : magnitude);
}

std::optional<FoundObstacle> FindPreviewObstacle(const MeshStore& store) {
  const SectionBox box = BoxOf(store);
  // These are the pairs whose differences SectionMapping divides by, X before Z as there.
  if (box.MaxX == box.MinX) return FoundObstacle{PreviewObstacle::OneX};
  if (box.MaxZ == box.MinZ) return FoundObstacle{PreviewObstacle::OneY};
  for (std::int32_t e = 1; e <= store.ElemCount; ++e) {
    bool named = false;
    for (std::int32_t slot = 1; slot <= 4; ++slot)
      named = named || store.ElemNodes.At(slot, e) != 0;
    // One named slot is enough, as the count that divides the sums is then at least 1.
    if (!named) return FoundObstacle{PreviewObstacle::ElementWithoutCorners, e};
  }
  return std::nullopt;
}

void DrawSection(const MeshStore& store, SectionCanvas& canvas) {
  const SectionMapping mapping(store, canvas);
  // White stays the fill colour for the numbers' cells too.
  canvas.SetFillColour(White);
  canvas.FillRectangle(0, 0, canvas.Width(), canvas.Height());
  DrawNodeNumbers(store, mapping, canvas);
  DrawElementNumbers(store, mapping, canvas);
  // The edges come last: a number's filled cell would otherwise blot out the lines beneath it.
  DrawEdges(store, mapping, canvas);
}

}  // namespace section3d
