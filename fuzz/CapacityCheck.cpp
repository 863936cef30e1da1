// Any bytes as the text of a store's capacity, and a store of every capacity that it accepts.
#include <optional>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "mesh/store/Capacity.h"
#include "mesh/texts/Messages.h"

namespace section3d::fuzzing {

namespace {

// The capacity that the text states, digit by digit: nothing for an empty text, a byte that is
// no digit or a number outside the store's limits.
std::optional<std::int32_t> CapacityByTheDigits(std::string_view text) {
  if (text.empty()) return std::nullopt;
  std::int64_t value = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return std::nullopt;
    value = value * 10 + (c - '0');
    if (value > MeshStore::LargestCapacity) return std::nullopt;
  }
  if (value < MeshStore::SmallestCapacity) return std::nullopt;
  return static_cast<std::int32_t>(value);
}

// The tables end exactly at the capacity, keep what is written at both ends, and a copy holds
// the same, however the capacity falls on the store's pages.
void RequireStoreOf(std::int32_t capacity) {
  MeshStore store(capacity);
  Require(store.MaxNodes() == capacity && store.MaxElems() == capacity, "the store's capacity");
  store.NodeX.At(1) = 1.5;
  store.NodeZ.At(capacity) = -2.5;
  store.ElemNodes.At(1, 0) = 7;
  store.ElemNodes.At(8, capacity) = capacity;
  Require(FailureOf([&] { store.NodeY.At(capacity + 1) = 1.0; }) == Messages::RangeError &&
              FailureOf([&] { store.ElemNodes.At(2, capacity + 1) = 1; }) == Messages::RangeError,
          "a range error just beyond the capacity");
  const MeshStore copy = store;
  Require(copy.NodeX.At(1) == 1.5 && copy.NodeZ.At(capacity) == -2.5 &&
              copy.ElemNodes.At(1, 0) == 7 && copy.ElemNodes.At(8, capacity) == capacity,
          "a copy holds every written entry");
  Require(copy.NodeY.At(capacity) == 0.0 && copy.NodeX.At(capacity) == (capacity == 1 ? 1.5 : 0) &&
              copy.ElemNodes.At(7, capacity) == 0,
          "what was never written reads 0 in a copy");
}

}  // namespace

void CheckCapacityText(std::string_view text) {
  const std::optional<std::int32_t> capacity = CapacityFromText(text);
  Require(capacity == CapacityByTheDigits(text), "digits alone, from 1 to 9999999");
  if (capacity) RequireStoreOf(*capacity);
}

}  // namespace section3d::fuzzing
