#include "mesh/formats/PlotDataWriter.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

#include "mesh/layers/LayerExtrusion.h"
#include "mesh/texts/Messages.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FailureText;
using tests::FreshStore;
using tests::ReadBytes;
using tests::SetSection;
using tests::TemporaryFolder;
using tests::WriteBytes;

std::string Saved(const LineList& lines) {
  TemporaryFolder folder;
  SaveLines(folder.File("mesh.PLT"), lines);
  return ReadBytes(folder.File("mesh.PLT"));
}

using Lines = std::vector<std::string>;

// The corner line of one node: the plot list of a lone solid with that node for its only corner
// opens with it.
std::string CornerLine(const MeshStore& store, std::int32_t node) {
  auto lone = std::make_unique<MeshStore>(store);
  lone->Elem3DCount = 1;
  for (std::int32_t slot = 1; slot <= MeshStore::SlotsPerElem; ++slot) {
    lone->ElemNodes.At(slot, 1) = slot == 1 ? node : 0;
  }
  return std::string(BuildPlotList(*lone).Line(0));
}

// The corner lines of a face, written out, then the empty line that ends it.
using CornerLines = std::map<std::int32_t, std::string>;
Lines Faces(const CornerLines& corners,
            std::initializer_list<std::initializer_list<std::int32_t>> faces) {
  Lines lines;
  for (const auto& face : faces) {
    for (std::int32_t node : face) lines.push_back(corners.at(node));
    lines.emplace_back();
  }
  return lines;
}

void SetQuadAndTriangle(MeshStore& store) {
  SetSection(store, {{0, 0}, {1, 0}, {1, -1}, {0, -1}, {2, -1}}, {{1, 2, 3, 4}, {4, 3, 5, 0}});
}

TEST(PlotList, OneHexahedronMatchesTheReferenceFile) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {12.5, 0}, {12.5, -3.25}, {0, -3.25}}, {{1, 2, 3, 4}});
  ExtrudeLayers(*store, {1, 2.0});
  std::string expected = tests::Fixture("hexahedron.PLT");
  EXPECT_EQ(Saved(BuildPlotList(*store)), expected);
  EXPECT_EQ(expected.size(), 1032u);
}

TEST(PlotList, WedgesGiveTwoTrianglesAndThreeSides) {
  auto store = FreshStore();
  SetQuadAndTriangle(*store);
  ExtrudeLayers(*store, {2, 0.5});
  LineList plotList = BuildPlotList(*store);
  EXPECT_EQ(Saved(plotList).size(), 3648u);
  Lines lines = tests::Lines(plotList);
  EXPECT_EQ(lines.size(), 128u);

  // Nodes 3, 4, 5 of the triangle and their copies 8, 9, 10 half a metre behind.
  const CornerLines corners = {
      {3, " 1.00E+000  0.00E+000 -1.00E+000"}, {4, " 0.00E+000  0.00E+000 -1.00E+000"},
      {5, " 2.00E+000  0.00E+000 -1.00E+000"}, {8, " 1.00E+000  5.00E-001 -1.00E+000"},
      {9, " 0.00E+000  5.00E-001 -1.00E+000"}, {10, " 2.00E+000  5.00E-001 -1.00E+000"},
  };
  EXPECT_EQ(
      Lines(lines.begin() + 36, lines.begin() + 64),
      Faces(corners,
            {{4, 3, 5, 4}, {5, 10, 9, 4, 5}, {4, 3, 8, 9, 4}, {5, 3, 8, 10, 5}, {9, 8, 10, 9}}));
  EXPECT_EQ(CornerLine(*store, 10), " 2.00E+000  5.00E-001 -1.00E+000");
}

TEST(PlotList, GatheredCornersSkipEmptySlots) {
  auto store = FreshStore();
  for (std::int32_t n = 1; n <= 14; ++n) store->NodeX.At(n) = n;
  store->Elem3DCount = 3;
  auto setSlots = [&](std::int32_t e, std::array<std::int32_t, 8> slots) {
    for (std::int32_t slot = 1; slot <= 8; ++slot) store->ElemNodes.At(slot, e) = slots[slot - 1];
  };
  setSlots(1, {1, 0, 3, 4, 11, 10, 13, 14});  // seven corners: a wedge of the first six
  setSlots(2, {1, 2, 3, 3, 5, 6, 7, 7});      // a triangle repeated in slot 4: a hexahedron
  setSlots(3, {-1, 2, 0, 0, 0, 0, 0, 0});     // one corner: the wedge table, mostly empty

  const CornerLines corners = {
      {1, " 1.00E+000  0.00E+000  0.00E+000"},  {2, " 2.00E+000  0.00E+000  0.00E+000"},
      {3, " 3.00E+000  0.00E+000  0.00E+000"},  {4, " 4.00E+000  0.00E+000  0.00E+000"},
      {5, " 5.00E+000  0.00E+000  0.00E+000"},  {6, " 6.00E+000  0.00E+000  0.00E+000"},
      {7, " 7.00E+000  0.00E+000  0.00E+000"},  {10, " 1.00E+001  0.00E+000  0.00E+000"},
      {11, " 1.10E+001  0.00E+000  0.00E+000"}, {13, " 1.30E+001  0.00E+000  0.00E+000"},
  };
  const Lines expected = Faces(corners, {{1, 3, 4, 1},
                                         {4, 13, 11, 1, 4},
                                         {1, 3, 10, 11, 1},
                                         {4, 3, 10, 13, 4},
                                         {11, 10, 13, 11},
                                         {1, 2, 3, 3, 1},
                                         {1, 3, 7, 5, 1},
                                         {1, 5, 6, 2, 1},
                                         {2, 6, 7, 3, 2},
                                         {3, 7, 7, 3, 3},
                                         {7, 5, 6, 7, 7},
                                         {2, 2},
                                         {2},
                                         {2, 2},
                                         {},
                                         {}});
  EXPECT_EQ(tests::Lines(BuildPlotList(*store)), expected);
}

TEST(PlotList, CornerLinesShowWhatTheTablesHold) {
  auto store = FreshStore();
  store->NodeX.At(2000) = -1234.5;
  store->NodeY.At(2000) = -0.001;
  store->NodeZ.At(2000) = 99999.0;
  EXPECT_EQ(CornerLine(*store, 2000), "-1.23E+003 -1.00E-003  1.00E+005");
  EXPECT_EQ(CornerLine(*store, 1999), " 0.00E+000  0.00E+000  0.00E+000");
}

TEST(PlotList, NoSolidsGiveAnEmptyFile) {
  auto store = FreshStore();
  EXPECT_TRUE(BuildPlotList(*store).Empty());
  EXPECT_EQ(Saved(BuildPlotList(*store)), "");
}

TEST(PlotList, NumbersBeyondTheTablesAreRangeErrors) {
  auto store = FreshStore();
  SetQuadAndTriangle(*store);
  ExtrudeLayers(*store, {1, 1.0});
  store->ElemNodes.At(6, 2) = 2001;
  EXPECT_EQ(FailureText([&] { BuildPlotList(*store); }), Messages::RangeError);

  auto many = FreshStore();
  many->Elem3DCount = 2001;
  for (std::int32_t e = 1; e <= 2000; ++e) many->ElemNodes.At(1, e) = 1;
  EXPECT_EQ(FailureText([&] { BuildPlotList(*many); }), Messages::RangeError);
}

// The converter's path writes the file as it builds it, in pieces: the pieces must join into the
// very bytes of the whole list, wedges and faulty corners included.
TEST(WritePlotData, WritesTheBytesOfTheWholeList) {
  auto store = FreshStore();
  tests::SetGridSection(*store, 40, 25);
  for (std::int32_t e = 1; e <= 936; e += 7) store->ElemNodes.At(4, e) = 0;  // wedges
  store->ElemNodes.At(2, 500) = -3;
  ExtrudeLayers(*store, {1, 0.75});
  TemporaryFolder folder;
  WritePlotData(*store, folder.File("mesh.PLT"));
  const std::string written = ReadBytes(folder.File("mesh.PLT"));
  EXPECT_EQ(written, Saved(BuildPlotList(*store)));
  EXPECT_GT(written.size(), 900'000u);
}

// Pieces written before a range error would leave half a file: every corner is checked first.
TEST(WritePlotData, RangeErrorsLeaveAnExistingFileAsItWas) {
  struct Case {
    const char* Name;
    std::int32_t Slot, Solid, Value;
    std::int32_t SolidCount;
  };
  const Case cases[] = {
      {"corner beyond the nodes in the last solid", 7, 936, 2001, 936},
      {"solid beyond the elements", 1, 1, 1, 2001},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.Name);
    auto store = FreshStore();
    tests::SetGridSection(*store, 40, 25);
    ExtrudeLayers(*store, {1, 1.0});
    store->ElemNodes.At(c.Slot, c.Solid) = c.Value;
    for (std::int32_t e = store->Elem3DCount + 1; e <= std::min(c.SolidCount, 2000); ++e) {
      store->ElemNodes.At(1, e) = 1;
    }
    store->Elem3DCount = c.SolidCount;
    TemporaryFolder folder;
    WriteBytes(folder.File("mesh.PLT"), "kept");
    EXPECT_EQ(FailureText([&] { WritePlotData(*store, folder.File("mesh.PLT")); }),
              Messages::RangeError);
    EXPECT_EQ(ReadBytes(folder.File("mesh.PLT")), "kept");
  }
}

}  // namespace
}  // namespace section3d
