#include "mesh/GmshWriter.h"

#include <algorithm>

#include "mesh/MeshExport.h"

namespace section3d {

namespace {

constexpr std::int32_t GmshHexahedron = 5;
constexpr std::int32_t GmshPrism = 6;
constexpr std::int32_t VolumeDimension = 3;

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

std::string CountLine(std::size_t count) {
  std::string line;
  AppendPlainInteger(line, static_cast<std::int64_t>(count));
  return line;
}

}  // namespace

LineList BuildGmshMesh(const MeshStore& store, std::string_view fileName,
                       std::vector<std::string>& warnings) {
  const std::int32_t nodeCount = std::max(store.Node3DCount, 0);

  LineList elements;
  std::vector<std::int32_t> layers;  // ascending: the solids come layer by layer
  for (std::int32_t e = 1; e <= store.Elem3DCount; ++e) {
    ExportedSolid solid = ExportSolid(store, e);
    if (!solid.Outside.empty()) {
      warnings.push_back(SolidWarning(store, solid, "left out of " + std::string(fileName)));
      continue;
    }
    const std::string writtenTo = "written to " + std::string(fileName);
    if (!solid.OffLayer.empty()) {
      warnings.push_back(SolidWarning(store, solid, writtenTo + " as it is"));
    } else if (!solid.Repeated.empty()) {
      const bool wedge = solid.Kind == SolidKind::Wedge;
      warnings.push_back(SolidWarning(
          store, solid, writtenTo + " as a degenerate " + (wedge ? "prism" : "hexahedron")));
    }
    if (layers.empty() || layers.back() != solid.Layer) layers.push_back(solid.Layer);
    elements.Add(ElementLine(solid));
  }

  LineList lines = {"$MeshFormat", "2.2 0 8", "$EndMeshFormat"};
  if (!layers.empty()) {
    lines.Add("$PhysicalNames");
    lines.Add(CountLine(layers.size()));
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

  lines.Add("$Nodes");
  lines.Add(CountLine(static_cast<std::size_t>(nodeCount)));
  for (std::int32_t n = 1; n <= nodeCount; ++n) {
    std::string line;
    AppendPlainInteger(line, n);
    line += ' ';
    AppendPoint(line, store, n);
    lines.Add(line);
  }
  lines.Add("$EndNodes");

  lines.Add("$Elements");
  lines.Add(CountLine(elements.Count()));
  lines.Add(elements);
  lines.Add("$EndElements");
  return lines;
}

std::vector<std::string> WriteGmshMesh(const MeshStore& store, std::string_view fileName) {
  std::vector<std::string> warnings;
  LineList lines = BuildGmshMesh(store, fileName, warnings);
  SaveLines(fileName, lines);
  return warnings;
}

}  // namespace section3d
