// Copying the section into layers: quadrilaterals become hexahedra, triangles wedges.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "mesh/store/MeshStore.h"

namespace section3d {

// Count layers of one thickness: an item of a heights list, or every layer at one pitch.
struct LayerRun {
  std::int32_t Count = 0;
  double Height = 0.0;
};

// The settings of an extrusion, kept by the window between runs.
struct ExtrusionSettings {
  std::int32_t LayerCount = 0;  // all layers, those of the runs included
  double Pitch = 0.0;
  // Layers of their own thickness, run after run. Empty: LayerCount layers at Pitch.
  std::vector<LayerRun> Runs = {};
};

// Takes the layer count and then the pitch from their texts; an empty text gives 1 layer or
// a pitch of 1.0.
void ReadExtrusionSettings(ExtrusionSettings& settings, std::string_view layerText,
                           std::string_view pitchText);

// Adds the layers of the settings behind the section and sets the two layered counts. Layer j
// of a run that starts at Y0 lies at Y0 + j × Height; the first run starts at the section.
void ExtrudeLayers(MeshStore& store, const ExtrusionSettings& settings);

// Whether the layers of the settings have no thickness: one pitch of 0 for all of them.
bool LayersAreFlat(const ExtrusionSettings& settings);

// What an extrusion of layerCount layers needs of the store's fixed tables: the nodes, and the
// element rows, which count one layer more than the solids, as the layer after the last one is
// prepared too.
struct LayerCapacity {
  std::int64_t NodesNeeded = 0;
  std::int64_t SolidsNeeded = 0;
  std::int64_t RowsNeeded = 0;
  std::int32_t MostLayers = 0;  // the most layers of this section that fit; 0 when none does
};

// What layerCount layers of the store's section need; nothing when the section has neither
// nodes nor elements, as any number of its layers fits.
std::optional<LayerCapacity> CapacityFor(const MeshStore& store, std::int32_t layerCount);

}  // namespace section3d
