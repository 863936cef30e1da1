/*
 * Extrudes flat sections into layers of hexahedra and wedges, and checks the numbering, depths,
 * counts and stopping points left in the store. Each test fills a fresh store with a section, then
 * calls ExtrudeLayers directly or goes through Extrude, which also reads the two texts and writes
 * the solver file. With N section nodes and E elements, layer k turns node n into n + k * N and
 * element e into solid e + (k - 1) * E. The far face of a layer is also entered as lower slots E
 * rows further on, so L layers use L + 1 sets of element rows.
 */
#include "mesh/layers/LayerExtrusion.h"
#include "mesh/session/ConversionAction.h"

#include <gtest/gtest.h>

#include <bit>
#include <filesystem>

#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
using tests::FreshStore;
using tests::SameStore;
using tests::SetGridSection;
using tests::SetSection;
using tests::TemporaryFolder;

using Slots = std::array<std::int32_t, 8>;

// Slots count from 1 in the store and from 0 in the array. A hexahedron fills all eight; a wedge
// has its lower nodes in slots 1 to 3, its upper ones in 4 to 6 and zeros in 7 and 8.
Slots SolidSlots(const MeshStore& store, std::int32_t e) {
  Slots slots{};
  for (std::int32_t slot = 1; slot <= 8; ++slot) slots[slot - 1] = store.ElemNodes.At(slot, e);
  return slots;
}

// Used mainly on rows past the last solid, where the far face of the last layer waits in the first
// four slots.
std::array<std::int32_t, 4> LowerSlots(const MeshStore& store, std::int32_t e) {
  return {store.ElemNodes.At(1, e), store.ElemNodes.At(2, e), store.ElemNodes.At(3, e),
          store.ElemNodes.At(4, e)};
}

// Five nodes, the quadrilateral 1 2 3 4 and the triangle 4 3 5.
void SetQuadAndTriangle(MeshStore& store) {
  // The 0 in slot 4 is what marks an element as a triangle.
  SetSection(store, {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {2, -1}}, {{1, 2, 3, 4}, {4, 3, 5, 0}});
}

// Runs the extrusion phases on texts, writing the solver file into the folder.
std::string Extrude(MeshStore& store, ExtrusionSettings& settings, const TemporaryFolder& folder,
                    std::string_view layers, std::string_view pitch) {
  // An empty result means that nothing was thrown. The output takes the name of sec.dtr with
  // another ending, sec.TXT.
  return FailureText(
      [&] { ExtrudeAndWrite(store, settings, folder.File("sec.dtr"), layers, pitch); });
}

TEST(ExtrudeLayers, OneQuadrilateralIntoOneLayer) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 2, 3, 4}});
  ExtrudeLayers(*store, {1, 1.0});
  EXPECT_EQ(store->Node3DCount, 8);
  EXPECT_EQ(store->Elem3DCount, 1);
  for (std::int32_t n = 5; n <= 8; ++n) {
    EXPECT_EQ(store->NodeX.At(n), store->NodeX.At(n - 4));
    EXPECT_EQ(store->NodeY.At(n), 1.0);
    EXPECT_EQ(store->NodeZ.At(n), store->NodeZ.At(n - 4));
  }
  EXPECT_EQ(SolidSlots(*store, 1), (Slots{1, 2, 3, 4, 5, 6, 7, 8}));
  // Row 2 is past the single solid, yet holds its far face: 1 + 4 = 5 up to 4 + 4 = 8.
  EXPECT_EQ(LowerSlots(*store, 2), (std::array<std::int32_t, 4>{5, 6, 7, 8}));
  EXPECT_EQ(store->NodeCount, 4);
  EXPECT_EQ(store->ElemCount, 1);
}

TEST(ExtrudeLayers, HexahedraAndWedgesIntoTwoLayers) {
  auto store = FreshStore();
  SetQuadAndTriangle(*store);
  ExtrudeLayers(*store, {2, 0.5});
  EXPECT_EQ(store->Node3DCount, 15);
  EXPECT_EQ(store->Elem3DCount, 4);
  for (std::int32_t n = 6; n <= 15; ++n) {
    EXPECT_EQ(store->NodeY.At(n), n <= 10 ? 0.5 : 1.0) << n;
  }
  EXPECT_EQ(SolidSlots(*store, 1), (Slots{1, 2, 3, 4, 6, 7, 8, 9}));
  // The upper nodes 4 + 5, 3 + 5 and 5 + 5 follow directly after the three lower ones, so slot 4
  // changes from the triangle's 0 to 9.
  EXPECT_EQ(SolidSlots(*store, 2), (Slots{4, 3, 5, 9, 8, 10, 0, 0}));
  EXPECT_EQ(SolidSlots(*store, 3), (Slots{6, 7, 8, 9, 11, 12, 13, 14}));
  EXPECT_EQ(SolidSlots(*store, 4), (Slots{9, 8, 10, 14, 13, 15, 0, 0}));
  EXPECT_EQ(LowerSlots(*store, 5), (std::array<std::int32_t, 4>{11, 12, 13, 14}));
  EXPECT_EQ(LowerSlots(*store, 6), (std::array<std::int32_t, 4>{14, 13, 15, 0}));

  // A second run without a read takes the former triangle for a quadrilateral.
  ExtrudeLayers(*store, {1, 0.5});
  // Row 2 began as 4 3 5 9, so four upper nodes go into slots 5 to 8, the last being 9 + 5 = 14.
  EXPECT_EQ(SolidSlots(*store, 2), (Slots{4, 3, 5, 9, 9, 8, 10, 14}));
}

TEST(ExtrudeLayers, DepthIsLayerTimesPitchForEveryLayer) {
  auto store = FreshStore();
  // With a single node and no element, node 1 + k is the copy in layer k.
  SetSection(*store, {{0, 0}}, {});
  ExtrudeLayers(*store, {10, 0.1});
  for (std::int32_t k = 1; k <= 10; ++k) {
    EXPECT_EQ(store->NodeY.At(1 + k), static_cast<double>(k) * 0.1) << k;  // not a running sum
  }
  // Proves that the loop above can tell the two ways apart: ten additions of 0.1 do not give
  // exactly 10 * 0.1.
  EXPECT_NE(store->NodeY.At(11), 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1 + 0.1);
}

// Every layer after the first is kept as a rule over the section until something writes into the
// store: it reads as copies, and a write then leaves the copies as they were, as copies would be.
TEST(ExtrudeLayers, LayersReadAsCopiesAndAWriteLeavesThemTheirOwn) {
  auto store = FreshStore();
  SetQuadAndTriangle(*store);
  store->NodeX.At(2) = -0.0;  // a zero's sign is copied too
  // The runs decide the depths here, not the pitch of 0.0: two layers of 0.5 and one of -2.0 end
  // at 0.5, 1.0 and 1.0 - 2.0 = -1.0.
  ExtrudeLayers(*store, {3, 0.0, {{2, 0.5}, {1, -2.0}}});
  // Reading through a const reference avoids the At that hands out a writable entry.
  const MeshStore& layered = *store;
  ASSERT_EQ(layered.Node3DCount, 20);
  for (std::int32_t n = 6; n <= 20; ++n) {
    const std::int32_t section = (n - 1) % 5 + 1;
    // Compares bits because -0.0 == 0.0 holds, which would hide a lost sign.
    EXPECT_EQ(std::bit_cast<std::uint64_t>(layered.NodeX.At(n)),
              std::bit_cast<std::uint64_t>(layered.NodeX.At(section)))
        << n;
    EXPECT_EQ(layered.NodeZ.At(n), layered.NodeZ.At(section)) << n;
    EXPECT_EQ(layered.NodeY.At(n), n <= 10 ? 0.5 : n <= 15 ? 1.0 : -1.0) << n;
  }
  EXPECT_EQ(SolidSlots(layered, 5), (Slots{11, 12, 13, 14, 16, 17, 18, 19}));
  EXPECT_EQ(SolidSlots(layered, 6), (Slots{14, 13, 15, 19, 18, 20, 0, 0}));
  EXPECT_EQ(LowerSlots(layered, 8), (std::array<std::int32_t, 4>{19, 18, 20, 0}));

  // Taken after the extrusion, so the last comparison covers the layers as well as the section.
  const MeshStore before = *store;
  store->NodeX.At(1) = 7.0;
  store->ElemNodes.At(1, 1) = 5;
  // Node 6 copies node 1 and solid 3 starts with 1 + 5 = 6; both must keep the values from before
  // the writes to the section.
  EXPECT_EQ(layered.NodeX.At(6), 0.0);
  EXPECT_EQ(layered.ElemNodes.At(1, 3), 6);
  store->NodeX.At(1) = before.NodeX.At(1);
  store->ElemNodes.At(1, 1) = before.ElemNodes.At(1, 1);
  EXPECT_TRUE(SameStore(*store, before));
}

TEST(ExtrudeAndWrite, SettingsFromTheTexts) {
  struct Case {
    const char* Layers;
    const char* Pitch;
    std::int32_t LayerCount;
    double Pitch2;  // depth of layer 2, or of layer 1 when there is one layer
    std::int32_t Node3DCount;
  };
  const Case cases[] = {
      {"", "", 1, 1.0, 10},
      {" 2", "0", 2, 0.0, 15},
      {"2", "-0.5", 2, -1.0, 15},
      {"$2", " 2.5 ", 2, 5.0, 15},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    auto store = FreshStore();
    SetQuadAndTriangle(*store);
    ExtrusionSettings settings;
    EXPECT_EQ(Extrude(*store, settings, folder, c.Layers, c.Pitch), "") << c.Layers;
    EXPECT_EQ(settings.LayerCount, c.LayerCount);
    EXPECT_EQ(store->Node3DCount, c.Node3DCount);
    // The highest node number belongs to the last layer, so this reads the full depth, such as 2 *
    // 2.5 = 5.0 for node 15.
    EXPECT_EQ(store->NodeY.At(c.Node3DCount), c.Pitch2) << c.Layers << " " << c.Pitch;
    EXPECT_TRUE(std::filesystem::exists(folder.File("sec.TXT")));
  }
}

TEST(ExtrudeAndWrite, NoLayersWritesNoNodeAndNoSlot) {
  for (const char* layers : {"0", "-3"}) {
    TemporaryFolder folder;
    auto store = FreshStore();
    SetQuadAndTriangle(*store);
    auto before = *store;
    ExtrusionSettings settings;
    EXPECT_EQ(Extrude(*store, settings, folder, layers, "1.0"), "");
    // A negative count acts like 0: the section's five nodes remain, not 5 * (-3 + 1).
    EXPECT_EQ(store->Node3DCount, 5);
    EXPECT_EQ(store->Elem3DCount, 0);
    // These two counts are expected to differ, so they are put back before everything else is
    // compared.
    store->Node3DCount = before.Node3DCount;
    store->Elem3DCount = before.Elem3DCount;
    EXPECT_TRUE(SameStore(*store, before)) << layers;
  }
}

TEST(ExtrudeAndWrite, AnEmptyStoreTakesAnyLayerCountAtOnce) {
  TemporaryFolder folder;
  // Both totals are products with 0, so even the largest 32-bit layer count must cause neither an
  // overflow nor a range error.
  auto store = FreshStore();
  ExtrusionSettings settings;
  EXPECT_EQ(Extrude(*store, settings, folder, "2147483647", "1"), "");
  EXPECT_EQ(settings.LayerCount, 2147483647);
  EXPECT_EQ(store->Node3DCount, 0);
  EXPECT_EQ(store->Elem3DCount, 0);
}

TEST(ExtrudeAndWrite, BadTextsStopBeforeTheExtrusion) {
  // LayerCount and Pitch2 are the settings expected after the failure. The layer text is stored
  // before the pitch text is read, so a bad pitch still leaves the new count of 3 beside the old
  // pitch of 7.5.
  struct Case {
    const char* Layers;
    const char* Pitch;
    std::string Message;
    std::int32_t LayerCount;
    double Pitch2;
  };
  const Case cases[] = {
      {"2 ", "x", "'2 ' は整数ではありません", 7, 7.5},  // the pitch text is not looked at
      {"   ", "1", "'   ' は整数ではありません", 7, 7.5},
      {"3", "1,5", "'1,5' は浮動小数点数ではありません", 3, 7.5},
      {"3", "1e400", std::string(Messages::RealOverflow), 3, 7.5},
  };
  for (const Case& c : cases) {
    TemporaryFolder folder;
    tests::WriteBytes(folder.File("sec.TXT"), "earlier file");
    auto store = FreshStore();
    SetQuadAndTriangle(*store);
    // Values that no step would produce, to show that the counts are preset to those of the
    // section before the texts are read.
    store->Node3DCount = 99;
    store->Elem3DCount = 98;
    ExtrusionSettings settings{7, 7.5};
    EXPECT_EQ(Extrude(*store, settings, folder, c.Layers, c.Pitch), c.Message);
    EXPECT_EQ(settings.LayerCount, c.LayerCount);
    EXPECT_EQ(settings.Pitch, c.Pitch2);
    EXPECT_EQ(store->Node3DCount, 5) << "the preset stays";
    EXPECT_EQ(store->Elem3DCount, 2);
    EXPECT_EQ(tests::ReadBytes(folder.File("sec.TXT")), "earlier file");
  }
}

TEST(ExtrudeAndWrite, ArithmeticFaultsStopTheExtrusion) {
  TemporaryFolder folder;
  auto store = FreshStore();
  // With three nodes the upper slots become 1 + 3 = 4 and 2 + 3 = 5, then 2147483646 + 3 exceeds
  // 32 bits.
  SetSection(*store, {{0, 0}, {1, 0}, {1, 1}}, {{1, 2, 2147483646, 0}});
  ExtrusionSettings settings;
  EXPECT_EQ(Extrude(*store, settings, folder, "1", "1"), Messages::IntegerOverflow);
  EXPECT_EQ(store->ElemNodes.At(4, 1), 4) << "slots before the overflow are written";

  auto far = FreshStore();
  SetQuadAndTriangle(*far);
  // Layer 1 lies at 1e308, which a double holds; 2 * 1e308 does not fit.
  EXPECT_EQ(Extrude(*far, settings, folder, "2", "1e308"), Messages::RealOverflow);
  EXPECT_EQ(far->NodeY.At(10), 1e308) << "layer 1 is complete";
  EXPECT_EQ(far->NodeX.At(11), 0.0) << "node 11 gets its X before its depth overflows";
  EXPECT_EQ(far->Node3DCount, 5);
  EXPECT_FALSE(std::filesystem::exists(folder.File("sec.TXT")));
}

TEST(ExtrudeAndWrite, NodeCapacity) {
  TemporaryFolder folder;
  auto fits = FreshStore();
  SetGridSection(*fits, 10, 10);  // 100 nodes, 81 quadrilaterals
  ExtrusionSettings settings;
  EXPECT_EQ(Extrude(*fits, settings, folder, "19", "1"), "");
  EXPECT_EQ(fits->Node3DCount, 2000);
  EXPECT_EQ(fits->Elem3DCount, 19 * 81);
  // Row 1620 is 1539 + 81, the last element's far face, one layer of 100 nodes above the lower
  // face of solid 1539.
  EXPECT_EQ(LowerSlots(*fits, 1620)[0], LowerSlots(*fits, 1539)[0] + 100);

  auto over = FreshStore();
  SetGridSection(*over, 10, 10);
  // Layer 20 would start at node 2001, one past the capacity.
  EXPECT_EQ(Extrude(*over, settings, folder, "20", "1"), Messages::RangeError);
  EXPECT_EQ(over->NodeY.At(2000), 19.0) << "layers 1 to 19 are complete";
  // The last element's fourth corner is node 99, raised by 19 * 100.
  EXPECT_EQ(SolidSlots(*over, 1539)[7], 99 + 1900);
  EXPECT_EQ(LowerSlots(*over, 1620)[3], 99 + 1900);
  EXPECT_EQ(over->ElemNodes.At(5, 1540), 0) << "no solid of layer 20 is completed";
  EXPECT_EQ(over->Node3DCount, 100);
  EXPECT_EQ(over->Elem3DCount, 81);

  auto full = FreshStore();
  std::vector<tests::SectionNode> nodes(1000, {1.0, 2.0});
  SetSection(*full, nodes, {{1, 2, 3, 0}});
  EXPECT_EQ(Extrude(*full, settings, folder, "1", "1"), "");
  EXPECT_EQ(full->Node3DCount, 2000);
  EXPECT_EQ(Extrude(*full, settings, folder, "2", "1"), Messages::RangeError);
  // Layer 2 lies beyond both the capacity and the doubles: its first node's place fails first.
  EXPECT_EQ(Extrude(*full, settings, folder, "2", "1e308"), Messages::RangeError);
}

TEST(ExtrudeAndWrite, ElementCapacityCountsTheRowsAfterTheMesh) {
  std::vector<tests::SectionNode> nodes;
  for (int n = 0; n < 50; ++n)
    nodes.push_back({static_cast<double>(n), static_cast<double>(n % 3)});
  std::vector<std::array<std::int32_t, 4>> triangles;
  // The remainder keeps the highest corner at 47 + 3 = 50, the last node, while giving more
  // triangles than the nodes would otherwise allow.
  for (std::int32_t e = 0; e < 80; ++e)
    triangles.push_back({e % 48 + 1, e % 48 + 2, e % 48 + 3, 0});

  TemporaryFolder folder;
  ExtrusionSettings settings;
  auto fits = FreshStore();
  SetSection(*fits, nodes, triangles);
  // 80 * (24 + 1) = 2000 rows fit exactly, while the nodes reach just 50 * 25 = 1250.
  EXPECT_EQ(Extrude(*fits, settings, folder, "24", "1"), "");
  EXPECT_EQ(fits->Elem3DCount, 1920);
  EXPECT_EQ(LowerSlots(*fits, 2000),
            (std::array<std::int32_t, 4>{32 + 1200, 33 + 1200, 34 + 1200, 0}));

  auto over = FreshStore();
  SetSection(*over, nodes, triangles);
  // The 1300 nodes fit, but 80 * 26 = 2080 rows do not. Solid 1921 opens layer 25, and its far
  // face belongs in row 1921 + 80 = 2001.
  EXPECT_EQ(Extrude(*over, settings, folder, "25", "1"), Messages::RangeError);
  EXPECT_EQ(over->NodeY.At(1300), 25.0) << "all nodes of layer 25 are copied";
  EXPECT_EQ(SolidSlots(*over, 1921), (Slots{1201, 1202, 1203, 1251, 1252, 1253, 0, 0}))
      << "solid 1921 gets its upper slots before row 2001 fails";
  EXPECT_EQ(over->ElemNodes.At(4, 1922), 0);
  EXPECT_EQ(over->Elem3DCount, 80);
}

}  // namespace
}  // namespace section3d
