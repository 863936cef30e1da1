#include "mesh/preview/MeshEdges.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <tuple>

#include "mesh/layers/LayerExtrusion.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FreshStore;
using tests::SetGridSection;
using tests::SetSection;
using Edge = std::tuple<std::int32_t, std::int32_t, std::int32_t>;  // node, node, layer

void Extrude(MeshStore& store, std::int32_t layers) {
  ExtrusionSettings settings{layers, 1.0};
  ExtrudeLayers(store, settings);
}

// The edges of every solid that can be a cell (no corner outside the nodes), gathered as the
// page gathers them for its 3-D view while it walks the solids.
MeshEdges EdgesOfSolids(const MeshStore& store) {
  EdgeGathering gathering;
  for (std::int32_t solid = 1; solid <= store.Elem3DCount; ++solid) {
    const ExportedSolid exported = ExportSolid(store, solid);
    if (exported.Outside.empty()) gathering.AddSolid(exported);
  }
  return gathering.Finish();
}

// The edges as a list, checking the order that the view relies on on the way: each edge once,
// the lower node first, ascending.
std::vector<Edge> ListOf(const MeshEdges& edges) {
  EXPECT_EQ(edges.Nodes.size(), 2 * edges.Layers.size());
  std::vector<Edge> list;
  for (std::size_t i = 0; i < edges.Layers.size(); ++i) {
    list.emplace_back(edges.Nodes[2 * i], edges.Nodes[2 * i + 1], edges.Layers[i]);
    EXPECT_LT(std::get<0>(list.back()), std::get<1>(list.back()));
    if (i > 0) {
      EXPECT_LT(std::pair(std::get<0>(list[i - 1]), std::get<1>(list[i - 1])),
                std::pair(std::get<0>(list[i]), std::get<1>(list[i])));
    }
  }
  return list;
}

// The edges of a section edge a-b copied into every plane of a mesh of P section nodes, each
// with the lower layer that has it.
void AddPlaneCopies(std::set<Edge>& edges, std::int32_t a, std::int32_t b, std::int32_t nodes,
                    std::int32_t layers) {
  for (std::int32_t plane = 0; plane <= layers; ++plane) {
    const std::int32_t shift = plane * nodes;
    edges.emplace(std::min(a, b) + shift, std::max(a, b) + shift, std::max(plane, 1));
  }
}

void AddUprights(std::set<Edge>& edges, std::int32_t node, std::int32_t nodes,
                 std::int32_t layers) {
  for (std::int32_t layer = 1; layer <= layers; ++layer) {
    edges.emplace(node + (layer - 1) * nodes, node + layer * nodes, layer);
  }
}

TEST(EdgesOfSolids, EachEdgeOnceInTheLowestLayerThatHasIt) {
  // 1 2 3 over 4 5 6: two quadrilaterals that share the edge 2-5, in two layers.
  auto store = FreshStore();
  SetGridSection(*store, 3, 2);
  Extrude(*store, 2);
  std::set<Edge> expected;
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {4, 5}, {5, 6}, {1, 4}, {2, 5}, {3, 6}}) {
    AddPlaneCopies(expected, a, b, 6, 2);
  }
  for (std::int32_t node = 1; node <= 6; ++node) AddUprights(expected, node, 6, 2);
  EXPECT_EQ(ListOf(EdgesOfSolids(*store)), std::vector<Edge>(expected.begin(), expected.end()));
}

TEST(OutlineEdges, LeaveOutWhatLiesInsideTheSection) {
  // A 3 × 3 grid of nodes: the four edges around node 5 lie inside, and so does its upright.
  auto store = FreshStore();
  SetGridSection(*store, 3, 3);
  Extrude(*store, 2);
  std::set<Edge> expected;
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 6}, {6, 9}, {9, 8}, {8, 7}, {7, 4}, {4, 1}}) {
    AddPlaneCopies(expected, a, b, 9, 2);
  }
  for (std::int32_t node : {1, 2, 3, 4, 6, 7, 8, 9}) AddUprights(expected, node, 9, 2);
  EXPECT_EQ(ListOf(OutlineEdges(*store)), std::vector<Edge>(expected.begin(), expected.end()));

  // Every outline edge is an edge of the solids, of the same layer.
  const std::vector<Edge> all = ListOf(EdgesOfSolids(*store));
  for (const Edge& edge : expected) EXPECT_TRUE(std::count(all.begin(), all.end(), edge));
}

TEST(MeshEdges, SolidsThatCannotBeCellsDrawNoEdge) {
  // Element 2 names node 7 of a section of 6: its solids have corners outside the nodes or off
  // their layers, and it has no place in the outline.
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}},
             {{1, 2, 3, 4}, {2, 5, 6, 7}});
  Extrude(*store, 1);
  std::set<Edge> square;
  for (auto [a, b] : {std::pair{1, 2}, {2, 3}, {3, 4}, {4, 1}}) AddPlaneCopies(square, a, b, 6, 1);
  for (std::int32_t node = 1; node <= 4; ++node) AddUprights(square, node, 6, 1);
  const std::vector<Edge> squareEdges(square.begin(), square.end());
  EXPECT_EQ(ListOf(OutlineEdges(*store)), squareEdges);
  EXPECT_EQ(ListOf(EdgesOfSolids(*store)), squareEdges);

  auto empty = FreshStore();
  SetSection(*empty, {{0, 0}, {1, 0}, {1, 1}}, {});
  Extrude(*empty, 1);
  EXPECT_TRUE(EdgesOfSolids(*empty).Layers.empty());
  EXPECT_TRUE(OutlineEdges(*empty).Nodes.empty());
}

}  // namespace
}  // namespace section3d
