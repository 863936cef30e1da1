#include "testkit/Stores.h"

#include <bit>
#include <cstdint>

namespace section3d::testkit {

namespace {

// Compares what the tables give, whether stored or made by the layers' rule.
template <typename Table>
bool SameCoordinates(const Table& a, const Table& b) {
  for (std::int32_t node = 1; node <= a.Last(); ++node) {
    if (std::bit_cast<std::uint64_t>(a.At(node)) != std::bit_cast<std::uint64_t>(b.At(node))) {
      return false;
    }
  }
  return true;
}

}  // namespace

std::unique_ptr<MeshStore> FreshStore(std::int32_t capacity) {
  return std::make_unique<MeshStore>(capacity);
}

namespace {

MeshStore& TheScratchStore() {
  static const std::unique_ptr<MeshStore> store = FreshStore(MeshStore::SmallestCapacity);
  return *store;
}

bool scratchStoreInUse = false;

}  // namespace

MeshStore& ScratchStore(std::int32_t capacity) {
  MeshStore& store = TheScratchStore();
  store = MeshStore(capacity);
  scratchStoreInUse = true;
  return store;
}

void ReleaseScratchStore() {
  if (!scratchStoreInUse) return;
  TheScratchStore() = MeshStore(MeshStore::SmallestCapacity);
  scratchStoreInUse = false;
}

bool SameStore(const MeshStore& a, const MeshStore& b) {
  if (a.MaxNodes() != b.MaxNodes()) return false;
  for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
    for (std::int32_t row = 0; row <= a.MaxElems(); ++row) {
      if (a.ElemNodes.At(slot, row) != b.ElemNodes.At(slot, row)) return false;
    }
  }
  return SameCoordinates(a.NodeX, b.NodeX) && SameCoordinates(a.NodeY, b.NodeY) &&
         SameCoordinates(a.NodeZ, b.NodeZ) && a.NodeCount == b.NodeCount &&
         a.ElemCount == b.ElemCount && a.Node3DCount == b.Node3DCount &&
         a.Elem3DCount == b.Elem3DCount;
}

}  // namespace section3d::testkit
