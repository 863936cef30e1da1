// One face of the plot data on its own, for checking the corner lines without whole solids.
#pragma once

#include <cstdint>

#include "mesh/store/MeshStore.h"
#include "mesh/text/LineList.h"

namespace section3d {

// Appends the corner line of every corner above 0, then one empty line.
void AddFace(LineList& plotList, const MeshStore& store, std::int32_t c1, std::int32_t c2,
             std::int32_t c3, std::int32_t c4, std::int32_t c5);

}  // namespace section3d
