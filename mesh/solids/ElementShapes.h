// The shape of each section element in the X-Z plane: whether a solver can integrate over it.
// A bilinear or linear element needs a simple polygon of some area, drawn the same way round as
// its neighbours; the reader takes whatever corners the file names.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "mesh/store/MeshStore.h"

namespace section3d {

enum class ElementShape : std::uint8_t {
  Unchecked,  // a corner outside the section's nodes or a repeated one: a fault of its own
  Proper,
  Crossed,   // a quadrilateral whose sides cross, drawn as a bow-tie
  Flat,      // no area: its corners on one line
  Reversed,  // drawn the other way round from most elements of the section
};

// A point of the section plane.
struct PlanePoint {
  double X = 0, Z = 0;
};

// Twice the area of a polygon of three or four corners, positive when they run anticlockwise
// (X to the right, Z up).
double TwiceSignedArea(const PlanePoint* corners, std::size_t count);

// Whether an area is none at all beside the polygon's longest side: a sliver that thin is
// rounding, not an element.
bool IsFlatPolygon(const PlanePoint* corners, std::size_t count);

// Whether the sides of a quadrilateral cross each other.
bool IsCrossedQuadrilateral(const PlanePoint* corners);

// Crossed, Flat or Proper: the shape of three or four corners on their own, before any turn is
// weighed against the neighbours'.
ElementShape ShapeOfPolygon(const PlanePoint* corners, std::size_t count);

// The shape of the lower face of a solid whose corners name nodes: for a solid whose section
// element is Unchecked, as a later layer may take other corners than the reader gave it.
ElementShape ShapeOfLowerFace(const MeshStore& store, const std::vector<std::int32_t>& corners);

// The corners of section element 1..ElemCount as the reader gave them (the lower face of its
// solid of layer 1 after an extrusion), three or four.
struct SectionElementCorners {
  std::array<std::int32_t, 4> Nodes{};
  std::size_t Count = 0;
};
SectionElementCorners CornersOfSectionElement(const MeshStore& store, std::int32_t element);

// The shapes of section elements 1..min(ElemCount, Elem3DCount), at index element - 1.
std::vector<ElementShape> ShapesOfSectionElements(const MeshStore& store);

// Whether a solid of such an element has side faces to offer the boundary groups.
inline bool HasBoundaryFaces(ElementShape shape) {
  return shape == ElementShape::Proper || shape == ElementShape::Reversed;
}

}  // namespace section3d
