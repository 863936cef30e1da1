#include "mesh/solids/BoundaryGroups.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "mesh/solids/ElementShapes.h"
#include "mesh/solids/MeshExport.h"
#include "mesh/text/NumberText.h"
#include "mesh/texts/GroupTexts.h"

namespace section3d {

namespace {

struct DirectedEdge {
  std::int32_t From = 0;
  std::int32_t To = 0;
  std::int32_t Element = 0;
};

// The corners of section element i as the reader gave them; the extrusion has rewritten its row
// into the solid of layer 1, whose lower face they are.
std::vector<std::int32_t> SectionCorners(const MeshStore& store, std::int32_t element) {
  std::vector<std::int32_t> corners = InspectSolid(store, element).Corners;
  corners.resize(corners.size() / 2);
  return corners;
}

// Twice the area in the X-Z plane, positive when the corners run anticlockwise with X to the
// right and Z up.
double SignedArea(const MeshStore& store, const std::vector<std::int32_t>& corners) {
  double area = 0;
  for (std::size_t i = 0; i < corners.size(); ++i) {
    const std::int32_t a = corners[i], b = corners[(i + 1) % corners.size()];
    area += store.NodeX.At(a) * store.NodeZ.At(b) - store.NodeX.At(b) * store.NodeZ.At(a);
  }
  return area;
}

// The edges that one proper element alone has, each in the direction that keeps its element on
// the left. Sorting by the unordered pair finds the shared ones without a search per edge.
std::vector<DirectedEdge> OutlineEdges(const MeshStore& store) {
  const std::vector<ElementShape> shapes = ShapesOfSectionElements(store);
  const auto elementCount = static_cast<std::int32_t>(shapes.size());
  std::vector<DirectedEdge> edges;
  for (std::int32_t e = 1; e <= elementCount; ++e) {
    if (!HasBoundaryFaces(shapes[static_cast<std::size_t>(e - 1)])) continue;
    std::vector<std::int32_t> corners = SectionCorners(store, e);
    if (SignedArea(store, corners) < 0) std::reverse(corners.begin(), corners.end());
    for (std::size_t i = 0; i < corners.size(); ++i) {
      edges.push_back({corners[i], corners[(i + 1) % corners.size()], e});
    }
  }
  auto pair = [](const DirectedEdge& edge) {
    return std::pair(std::min(edge.From, edge.To), std::max(edge.From, edge.To));
  };
  std::sort(edges.begin(), edges.end(),
            [&](const DirectedEdge& a, const DirectedEdge& b) { return pair(a) < pair(b); });
  std::vector<DirectedEdge> outline;
  for (std::size_t i = 0; i < edges.size();) {
    std::size_t end = i + 1;
    while (end < edges.size() && pair(edges[end]) == pair(edges[i])) ++end;
    if (end == i + 1) outline.push_back(edges[i]);
    i = end;
  }
  return outline;
}

// Walks the outline edges into chains, each as long as it goes: open ones from the nodes where
// more outline leaves than arrives (only a section whose elements overlap or fold has them),
// then closed ones, each from its lowest node. At a node that the outline passes twice the
// edge to the lower node is taken first.
std::vector<std::vector<DirectedEdge>> WalkOutline(const MeshStore& store,
                                                   std::vector<DirectedEdge> edges) {
  std::sort(edges.begin(), edges.end(), [](const DirectedEdge& a, const DirectedEdge& b) {
    return std::pair(a.From, a.To) < std::pair(b.From, b.To);
  });
  const std::size_t nodeSlots = static_cast<std::size_t>(store.NodeCount) + 2;
  std::vector<std::size_t> next(nodeSlots, 0);  // the first unused edge leaving each node
  std::vector<std::size_t> end(nodeSlots, 0);
  std::vector<std::int64_t> surplus(nodeSlots, 0);
  for (std::size_t i = edges.size(); i-- > 0;) {
    next[edges[i].From] = i;
    end[edges[i].From] = std::max(end[edges[i].From], i + 1);
    surplus[edges[i].From] += 1;
    surplus[edges[i].To] -= 1;
  }
  std::vector<std::vector<DirectedEdge>> chains;
  auto walkFrom = [&](std::int32_t node) {
    std::vector<DirectedEdge> chain;
    while (next[node] < end[node]) {
      const DirectedEdge edge = edges[next[node]++];
      chain.push_back(edge);
      node = edge.To;
    }
    if (!chain.empty()) chains.push_back(std::move(chain));
  };
  for (std::int32_t node = 1; node <= store.NodeCount; ++node) {
    while (surplus[node] > 0 && next[node] < end[node]) {
      surplus[node] -= 1;
      walkFrom(node);
    }
  }
  for (std::int32_t node = 1; node <= store.NodeCount; ++node) {
    while (next[node] < end[node]) walkFrom(node);
  }
  return chains;
}

struct Direction {
  double X = 0;
  double Z = 0;
};

Direction DirectionOf(const MeshStore& store, const DirectedEdge& edge) {
  return {store.NodeX.At(edge.To) - store.NodeX.At(edge.From),
          store.NodeZ.At(edge.To) - store.NodeZ.At(edge.From)};
}

bool HasLength(const Direction& direction) {
  return direction.X != 0 || direction.Z != 0;
}

bool TurnsAtCorner(const Direction& in, const Direction& out) {
  // The turn is at most the corner angle when the edges go on forwards and the sine of the turn
  // is at most its tangent times the cosine. Plain arithmetic, no library function: the page's
  // build, with a C library of its own, cuts the same runs.
  const double forward = in.X * out.X + in.Z * out.Z;
  const double sideways = in.X * out.Z - in.Z * out.X;
  return !(forward > 0 && std::abs(sideways) <= RunCornerTangent * forward);
}

// Whether a run starts at each edge of the chain: at an edge of some length that turns from the
// last edge of some length before it, around the end of a closed chain too. An edge between two
// nodes at one place starts none; it stays in the run that reaches it.
std::vector<bool> RunStarts(const MeshStore& store, const std::vector<DirectedEdge>& chain,
                            bool closed) {
  std::vector<Direction> directions;
  directions.reserve(chain.size());
  for (const DirectedEdge& edge : chain) directions.push_back(DirectionOf(store, edge));
  std::optional<Direction> before;
  if (closed) {
    for (std::size_t i = directions.size(); i-- > 0;) {
      if (HasLength(directions[i])) {
        before = directions[i];
        break;
      }
    }
  }
  std::vector<bool> starts(chain.size(), false);
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (!HasLength(directions[i])) continue;
    starts[i] = before && TurnsAtCorner(*before, directions[i]);
    before = directions[i];
  }
  return starts;
}

void CutIntoRuns(const MeshStore& store, std::vector<DirectedEdge> chain,
                 std::vector<OutlineRun>& runs) {
  const bool closed = chain.front().From == chain.back().To;
  if (closed) {
    // Start at the lowest node, then step back to the corner where its run begins.
    auto lowest = std::min_element(
        chain.begin(), chain.end(),
        [](const DirectedEdge& a, const DirectedEdge& b) { return a.From < b.From; });
    std::rotate(chain.begin(), lowest, chain.end());
    const std::vector<bool> starts = RunStarts(store, chain, closed);
    std::size_t start = 0;
    for (std::size_t i = chain.size(); i-- > 1;) {
      if (starts[i]) {
        start = i;
        break;
      }
    }
    if (start != 0 && !starts[0]) {
      std::rotate(chain.begin(), chain.begin() + static_cast<std::ptrdiff_t>(start), chain.end());
    }
  }
  const std::vector<bool> starts = RunStarts(store, chain, closed);
  OutlineRun run;
  for (std::size_t i = 0; i < chain.size(); ++i) {
    if (i > 0 && starts[i]) {
      runs.push_back(std::move(run));
      run = {};
    }
    if (run.Nodes.empty()) run.Nodes.push_back(chain[i].From);
    run.Nodes.push_back(chain[i].To);
    run.Elements.push_back(chain[i].Element);
  }
  runs.push_back(std::move(run));
}

BoundaryFace FaceOf(const std::vector<std::int32_t>& corners) {
  BoundaryFace face;
  face.CornerCount = static_cast<std::int32_t>(corners.size());
  std::copy(corners.begin(), corners.end(), face.Corners.begin());
  return face;
}

// The side face of a solid over the section edge a-b. The exported corners run their lower face
// with its normal into the solid, so lower i, lower i + 1, upper i + 1, upper i points out.
std::optional<BoundaryFace> SideFace(const MeshStore& store, const ExportedSolid& solid,
                                     std::int32_t a, std::int32_t b) {
  const std::size_t faceSize = solid.Corners.size() / 2;
  for (std::size_t i = 0; i < faceSize; ++i) {
    const std::size_t j = (i + 1) % faceSize;
    const std::int32_t from = SectionNodeOf(store, solid.Corners[i]);
    const std::int32_t to = SectionNodeOf(store, solid.Corners[j]);
    if ((from == a && to == b) || (from == b && to == a)) {
      return FaceOf({solid.Corners[i], solid.Corners[j], solid.Corners[j + faceSize],
                     solid.Corners[i + faceSize]});
    }
  }
  return std::nullopt;
}

}  // namespace

std::vector<OutlineRun> FindOutlineRuns(const MeshStore& store) {
  std::vector<std::vector<DirectedEdge>> chains = WalkOutline(store, OutlineEdges(store));
  auto lowestNode = [](const std::vector<DirectedEdge>& chain) {
    std::int32_t lowest = chain.front().From;
    for (const DirectedEdge& edge : chain) lowest = std::min({lowest, edge.From, edge.To});
    return lowest;
  };
  std::stable_sort(chains.begin(), chains.end(),
                   [&](const auto& a, const auto& b) { return lowestNode(a) < lowestNode(b); });
  std::vector<OutlineRun> runs;
  for (std::vector<DirectedEdge>& chain : chains) CutIntoRuns(store, std::move(chain), runs);
  return runs;
}

std::string OutlineRunName(std::size_t number, const OutlineRun& run) {
  std::string name = "Outline ";
  AppendPlainInteger(name, static_cast<std::int64_t>(number));
  name += " (nodes ";
  AppendPlainInteger(name, run.Nodes.front());
  name += '-';
  AppendPlainInteger(name, run.Nodes.back());
  name += ')';
  return name;
}

void ForEachSideFace(const MeshStore& store, const OutlineRun& run,
                     const std::function<void(std::int32_t, const BoundaryFace&)>& visit) {
  const std::int32_t layers = store.LayersMade();
  const std::int32_t elementCount = store.ElemCount;
  for (std::int32_t layer = 1; layer <= layers; ++layer) {
    for (std::size_t i = 0; i < run.Elements.size(); ++i) {
      const ExportedSolid solid = ExportSolid(store, (layer - 1) * elementCount + run.Elements[i]);
      if (auto face = SideFace(store, solid, run.Nodes[i], run.Nodes[i + 1])) visit(layer, *face);
    }
  }
}

std::vector<BoundaryGroup> FindBoundaryGroups(const MeshStore& store) {
  const std::int32_t layers = store.LayersMade();
  if (layers < 1) return {};
  const std::int32_t elementCount = store.ElemCount;
  const std::vector<ElementShape> shapes = ShapesOfSectionElements(store);
  BoundaryGroup front{.Kind = GroupKind::Front, .Name = "Front", .Faces = {}};
  BoundaryGroup back{.Kind = GroupKind::Back, .Name = "Back", .Faces = {}};
  for (std::int32_t e = 1; e <= static_cast<std::int32_t>(shapes.size()); ++e) {
    if (!HasBoundaryFaces(shapes[static_cast<std::size_t>(e - 1)])) continue;
    const ExportedSolid first = ExportSolid(store, e);
    const std::size_t faceSize = first.Corners.size() / 2;
    std::vector<std::int32_t> lower(first.Corners.begin(),
                                    first.Corners.begin() + static_cast<std::ptrdiff_t>(faceSize));
    std::reverse(lower.begin(), lower.end());
    front.Faces.push_back(FaceOf(lower));
    const ExportedSolid last = ExportSolid(store, (layers - 1) * elementCount + e);
    back.Faces.push_back(FaceOf(std::vector<std::int32_t>(
        last.Corners.begin() + static_cast<std::ptrdiff_t>(faceSize), last.Corners.end())));
  }
  if (front.Faces.empty()) return {};

  std::vector<BoundaryGroup> groups = {std::move(front), std::move(back)};
  const std::vector<OutlineRun> runs = FindOutlineRuns(store);
  for (std::size_t r = 0; r < runs.size(); ++r) {
    BoundaryGroup group{.Kind = GroupKind::OutlineRun,
                        .Run = static_cast<std::int32_t>(r + 1),
                        .FirstNode = runs[r].Nodes.front(),
                        .LastNode = runs[r].Nodes.back(),
                        .Name = OutlineRunName(r + 1, runs[r]),
                        .Faces = {}};
    ForEachSideFace(store, runs[r],
                    [&](std::int32_t, const BoundaryFace& face) { group.Faces.push_back(face); });
    groups.push_back(std::move(group));
  }
  return groups;
}

std::string BoundaryGroupLabel(const BoundaryGroup& group) {
  switch (group.Kind) {
    case GroupKind::Front:
      return Translate(GroupTexts::Front);
    case GroupKind::Back:
      return Translate(GroupTexts::Back);
    case GroupKind::OutlineRun:
      break;
  }
  return Format(Translate(GroupTexts::Side), {{"run", PlainIntegerText(group.Run)},
                                              {"first", PlainIntegerText(group.FirstNode)},
                                              {"last", PlainIntegerText(group.LastNode)}});
}

std::vector<std::int32_t> NodesOfGroup(const BoundaryGroup& group) {
  std::vector<std::int32_t> nodes;
  for (const BoundaryFace& face : group.Faces) {
    nodes.insert(nodes.end(), face.Corners.begin(), face.Corners.begin() + face.CornerCount);
  }
  std::sort(nodes.begin(), nodes.end());
  nodes.erase(std::unique(nodes.begin(), nodes.end()), nodes.end());
  return nodes;
}

}  // namespace section3d
