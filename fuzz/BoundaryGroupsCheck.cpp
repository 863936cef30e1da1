// The boundary groups of any layered mesh that a conversion leaves: the section's faces at both
// ends, and its outline cut into runs, each carried through every layer, every face turned out of
// the mesh wherever the shape of the section decides which way that is.
#include <algorithm>
#include <map>
#include <utility>

#include "fuzz/CheckSupport.h"
#include "fuzz/Checks.h"
#include "fuzz/LayeredInput.h"
#include "mesh/solids/BoundaryGroups.h"
#include "mesh/solids/ElementShapes.h"
#include "mesh/text/NumberText.h"

namespace section3d::fuzzing {

namespace {

using Cycle = std::vector<std::int32_t>;
using Edge = std::pair<std::int32_t, std::int32_t>;

Edge Undirected(std::int32_t a, std::int32_t b) {
  return {std::min(a, b), std::max(a, b)};
}

// The same cycle of corners, from any of them.
bool SameCycle(const Cycle& a, const Cycle& b) {
  if (a.size() != b.size()) return false;
  for (std::size_t shift = 0; shift < a.size(); ++shift) {
    bool same = true;
    for (std::size_t i = 0; same && i < a.size(); ++i) same = a[i] == b[(i + shift) % b.size()];
    if (same) return true;
  }
  return a.empty();
}

Cycle Reversed(Cycle cycle) {
  std::reverse(cycle.begin(), cycle.end());
  return cycle;
}

Cycle CornersOf(const BoundaryFace& face) {
  return Cycle(face.Corners.begin(), face.Corners.begin() + face.CornerCount);
}

Cycle Shifted(Cycle cycle, std::int64_t by) {
  for (std::int32_t& corner : cycle) corner = static_cast<std::int32_t>(corner + by);
  return cycle;
}

// Whether a walks from a to b in the element's own order of corners.
bool Forwards(const Cycle& corners, std::int32_t a, std::int32_t b) {
  for (std::size_t i = 0; i < corners.size(); ++i) {
    if (corners[i] == a && corners[(i + 1) % corners.size()] == b) return true;
  }
  return false;
}

// The edges of the proper elements that no other proper element shares.
std::map<Edge, std::int32_t> OutlineEdges(const LayeredMesh& mesh,
                                          const std::vector<std::int32_t>& proper) {
  std::map<Edge, std::int32_t> uses;
  for (std::int32_t e : proper) {
    const Cycle& corners = mesh.SectionCorners[static_cast<std::size_t>(e - 1)];
    for (std::size_t i = 0; i < corners.size(); ++i) {
      ++uses[Undirected(corners[i], corners[(i + 1) % corners.size()])];
    }
  }
  std::erase_if(uses, [](const auto& use) { return use.second != 1; });
  return uses;
}

// Front and Back: the face of every proper element, Back the Front run the other way round in
// the last node layer, Front's normal pointing away from the layers.
void RequireEnds(const LayeredMesh& mesh, const std::vector<std::int32_t>& proper,
                 const BoundaryGroup& front, const BoundaryGroup& back) {
  const MeshStore& store = *mesh.Store;
  Require(front.Name == "Front" && back.Name == "Back", "Front and Back first");
  Require(front.Kind == GroupKind::Front && back.Kind == GroupKind::Back,
          "Front and Back of their kinds");
  Require(front.Faces.size() == proper.size() && back.Faces.size() == proper.size(),
          "one face at each end for every proper element");
  const std::int64_t lastLayer = std::int64_t{mesh.Settings.LayerCount} * store.NodeCount;
  for (std::size_t i = 0; i < proper.size(); ++i) {
    const Cycle& element = mesh.SectionCorners[static_cast<std::size_t>(proper[i] - 1)];
    const Cycle frontFace = CornersOf(front.Faces[i]);
    Require(SameCycle(frontFace, element) || SameCycle(frontFace, Reversed(element)),
            "a Front face is its element");
    Require(SameCycle(CornersOf(back.Faces[i]), Shifted(Reversed(frontFace), lastLayer)),
            "a Back face is its Front face turned round, in the last node layer");
    const long double area = ClearArea(store, frontFace);
    if (area != 0 && mesh.Settings.Pitch != 0) {
      Require((area > 0) == (mesh.Settings.Pitch > 0), "a Front face points away from the layers");
    }
  }
}

// The side faces of a run: for each layer, each edge's face between its two node layers, turned
// to the right of the run, out of the section, where the element's shape decides it.
void RequireSides(const LayeredMesh& mesh, const OutlineRun& run, const BoundaryGroup& group) {
  const MeshStore& store = *mesh.Store;
  const std::size_t edges = run.Elements.size();
  Require(group.Faces.size() == edges * static_cast<std::size_t>(mesh.Settings.LayerCount),
          "a side face for every edge of the run in every layer");
  const std::int32_t n = store.NodeCount;
  for (std::int32_t layer = 1; layer <= mesh.Settings.LayerCount; ++layer) {
    for (std::size_t i = 0; i < edges; ++i) {
      const std::int32_t a = run.Nodes[i] + (layer - 1) * n;
      const std::int32_t b = run.Nodes[i + 1] + (layer - 1) * n;
      const Cycle outwards = {b, a, a + n, b + n};
      const Cycle face = CornersOf(group.Faces[static_cast<std::size_t>(layer - 1) * edges + i]);
      const Cycle& element = mesh.SectionCorners[static_cast<std::size_t>(run.Elements[i] - 1)];
      const bool decided = ClearArea(store, element) != 0 && mesh.Settings.Pitch != 0;
      if (decided) {
        Require(SameCycle(face, mesh.Settings.Pitch > 0 ? outwards : Reversed(outwards)),
                "a side face points out of the section");
      } else {
        Require(SameCycle(face, outwards) || SameCycle(face, Reversed(outwards)),
                "a side face stands on its edge");
      }
    }
  }
}

// The runs cover the outline, each of its edges once, each walked with its element on the left.
void RequireRuns(const LayeredMesh& mesh, const std::vector<std::int32_t>& proper,
                 const std::vector<OutlineRun>& runs) {
  const MeshStore& store = *mesh.Store;
  std::map<Edge, std::int32_t> outline = OutlineEdges(mesh, proper);
  for (const OutlineRun& run : runs) {
    Require(!run.Elements.empty() && run.Nodes.size() == run.Elements.size() + 1,
            "a run of edges, one node more than edges");
    for (std::size_t i = 0; i < run.Elements.size(); ++i) {
      const std::int32_t element = run.Elements[i];
      Require(std::binary_search(proper.begin(), proper.end(), element),
              "a run's edges belong to proper elements");
      const Cycle& corners = mesh.SectionCorners[static_cast<std::size_t>(element - 1)];
      const std::int32_t a = run.Nodes[i], b = run.Nodes[i + 1];
      const bool forwards = Forwards(corners, a, b);
      Require(forwards || Forwards(corners, b, a), "a run's edge is an edge of its element");
      Require(outline.erase(Undirected(a, b)) == 1, "each outline edge in one run, once");
      const long double area = ClearArea(store, corners);
      if (area != 0) Require(forwards == (area > 0), "a run keeps its element on the left");
    }
  }
  Require(outline.empty(), "every outline edge in a run");
}

}  // namespace

void CheckBoundaryGroups(std::string_view bytes) {
  const std::optional<LayeredMesh> mesh = LayeredFromInput(bytes);
  if (!mesh) return;
  const MeshStore& store = *mesh->Store;
  std::vector<std::int32_t> proper;
  // A crossed element, or one of no area, gives the groups no face.
  const std::vector<ElementShape> shapes = ShapesOfSectionElements(store);
  for (std::size_t i = 0; i < mesh->SectionCorners.size(); ++i) {
    const bool shaped = i >= shapes.size() || HasBoundaryFaces(shapes[i]);
    if (shaped && IsProperElement(mesh->SectionCorners[i], store.NodeCount)) {
      proper.push_back(static_cast<std::int32_t>(i) + 1);
    }
  }
  const std::vector<BoundaryGroup> groups = FindBoundaryGroups(store);
  if (mesh->Settings.LayerCount < 1 || proper.empty()) {
    Require(groups.empty(), "no groups without a proper solid");
    return;
  }
  const std::vector<OutlineRun> runs = FindOutlineRuns(store);
  Require(groups.size() == 2 + runs.size(), "Front, Back and a group for each run");
  RequireEnds(*mesh, proper, groups[0], groups[1]);
  RequireRuns(*mesh, proper, runs);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    const std::string name = "Outline " + PlainIntegerText(static_cast<std::int64_t>(r) + 1) +
                             " (nodes " + PlainIntegerText(runs[r].Nodes.front()) + "-" +
                             PlainIntegerText(runs[r].Nodes.back()) + ")";
    Require(groups[2 + r].Name == name, "a run's group named by its number and end nodes");
    Require(groups[2 + r].Kind == GroupKind::OutlineRun &&
                groups[2 + r].Run == static_cast<std::int32_t>(r) + 1 &&
                groups[2 + r].FirstNode == runs[r].Nodes.front() &&
                groups[2 + r].LastNode == runs[r].Nodes.back(),
            "a run's group knows its number and end nodes, as its name gives them");
    RequireSides(*mesh, runs[r], groups[2 + r]);
    std::vector<std::int32_t> nodes;
    for (const BoundaryFace& face : groups[2 + r].Faces) {
      nodes.insert(nodes.end(), face.Corners.begin(), face.Corners.begin() + face.CornerCount);
    }
    std::sort(nodes.begin(), nodes.end());
    nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
    Require(NodesOfGroup(groups[2 + r]) == nodes, "a group's nodes, ascending, each once");
  }
}

}  // namespace section3d::fuzzing
