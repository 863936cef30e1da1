#include "mesh/formats/NodeTableWriter.h"

#include <algorithm>
#include <vector>

#include "mesh/formats/SolverInputWriter.h"
#include "mesh/solids/BoundaryGroups.h"
#include "mesh/solids/MeshExport.h"
#include "mesh/text/NumberText.h"
#include "mesh/text/TextFile.h"

namespace section3d {

namespace {

constexpr std::string_view Header = "node,line,section_node,layer,x,y,z,groups";

// A field as a spreadsheet reads it back: quoted, with its quotes doubled, where it holds a
// separator, a quote or a line end.
void AppendField(std::string& line, std::string_view field) {
  if (field.find_first_of(",\"\r\n") == std::string_view::npos) {
    line += field;
    return;
  }
  line += '"';
  for (char c : field) {
    if (c == '"') line += '"';
    line += c;
  }
  line += '"';
}

// The groups of each node 1..Node3DCount, in the order of the groups, by their index.
std::vector<std::vector<std::uint32_t>> FindGroupsOfNodes(
    const MeshStore& store, const std::vector<BoundaryGroup>& groups) {
  std::vector<std::vector<std::uint32_t>> ofNode(
      static_cast<std::size_t>(std::max(store.Node3DCount, 0)) + 1);
  for (std::size_t g = 0; g < groups.size(); ++g) {
    for (std::int32_t node : NodesOfGroup(groups[g])) {
      if (node >= 1 && node <= store.Node3DCount) {
        ofNode[static_cast<std::size_t>(node)].push_back(static_cast<std::uint32_t>(g));
      }
    }
  }
  return ofNode;
}

std::vector<BoundaryGroup> CheckedGroups(const MeshStore& store) {
  CheckPointCount(store);
  return FindBoundaryGroups(store);
}

// Everything that can fail is found before the file is touched: the count checked, the groups
// found.
struct NodeTable {
  explicit NodeTable(const MeshStore& store)
      : Store(store),
        Groups(CheckedGroups(store)),
        GroupsOfNodes(FindGroupsOfNodes(store, Groups)) {}
  const MeshStore& Store;
  std::vector<BoundaryGroup> Groups;
  std::vector<std::vector<std::uint32_t>> GroupsOfNodes;
};

void AppendNodeTable(TextSink& sink, const NodeTable& table) {
  const MeshStore& store = table.Store;
  sink.AddLine(Header);
  std::string names;
  for (std::int32_t node = 1; node <= store.Node3DCount; ++node) {
    std::string& line = sink.Piece();
    AppendPlainInteger(line, node);
    line += ',';
    AppendPlainInteger(line, NodeLineNumber(store, node));
    line += ',';
    AppendPlainInteger(line, SectionNodeOf(store, node));
    line += ',';
    AppendPlainInteger(line, store.NodeCount > 0 ? (node - 1) / store.NodeCount : 0);
    const NodePoint point = store.PointOf(node);
    for (double coordinate : {point.X, point.Y, point.Z}) {
      line += ',';
      AppendShortestReal(line, coordinate);
    }
    line += ',';
    names.clear();
    for (std::uint32_t g : table.GroupsOfNodes[static_cast<std::size_t>(node)]) {
      if (!names.empty()) names += ';';
      names += table.Groups[g].Name;
    }
    AppendField(line, names);
    line += "\r\n";
    sink.WriteIfFull();
  }
}

}  // namespace

void WriteNodeTable(const MeshStore& store, std::string_view fileName) {
  const NodeTable table(store);
  TextSink file(fileName);
  AppendNodeTable(file, table);
  file.Finish();
}

}  // namespace section3d
