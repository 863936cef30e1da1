#include "mesh/formats/GmshWriter.h"

#include <algorithm>
#include <string>

#include "mesh/solids/BoundaryGroups.h"
#include "mesh/text/NumberText.h"
#include "mesh/text/TextFile.h"

namespace section3d {

namespace {

constexpr std::int32_t GmshHexahedron = 5;
constexpr std::int32_t GmshPrism = 6;
constexpr std::int32_t GmshTriangle = 2;
constexpr std::int32_t GmshQuadrangle = 3;
constexpr std::int32_t SurfaceDimension = 2;
constexpr std::int32_t VolumeDimension = 3;

// The elements of the mesh, gathered before any section is written: the physical names come
// first in the file, but which layers have elements is known only once every solid is seen.
// The solids written are exported again when their lines are written, rather than kept as text.
struct Elements {
  std::vector<std::int32_t> Layers;  // ascending: the solids come layer by layer
  std::vector<std::int32_t> Solids;
  std::vector<bool> Turned;
};

// A physical surface: a boundary group under a tag of its own.
struct Surface {
  std::int32_t Tag = 0;
  const BoundaryGroup* Group = nullptr;
};

// Solvers such as GetDP tell regions by their number alone, whatever their dimension, so the
// groups are numbered on from the last layer: Front, Back, then the outline runs.
std::vector<Surface> SurfacesOf(const MeshStore& store, const std::vector<BoundaryGroup>& groups) {
  const std::int32_t layers = store.LayersMade();
  std::vector<Surface> surfaces;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    surfaces.push_back({layers + static_cast<std::int32_t>(i) + 1, &groups[i]});
  }
  return surfaces;
}

std::int64_t FaceCount(const std::vector<Surface>& surfaces) {
  std::int64_t count = 0;
  for (const Surface& surface : surfaces) {
    count += static_cast<std::int64_t>(surface.Group->Faces.size());
  }
  return count;
}

// Gmsh's hexahedron and prism both start with a face whose right-hand normal points into the
// element, which is the order of the exported corners: no reordering is needed.
// The node, element and face lines are made in one text used over and over: a million lines,
// each a text of its own, cost more in allocations than in their numbers.
void MakeElementLine(std::string& line, const ExportedSolid& solid) {
  line.clear();
  AppendPlainInteger(line, solid.Number);
  line += ' ';
  AppendPlainInteger(line, solid.Kind == SolidKind::Wedge ? GmshPrism : GmshHexahedron);
  line += " 2 ";  // two tags follow: physical, elementary
  AppendPlainInteger(line, solid.Layer);
  line += ' ';
  AppendPlainInteger(line, solid.SectionElement);
  for (std::int32_t corner : solid.Corners) {
    line += ' ';
    AppendPlainInteger(line, corner);
  }
}

Elements CollectElements(const MeshStore& store, std::vector<SolidFault>& faults) {
  Elements elements;
  ForEachCell(store, faults, [&](const ExportedSolid& solid) {
    if (elements.Layers.empty() || elements.Layers.back() != solid.Layer) {
      elements.Layers.push_back(solid.Layer);
    }
    elements.Solids.push_back(solid.Number);
    elements.Turned.push_back(solid.Turned);
  });
  return elements;
}

void AppendPhysicalNames(TextSink& lines, const std::vector<std::int32_t>& layers,
                         const std::vector<Surface>& surfaces) {
  if (layers.empty() && surfaces.empty()) return;
  lines.AddLine("$PhysicalNames");
  lines.AddLine(PlainIntegerText(static_cast<std::int64_t>(layers.size() + surfaces.size())));
  for (std::int32_t layer : layers) {
    std::string line;
    AppendPlainInteger(line, VolumeDimension);
    line += ' ';
    AppendPlainInteger(line, layer);
    line += " \"Layer ";
    AppendPlainInteger(line, layer);
    line += '"';
    lines.AddLine(line);
  }
  for (const Surface& surface : surfaces) {
    std::string line;
    AppendPlainInteger(line, SurfaceDimension);
    line += ' ';
    AppendPlainInteger(line, surface.Tag);
    line += " \"";
    line += surface.Group->Name;
    line += '"';
    lines.AddLine(line);
  }
  lines.AddLine("$EndPhysicalNames");
}

void AppendNodes(TextSink& lines, const MeshStore& store) {
  const std::int32_t nodeCount = std::max(store.Node3DCount, 0);
  lines.AddLine("$Nodes");
  lines.AddLine(PlainIntegerText(nodeCount));
  std::string line;
  for (std::int32_t n = 1; n <= nodeCount; ++n) {
    line.clear();
    AppendPlainInteger(line, n);
    line += ' ';
    AppendPoint(line, store, n);
    lines.AddLine(line);
  }
  lines.AddLine("$EndNodes");
}

// "N 3 2 TAG TAG A B C D": a face of a group, whose elementary tag is its group's too.
void MakeFaceLine(std::string& line, std::int64_t number, const BoundaryFace& face,
                  std::int32_t tag) {
  line.clear();
  AppendPlainInteger(line, number);
  line += ' ';
  AppendPlainInteger(line, face.CornerCount == 3 ? GmshTriangle : GmshQuadrangle);
  line += " 2 ";
  AppendPlainInteger(line, tag);
  line += ' ';
  AppendPlainInteger(line, tag);
  for (std::int32_t i = 0; i < face.CornerCount; ++i) {
    line += ' ';
    AppendPlainInteger(line, face.Corners[static_cast<std::size_t>(i)]);
  }
}

// The solids, then the faces of the groups numbered on from the last solid.
void AppendElements(TextSink& lines, const MeshStore& store, const Elements& elements,
                    const std::vector<Surface>& surfaces) {
  lines.AddLine("$Elements");
  lines.AddLine(
      PlainIntegerText(static_cast<std::int64_t>(elements.Solids.size()) + FaceCount(surfaces)));
  std::string line;
  for (std::size_t i = 0; i < elements.Solids.size(); ++i) {
    MakeElementLine(line, ExportSolidAgain(store, elements.Solids[i], elements.Turned[i]));
    lines.AddLine(line);
  }
  std::int64_t number = store.Elem3DCount;
  for (const Surface& surface : surfaces) {
    for (const BoundaryFace& face : surface.Group->Faces) {
      MakeFaceLine(line, ++number, face, surface.Tag);
      lines.AddLine(line);
    }
  }
  lines.AddLine("$EndElements");
}

void AppendMesh(TextSink& lines, const MeshStore& store, const Elements& elements,
                const std::vector<Surface>& surfaces) {
  for (std::string_view line : {"$MeshFormat", "2.2 0 8", "$EndMeshFormat"}) lines.AddLine(line);
  AppendPhysicalNames(lines, elements.Layers, surfaces);
  AppendNodes(lines, store);
  AppendElements(lines, store, elements, surfaces);
}

}  // namespace

std::vector<SolidFault> WriteGmshMesh(const MeshStore& store, std::string_view fileName) {
  std::vector<SolidFault> faults;
  const Elements elements = CollectElements(store, faults);
  const std::vector<BoundaryGroup> groups = FindBoundaryGroups(store);
  CheckPointCount(store);
  TextSink file(fileName);
  AppendMesh(file, store, elements, SurfacesOf(store, groups));
  file.Finish();
  return faults;
}

}  // namespace section3d
