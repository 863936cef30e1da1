// The layered mesh that an input of the conversion's form leaves, for the checks of what is made
// from a layered mesh.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "mesh/layers/LayerExtrusion.h"
#include "mesh/store/MeshStore.h"

namespace section3d::fuzzing {

struct LayeredMesh {
  MeshStore* Store = nullptr;
  ExtrusionSettings Settings;
  // The corners of each section element within the table as the read left them, element 1
  // first: three when slot 4 is 0, else four.
  std::vector<std::vector<std::int32_t>> SectionCorners;
};

// "capacity, layer text LF pitch text LF plane-data file", as the conversion check reads it,
// read and extruded into the scratch store; nothing when the read or the extrusion fails.
std::optional<LayeredMesh> LayeredFromInput(std::string_view bytes);

// Corners in 1..NodeCount, no node twice.
bool IsProperElement(const std::vector<std::int32_t>& corners, std::int32_t nodeCount);

// Twice the element's area in the X-Z plane, positive when its corners run anticlockwise with X to
// the right and Z up; 0 when rounding could have decided its sign.
long double ClearArea(const MeshStore& store, const std::vector<std::int32_t>& corners);

}  // namespace section3d::fuzzing
