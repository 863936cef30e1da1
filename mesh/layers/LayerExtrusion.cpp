#include "mesh/layers/LayerExtrusion.h"

#include <algorithm>
#include <limits>
#include <utility>

#include "mesh/text/NumberText.h"
#include "mesh/texts/Failure.h"

namespace section3d {

namespace {

// The depth of layer j of a run that starts at runStart. j × height is multiplied afresh for
// every layer: a running sum over the layers would drift. The first run adds nothing to its
// products, so that one pitch gives exactly k × Pitch for layer k, the sign of a zero included.
double LayerDepth(double runStart, bool firstRun, std::int32_t j, double height) {
  const double product = RealProduct(static_cast<double>(j), height);
  return firstRun ? product : RealSum(runStart, product);
}

// Where the run after run starts.
double NextRunStart(double runStart, const LayerRun& run) {
  return RealSum(runStart, RealProduct(static_cast<double>(run.Count), run.Height));
}

// The depth is formed once a layer, after its first node has found its place: a layer beyond
// the capacity fails with the range error before a depth beyond the doubles does, and a layer
// without nodes forms none.
void CopyNodesIntoLayer(MeshStore& store, double runStart, bool firstRun, std::int32_t j,
                        double height, std::int32_t& nextNode) {
  double depth = 0.0;
  for (std::int32_t n = 1; n <= store.NodeCount; ++n) {
    store.NodeX.At(nextNode) = store.NodeX.At(n);
    if (n == 1) depth = LayerDepth(runStart, firstRun, j, height);
    store.NodeY.At(nextNode) = depth;
    store.NodeZ.At(nextNode) = store.NodeZ.At(n);
    nextNode = CheckedAdd(nextNode, 1);
  }
}

// Starts row f with the upper corners of solid e, shift further up, as the lower corners of the
// solid above it: a wedge's are in slots 4 to 6, a hexahedron's in 5 to 8.
void StartRowAbove(MeshStore& store, std::int32_t e, std::int32_t f, std::int32_t shift,
                   bool wedge) {
  CheckedIndex(f, 0, store.MaxElems());
  auto& slots = store.ElemNodes;
  const std::int32_t upper = wedge ? 4 : 5;
  const std::int32_t corners = wedge ? 3 : 4;
  for (std::int32_t i = 0; i < corners; ++i) slots.At(i + 1, f) = slots.At(upper + i, e) + shift;
  if (wedge) slots.At(4, f) = 0;
}

// Completes solid e with the corners one layer up and starts row f = e + E with them, so that
// the next layer's pass finds its lower corners there.
void CompleteSolid(MeshStore& store, std::int32_t e) {
  const std::int32_t n = store.NodeCount;
  const std::int32_t f = CheckedAdd(e, store.ElemCount);
  auto& slots = store.ElemNodes;
  const bool wedge = slots.At(4, e) == 0;
  if (wedge) {
    slots.At(4, e) = CheckedAdd(slots.At(1, e), n);
    slots.At(5, e) = CheckedAdd(slots.At(2, e), n);
    slots.At(6, e) = CheckedAdd(slots.At(3, e), n);
    slots.At(7, e) = 0;
    slots.At(8, e) = 0;
  } else {
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      slots.At(slot + 4, e) = CheckedAdd(slots.At(slot, e), n);
    }
  }
  StartRowAbove(store, e, f, 0, wedge);
}

// The depths of node layers 1, 2, … of runs, formed as the copying forms them.
std::vector<double> DepthsOfLayers(const std::vector<LayerRun>& runs, std::int64_t layers) {
  std::vector<double> depths;
  depths.reserve(static_cast<std::size_t>(layers));
  double runStart = 0.0;
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const LayerRun& run = runs[r];
    for (std::int32_t j = 1; j <= run.Count; ++j) {
      depths.push_back(LayerDepth(runStart, r == 0, j, run.Height));
    }
    if (r + 1 < runs.size()) runStart = NextRunStart(runStart, run);
  }
  return depths;
}

// Whether every section element names section nodes, a triangle 0 in its fourth slot: then
// every layer's solids are the first layer's, one node layer further up for each layer, and no
// count or sum of the copying can fail.
bool ElementsNameSectionNodes(const MeshStore& store) {
  const auto& slots = store.ElemNodes;
  for (std::int32_t e = 1; e <= store.ElemCount; ++e) {
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      const std::int32_t node = slots.At(slot, e);
      if (node > store.NodeCount || node < (slot == 4 ? 0 : 1)) return false;
    }
  }
  return true;
}

// The depths of the node layers of an extrusion that cannot fail and whose solids are the
// first layer's, shifted; nothing for any other, which is copied entry by entry, so that it
// fails where it always did and leaves what it always left.
std::optional<std::vector<double>> DepthsOfRegularLayers(const MeshStore& store,
                                                         const std::vector<LayerRun>& runs) {
  std::int64_t layers = 0;
  for (const LayerRun& run : runs) layers += std::max(run.Count, 0);
  const std::int64_t nodes = store.NodeCount, elements = store.ElemCount;
  if (nodes < 1 || elements < 0 || layers < 1 || (layers + 1) * nodes > store.MaxNodes() ||
      (layers + 1) * elements > store.MaxElems() || !ElementsNameSectionNodes(store)) {
    return std::nullopt;
  }
  try {
    return DepthsOfLayers(runs, layers);
  } catch (const Failure&) {
    return std::nullopt;
  }
}

// The extrusion of DepthsOfRegularLayers: the first layer's solids and the row after the last
// layer's are stored, every other layered entry follows its rule (LayeredTable.h).
void RecordRegularLayers(MeshStore& store, std::vector<double> depths) {
  const std::int32_t nodes = store.NodeCount, elements = store.ElemCount;
  const auto layers = static_cast<std::int32_t>(depths.size());
  // Completing the first layer's solids starts the rows after them; after a last layer of its
  // own, they are started again where that layer ends.
  for (std::int32_t e = 1; e <= elements; ++e) CompleteSolid(store, e);
  // Every section element names section nodes: a completed wedge alone has 0 in slots 7 and 8.
  for (std::int32_t e = 1; layers > 1 && e <= elements; ++e) {
    const bool wedge = store.ElemNodes.At(7, e) == 0 && store.ElemNodes.At(8, e) == 0;
    StartRowAbove(store, e, layers * elements + e, (layers - 1) * nodes, wedge);
  }
  const LayerRuns nodeLayers(nodes, layers);
  store.NodeX.Follow(nodeLayers, {});
  store.NodeY.Follow(nodeLayers, {std::move(depths)});
  store.NodeZ.Follow(nodeLayers, {});
  if (elements > 0) store.ElemNodes.Follow(LayerRuns(elements, layers - 1), {nodes});
  store.Node3DCount = (layers + 1) * nodes;
  store.Elem3DCount = layers * elements;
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
  if (std::optional<std::vector<double>> depths = DepthsOfRegularLayers(store, runs)) {
    RecordRegularLayers(store, std::move(*depths));
    return;
  }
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
    if (r + 1 < runs.size()) runStart = NextRunStart(runStart, run);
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
