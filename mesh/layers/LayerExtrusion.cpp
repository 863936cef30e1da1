#include "mesh/layers/LayerExtrusion.h"

#include <algorithm>
#include <limits>

#include "mesh/text/NumberText.h"

namespace section3d {

namespace {

// j × height is multiplied afresh for every layer: a running sum over the layers would drift.
// The first run adds nothing to its products, so that one pitch gives exactly k × Pitch for
// layer k, the sign of a zero included. The depth is formed once a layer, after its first node
// has found its place: a layer beyond the capacity fails with the range error before a depth
// beyond the doubles does, and a layer without nodes forms none.
void CopyNodesIntoLayer(MeshStore& store, double runStart, bool firstRun, std::int32_t j,
                        double height, std::int32_t& nextNode) {
  double depth = 0.0;
  for (std::int32_t n = 1; n <= store.NodeCount; ++n) {
    store.NodeX.At(nextNode) = store.NodeX.At(n);
    if (n == 1) {
      const double product = RealProduct(static_cast<double>(j), height);
      depth = firstRun ? product : RealSum(runStart, product);
    }
    store.NodeY.At(nextNode) = depth;
    store.NodeZ.At(nextNode) = store.NodeZ.At(n);
    nextNode = CheckedAdd(nextNode, 1);
  }
}

// Completes solid e with the corners one layer up and starts row f = e + E with them, so that
// the next layer's pass finds its lower corners there.
void CompleteSolid(MeshStore& store, std::int32_t e) {
  const std::int32_t n = store.NodeCount;
  const std::int32_t f = CheckedAdd(e, store.ElemCount);
  auto& slots = store.ElemNodes;
  if (slots.At(4, e) == 0) {
    slots.At(4, e) = CheckedAdd(slots.At(1, e), n);
    slots.At(5, e) = CheckedAdd(slots.At(2, e), n);
    slots.At(6, e) = CheckedAdd(slots.At(3, e), n);
    slots.At(7, e) = 0;
    slots.At(8, e) = 0;
    CheckedIndex(f, 0, store.MaxElems());
    slots.At(1, f) = slots.At(4, e);
    slots.At(2, f) = slots.At(5, e);
    slots.At(3, f) = slots.At(6, e);
    slots.At(4, f) = 0;
  } else {
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      slots.At(slot + 4, e) = CheckedAdd(slots.At(slot, e), n);
    }
    CheckedIndex(f, 0, store.MaxElems());
    for (std::int32_t slot = 1; slot <= 4; ++slot) slots.At(slot, f) = slots.At(slot + 4, e);
  }
}

}  // namespace

void ReadExtrusionSettings(ExtrusionSettings& settings, std::string_view layerText,
                           std::string_view pitchText) {
  settings.Runs.clear();
  settings.LayerCount = layerText.empty() ? 1 : ParseIntegerText(layerText);
  settings.Pitch = pitchText.empty() ? 1.0 : ParseRealText(pitchText);
}

void ExtrudeLayers(MeshStore& store, const ExtrusionSettings& settings) {
  const std::vector<LayerRun> uniform = {{settings.LayerCount, settings.Pitch}};
  const std::vector<LayerRun>& runs = settings.Runs.empty() ? uniform : settings.Runs;
  std::int32_t nextNode = CheckedAdd(store.NodeCount, 1);
  std::int32_t e = 1;
  // A store without nodes and elements gives empty layers: no need to count two billion of them.
  const bool anythingToCopy = store.NodeCount > 0 || store.ElemCount > 0;
  double runStart = 0.0;
  for (std::size_t r = 0; anythingToCopy && r < runs.size(); ++r) {
    const LayerRun& run = runs[r];
    for (std::int32_t j = 1; j <= run.Count; ++j) {
      CopyNodesIntoLayer(store, runStart, r == 0, j, run.Height, nextNode);
      for (std::int32_t i = 1; i <= store.ElemCount; ++i) {
        CompleteSolid(store, e);
        e = CheckedAdd(e, 1);
      }
    }
    if (r + 1 < runs.size()) {
      runStart = RealSum(runStart, RealProduct(static_cast<double>(run.Count), run.Height));
    }
  }
  store.Node3DCount = nextNode - 1;
  store.Elem3DCount = e - 1;
}

bool LayersAreFlat(const ExtrusionSettings& settings) {
  return settings.Runs.empty() && settings.LayerCount > 0 && settings.Pitch == 0.0;
}

std::optional<LayerCapacity> CapacityFor(const MeshStore& store, std::int32_t layerCount) {
  const std::int64_t nodes = std::max(store.NodeCount, 0);
  const std::int64_t elements = std::max(store.ElemCount, 0);
  if (nodes == 0 && elements == 0) return std::nullopt;
  const std::int64_t layers = std::max(layerCount, 0);
  LayerCapacity capacity;
  capacity.NodesNeeded = (layers + 1) * nodes;
  capacity.SolidsNeeded = layers * elements;
  capacity.RowsNeeded = (layers + 1) * elements;
  std::int64_t most = std::numeric_limits<std::int32_t>::max();
  if (nodes > 0) most = std::min(most, store.MaxNodes() / nodes - 1);
  if (elements > 0) most = std::min(most, store.MaxElems() / elements - 1);
  capacity.MostLayers = static_cast<std::int32_t>(std::max<std::int64_t>(most, 0));
  return capacity;
}

}  // namespace section3d
