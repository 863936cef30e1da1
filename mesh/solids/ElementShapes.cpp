#include "mesh/solids/ElementShapes.h"

#include <algorithm>
#include <cmath>

namespace section3d {

namespace {

// The area of an element against the square of its longest side, below which it has none. Far
// below any element a mesher makes, far above the rounding of a cross product. Plain doubles
// throughout: the page's build, whose long double is wider, finds the same shapes.
constexpr double FlatnessShare = 1e-10;

double Cross(const PlanePoint& origin, const PlanePoint& a, const PlanePoint& b) {
  return (a.X - origin.X) * (b.Z - origin.Z) - (a.Z - origin.Z) * (b.X - origin.X);
}

int SignOf(double value) {
  return (value > 0) - (value < 0);
}

// Whether segments a-b and c-d cross at a point inside both.
bool SegmentsCross(const PlanePoint& a, const PlanePoint& b, const PlanePoint& c,
                   const PlanePoint& d) {
  return SignOf(Cross(a, b, c)) * SignOf(Cross(a, b, d)) < 0 &&
         SignOf(Cross(c, d, a)) * SignOf(Cross(c, d, b)) < 0;
}

PlanePoint SectionPoint(const MeshStore& store, std::int32_t node) {
  return {store.NodeX.At(node), store.NodeZ.At(node)};
}

bool NamesDistinctSectionNodes(const MeshStore& store, const SectionElementCorners& corners) {
  for (std::size_t i = 0; i < corners.Count; ++i) {
    const std::int32_t node = corners.Nodes[i];
    if (node < 1 || node > store.NodeCount) return false;
    const auto before = corners.Nodes.begin() + static_cast<std::ptrdiff_t>(i);
    if (std::find(corners.Nodes.begin(), before, node) != before) return false;
  }
  return true;
}

}  // namespace

double TwiceSignedArea(const PlanePoint* corners, std::size_t count) {
  // Measured from the first corner: a section far from the origin keeps its digits.
  double area = 0;
  for (std::size_t i = 1; i + 1 < count; ++i) area += Cross(corners[0], corners[i], corners[i + 1]);
  return area;
}

bool IsFlatPolygon(const PlanePoint* corners, std::size_t count) {
  double longest = 0;
  for (std::size_t i = 0; i < count; ++i) {
    const PlanePoint& a = corners[i];
    const PlanePoint& b = corners[(i + 1) % count];
    longest = std::max(longest, (b.X - a.X) * (b.X - a.X) + (b.Z - a.Z) * (b.Z - a.Z));
  }
  return std::fabs(TwiceSignedArea(corners, count)) <= FlatnessShare * longest;
}

bool IsCrossedQuadrilateral(const PlanePoint* corners) {
  return SegmentsCross(corners[0], corners[1], corners[2], corners[3]) ||
         SegmentsCross(corners[1], corners[2], corners[3], corners[0]);
}

ElementShape ShapeOfPolygon(const PlanePoint* corners, std::size_t count) {
  if (count == 4 && IsCrossedQuadrilateral(corners)) return ElementShape::Crossed;
  return IsFlatPolygon(corners, count) ? ElementShape::Flat : ElementShape::Proper;
}

ElementShape ShapeOfLowerFace(const MeshStore& store, const std::vector<std::int32_t>& corners) {
  std::array<PlanePoint, 4> points;
  const std::size_t count = std::min(corners.size() / 2, points.size());
  for (std::size_t i = 0; i < count; ++i) points[i] = SectionPoint(store, corners[i]);
  return ShapeOfPolygon(points.data(), count);
}

SectionElementCorners CornersOfSectionElement(const MeshStore& store, std::int32_t element) {
  const auto& slots = store.ElemNodes;
  // As the extrusion wrote them: a wedge keeps its upper corners in slots 4 to 6 and 0 in 7, 8.
  const bool wedge = slots.At(7, element) == 0 && slots.At(8, element) == 0;
  SectionElementCorners corners;
  corners.Count = wedge ? 3 : 4;
  for (std::size_t i = 0; i < corners.Count; ++i) {
    corners.Nodes[i] = slots.At(static_cast<std::int32_t>(i) + 1, element);
  }
  return corners;
}

std::vector<ElementShape> ShapesOfSectionElements(const MeshStore& store) {
  const std::int32_t elementCount = std::min(store.ElemCount, store.Elem3DCount);
  std::vector<ElementShape> shapes(static_cast<std::size_t>(std::max(elementCount, 0)),
                                   ElementShape::Unchecked);
  // The turn of each element that has one: +1 anticlockwise, -1 clockwise.
  std::vector<int> turns(shapes.size(), 0);
  std::int64_t anticlockwise = 0, clockwise = 0;
  int firstTurn = 0;
  for (std::int32_t e = 1; e <= elementCount; ++e) {
    const SectionElementCorners corners = CornersOfSectionElement(store, e);
    if (!NamesDistinctSectionNodes(store, corners)) continue;
    std::array<PlanePoint, 4> points;
    for (std::size_t i = 0; i < corners.Count; ++i) {
      points[i] = SectionPoint(store, corners.Nodes[i]);
    }
    ElementShape& shape = shapes[static_cast<std::size_t>(e - 1)];
    shape = ShapeOfPolygon(points.data(), corners.Count);
    if (shape == ElementShape::Proper) {
      const int turn = SignOf(TwiceSignedArea(points.data(), corners.Count));
      turns[static_cast<std::size_t>(e - 1)] = turn;
      (turn > 0 ? anticlockwise : clockwise) += 1;
      if (firstTurn == 0) firstTurn = turn;
    }
  }
  // Most elements decide which way round the section is drawn; an even split, the first one.
  const int usualTurn = anticlockwise > clockwise ? 1 : clockwise > anticlockwise ? -1 : firstTurn;
  for (std::size_t i = 0; i < shapes.size(); ++i) {
    if (turns[i] != 0 && turns[i] != usualTurn) shapes[i] = ElementShape::Reversed;
  }
  return shapes;
}

}  // namespace section3d
