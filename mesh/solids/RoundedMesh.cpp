#include "mesh/solids/RoundedMesh.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <optional>

#include "mesh/solids/ElementShapes.h"
#include "mesh/text/NumberText.h"

namespace section3d {

namespace {

// What the written digits make of one section element, for the solids of every layer.
struct ElementChange {
  bool Checked = false;
  bool Flat = false;
  bool Turned = false;
  bool Degenerate = false;         // a corner of 180°: three corners on one line
  bool Skewed = false;             // a corner's angle changed by more than SkewedCornerDegrees
  std::array<bool, 4> Together{};  // corners at the point of another corner
  bool AnyTogether = false;
  double AreaRatio = 1;
};

// What they make of the depths between two node layers.
struct LayerChange {
  bool Checked = false;
  bool Flat = false;
  double ThicknessRatio = 1;
};

int SignOf(double value) {
  return (value > 0) - (value < 0);
}

// The turn of the polygon at each corner: where it changes sign, a bilinear element's mapping
// folds over at that corner.
struct CornerTurn {
  double Turn = 0;   // the cross product of the two sides at the corner
  double Along = 0;  // their dot product
};

std::array<CornerTurn, 4> CornerTurns(const std::array<PlanePoint, 4>& points, std::size_t count) {
  std::array<CornerTurn, 4> turns{};
  for (std::size_t i = 0; i < count; ++i) {
    const PlanePoint& at = points[i];
    const PlanePoint& next = points[(i + 1) % count];
    const PlanePoint& before = points[(i + count - 1) % count];
    turns[i] = {(next.X - at.X) * (before.Z - at.Z) - (next.Z - at.Z) * (before.X - at.X),
                (next.X - at.X) * (before.X - at.X) + (next.Z - at.Z) * (before.Z - at.Z)};
  }
  return turns;
}

// Whether a corner's angle changed by more than SkewedCornerDegrees. The angle is measured the
// short way round, a straight corner being +180° or -180° by the sign of a zero.
bool CornerSkewed(const CornerTurn& exact, const CornerTurn& rounded) {
  // Nearly every corner turns by far less, and says so without a trigonometric function: the
  // angle between the two (dot, cross) pairs is below 9.9° where its cosine, squared, is above
  // that of 9.9°. Between the bounds every square and product below is a normal double, whose
  // rounding cannot move an angle by the tenth of a degree kept in hand; elsewhere, and where a
  // product is no number, the angles themselves decide.
  const double exactSquared = exact.Along * exact.Along + exact.Turn * exact.Turn;
  const double roundedSquared = rounded.Along * rounded.Along + rounded.Turn * rounded.Turn;
  const double dot = exact.Along * rounded.Along + exact.Turn * rounded.Turn;
  constexpr double Least = 1e-140, Most = 1e140;
  constexpr double CosineSquaredBelow = 0.97045;  // cos²(9.9°) = 0.970440…, rounded up
  static_assert(SkewedCornerDegrees == 10, "the quick test's margin is set below 10°");
  if (exactSquared >= Least && exactSquared <= Most && roundedSquared >= Least &&
      roundedSquared <= Most && dot > 0 &&
      dot * dot > CosineSquaredBelow * exactSquared * roundedSquared) {
    return false;
  }
  constexpr double Degrees = 57.295779513082320876798;  // 180 / pi
  double change = std::fabs(std::atan2(rounded.Turn, rounded.Along) * Degrees -
                            std::atan2(exact.Turn, exact.Along) * Degrees);
  if (change > 180) change = 360 - change;
  return change > SkewedCornerDegrees;
}

ElementChange ChangeOfElement(const MeshStore& store, const std::vector<PlanePoint>& written,
                              std::int32_t element) {
  const SectionElementCorners corners = CornersOfSectionElement(store, element);
  std::array<PlanePoint, 4> exact, rounded;
  for (std::size_t i = 0; i < corners.Count; ++i) {
    const std::int32_t node = corners.Nodes[i];
    exact[i] = {store.NodeX.At(node), store.NodeZ.At(node)};
    rounded[i] = written[static_cast<std::size_t>(node)];
  }
  ElementChange change;
  change.Checked = true;
  for (std::size_t i = 0; i < corners.Count; ++i) {
    for (std::size_t j = i + 1; j < corners.Count; ++j) {
      const bool apart = exact[i].X != exact[j].X || exact[i].Z != exact[j].Z;
      if (apart && rounded[i].X == rounded[j].X && rounded[i].Z == rounded[j].Z) {
        change.Together[i] = change.Together[j] = change.AnyTogether = true;
      }
    }
  }
  const double area = TwiceSignedArea(exact.data(), corners.Count);
  const double roundedArea = TwiceSignedArea(rounded.data(), corners.Count);
  change.Flat = IsFlatPolygon(rounded.data(), corners.Count);
  const std::array<CornerTurn, 4> turns = CornerTurns(exact, corners.Count);
  const std::array<CornerTurn, 4> roundedTurns = CornerTurns(rounded, corners.Count);
  for (std::size_t i = 0; i < corners.Count; ++i) {
    const int sign = SignOf(turns[i].Turn);
    const int roundedSign = SignOf(roundedTurns[i].Turn);
    if (sign != 0 && roundedSign == -sign) change.Turned = true;
    if (sign != 0 && roundedSign == 0) change.Degenerate = true;
    if (!change.Skewed) change.Skewed = CornerSkewed(turns[i], roundedTurns[i]);
  }
  change.AreaRatio = roundedArea / area;
  return change;
}

// The depth of node layer k (0 for the section), as its first node holds it.
double DepthOfNodeLayer(const MeshStore& store, std::int32_t layer) {
  return store.NodeY.At(static_cast<std::int32_t>(std::int64_t{layer} * store.NodeCount + 1));
}

std::vector<LayerChange> ChangesOfLayers(const MeshStore& store, CoordinateDigits digits) {
  const std::int32_t layers = store.LayersMade();
  std::vector<LayerChange> changes(static_cast<std::size_t>(layers));
  if (store.NodeCount < 1 || std::int64_t{layers + 1} * store.NodeCount > store.Node3DCount) {
    return changes;
  }
  double below = DepthOfNodeLayer(store, 0);
  double writtenBelow = WrittenCoordinate(below, digits);
  for (std::int32_t k = 1; k <= layers; ++k) {
    const double above = DepthOfNodeLayer(store, k);
    const double writtenAbove = WrittenCoordinate(above, digits);
    LayerChange& change = changes[static_cast<std::size_t>(k - 1)];
    // Layers of no thickness are flat as they stand, and said so of their own.
    if (above != below) {
      change.Checked = true;
      change.Flat = writtenAbove == writtenBelow;
      change.ThicknessRatio = (writtenAbove - writtenBelow) / (above - below);
    }
    below = above;
    writtenBelow = writtenAbove;
  }
  return changes;
}

}  // namespace

namespace {

// The worst change of the solids of an element in a layer; nothing when they keep their shape.
std::optional<FaultKind> WorstChange(const ElementChange& element, const LayerChange& layer) {
  constexpr double Share = ResizedSolidPercent / 100.0;
  if (!element.Checked || !layer.Checked) return std::nullopt;
  if (element.Flat || layer.Flat) return FaultKind::FlatWhenRounded;
  if (element.AnyTogether) return FaultKind::CornersTogetherWhenRounded;
  if (element.Turned) return FaultKind::TurnedWhenRounded;
  if (element.Degenerate) return FaultKind::DegenerateWhenRounded;
  if (element.Skewed) return FaultKind::SkewedWhenRounded;
  // Negated, so that a ratio that is no number (a depth beyond the doubles once written) counts.
  if (!(std::fabs(element.AreaRatio * layer.ThicknessRatio - 1) <= Share)) {
    return FaultKind::ResizedWhenRounded;
  }
  return std::nullopt;
}

// Whether every solid keeps its shape, told from the elements and layers alone: a section of a
// million solids that the digits hold is the usual one, and needs no look at each.
bool KeepShape(const std::vector<ElementChange>& elements, const std::vector<LayerChange>& layers) {
  constexpr double Share = ResizedSolidPercent / 100.0;
  double smallest = 1, largest = 1;
  for (const ElementChange& element : elements) {
    if (!element.Checked) continue;
    if (element.Flat || element.AnyTogether || element.Turned || element.Degenerate ||
        element.Skewed) {
      return false;
    }
    smallest = std::min(smallest, element.AreaRatio);
    largest = std::max(largest, element.AreaRatio);
    if (!(element.AreaRatio > 0)) return false;
  }
  double thinnest = 1, thickest = 1;
  for (const LayerChange& layer : layers) {
    if (!layer.Checked) continue;
    if (layer.Flat || !(layer.ThicknessRatio > 0)) return false;
    thinnest = std::min(thinnest, layer.ThicknessRatio);
    thickest = std::max(thickest, layer.ThicknessRatio);
  }
  // Both ratios are above 0, so their products lie between these two.
  return smallest * thinnest >= 1 - Share && largest * thickest <= 1 + Share;
}

// The fault of a solid that a report names: its lower face, or the corners that fall together.
SolidFault NamedFault(const MeshStore& store, std::int32_t solid, FaultKind kind,
                      const ElementChange& element) {
  const ExportedSolid inspected = InspectSolid(store, solid);
  const std::size_t faceSize = inspected.Corners.size() / 2;
  std::vector<std::int32_t> corners;
  if (kind == FaultKind::CornersTogetherWhenRounded) {
    for (std::size_t face = 0; face < 2; ++face) {
      for (std::size_t i = 0; i < faceSize && i < element.Together.size(); ++i) {
        if (element.Together[i]) corners.push_back(inspected.Corners[face * faceSize + i]);
      }
    }
  } else {
    corners.assign(inspected.Corners.begin(),
                   inspected.Corners.begin() + static_cast<std::ptrdiff_t>(faceSize));
  }
  return {solid, inspected.Kind, kind, std::move(corners), FaultHandling::WrittenAsItIs};
}

}  // namespace

RoundedSolidFaults ClassifyRoundedSolids(const MeshStore& store,
                                         const std::vector<ElementShape>& shapes,
                                         std::size_t namedPerKind, CoordinateDigits digits) {
  RoundedSolidFaults faults;
  faults.Counts.assign(static_cast<std::size_t>(FaultKind::ResizedWhenRounded) + 1, 0);
  const std::vector<LayerChange> layers = ChangesOfLayers(store, digits);
  if (layers.empty() || static_cast<std::int64_t>(shapes.size()) != store.ElemCount) {
    return faults;
  }

  // Only nodes of elements worth checking need their digits. Such an element names distinct
  // nodes of the section, so its solid in every layer is a proper one.
  std::vector<PlanePoint> written(static_cast<std::size_t>(store.NodeCount) + 1);
  std::vector<bool> known(written.size(), false);
  std::vector<ElementChange> elements(shapes.size());
  for (std::size_t e = 0; e < shapes.size(); ++e) {
    if (shapes[e] != ElementShape::Proper && shapes[e] != ElementShape::Reversed) continue;
    const auto element = static_cast<std::int32_t>(e + 1);
    const SectionElementCorners corners = CornersOfSectionElement(store, element);
    for (std::size_t i = 0; i < corners.Count; ++i) {
      const auto node = static_cast<std::size_t>(corners.Nodes[i]);
      if (known[node]) continue;
      const auto n = static_cast<std::int32_t>(node);
      written[node] = {WrittenCoordinate(store.NodeX.At(n), digits),
                       WrittenCoordinate(store.NodeZ.At(n), digits)};
      known[node] = true;
    }
    elements[e] = ChangeOfElement(store, written, element);
  }

  if (KeepShape(elements, layers)) return faults;

  std::vector<std::size_t> named(faults.Counts.size(), 0);
  std::int32_t solid = 0;
  for (const LayerChange& layer : layers) {
    for (const ElementChange& element : elements) {
      ++solid;
      const std::optional<FaultKind> kind = WorstChange(element, layer);
      if (!kind) continue;
      const auto index = static_cast<std::size_t>(*kind);
      faults.Counts[index] += 1;
      if (named[index] < namedPerKind) {
        named[index] += 1;
        faults.Named.push_back(NamedFault(store, solid, *kind, element));
      }
    }
  }
  return faults;
}

}  // namespace section3d
