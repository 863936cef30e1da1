#include "mesh/solids/BoundaryGroups.h"

#include <gtest/gtest.h>

#include <cmath>
#include <set>

#include "mesh/layers/LayerExtrusion.h"
#include "tests/support/TestSupport.h"

namespace section3d {
namespace {

using tests::FreshStore;
using tests::SectionNode;
using tests::SetGridSection;
using tests::SetSection;
using Elements = std::vector<std::array<std::int32_t, 4>>;

struct NamedRun {
  std::string Name;
  std::vector<std::int32_t> Nodes;
  bool operator==(const NamedRun&) const = default;
};

void PrintTo(const NamedRun& run, std::ostream* out) {
  *out << run.Name << " {";
  for (std::int32_t node : run.Nodes) *out << ' ' << node;
  *out << " }";
}

void Extrude(MeshStore& store, std::int32_t layers, double pitch) {
  ExtrusionSettings settings{layers, pitch};
  ExtrudeLayers(store, settings);
}

std::vector<NamedRun> RunsOf(const MeshStore& store) {
  std::vector<NamedRun> runs;
  const std::vector<OutlineRun> found = FindOutlineRuns(store);
  for (std::size_t i = 0; i < found.size(); ++i) {
    runs.push_back({OutlineRunName(i + 1, found[i]), found[i].Nodes});
  }
  return runs;
}

// Four nodes a row, three rows of quadrilaterals, Z falling row by row: nodes 1 to 16, node
// r × 4 + c + 1 in row r and column c. Drawn as SetGridSection draws, clockwise.
Elements GridElements(bool anticlockwise) {
  Elements elements;
  for (std::int32_t row = 0; row < 3; ++row) {
    for (std::int32_t column = 0; column < 3; ++column) {
      const std::int32_t a = row * 4 + column + 1;
      elements.push_back(anticlockwise ? std::array{a, a + 4, a + 5, a + 1}
                                       : std::array{a, a + 1, a + 5, a + 4});
    }
  }
  return elements;
}

std::vector<SectionNode> GridNodes() {
  std::vector<SectionNode> nodes;
  for (std::int32_t row = 0; row < 4; ++row) {
    for (std::int32_t column = 0; column < 4; ++column) {
      nodes.push_back({static_cast<double>(column), static_cast<double>(-row)});
    }
  }
  return nodes;
}

TEST(OutlineRuns, FollowTheSectionAnticlockwiseFromItsLowestNode) {
  auto store = FreshStore();
  SetGridSection(*store, 3, 2);  // 1 2 3 over 4 5 6
  Extrude(*store, 2, 1.0);
  EXPECT_EQ(RunsOf(*store), (std::vector<NamedRun>{{"Outline 1 (nodes 1-4)", {1, 4}},
                                                   {"Outline 2 (nodes 4-6)", {4, 5, 6}},
                                                   {"Outline 3 (nodes 6-3)", {6, 3}},
                                                   {"Outline 4 (nodes 3-1)", {3, 2, 1}}}));
}

// The files name a group in English whatever the language; the user reads its label, which the
// core makes from the group's kind and run alone (the catalogue translates it; here it stays
// English). A run's label and its name give the same number and end nodes.
TEST(BoundaryGroups, KindRunNameAndLabelInTheirOrder) {
  struct Named {
    GroupKind Kind;
    std::int32_t Run;
    std::string Name;
    std::string Label;
    bool operator==(const Named&) const = default;
  };
  auto store = FreshStore();
  SetGridSection(*store, 3, 2);  // 1 2 3 over 4 5 6
  Extrude(*store, 2, 1.0);
  std::vector<Named> named;
  for (const BoundaryGroup& group : FindBoundaryGroups(*store)) {
    named.push_back({group.Kind, group.Run, group.Name, BoundaryGroupLabel(group)});
  }
  EXPECT_EQ(named, (std::vector<Named>{
                       {GroupKind::Front, 0, "Front", "front (the section)"},
                       {GroupKind::Back, 0, "Back", "back (far side of the last layer)"},
                       {GroupKind::OutlineRun, 1, "Outline 1 (nodes 1-4)", "side 1 (nodes 1 to 4)"},
                       {GroupKind::OutlineRun, 2, "Outline 2 (nodes 4-6)", "side 2 (nodes 4 to 6)"},
                       {GroupKind::OutlineRun, 3, "Outline 3 (nodes 6-3)", "side 3 (nodes 6 to 3)"},
                       {GroupKind::OutlineRun, 4, "Outline 4 (nodes 3-1)", "side 4 (nodes 3 to 1)"},
                   }));
}

// The outline around a hole keeps the section on the left too, so it runs the other way round;
// the way the elements are drawn changes nothing.
TEST(OutlineRuns, GoRoundAHoleTheOtherWayWhicheverWayTheElementsAreDrawn) {
  const std::vector<NamedRun> expected = {
      {"Outline 1 (nodes 1-13)", {1, 5, 9, 13}},  {"Outline 2 (nodes 13-16)", {13, 14, 15, 16}},
      {"Outline 3 (nodes 16-4)", {16, 12, 8, 4}}, {"Outline 4 (nodes 4-1)", {4, 3, 2, 1}},
      {"Outline 5 (nodes 6-7)", {6, 7}},          {"Outline 6 (nodes 7-11)", {7, 11}},
      {"Outline 7 (nodes 11-10)", {11, 10}},      {"Outline 8 (nodes 10-6)", {10, 6}}};
  for (const char* winding : {"anticlockwise", "clockwise", "mixed"}) {
    SCOPED_TRACE(winding);
    Elements elements = GridElements(std::string(winding) != "clockwise");
    if (std::string(winding) == "mixed") {
      const Elements clockwise = GridElements(false);
      for (std::size_t i = 0; i < elements.size(); i += 2) elements[i] = clockwise[i];
    }
    elements.erase(elements.begin() + 4);  // the middle one: the hole
    auto store = FreshStore();
    SetSection(*store, GridNodes(), elements);
    Extrude(*store, 1, -0.5);
    EXPECT_EQ(RunsOf(*store), expected);
  }
}

// A bottom edge that bends at node 2 by a small angle stays one run; a sharper bend is a
// corner. Without corners the run closes on the lowest node itself.
TEST(OutlineRuns, AreCutAtTurnsOfMoreThanTenDegrees) {
  const struct {
    double Degrees;
    std::vector<NamedRun> Runs;
  } cases[] = {
      {9.0,
       {{"Outline 1 (nodes 1-3)", {1, 2, 3}},
        {"Outline 2 (nodes 3-6)", {3, 6}},
        {"Outline 3 (nodes 6-4)", {6, 5, 4}},
        {"Outline 4 (nodes 4-1)", {4, 1}}}},
      // Exactly the corner angle, whatever its tangent rounds to, is no corner; a tenth of a
      // degree more is.
      {10.0,
       {{"Outline 1 (nodes 1-3)", {1, 2, 3}},
        {"Outline 2 (nodes 3-6)", {3, 6}},
        {"Outline 3 (nodes 6-4)", {6, 5, 4}},
        {"Outline 4 (nodes 4-1)", {4, 1}}}},
      {10.2,
       {{"Outline 1 (nodes 1-2)", {1, 2}},
        {"Outline 2 (nodes 2-3)", {2, 3}},
        {"Outline 3 (nodes 3-6)", {3, 6}},
        {"Outline 4 (nodes 6-4)", {6, 5, 4}},
        {"Outline 5 (nodes 4-1)", {4, 1}}}},
      {11.0,
       {{"Outline 1 (nodes 1-2)", {1, 2}},
        {"Outline 2 (nodes 2-3)", {2, 3}},
        {"Outline 3 (nodes 3-6)", {3, 6}},
        {"Outline 4 (nodes 6-4)", {6, 5, 4}},
        {"Outline 5 (nodes 4-1)", {4, 1}}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Degrees);
    const double rise = std::tan(c.Degrees * 3.14159265358979 / 180.0);
    auto store = FreshStore();
    SetSection(*store, {{0, 0}, {1, 0}, {2, rise}, {0, 1}, {1, 1}, {2, 1}},
               {{1, 2, 5, 4}, {2, 3, 6, 5}});
    Extrude(*store, 1, 1.0);
    EXPECT_EQ(RunsOf(*store), c.Runs);
  }

  // 72 edges round a circle turn by 5 degrees each: one run, closing on the lowest node of
  // the outline.
  auto store = FreshStore();
  std::vector<SectionNode> nodes = {{0, 0}};
  Elements fan;
  for (std::int32_t i = 0; i < 72; ++i) {
    const double angle = i * 3.14159265358979 / 36.0;
    nodes.push_back({std::cos(angle), std::sin(angle)});
    fan.push_back({1, i + 2, (i + 1) % 72 + 2, 0});
  }
  SetSection(*store, nodes, fan);
  Extrude(*store, 1, 1.0);
  const std::vector<OutlineRun> circle = FindOutlineRuns(*store);
  ASSERT_EQ(circle.size(), 1u);
  EXPECT_EQ(OutlineRunName(1, circle[0]), "Outline 1 (nodes 2-2)");
  EXPECT_EQ(circle[0].Elements.size(), 72u);
}

// Two nodes at one place hide no corner: the turn is measured across the edge between them,
// which stays with the run that reaches it.
TEST(OutlineRuns, TurnAcrossAnEdgeOfNoLength) {
  auto store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, 0}, {1, 1}, {0, 1}}, {{1, 2, 3, 4}, {1, 4, 5, 0}});
  Extrude(*store, 1, 1.0);
  EXPECT_EQ(RunsOf(*store), (std::vector<NamedRun>{{"Outline 1 (nodes 1-3)", {1, 2, 3}},
                                                   {"Outline 2 (nodes 3-4)", {3, 4}},
                                                   {"Outline 3 (nodes 4-5)", {4, 5}},
                                                   {"Outline 4 (nodes 5-1)", {5, 1}}}));

  // At the corner where a closed outline starts, too.
  auto closing = FreshStore();
  SetSection(*closing, {{0, 0}, {1, 0}, {1, 1}, {0, 0}}, {{1, 2, 3, 4}});
  Extrude(*closing, 1, 1.0);
  EXPECT_EQ(RunsOf(*closing), (std::vector<NamedRun>{{"Outline 1 (nodes 1-2)", {1, 2}},
                                                     {"Outline 2 (nodes 2-3)", {2, 3}},
                                                     {"Outline 3 (nodes 3-1)", {3, 4, 1}}}));
}

// An element with a repeated corner or one outside the section's nodes has no faces: the
// outline runs round the proper elements beside it, as if it were a hole.
TEST(OutlineRuns, LeaveOutElementsThatAreNotProper) {
  for (const std::array<std::int32_t, 4> faulty :
       {std::array{2, 3, 7, 7}, std::array{2, 3, 7, 9}, std::array{2, 3, 7, -1}}) {
    SCOPED_TRACE(faulty[3]);
    auto store = FreshStore();
    // 1 2 3 4 over 5 6 7 8; the middle element is the faulty one.
    SetSection(*store, {{0, 0}, {1, 0}, {2, 0}, {3, 0}, {0, 1}, {1, 1}, {2, 1}, {3, 1}},
               {{1, 2, 6, 5}, faulty, {3, 4, 8, 7}});
    Extrude(*store, 2, 1.0);
    EXPECT_EQ(RunsOf(*store), (std::vector<NamedRun>{{"Outline 1 (nodes 1-2)", {1, 2}},
                                                     {"Outline 2 (nodes 2-6)", {2, 6}},
                                                     {"Outline 3 (nodes 6-5)", {6, 5}},
                                                     {"Outline 4 (nodes 5-1)", {5, 1}},
                                                     {"Outline 5 (nodes 3-4)", {3, 4}},
                                                     {"Outline 6 (nodes 4-8)", {4, 8}},
                                                     {"Outline 7 (nodes 8-7)", {8, 7}},
                                                     {"Outline 8 (nodes 7-3)", {7, 3}}}));
    const std::vector<BoundaryGroup> groups = FindBoundaryGroups(*store);
    ASSERT_EQ(groups.size(), 10u);
    for (const BoundaryGroup& group : groups) EXPECT_EQ(group.Faces.size(), 2u) << group.Name;
  }
}

struct Vector {
  long double X = 0, Y = 0, Z = 0;
};

Vector PointOf(const MeshStore& store, std::int32_t node) {
  // An origin away from every plane of the mesh: a face through the origin adds nothing to the
  // enclosed volume, so a face turned the wrong way there would go unseen.
  return {store.NodeX.At(node) - 101.3, store.NodeY.At(node) + 57.9, store.NodeZ.At(node) - 33.1};
}

// Volume enclosed by the faces (divergence theorem, each face fanned into triangles from its
// first corner) and the sum of their area vectors, which a closed surface brings to zero.
struct Enclosure {
  long double Volume = 0;
  Vector Area;
};

Enclosure Enclosed(const MeshStore& store, const std::vector<BoundaryGroup>& groups) {
  Enclosure enclosure;
  for (const BoundaryGroup& group : groups) {
    for (const BoundaryFace& face : group.Faces) {
      const Vector a = PointOf(store, face.Corners[0]);
      for (std::int32_t i = 1; i + 1 < face.CornerCount; ++i) {
        const Vector b = PointOf(store, face.Corners[static_cast<std::size_t>(i)]);
        const Vector c = PointOf(store, face.Corners[static_cast<std::size_t>(i + 1)]);
        const Vector cross = {b.Y * c.Z - b.Z * c.Y, b.Z * c.X - b.X * c.Z, b.X * c.Y - b.Y * c.X};
        enclosure.Volume += (a.X * cross.X + a.Y * cross.Y + a.Z * cross.Z) / 6;
        const Vector ab = {b.X - a.X, b.Y - a.Y, b.Z - a.Z};
        const Vector ac = {c.X - a.X, c.Y - a.Y, c.Z - a.Z};
        enclosure.Area.X += (ab.Y * ac.Z - ab.Z * ac.Y) / 2;
        enclosure.Area.Y += (ab.Z * ac.X - ab.X * ac.Z) / 2;
        enclosure.Area.Z += (ab.X * ac.Y - ab.Y * ac.X) / 2;
      }
    }
  }
  return enclosure;
}

// All groups together close round the mesh with every face turned outwards, whichever way the
// section is drawn and the layers are stacked; no face comes twice.
TEST(BoundaryGroups, CloseRoundTheMeshWithEveryFaceTurnedOutwards) {
  Elements holed = GridElements(true);
  holed.erase(holed.begin() + 4);
  Elements mixed = GridElements(false);
  mixed[3] = GridElements(true)[3];
  const struct {
    const char* Name;
    std::vector<SectionNode> Nodes;
    Elements Corners;
    ExtrusionSettings Settings;
    double Volume;
  } cases[] = {
      {"anticlockwise", GridNodes(), GridElements(true), {2, 0.5}, 9.0},
      {"clockwise", GridNodes(), GridElements(false), {3, 1.0}, 27.0},
      {"mixed, negative pitch", GridNodes(), mixed, {2, -1.5}, 27.0},
      {"hole", GridNodes(), holed, {1, 2.0}, 16.0},
      {"heights", GridNodes(), holed, {3, 0.0, {{2, -0.5}, {1, -2.0}}}, 24.0},
      {"quadrilateral and triangles",
       {{0, 0}, {2, 0}, {2, 1}, {0, 1}, {1, 2}, {3, 1}},
       {{1, 2, 3, 4}, {4, 3, 5, 0}, {2, 6, 3, 0}},
       {2, 1.0},
       7.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    auto store = FreshStore();
    SetSection(*store, c.Nodes, c.Corners);
    ExtrusionSettings settings = c.Settings;
    ExtrudeLayers(*store, settings);
    const std::vector<BoundaryGroup> groups = FindBoundaryGroups(*store);
    ASSERT_GE(groups.size(), 3u);
    EXPECT_EQ(groups[0].Name, "Front");
    EXPECT_EQ(groups[1].Name, "Back");

    const Enclosure enclosure = Enclosed(*store, groups);
    EXPECT_NEAR(static_cast<double>(enclosure.Volume), c.Volume, 1e-9);
    EXPECT_NEAR(static_cast<double>(enclosure.Area.X), 0.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(enclosure.Area.Y), 0.0, 1e-9);
    EXPECT_NEAR(static_cast<double>(enclosure.Area.Z), 0.0, 1e-9);

    std::set<std::vector<std::int32_t>> seen;
    for (const BoundaryGroup& group : groups) {
      for (const BoundaryFace& face : group.Faces) {
        std::vector<std::int32_t> corners(face.Corners.begin(),
                                          face.Corners.begin() + face.CornerCount);
        std::sort(corners.begin(), corners.end());
        EXPECT_TRUE(seen.insert(corners).second) << group.Name;
      }
    }
  }
}

TEST(BoundaryGroups, NeedASolid) {
  auto store = FreshStore();
  SetGridSection(*store, 3, 2);
  Extrude(*store, 0, 1.0);
  EXPECT_TRUE(FindBoundaryGroups(*store).empty());
  store = FreshStore();
  SetSection(*store, {{0, 0}, {1, 0}, {1, 1}}, {{1, 2, 2, 0}});
  Extrude(*store, 2, 1.0);
  EXPECT_TRUE(FindBoundaryGroups(*store).empty());
}

}  // namespace
}  // namespace section3d
