#include "mesh/GmshWriter.h"

#include <algorithm>
#include <string>

#include "mesh/BoundaryGroups.h"
#include "mesh/NumberText.h"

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
struct Elements {
  std::vector<std::int32_t> Layers;  // ascending: the solids come layer by layer
  LineList Lines;
};

// A physical surface: a boundary group under a tag of its own.
struct Surface {
  std::int32_t Tag = 0;
  const BoundaryGroup* Group = nullptr;
};

// Solvers such as GetDP tell regions by their number alone, whatever their dimension, so the
// groups are numbered on from the last layer: Front, Back, then the outline runs.
std::vector<Surface> SurfacesOf(const MeshStore& store, const std::vector<BoundaryGroup>& groups) {
  const std::int32_t layers = store.ElemCount > 0 ? store.Elem3DCount / store.ElemCount : 0;
  std::vector<Surface> surfaces;
  for (std::size_t i = 0; i < groups.size(); ++i) {
    surfaces.push_back({layers + static_cast<std::int32_t>(i) + 1, &groups[i]});
  }
  return surfaces;
}

// Gmsh's hexahedron and prism both start with a face whose right-hand normal points into the
// element, which is the order of the exported corners: no reordering is needed.
std::string ElementLine(const ExportedSolid& solid) {
  std::string line;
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
  return line;
}

// The faces follow the solids, numbered on from the last solid; each group's faces form one
// surface, whose elementary tag is the group's tag.
void AddFaces(Elements& elements, const MeshStore& store, const std::vector<Surface>& surfaces) {
  std::int64_t number = store.Elem3DCount;
  for (const Surface& surface : surfaces) {
    for (const BoundaryFace& face : surface.Group->Faces) {
      std::string line;
      AppendPlainInteger(line, ++number);
      line += ' ';
      AppendPlainInteger(line, face.CornerCount == 3 ? GmshTriangle : GmshQuadrangle);
      line += " 2 ";
      AppendPlainInteger(line, surface.Tag);
      line += ' ';
      AppendPlainInteger(line, surface.Tag);
      for (std::int32_t i = 0; i < face.CornerCount; ++i) {
        line += ' ';
        AppendPlainInteger(line, face.Corners[static_cast<std::size_t>(i)]);
      }
      elements.Lines.Add(line);
    }
  }
}

Elements CollectElements(const MeshStore& store, std::vector<SolidFault>& faults) {
  Elements elements;
  ForEachCell(store, faults, [&](const ExportedSolid& solid) {
    if (elements.Layers.empty() || elements.Layers.back() != solid.Layer) {
      elements.Layers.push_back(solid.Layer);
    }
    elements.Lines.Add(ElementLine(solid));
  });
  return elements;
}

void AppendPhysicalNames(LineList& lines, const std::vector<std::int32_t>& layers,
                         const std::vector<Surface>& surfaces) {
  if (layers.empty() && surfaces.empty()) return;
  lines.Add("$PhysicalNames");
  lines.Add(PlainIntegerText(static_cast<std::int64_t>(layers.size() + surfaces.size())));
  for (std::int32_t layer : layers) {
    std::string line;
    AppendPlainInteger(line, VolumeDimension);
    line += ' ';
    AppendPlainInteger(line, layer);
    line += " \"Layer ";
    AppendPlainInteger(line, layer);
    line += '"';
    lines.Add(line);
  }
  for (const Surface& surface : surfaces) {
    std::string line;
    AppendPlainInteger(line, SurfaceDimension);
    line += ' ';
    AppendPlainInteger(line, surface.Tag);
    line += " \"";
    line += surface.Group->Name;
    line += '"';
    lines.Add(line);
  }
  lines.Add("$EndPhysicalNames");
}

void AppendNodes(LineList& lines, const MeshStore& store) {
  const std::int32_t nodeCount = std::max(store.Node3DCount, 0);
  lines.Add("$Nodes");
  lines.Add(PlainIntegerText(nodeCount));
  for (std::int32_t n = 1; n <= nodeCount; ++n) {
    std::string line;
    AppendPlainInteger(line, n);
    line += ' ';
    AppendPoint(line, store, n);
    lines.Add(line);
  }
  lines.Add("$EndNodes");
}

void AppendElements(LineList& lines, const Elements& elements) {
  lines.Add("$Elements");
  lines.Add(PlainIntegerText(static_cast<std::int64_t>(elements.Lines.Count())));
  lines.Add(elements.Lines);
  lines.Add("$EndElements");
}

}  // namespace

LineList BuildGmshMesh(const MeshStore& store, std::vector<SolidFault>& faults) {
  Elements elements = CollectElements(store, faults);
  const std::vector<BoundaryGroup> groups = FindBoundaryGroups(store);
  const std::vector<Surface> surfaces = SurfacesOf(store, groups);
  AddFaces(elements, store, surfaces);
  LineList lines = {"$MeshFormat", "2.2 0 8", "$EndMeshFormat"};
  AppendPhysicalNames(lines, elements.Layers, surfaces);
  AppendNodes(lines, store);
  AppendElements(lines, elements);
  return lines;
}

std::vector<SolidFault> WriteGmshMesh(const MeshStore& store, std::string_view fileName) {
  std::vector<SolidFault> faults;
  const LineList lines = BuildGmshMesh(store, faults);
  SaveLines(fileName, lines);
  return faults;
}

}  // namespace section3d
