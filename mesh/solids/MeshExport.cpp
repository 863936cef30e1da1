#include "mesh/solids/MeshExport.h"

#include <algorithm>
#include <array>

#include "mesh/solids/ElementShapes.h"
#include "mesh/text/NumberText.h"

namespace section3d {

namespace {

// Extended precision: products of three coordinate differences near the double range stay
// finite, so the orientation of a solid never depends on an overflow.
struct Vector {
  long double X = 0, Y = 0, Z = 0;
};

Vector PointOf(const MeshStore& store, std::int32_t node) {
  const NodePoint point = store.PointOf(node);
  return {point.X, point.Y, point.Z};
}

Vector Difference(const Vector& a, const Vector& b) {
  return {a.X - b.X, a.Y - b.Y, a.Z - b.Z};
}

Vector Cross(const Vector& a, const Vector& b) {
  return {a.Y * b.Z - a.Z * b.Y, a.Z * b.X - a.X * b.Z, a.X * b.Y - a.Y * b.X};
}

long double Dot(const Vector& a, const Vector& b) {
  return a.X * b.X + a.Y * b.Y + a.Z * b.Z;
}

// Which side of the lower face the upper face lies on: the lower face's area vector (right-hand
// rule over its corners in order) against the step from the lower corners' mean to the upper
// corners' mean. Positive when the face already points into the solid.
long double Orientation(const MeshStore& store, const std::vector<std::int32_t>& corners) {
  const std::size_t faceSize = corners.size() / 2;
  std::array<Vector, 4> lower, upper;  // a face has three or four corners
  for (std::size_t i = 0; i < faceSize; ++i) {
    lower[i] = PointOf(store, corners[i]);
    upper[i] = PointOf(store, corners[i + faceSize]);
  }
  Vector area;
  for (std::size_t i = 1; i + 1 < faceSize; ++i) {
    Vector part = Cross(Difference(lower[i], lower[0]), Difference(lower[i + 1], lower[0]));
    area = {area.X + part.X, area.Y + part.Y, area.Z + part.Z};
  }
  Vector rise;
  for (std::size_t i = 0; i < faceSize; ++i) {
    Vector step = Difference(upper[i], lower[i]);
    rise = {rise.X + step.X, rise.Y + step.Y, rise.Z + step.Z};
  }
  return Dot(area, rise);
}

// Runs both faces the other way round, each from its first corner, so that upper corner i stays
// above lower corner i.
void ReverseFaces(std::vector<std::int32_t>& corners) {
  const std::size_t faceSize = corners.size() / 2;
  std::reverse(corners.begin() + 1, corners.begin() + faceSize);
  std::reverse(corners.begin() + faceSize + 1, corners.end());
}

// A store without section elements has no layers to count by; it has no solids either after
// an extrusion, so this only keeps the division away from 0.
std::int32_t LayerOf(const MeshStore& store, std::int32_t solid) {
  return store.ElemCount > 0 ? (solid - 1) / store.ElemCount + 1 : 1;
}

// Whether the corners of a solid of the layer, in slot order, name distinct nodes, each of the
// node layer that its face lies in: nearly every solid of a real mesh does, and a million of
// them would each cost the lists of what is wrong with them.
bool CornersAreProper(const MeshStore& store, std::int32_t layer, const std::int32_t* corners,
                      std::int32_t cornerCount) {
  const std::int32_t faceSize = cornerCount / 2;
  // The nodes of the solid's lower node layer, the upper one following them: ranges rather
  // than a division for every corner.
  const std::int64_t lowerFirst = std::int64_t{layer - 1} * store.NodeCount + 1;
  for (std::int32_t i = 0; i < cornerCount; ++i) {
    const std::int32_t node = corners[i];
    if (node < 1 || node > store.Node3DCount) return false;
    const std::int64_t layerFirst = lowerFirst + (i < faceSize ? 0 : store.NodeCount);
    if (store.NodeCount > 0 && (node < layerFirst || node >= layerFirst + store.NodeCount)) {
      return false;
    }
    // Corners of two node layers cannot meet: only a face's own corners are compared.
    const std::int32_t* const faceStart =
        store.NodeCount > 0 && i >= faceSize ? corners + faceSize : corners;
    if (std::find(faceStart, corners + i, node) != corners + i) return false;
  }
  return true;
}

}  // namespace

ExportedSolid InspectSolid(const MeshStore& store, std::int32_t solid) {
  ExportedSolid exported;
  exported.Number = solid;
  const std::array<std::int32_t, MeshStore::SlotsPerElem> slots = store.ElemNodes.Row(solid);
  exported.Kind = slots[6] == 0 && slots[7] == 0 ? SolidKind::Wedge : SolidKind::Hexahedron;
  const std::int32_t cornerCount = exported.Kind == SolidKind::Wedge ? 6 : 8;
  // Sized at once: grown corner by corner, each solid's list would be allocated four times.
  exported.Corners.assign(slots.begin(), slots.begin() + cornerCount);

  exported.Layer = LayerOf(store, solid);
  exported.SectionElement = store.ElemCount > 0 ? (solid - 1) % store.ElemCount + 1 : solid;
  if (CornersAreProper(store, exported.Layer, exported.Corners.data(), cornerCount)) {
    return exported;
  }

  // Solid of layer k: its lower corners are copies of section nodes in node layer k - 1
  // (nodes (k - 1) × NodeCount + 1 to k × NodeCount), its upper corners in node layer k.
  const std::int32_t faceSize = cornerCount / 2;
  for (std::int32_t i = 0; i < cornerCount; ++i) {
    const std::int32_t node = exported.Corners[i];
    if (node < 1 || node > store.Node3DCount) {
      exported.Outside.push_back(node);
      continue;
    }
    const std::int32_t nodeLayer = exported.Layer - 1 + (i < faceSize ? 0 : 1);
    if (store.NodeCount > 0 && (node - 1) / store.NodeCount != nodeLayer) {
      exported.OffLayer.push_back(node);
    }
    const auto before = exported.Corners.begin() + i;
    const bool seenBefore = std::find(exported.Corners.begin(), before, node) != before;
    const bool reported = std::find(exported.Repeated.begin(), exported.Repeated.end(), node) !=
                          exported.Repeated.end();
    if (seenBefore && !reported) exported.Repeated.push_back(node);
  }
  return exported;
}

ExportedSolid ExportSolid(const MeshStore& store, std::int32_t solid) {
  ExportedSolid exported = InspectSolid(store, solid);
  if (exported.Outside.empty() && Orientation(store, exported.Corners) < 0) {
    ReverseFaces(exported.Corners);
    exported.Turned = true;
  }
  return exported;
}

ExportedSolid ExportSolidAgain(const MeshStore& store, std::int32_t solid, bool turned) {
  ExportedSolid exported = InspectSolid(store, solid);
  if (turned) {
    ReverseFaces(exported.Corners);
    exported.Turned = true;
  }
  return exported;
}

std::int32_t SectionNodeOf(const MeshStore& store, std::int32_t node) {
  return store.NodeCount > 0 ? (node - 1) % store.NodeCount + 1 : node;
}

std::optional<SolidFault> ClassifySolid(const ExportedSolid& solid) {
  auto fault = [&](FaultKind kind, const std::vector<std::int32_t>& corners) {
    return SolidFault{solid.Number, solid.Kind, kind, corners, FaultHandling::WrittenAsItIs};
  };
  if (!solid.Outside.empty()) return fault(FaultKind::CornersOutsideNodes, solid.Outside);
  if (!solid.OffLayer.empty()) return fault(FaultKind::CornersOutsideLayers, solid.OffLayer);
  if (!solid.Repeated.empty()) return fault(FaultKind::RepeatedCorners, solid.Repeated);
  return std::nullopt;
}

namespace {

// The fault of a solid with proper corners whose section element no solver can use, with the
// corners of its lower face; nothing for a usable one. A writer that turns every solid to a
// positive volume holds one drawn the other way round as well as any.
std::optional<SolidFault> ShapeFault(const MeshStore& store,
                                     const std::vector<ElementShape>& shapes, std::int32_t solid,
                                     bool turnsSolids) {
  if (store.ElemCount < 1) return std::nullopt;
  const auto element = static_cast<std::size_t>((solid - 1) % store.ElemCount);
  if (element >= shapes.size() || shapes[element] == ElementShape::Proper) return std::nullopt;
  const ExportedSolid inspected = InspectSolid(store, solid);
  ElementShape shape = shapes[element];
  // A section element with a corner outside the nodes makes improper solids, reported as such,
  // until a layer's copy of its corners names nodes again: that solid's own face decides.
  if (shape == ElementShape::Unchecked) shape = ShapeOfLowerFace(store, inspected.Corners);
  FaultKind kind;
  switch (shape) {
    case ElementShape::Crossed:
      kind = FaultKind::CrossedElement;
      break;
    case ElementShape::Flat:
      kind = FaultKind::FlatElement;
      break;
    case ElementShape::Reversed:
      if (turnsSolids) return std::nullopt;
      kind = FaultKind::ReversedElement;
      break;
    default:
      return std::nullopt;
  }
  std::vector<std::int32_t> lower(
      inspected.Corners.begin(),
      inspected.Corners.begin() + static_cast<std::ptrdiff_t>(inspected.Corners.size() / 2));
  return SolidFault{solid, inspected.Kind, kind, std::move(lower), FaultHandling::WrittenAsItIs};
}

// Whether any section element has a shape that ShapeFault names or must look into: nearly every
// section has none, and its million solids need no look each.
bool AnyFaultyShape(const std::vector<ElementShape>& shapes) {
  return std::any_of(shapes.begin(), shapes.end(),
                     [](ElementShape shape) { return shape != ElementShape::Proper; });
}

}  // namespace

bool LeavesOutBoundaryFaces(FaultKind fault) {
  return fault != FaultKind::ReversedElement;
}

void ForEachCell(const MeshStore& store, std::vector<SolidFault>& faults,
                 const std::function<void(const ExportedSolid&)>& addCell) {
  const std::vector<ElementShape> shapes = ShapesOfSectionElements(store);
  const bool faultyShapes = AnyFaultyShape(shapes);
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    const ExportedSolid solid = ExportSolid(store, e);
    std::optional<SolidFault> fault = ClassifySolid(solid);
    if (!fault && faultyShapes) fault = ShapeFault(store, shapes, e, true);
    if (fault) {
      fault->Handling = fault->Fault == FaultKind::CornersOutsideNodes ? FaultHandling::LeftOut
                        : fault->Fault == FaultKind::RepeatedCorners
                            ? FaultHandling::WrittenDegenerate
                            : FaultHandling::WrittenAsItIs;
      const bool leftOut = fault->Handling == FaultHandling::LeftOut;
      faults.push_back(std::move(*fault));
      if (leftOut) continue;
    }
    addCell(solid);
  }
}

bool IsProperSolid(const MeshStore& store, std::int32_t solid) {
  const std::array<std::int32_t, MeshStore::SlotsPerElem> corners = store.ElemNodes.Row(solid);
  const bool wedge = corners[6] == 0 && corners[7] == 0;
  return CornersAreProper(store, LayerOf(store, solid), corners.data(), wedge ? 6 : 8);
}

std::vector<SolidFault> ClassifySolids(const MeshStore& store) {
  return ClassifySolids(store, ShapesOfSectionElements(store));
}

std::vector<SolidFault> ClassifySolids(const MeshStore& store,
                                       const std::vector<ElementShape>& shapes) {
  const bool faultyShapes = AnyFaultyShape(shapes);
  // Where the later layers repeat the first, a copy of a proper solid is one: its corners stay
  // apart, each in its node layer. Only the first layer's solids need a look of their own.
  const bool repeated = store.LayersRepeatTheFirst();
  std::vector<bool> properInFirstLayer;
  std::size_t copied = 0;  // the first layer's solid that solid e copies, counted from 0
  std::vector<SolidFault> faults;
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    bool proper;
    if (repeated && e > store.ElemCount) {
      proper = properInFirstLayer[copied];
      if (++copied == properInFirstLayer.size()) copied = 0;
    } else {
      proper = IsProperSolid(store, e);
      if (repeated) properInFirstLayer.push_back(proper);
    }
    if (proper) {
      if (!faultyShapes) continue;
      if (std::optional<SolidFault> fault = ShapeFault(store, shapes, e, false)) {
        faults.push_back(std::move(*fault));
      }
      continue;
    }
    if (std::optional<SolidFault> fault = ClassifySolid(InspectSolid(store, e))) {
      faults.push_back(std::move(*fault));
    }
  }
  return faults;
}

void AppendPoint(std::string& out, const MeshStore& store, std::int32_t node) {
  const NodePoint point = store.PointOf(node);
  AppendShortestReal(out, point.X);
  out += ' ';
  AppendShortestReal(out, point.Y);
  out += ' ';
  AppendShortestReal(out, point.Z);
}

void CheckPointCount(const MeshStore& store) {
  if (store.Node3DCount > 0) CheckedIndex(store.Node3DCount, 1, store.MaxNodes());
}

}  // namespace section3d
