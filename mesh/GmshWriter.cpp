#include "mesh/GmshWriter.h"

#include <algorithm>
#include <string>

#include "mesh/NumberText.h"

namespace section3d {

namespace {

constexpr std::int32_t GmshHexahedron = 5;
constexpr std::int32_t GmshPrism = 6;
constexpr std::int32_t VolumeDimension = 3;

// The elements of the mesh, gathered before any section is written: the physical names come
// first in the file, but which layers have elements is known only once every solid is seen.
// The solids written are exported again when their lines are written, rather than kept as text.
struct Elements {
  std::vector<std::int32_t> Layers;  // ascending: the solids come layer by layer
  std::vector<std::int32_t> Solids;
  std::vector<bool> Turned;
};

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

template <typename Lines>
void AppendPhysicalNames(Lines& lines, const std::vector<std::int32_t>& layers) {
  if (layers.empty()) return;
  lines.Add("$PhysicalNames");
  lines.Add(PlainIntegerText(static_cast<std::int64_t>(layers.size())));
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
  lines.Add("$EndPhysicalNames");
}

template <typename Lines>
void AppendNodes(Lines& lines, const MeshStore& store) {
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

template <typename Lines>
void AppendElements(Lines& lines, const MeshStore& store, const Elements& elements) {
  lines.Add("$Elements");
  lines.Add(PlainIntegerText(static_cast<std::int64_t>(elements.Solids.size())));
  for (std::size_t i = 0; i < elements.Solids.size(); ++i) {
    lines.Add(ElementLine(ExportSolidAgain(store, elements.Solids[i], elements.Turned[i])));
  }
  lines.Add("$EndElements");
}

template <typename Lines>
void AppendMesh(Lines& lines, const MeshStore& store, const Elements& elements) {
  for (std::string_view line : {"$MeshFormat", "2.2 0 8", "$EndMeshFormat"}) lines.Add(line);
  AppendPhysicalNames(lines, elements.Layers);
  AppendNodes(lines, store);
  AppendElements(lines, store, elements);
}

}  // namespace

LineList BuildGmshMesh(const MeshStore& store, std::vector<SolidFault>& faults) {
  const Elements elements = CollectElements(store, faults);
  LineList lines;
  AppendMesh(lines, store, elements);
  return lines;
}

std::vector<SolidFault> WriteGmshMesh(const MeshStore& store, std::string_view fileName) {
  std::vector<SolidFault> faults;
  const Elements elements = CollectElements(store, faults);
  CheckPointCount(store);
  LineFile file(fileName);
  AppendMesh(file, store, elements);
  file.Finish();
  return faults;
}

}  // namespace section3d
