// What the solver could not use although the file converts: section elements of no shape, and
// solids that the solver file's three digits bend.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mesh/layers/LayerExtrusion.h"
#include "mesh/solids/ElementShapes.h"
#include "mesh/solids/MeshExport.h"
#include "mesh/solids/RoundedMesh.h"
#include "tests/support/TestSupport.h"

// GCC 12 at -O2 takes the empty list of runs in a table of whole extrusion settings for a read
// before it is made.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

namespace section3d {
namespace {

using tests::FreshStore;
using tests::SectionNode;
using tests::SetSection;
using Elements = std::vector<std::array<std::int32_t, 4>>;

void Extrude(MeshStore& store, ExtrusionSettings settings) {
  ExtrudeLayers(store, settings);
}

// The square 1-2-3-4 (anticlockwise) with a triangle or a quadrilateral beside it, and the
// shapes that the second element and the square take.
TEST(ElementShapes, NameElementsThatNoSolverIntegrates) {
  const std::vector<SectionNode> nodes = {{0, 0}, {1, 0}, {1, 1},   {0, 1},
                                          {2, 0}, {2, 1}, {1.5, 0}, {3, 0}};
  using enum ElementShape;
  const struct {
    const char* Name;
    std::array<std::int32_t, 4> Second;
    ElementShape Shape;
    ElementShape SquareShape;
  } cases[] = {
      {"a quadrilateral beside it", {2, 5, 6, 3}, Proper, Proper},
      {"a triangle beside it", {2, 5, 3, 0}, Proper, Proper},
      {"a bow-tie", {2, 6, 5, 3}, Crossed, Proper},
      {"a bow-tie of no net area", {2, 6, 3, 5}, Crossed, Proper},
      {"a triangle along one line", {2, 7, 5, 0}, Flat, Proper},
      {"a quadrilateral along one line", {2, 7, 5, 8}, Flat, Proper},
      {"a triangle that doubles back on its line", {2, 5, 7, 0}, Flat, Proper},
      // Drawn clockwise: one each way, the first element decides.
      {"a quadrilateral drawn the other way", {2, 3, 6, 5}, Reversed, Proper},
      {"a corner outside the nodes", {2, 5, 6, 9}, Unchecked, Proper},
      {"a repeated corner", {2, 5, 5, 3}, Unchecked, Proper},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto store = FreshStore();
    SetSection(*store, nodes, {{1, 2, 3, 4}, c.Second});
    Extrude(*store, {2, 1.0});
    EXPECT_EQ(ShapesOfSectionElements(*store), (std::vector<ElementShape>{c.SquareShape, c.Shape}));
  }

  // Most elements decide which way round the section is drawn.
  auto store = FreshStore();
  SetSection(*store, nodes, {{2, 3, 6, 5}, {1, 2, 3, 4}, {7, 8, 6, 0}});
  Extrude(*store, {1, 1.0});
  EXPECT_EQ(ShapesOfSectionElements(*store), (std::vector<ElementShape>{Reversed, Proper, Proper}));
  // Before an extrusion there are no solids to speak of.
  auto section = FreshStore();
  SetSection(*section, nodes, {{1, 2, 3, 4}});
  EXPECT_TRUE(ShapesOfSectionElements(*section).empty());
}

// The solver file holds every solid of such an element as it stands; the mesh formats hold one
// drawn the other way round turned like the rest, and say nothing of it.
TEST(ElementShapes, AreFaultsOfEverySolidOfTheElement) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}, {1.5, 0}},
             {{1, 2, 3, 4}, {2, 7, 5, 0}, {2, 3, 6, 5}, {1, 2, 3, 4}});
  Extrude(*store, {2, 1.0});
  std::vector<std::pair<std::int32_t, FaultKind>> solverFile, meshFormats;
  for (const SolidFault& fault : ClassifySolids(*store)) {
    solverFile.emplace_back(fault.Solid, fault.Fault);
    EXPECT_EQ(fault.Handling, FaultHandling::WrittenAsItIs);
  }
  std::vector<SolidFault> faults;
  std::int32_t cells = 0;
  ForEachCell(*store, faults, [&](const ExportedSolid&) { ++cells; });
  for (const SolidFault& fault : faults) meshFormats.emplace_back(fault.Solid, fault.Fault);
  using enum FaultKind;
  EXPECT_EQ(solverFile,
            (std::vector<std::pair<std::int32_t, FaultKind>>{
                {2, FlatElement}, {3, ReversedElement}, {6, FlatElement}, {7, ReversedElement}}));
  EXPECT_EQ(meshFormats,
            (std::vector<std::pair<std::int32_t, FaultKind>>{{2, FlatElement}, {6, FlatElement}}));
  EXPECT_EQ(cells, 8);
  // The lower face's corners name the element in its layer: 2, 7, 5 one layer of 7 nodes on.
  EXPECT_EQ(ClassifySolids(*store)[2].Corners, (std::vector<std::int32_t>{9, 14, 12}));
}

// A corner of -7 in a section of 7 nodes is 0 one layer up, so the element's second solid is a
// wedge on corners that name nodes again, three of them on one line: its own face is judged.
TEST(ElementShapes, JudgeALaterSolidOfAnElementOutsideTheNodesByItsOwnFace) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}, {2, 1}, {1.5, 0}},
             {{1, 2, 3, 4}, {2, 7, 5, -7}});
  Extrude(*store, {2, 1.0});
  using enum FaultKind;
  using Faults = std::vector<std::pair<std::int32_t, FaultKind>>;
  Faults solverFile, meshFormats;
  for (const SolidFault& fault : ClassifySolids(*store)) {
    solverFile.emplace_back(fault.Solid, fault.Fault);
  }
  std::vector<SolidFault> faults;
  ForEachCell(*store, faults, [](const ExportedSolid&) {});
  for (const SolidFault& fault : faults) meshFormats.emplace_back(fault.Solid, fault.Fault);
  EXPECT_EQ(solverFile, (Faults{{2, CornersOutsideNodes}, {4, FlatElement}}));
  EXPECT_EQ(meshFormats, solverFile);
  EXPECT_EQ(ClassifySolids(*store)[1].Corners, (std::vector<std::int32_t>{9, 14, 12}));
}

// Each layer's copy of a solid with a repeated corner repeats it, with that layer's nodes.
TEST(ElementShapes, ARepeatedCornerRepeatsInEveryLayer) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, 1}, {0, 1}, {2, 0}}, {{1, 2, 3, 4}, {2, 5, 5, 3}});
  Extrude(*store, {3, 1.0});
  std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>> repeated;
  for (const SolidFault& fault : ClassifySolids(*store)) {
    EXPECT_EQ(fault.Fault, FaultKind::RepeatedCorners);
    repeated.emplace_back(fault.Solid, fault.Corners);
  }
  EXPECT_EQ(repeated, (std::vector<std::pair<std::int32_t, std::vector<std::int32_t>>>{
                          {2, {5, 10}}, {4, {10, 15}}, {6, {15, 20}}}));
}

struct RoundedCase {
  const char* Name;
  std::vector<SectionNode> Nodes;
  Elements Section;
  ExtrusionSettings Settings;
  std::vector<std::pair<std::int32_t, FaultKind>> Faults;
  CoordinateDigits Digits = CoordinateDigits::Three;
};

// What "%10.3e" (or the digits of --precise) makes of each solid, by its worst change.
TEST(RoundedMesh, FindsTheSolidsThatTheWrittenDigitsBend) {
  using enum FaultKind;
  const std::vector<SectionNode> square = {{0, 0}, {2.25, 0}, {2.25, 2.25}, {0, 2.25}};
  auto shifted = [&](double x, double z) {
    std::vector<SectionNode> nodes;
    for (const SectionNode& node : square) nodes.push_back({node.X + x, node.Z + z});
    return nodes;
  };
  const RoundedCase cases[] = {
      {"near the origin", square, {{1, 2, 3, 4}}, {3, 0.5}, {}},
      {"far from it",
       shifted(1234.5, 45.25),
       {{1, 2, 3, 4}},
       {2, 0.5},
       {{1, ResizedWhenRounded}, {2, ResizedWhenRounded}}},
      {"far below it, in whole metres",
       {{0, -4000}, {10, -4000}, {10, -3990}, {0, -3990}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {}},
      {"two corners at one written point",
       {{1234.5, 0}, {1234.7, 0}, {1240, 10}, {1230, 10}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {{1, CornersTogetherWhenRounded}}},
      {"a corner that turns in",
       {{100, 0}, {110, 0}, {106.3, 3.8}, {100, 10}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {{1, TurnedWhenRounded}}},
      // 110.4 is written 110: the corner at (110.4, 5) becomes a straight one.
      {"a corner that straightens",
       {{100, 0}, {110, 0}, {110.4, 5}, {110, 10}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {{1, DegenerateWhenRounded}}},
      // Written 100 and 102 below, 101 and 103 above: the same area, corners of 45° for 79°.
      {"a parallelogram that leans over",
       {{100.4, 0}, {102.4, 0}, {102.6, 1}, {100.6, 1}},
       {{1, 2, 3, 4}},
       {2, 1.0},
       {{1, SkewedWhenRounded}, {2, SkewedWhenRounded}}},
      // The left and right sides lean 0.2 m over a height, and 1 m as written (100.4 and 100.6
      // are written 100 and 101): the corners change by 10.2° at 4.4 m, by 9.98° at 4.5 m and by
      // 9.78° at 4.6 m, at the same area.
      {"a lean of 10.2°",
       {{100.4, 0}, {110.4, 0}, {110.6, 4.4}, {100.6, 4.4}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {{1, SkewedWhenRounded}}},
      {"a lean of 9.98°",
       {{100.4, 0}, {110.4, 0}, {110.6, 4.5}, {100.6, 4.5}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {}},
      {"a lean of 9.78°",
       {{100.4, 0}, {110.4, 0}, {110.6, 4.6}, {100.6, 4.6}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {}},
      {"far from the origin with the digits of --precise",
       shifted(35012.345, 45.25),
       {{1, 2, 3, 4}},
       {42, 0.25},
       {},
       CoordinateDigits::Precise},
      {"beyond the digits of --precise",
       {{35012.3454, 0}, {35012.3456, 0}, {35012.3456, 0.001}, {35012.3454, 0.001}},
       {{1, 2, 3, 4}},
       {1, 1.0},
       {{1, ResizedWhenRounded}},
       CoordinateDigits::Precise},
      // Layers of 0.25 m: 10.25 m and 10.5 m deep are written 10.3 and 10.5, 0.2 m apart.
      {"thin layers deep down",
       square,
       {{1, 2, 3, 4}},
       {42, 0.25},
       {{41, ResizedWhenRounded}, {42, ResizedWhenRounded}}},
      {"layers thinner than the digits",
       square,
       {{1, 2, 3, 4}},
       {3, 0, {{1, 100.0}, {2, 0.01}}},
       {{2, FlatWhenRounded}, {3, FlatWhenRounded}}},
      // Already flat, or a bad element: said by their own lines.
      {"a pitch of 0", shifted(1234.5, 45.25), {{1, 2, 3, 4}}, {2, 0.0}, {}},
      {"a flat element beside it",
       [&] {
         std::vector<SectionNode> nodes = shifted(1234.5, 45.25);
         nodes.push_back({1235.625, 45.25});
         return nodes;
       }(),
       {{1, 2, 3, 4}, {1, 5, 2, 0}},
       {1, 1.0},
       {{1, ResizedWhenRounded}}},
  };
  for (const RoundedCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto store = FreshStore();
    SetSection(*store, c.Nodes, c.Section);
    Extrude(*store, c.Settings);
    std::vector<std::pair<std::int32_t, FaultKind>> found;
    const RoundedSolidFaults faults =
        ClassifyRoundedSolids(*store, ShapesOfSectionElements(*store), 5, c.Digits);
    for (const SolidFault& fault : faults.Named) found.emplace_back(fault.Solid, fault.Fault);
    EXPECT_EQ(found, c.Faults);
    std::int64_t counted = 0;
    for (std::int64_t count : faults.Counts) counted += count;
    EXPECT_EQ(counted, static_cast<std::int64_t>(c.Faults.size()));
  }
}

}  // namespace
}  // namespace section3d
