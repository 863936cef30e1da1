// Copying the section into layers: quadrilaterals become hexahedra, triangles wedges.
#pragma once

#include <cstdint>
#include <string_view>

#include "mesh/MeshStore.h"

namespace section3d {

// The two settings of an extrusion, kept by the window between runs.
struct ExtrusionSettings {
  std::int32_t LayerCount = 0;
  double Pitch = 0.0;
};

// Takes the layer count and then the pitch from their texts; an empty text gives 1 layer or
// a pitch of 1.0.
void ReadExtrusionSettings(ExtrusionSettings& settings, std::string_view layerText,
                           std::string_view pitchText);

// Adds settings.LayerCount layers behind the section and sets the two layered counts.
void ExtrudeLayers(MeshStore& store, const ExtrusionSettings& settings);

}  // namespace section3d
