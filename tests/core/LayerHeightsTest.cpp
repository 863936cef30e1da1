/*
 * Reads lists of layer heights such as 0.5*4,1*2 into runs and checks the depths, messages and
 * files that follow from them. ReadLayerHeights fills the settings, which ExtrudeLayers then
 * applies to a section; ExtrudeAndWriteHeights does both and writes the solver file. A list of
 * equal heights is compared with the layer and pitch texts, and settings are reused to show that a
 * list does not outlive them. CapacityFor is tested on its own, from the counts in a store.
 */
#include "mesh/layers/LayerHeights.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/session/ConversionAction.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
using tests::FreshStore;
using tests::SameStore;
using tests::SetGridSection;
using tests::TemporaryFolder;

// The Y of the far face of every layer: node 1 of each layer copies section node 1.
std::vector<double> LayerY(const MeshStore& store) {
  // Starts at the first node after the section and steps by one layer, so with four section nodes
  // it reads nodes 5, 9, 13 and so on.
  std::vector<double> y;
  for (std::int32_t n = store.NodeCount + 1; n <= store.Node3DCount; n += store.NodeCount) {
    y.push_back(store.NodeY.At(n));
  }
  return y;
}

TEST(LayerHeights, ListsGiveTheLayersRunAfterRun) {
  // Each run starts where the one before it ended and multiplies within itself: 0.5*4 ends at 2.0,
  // 1*2 gives 3.0 and 4.0, and 5 gives 9.0.
  const struct {
    std::string List;
    std::vector<double> Y;
  } cases[] = {
      {"0.5*4,1*2,5", {0.5, 1.0, 1.5, 2.0, 3.0, 4.0, 9.0}},
      {"2", {2.0}},
      {"0.1*3", {0.1 * 1, 0.1 * 2, 0.1 * 3}},
      {"0.1*2,0.1*2", {0.1, 0.2, 0.2 + 0.1 * 1, 0.2 + 0.1 * 2}},
      {"-1,-0.5*2", {-1.0, -1.5, -2.0}},
      {" 1.5 * $2, 3 ", {1.5, 3.0, 6.0}},  // the rules of the number texts: blanks, hexadecimal
      {"1e-3*2,1e3", {0.001, 0.002, 1000.002}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    auto store = FreshStore();
    SetGridSection(*store, 2, 2);
    ExtrusionSettings settings;
    ReadLayerHeights(settings, c.List);
    ExtrudeLayers(*store, settings);
    EXPECT_EQ(settings.LayerCount, static_cast<std::int32_t>(c.Y.size()));
    EXPECT_EQ(LayerY(*store), c.Y);
    // A grid of 2 by 2 nodes is one quadrilateral, so there is one solid per layer.
    EXPECT_EQ(store->Elem3DCount, settings.LayerCount);
  }
}

// Heights all alike are one pitch: the same store, bit for bit, as the window's two texts give.
TEST(LayerHeights, EqualHeightsAreAPitch) {
  const struct {
    std::string List, Layers, Pitch;
  } cases[] = {
      {"0.5*4", "4", "0.5"}, {"2", "1", "2"}, {"-0.3*7", "7", "-0.3"}, {"0.1*19", "19", "0.1"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    TemporaryFolder folder;
    auto byHeights = FreshStore(), byPitch = FreshStore();
    // With 100 nodes, the case of 19 layers fills all 2000 places.
    SetGridSection(*byHeights, 10, 10);
    SetGridSection(*byPitch, 10, 10);
    ExtrusionSettings heights, pitch;
    ExtrudeAndWriteHeights(*byHeights, heights, folder.File("a.dtr"), c.List);
    ExtrudeAndWrite(*byPitch, pitch, folder.File("b.dtr"), c.Layers, c.Pitch);
    EXPECT_TRUE(SameStore(*byHeights, *byPitch));
    EXPECT_EQ(tests::ReadBytes(folder.File("a.TXT")), tests::ReadBytes(folder.File("b.TXT")));
  }
}

TEST(LayerHeights, AWrongListNamesItsItemAndChangesNothing) {
  // A fault in one item is reported with that item's text, while an empty list and a total above
  // 32 bits, 2147483647 + 1, concern the whole list and name none. For mixed signs, the item that
  // departs from the earlier sign is named.
  const struct {
    std::string List, Message;
  } cases[] = {
      {"", "層厚の並びが空です"},
      {"1,,2", "層厚の項目 '': 項目が空です"},
      {"1,", "層厚の項目 '': 項目が空です"},
      {"1,x*2", "層厚の項目 'x*2': 'x' は浮動小数点数ではありません"},
      {"1*2.5", "層厚の項目 '1*2.5': '2.5' は整数ではありません"},
      {"1*", "層厚の項目 '1*': '' は整数ではありません"},
      {"1*0", "層厚の項目 '1*0': 層の数は 1 以上でなければなりません"},
      {"1*-2", "層厚の項目 '1*-2': 層の数は 1 以上でなければなりません"},
      {"0.5,0*3", "層厚の項目 '0*3': 層厚が 0 です"},
      {"1,-0.0", "層厚の項目 '-0.0': 層厚が 0 です"},
      {"1*2,-1", "層厚の項目 '-1': 層厚に正と負が混ざっています"},
      {"1e999", "層厚の項目 '1e999': 浮動小数点数のオーバーフロー"},
      {"1*2147483647,1", "整数のオーバーフロー"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.List);
    ExtrusionSettings settings{3, 2.0};
    EXPECT_EQ(FailureText([&] { ReadLayerHeights(settings, c.List); }), c.Message);
    // The first items of 1,x*2 are valid, yet neither the count nor the runs may change before the
    // whole list has been accepted.
    EXPECT_EQ(settings.LayerCount, 3);
    EXPECT_TRUE(settings.Runs.empty());
  }
}

TEST(LayerHeights, YBeyondTheRangeOfARealIsAnOverflow) {
  TemporaryFolder folder;
  auto store = FreshStore();
  SetGridSection(*store, 2, 2);
  ExtrusionSettings settings;
  // Both heights fit a double, but layer 2 would lie at 2e308. The message names no item, as
  // neither is wrong by itself.
  EXPECT_EQ(FailureText([&] {
              ExtrudeAndWriteHeights(*store, settings, folder.File("s.dtr"), "1e308,1e308");
            }),
            Messages::RealOverflow);
  EXPECT_FALSE(std::filesystem::exists(folder.File("s.TXT")));
}

TEST(LayerHeights, TheWindowsTextsForgetAnEarlierList) {
  TemporaryFolder folder;
  auto store = FreshStore();
  SetGridSection(*store, 2, 2);
  ExtrusionSettings settings;
  ExtrudeAndWriteHeights(*store, settings, folder.File("s.dtr"), "1*3,2");
  SetGridSection(*store, 2, 2);
  // The same settings still hold the runs 1*3,2 at this point. If they stayed in force, layer 1
  // would lie at 1.0 instead of 0.5.
  ExtrudeAndWrite(*store, settings, folder.File("s.dtr"), "2", "0.5");
  EXPECT_EQ(LayerY(*store), (std::vector<double>{0.5, 1.0}));
}

// What layers need of the store, and the most that fit: the node bound or the row bound,
// whichever comes first.
TEST(LayerCapacity, CountsNodesAndRowsAndTheMostLayersThatFit) {
  // For N nodes, E elements and L layers the needs are N * (L + 1) nodes, E * L solids and E * (L
  // + 1) rows. The most layers is the smaller of 2000 / N and 2000 / E, rounded down, less one for
  // the section itself: 100 nodes give 20 - 1 = 19, 81 elements 24 - 1 = 23, so 19.
  const struct {
    std::int32_t Columns, Rows, Layers;
    std::int64_t Nodes, Solids, ElementRows;
    std::int32_t MostLayers;
  } cases[] = {
      {10, 10, 20, 2100, 1620, 1701, 19},  // 100 nodes, 81 elements: the nodes run out first
      {2, 41, 3, 328, 120, 160, 23},       // 82 nodes, 40 elements
      {2, 2, 1999, 8000, 1999, 2000, 499},
      {40, 25, 2, 3000, 1872, 2808, 1},  // a full grid: one layer fits
      {50, 25, 1, 2500, 1176, 2352, 0},  // 1250 nodes: no layer fits
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Columns) + " x " + std::to_string(c.Rows));
    auto store = FreshStore();
    // Setting the two counts is enough, as the result needs no coordinates or slots.
    store->NodeCount = c.Columns * c.Rows;
    store->ElemCount = (c.Columns - 1) * (c.Rows - 1);
    std::optional<LayerCapacity> capacity = CapacityFor(*store, c.Layers);
    // A result is expected even where the layers do not fit, so that the needs can be compared
    // with the bounds.
    ASSERT_TRUE(capacity.has_value());
    EXPECT_EQ(capacity->NodesNeeded, c.Nodes);
    EXPECT_EQ(capacity->SolidsNeeded, c.Solids);
    EXPECT_EQ(capacity->RowsNeeded, c.ElementRows);
    EXPECT_EQ(capacity->MostLayers, c.MostLayers);
  }
  // A store without a section has no meaningful maximum, so there is no value at all.
  EXPECT_FALSE(CapacityFor(*FreshStore(), 5).has_value());
}

}  // namespace
}  // namespace section3d
