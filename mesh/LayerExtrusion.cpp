#include "mesh/LayerExtrusion.h"

#include "mesh/NumberText.h"

namespace section3d {

namespace {

// k × Pitch is multiplied afresh for every node: a running sum over the layers would drift.
void CopyNodesIntoLayer(MeshStore& store, std::int32_t layer, double pitch,
                        std::int32_t& nextNode) {
  for (std::int32_t j = 1; j <= store.NodeCount; ++j) {
    store.NodeX.At(nextNode) = store.NodeX.At(j);
    store.NodeY.At(nextNode) = RealProduct(static_cast<double>(layer), pitch);
    store.NodeZ.At(nextNode) = store.NodeZ.At(j);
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
    CheckedIndex(f, 0, MeshStore::MaxElems);
    slots.At(1, f) = slots.At(4, e);
    slots.At(2, f) = slots.At(5, e);
    slots.At(3, f) = slots.At(6, e);
    slots.At(4, f) = 0;
  } else {
    for (std::int32_t slot = 1; slot <= 4; ++slot) {
      slots.At(slot + 4, e) = CheckedAdd(slots.At(slot, e), n);
    }
    CheckedIndex(f, 0, MeshStore::MaxElems);
    for (std::int32_t slot = 1; slot <= 4; ++slot) slots.At(slot, f) = slots.At(slot + 4, e);
  }
}

}  // namespace

void ReadExtrusionSettings(ExtrusionSettings& settings, std::string_view layerText,
                           std::string_view pitchText) {
  settings.LayerCount = layerText.empty() ? 1 : ParseIntegerText(layerText);
  settings.Pitch = pitchText.empty() ? 1.0 : ParseRealText(pitchText);
}

void ExtrudeLayers(MeshStore& store, const ExtrusionSettings& settings) {
  std::int32_t nextNode = CheckedAdd(store.NodeCount, 1);
  std::int32_t e = 1;
  // A store without nodes and elements gives empty layers: no need to count two billion of them.
  const bool anythingToCopy = store.NodeCount > 0 || store.ElemCount > 0;
  for (std::int32_t layer = 1; anythingToCopy && layer <= settings.LayerCount; ++layer) {
    CopyNodesIntoLayer(store, layer, settings.Pitch, nextNode);
    for (std::int32_t i = 1; i <= store.ElemCount; ++i) {
      CompleteSolid(store, e);
      e = CheckedAdd(e, 1);
    }
  }
  store.Node3DCount = nextNode - 1;
  store.Elem3DCount = e - 1;
}

}  // namespace section3d
