#include "mesh/formats/GroupListWriter.h"

#include "mesh/solids/BoundaryGroups.h"
#include "mesh/text/NumberText.h"
#include "mesh/text/TextFile.h"

namespace section3d {

LineList BuildGroupList(const MeshStore& store) {
  LineList lines;
  for (const BoundaryGroup& group : FindBoundaryGroups(store)) {
    std::string line = group.Name;
    for (std::int32_t node : NodesOfGroup(group)) {
      line += '\t';
      AppendPlainInteger(line, node);
    }
    lines.Add(line);
  }
  return lines;
}

void WriteGroupList(const MeshStore& store, std::string_view fileName) {
  SaveLines(fileName, BuildGroupList(store));
}

}  // namespace section3d
