#include "mesh/GroupListWriter.h"

#include "mesh/BoundaryGroups.h"
#include "mesh/NumberText.h"
#include "mesh/TextFile.h"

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
