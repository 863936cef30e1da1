// What the solver file's coordinates, three significant digits each (or the eight or so of
// --precise), make of the layered mesh: the solver integrates over those digits, not over the
// store's values, and a section far from the origin or drawn in millimetres loses its shape in
// them.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "mesh/solids/MeshExport.h"
#include "mesh/store/MeshStore.h"
#include "mesh/text/CoordinateText.h"

namespace section3d {

// A solid whose volume at the written digits differs from its true volume by more than this
// share, in percent, is reported: at three digits a coordinate keeps its place within half a
// percent, and a section given in metres near the origin keeps its solids well within this.
inline constexpr int ResizedSolidPercent = 1;

// A solid whose corner angles, seen across the layers, change by more than this many degrees at
// the written digits is reported too: a parallelogram keeps its volume when its corners move
// along its sides, but the element's mapping is skewed all the same.
inline constexpr int SkewedCornerDegrees = 10;

// The proper solids of a complete extrusion that the solver file's digits bend, each by its
// worst change: no volume left, corners at one point, turned over (the whole solid, or one
// corner of its quadrilateral), three corners on one line (a corner of 180°), corner angles
// changed beyond SkewedCornerDegrees, or resized beyond ResizedSolidPercent. Solids whose section
// element or layer already has no shape of its own are reported by their own faults, not here.
// A section in site coordinates bends every solid, and a report names only a few of a million:
// the first namedPerKind of each kind, in the order of the solids, and the count of each kind.
struct RoundedSolidFaults {
  std::vector<SolidFault> Named;
  std::vector<std::int64_t> Counts;  // indexed by FaultKind
};
// shapes: ShapesOfSectionElements(store).
RoundedSolidFaults ClassifyRoundedSolids(const MeshStore& store,
                                         const std::vector<ElementShape>& shapes,
                                         std::size_t namedPerKind,
                                         CoordinateDigits digits = CoordinateDigits::Three);

}  // namespace section3d
