// The store's tables as the extrusion leaves them: the section stored, its layers made from it
// by a rule whenever they are read.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "mesh/store/CheckedTable.h"
#include "mesh/store/LayerRuns.h"

namespace section3d {

// A table whose entries past the section may follow a rule in place of being stored: a million
// solids in layers are a few numbers more than their section, where copies would cost the
// memory, and the system's clearing of it, of every entry. Reading an entry of the runs makes it
// by the rule. Writing any entry first stores every entry that the rule makes, so the table then
// holds what copying them would have left, and every write sees the table as it always was.
// Rule: Value rule(const CheckedTable<Value, First>& stored, LayerRuns::Place place).
template <typename Value, std::int32_t First, typename Rule>
class LayeredTable {
 public:
  explicit LayeredTable(std::int32_t last) : stored_(last) {}

  Value At(std::int32_t index) const {
    if (runs_.Holds(index)) return AtPlace(runs_.PlaceOf(index));
    return stored_.At(index);
  }

  Value& At(std::int32_t index) {
    StoreRuns();
    return stored_.At(index);
  }

  std::int32_t Last() const { return stored_.Last(); }

  // The entries of runs follow rule from now on; the entries that they follow stay stored.
  void Follow(const LayerRuns& runs, Rule rule) {
    StoreRuns();
    if (runs.Empty()) return;
    CheckedIndex(runs.Last(), First, stored_.Last());
    runs_ = runs;
    rule_ = std::move(rule);
  }

  const LayerRuns& Runs() const { return runs_; }
  const Rule& RuleInForce() const { return rule_; }

  // The entry at a place of the runs.
  Value AtPlace(const LayerRuns::Place& place) const { return rule_(stored_, place); }

  // Stores every entry that the rule makes, and follows it no longer. The rule stays in force
  // until every entry is stored: a page that cannot be had leaves the table as it was.
  void StoreRuns() {
    if (runs_.Empty()) return;
    for (std::int32_t i = runs_.First(); i <= runs_.Last(); ++i) {
      stored_.At(i) = AtPlace(runs_.PlaceOf(i));
    }
    runs_ = LayerRuns();
    rule_ = Rule();
  }

 private:
  CheckedTable<Value, First> stored_;
  LayerRuns runs_;
  Rule rule_;
};

// The rules of the extrusion's tables.

// X and Z: a node of a layer lies above the section node that it copies.
struct SectionNodeCopies {
  double operator()(const CheckedTable<double, 1>& stored, LayerRuns::Place place) const {
    return stored.At(place.Entry);
  }
};

// Y: every node of a layer lies at that layer's depth.
struct LayerDepths {
  std::vector<double> Depths;  // of node layers 1, 2, …

  double operator()(const CheckedTable<double, 1>&, LayerRuns::Place place) const {
    return Depths[static_cast<std::size_t>(place.Layer - 1)];
  }
};

// Element corners: the solids of a layer name the nodes of the first layer's solids, one node
// layer further up for each layer; the empty slots of a wedge stay empty.
struct ShiftedCorners {
  std::int32_t NodesPerLayer = 0;

  std::int32_t operator()(const CheckedTable<std::int32_t, 0>& stored,
                          LayerRuns::Place place) const {
    const std::int32_t node = stored.At(place.Entry);
    return node == 0 ? 0 : node + place.Layer * NodesPerLayer;
  }
};

// ElemNodes.At(slot, element): slot 1..Slots of element 0..lastRow.
template <typename Value, std::int32_t Slots, typename Rule>
class CheckedSlotTable {
 public:
  explicit CheckedSlotTable(std::int32_t lastRow) : slots_(Slots, Rows(lastRow)) {}

  // A write stores the rule's entries of every slot, so that the slots keep one rule or none.
  // Inlined, as the reader and the extrusion write every slot of a section through it.
  [[gnu::always_inline]] Value& At(std::int32_t slot, std::int32_t row) {
    if (!Runs().Empty()) [[unlikely]]
      StoreRuns();
    return slots_[Slot(slot)].At(row);
  }
  Value At(std::int32_t slot, std::int32_t row) const { return slots_[Slot(slot)].At(row); }

  // Slots 1..Slots of a row: the row's place in the layers is found once for all of them.
  std::array<Value, Slots> Row(std::int32_t row) const {
    std::array<Value, Slots> values;
    const LayerRuns& runs = Runs();
    if (runs.Holds(row)) {
      const LayerRuns::Place place = runs.PlaceOf(row);
      for (std::size_t i = 0; i < values.size(); ++i) values[i] = slots_[i].AtPlace(place);
    } else {
      for (std::size_t i = 0; i < values.size(); ++i) values[i] = slots_[i].At(row);
    }
    return values;
  }

  void Follow(const LayerRuns& runs, const Rule& rule) {
    for (Rows& rows : slots_) rows.Follow(runs, rule);
  }

  void StoreRuns() {
    for (Rows& rows : slots_) rows.StoreRuns();
  }

  const LayerRuns& Runs() const { return slots_.front().Runs(); }
  const Rule& RuleInForce() const { return slots_.front().RuleInForce(); }

 private:
  using Rows = LayeredTable<Value, 0, Rule>;

  static std::size_t Slot(std::int32_t slot) {
    return static_cast<std::size_t>(CheckedIndex(slot, 1, Slots) - 1);
  }

  std::vector<Rows> slots_;
};

}  // namespace section3d
