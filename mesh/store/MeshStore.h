// The mesh store: tables of nodes and element corners up to a capacity, shared by every step.
#pragma once

#include <cstdint>

#include "mesh/store/LayeredTable.h"

namespace section3d {

struct NodePoint {
  double X = 0.0, Y = 0.0, Z = 0.0;
};

struct MeshStore {
  // The capacity of the original program, which the window keeps and the converter starts
  // from; the solver file's seven-digit columns run into each other above the largest.
  static constexpr std::int32_t DefaultCapacity = 2000;
  static constexpr std::int32_t SmallestCapacity = 1;
  static constexpr std::int32_t LargestCapacity = 9'999'999;
  static constexpr std::int32_t SlotsPerElem = 8;

  // Nodes 1..capacity and element rows 0..capacity. The capacity must lie within the limits
  // above; the command line and the page check it before a store is made.
  explicit MeshStore(std::int32_t capacity = DefaultCapacity)
      : NodeX(capacity), NodeY(capacity), NodeZ(capacity), ElemNodes(capacity) {}

  std::int32_t MaxNodes() const { return NodeX.Last(); }
  std::int32_t MaxElems() const { return MaxNodes(); }

  // The layers that the last complete extrusion made: its solids are whole copies of the
  // section's elements. A store without section elements has none to count by.
  std::int32_t LayersMade() const { return ElemCount > 0 ? Elem3DCount / ElemCount : 0; }

  // Node n's three coordinates: a reader of whole nodes finds the node's place in the layers once.
  NodePoint PointOf(std::int32_t node) const {
    const LayerRuns& runs = NodeX.Runs();
    if (runs.Holds(node) && NodeY.Runs() == runs && NodeZ.Runs() == runs) {
      const LayerRuns::Place place = runs.PlaceOf(node);
      return {NodeX.AtPlace(place), NodeY.AtPlace(place), NodeZ.AtPlace(place)};
    }
    return {NodeX.At(node), NodeY.At(node), NodeZ.At(node)};
  }

  // Whether node n of every layer lies where section node n does, all of a layer's nodes at one
  // depth, under the counts that the extrusion set.
  bool NodesRepeatTheSection() const {
    const LayerRuns& runs = NodeX.Runs();
    return !runs.Empty() && runs.First() == NodeCount + 1 && runs.Last() == Node3DCount &&
           NodeY.Runs() == runs && NodeZ.Runs() == runs;
  }

  // Whether the solids of every layer after the first are the first layer's, one node layer
  // further up for each, under the counts that the extrusion set: then a solid of the first layer
  // speaks for its copies.
  bool LayersRepeatTheFirst() const {
    const LayerRuns& runs = ElemNodes.Runs();
    return !runs.Empty() && runs.First() == ElemCount + 1 && runs.Last() == Elem3DCount &&
           ElemNodes.RuleInForce().NodesPerLayer == NodeCount &&
           std::int64_t{LayersMade() + 1} * NodeCount == Node3DCount;
  }

  LayeredTable<double, 1, SectionNodeCopies> NodeX;
  LayeredTable<double, 1, LayerDepths> NodeY;
  LayeredTable<double, 1, SectionNodeCopies> NodeZ;
  std::int32_t NodeCount = 0;
  CheckedSlotTable<std::int32_t, SlotsPerElem, ShiftedCorners> ElemNodes;
  std::int32_t ElemCount = 0;
  std::int32_t Node3DCount = 0;
  std::int32_t Elem3DCount = 0;
};

}  // namespace section3d
