// The mesh store: fixed-capacity tables of nodes and element corners, shared by every step.
#pragma once

#include <array>
#include <cstdint>

#include "mesh/Checked.h"

namespace section3d {

// A table indexed First..Last whose every access is checked against those bounds.
template <typename Value, std::int32_t First, std::int32_t Last>
class CheckedTable {
 public:
  Value& At(std::int32_t index) { return values_[Offset(index)]; }
  const Value& At(std::int32_t index) const { return values_[Offset(index)]; }

 private:
  static std::size_t Offset(std::int32_t index) {
    return static_cast<std::size_t>(CheckedIndex(index, First, Last) - First);
  }

  std::array<Value, Last - First + 1> values_{};
};

// ElemNodes.At(slot, element): slot 1..8 of element 0..MaxElems.
template <typename Value, std::int32_t Slots, std::int32_t LastRow>
class CheckedSlotTable {
 public:
  Value& At(std::int32_t slot, std::int32_t row) { return slots_.At(slot).At(row); }
  const Value& At(std::int32_t slot, std::int32_t row) const { return slots_.At(slot).At(row); }

 private:
  CheckedTable<CheckedTable<Value, 0, LastRow>, 1, Slots> slots_;
};

struct MeshStore {
  static constexpr std::int32_t MaxNodes = 2000;
  static constexpr std::int32_t MaxElems = 2000;
  static constexpr std::int32_t SlotsPerElem = 8;

  CheckedTable<double, 1, MaxNodes> NodeX;
  CheckedTable<double, 1, MaxNodes> NodeY;
  CheckedTable<double, 1, MaxNodes> NodeZ;
  std::int32_t NodeCount = 0;
  CheckedSlotTable<std::int32_t, SlotsPerElem, MaxElems> ElemNodes;
  std::int32_t ElemCount = 0;
  std::int32_t Node3DCount = 0;
  std::int32_t Elem3DCount = 0;
};

}  // namespace section3d
