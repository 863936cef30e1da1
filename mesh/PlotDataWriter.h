// The plot-data file (.PLT): every face of every solid as a closed polygon of corner lines.
#pragma once

#include <cstdint>

#include "mesh/MeshStore.h"
#include "mesh/TextFile.h"

namespace section3d {

// The face blocks of solids 1..Elem3DCount, built before any file is chosen.
LineList BuildPlotList(const MeshStore& store);

// Appends the corner line of every corner above 0, then one empty line.
void AddFace(LineList& plotList, const MeshStore& store, std::int32_t c1, std::int32_t c2,
             std::int32_t c3, std::int32_t c4, std::int32_t c5);

}  // namespace section3d
